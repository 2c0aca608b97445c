#pragma once
// An open form for the tests of the rules: registered under a name, it
// answers every question the rules ask of open forms from plain values and
// records what the rules asked of it, with no window.
#include <functional>
#include <QImage>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>

#include "kurs/data/openforms/DersFormlari.h"
#include "kurs/data/openforms/KayitFormu.h"
#include "kurs/data/openforms/OgrenciKarti.h"
#include "kurs/data/openforms/OgrenciListesi.h"
#include "kurs/data/openforms/ParaFormlari.h"
#include "kurs/data/openforms/ResimAlani.h"
#include "kurs/data/openforms/ResimliKart.h"
#include "platform/uicore/OpenFormRegistry.h"

namespace kurs::data::testing {

// A picture place that keeps what it was given; text() stands for whatever it
// showed before. Its size is that of the student card's file preview.
class SahteResimAlani : public ResimAlani {
  public:
    void resmiGoster(const QImage& resim) override { m_resim = resim; }
    void temizle() override
    {
        m_resim = {};
        m_metin.clear();
    }
    QSize boyut() const override { return {160, 160}; }
    const QImage& pixmap() const { return m_resim; }
    QString text() const { return m_metin; }
    void setText(const QString& metin) { m_metin = metin; }

  private:
    QImage m_resim;
    QString m_metin;
};

class SahteForm : public QObject,
                  public KayitFormu,
                  public ResimliKart,
                  public OgrenciKarti,
                  public OgrenciListesi,
                  public GrupFormu,
                  public DevamsizlikFormu,
                  public CariKarti,
                  public HareketFormu,
                  public OdemeFormu,
                  public FaturaFormu,
                  public TopluFaturaFormu {
  public:
    explicit SahteForm(const QString& ad)
    {
        setObjectName(ad);
        platform::ui::OpenFormRegistry::add(this);
    }
    ~SahteForm() override { platform::ui::OpenFormRegistry::remove(this); }

    // --- a record form: its pages are numbered from 0; -1 before any request
    int sayfa = -1;
    QString gosterilenAlan;         // the column alanaGit brought forward
    QMap<QString, QObject*> kontroller; // controls by column
    QObject* kontrol(const QString& alan)
    {
        if (!kontroller.contains(alan)) {
            auto* k = new QObject(this);
            k->setObjectName(alan);
            kontroller.insert(alan, k);
        }
        return kontroller.value(alan);
    }
    void ilkKontroluOdakla() override { sayfa = 0; }
    QObject* alanKontrolu(const QString& alan) override { return kontroller.value(alan); }
    void alanaGit(const QString& alan) override
    {
        sayfa = 0;
        gosterilenAlan = alan;
    }

    // --- a card with pictures
    SahteResimAlani onizlemeAlani, fotografAlani;
    SahteResimAlani* onizleme = &onizlemeAlani;
    SahteResimAlani* fotografi = &fotografAlani;
    ResimAlani* dosyaOnizlemesi() override { return &onizlemeAlani; }
    ResimAlani* fotograf() override { return &fotografAlani; }

    // --- the student card
    bool kaydiSilindi = false;
    QObject* gezginKontrolu = nullptr;
    OgrenciDersSuzgeci suzgec;
    int bakiyeHesaplamalari = 0;
    int makbuzHazirlamalari = 0;
    int makbuzYazdirmalari = 0;
    bool kaydiSilindiIsaretli() const override { return kaydiSilindi; }
    QObject* gezgin() override { return gezginKontrolu; }
    OgrenciDersSuzgeci dersSuzgeci() const override { return suzgec; }
    void BakiyeHesapla() override { ++bakiyeHesaplamalari; }
    void MakbuzHazirla() override { ++makbuzHazirlamalari; }
    void OzryazClick() override { ++makbuzYazdirmalari; }

    // --- the student list
    QSize listeFotografBoyutu;
    bool sinav = false;
    QSize fotografBoyutu() const override { return listeFotografBoyutu; }
    bool sinavIsaretli() const override { return sinav; }

    // --- the group form and the attendance form
    QList<qint64> yuklenen;
    void OgrenciDersleriniYukle(qint64 ogrenci) override { yuklenen << ogrenci; }
    std::function<QString()> devamDurumu;
    QStringList yazilanDurumlar;
    QString DevamDurumBul() override { return devamDurumu ? devamDurumu() : QString(); }
    void DevamDurumuYaz(const QString& metin) override { yazilanDurumlar << metin; }

    // --- the money forms
    int grupSecimleri = 0;
    QObject* tutar = nullptr;
    std::optional<bool> islemTarihiAcik;
    std::optional<QString> kdvOrani, iskontoOrani;
    int ozelDegerYuklemeleri = 0;
    const platform::db::AbstractDataSet* topluOgrenciler = nullptr;
    void grupSecildi() override { ++grupSecimleri; }
    QObject* tutarKontrolu() override { return tutar; }
    void islemTarihiDuzenlenebilir(bool evet) override { islemTarihiAcik = evet; }
    std::optional<QString> kdvOraniMetni() const override { return kdvOrani; }
    std::optional<QString> iskontoOraniMetni() const override { return iskontoOrani; }
    void OzelDegerYukle() override { ++ozelDegerYuklemeleri; }
    const platform::db::AbstractDataSet* ogrenciler() const override { return topluOgrenciler; }
    std::optional<double> topluKesilmesiGereken;
    std::optional<double> kesilmesiGereken() const override { return topluKesilmesiGereken; }
};

} // namespace kurs::data::testing
