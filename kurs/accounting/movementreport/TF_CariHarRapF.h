#pragma once
// The movement report "F_CariHarRapF": movement rows of students, accounts
// and the cash box under many filters, with the list total, the total
// carried over from before a start date and their sum. With
// kurs::data::HareketRaporTuru at 3 the same form is the unpaid-debts list.
// The filter controls give a plain filter; the window-free report runs it.
#include <functional>
#include <QList>

#include "kurs/accounting/movementreport/HareketRaporu.h"
#include "kurs/lists/ListeFormu.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QToolButton;

namespace kurs::components {
class TVnFiltreComboBox;
class TVnFiltreLangEdit;
class TVnFiltreRadioGroup;
} // namespace kurs::components

namespace kurs::accounting::movementreport {

inline const QString kKasaKartiYok = QString::fromUtf8("Kasa işlemi için kart görüntülenemez.");

// What the report takes from forms of other libraries; the main form installs them.
struct HareketRaporuHizmetleri {
    // The bulk SMS form with the listed students (TK_TopluSmsF.ListeAktar).
    std::function<void(const QList<qint64>& anahtarlar)> topluSms;
};
HareketRaporuHizmetleri& hareketRaporuHizmetleri();

class TF_CariHarRapF : public kurs::lists::TListeFormu {
    Q_OBJECT
  public:
    explicit TF_CariHarRapF(QWidget* parent = nullptr);
    ~TF_CariHarRapF() override;

    THareketRaporu* Rapor;
    platform::db::DataSet* QArama;

    // --- page "Ödeme Bilgileri"
    QLineEdit* EditBLODEMEKODU1;
    QLineEdit* EditBLODEMEKODU2;
    QComboBox* ComboBoxOzelKod;
    QLineEdit* EditEvrakNo;
    QComboBox* ComboIslem;
    QComboBox* ComboKASA;
    QLineEdit* EditAciklama;
    kurs::components::TVnFiltreRadioGroup* RadioGroupGrup;
    kurs::components::TVnFiltreRadioGroup* RadioBakiyeTuru;
    kurs::components::TVnFiltreLangEdit* IslemSecmeli;
    // --- page "Cari/Öğrenci Bilgileri"
    QLineEdit* EditBLCRKODU1;
    QLineEdit* EditBLCRKODU2;
    QLineEdit* EditAdi;
    QLineEdit* EditSoyadi;
    QToolButton* Button1; // "Cariden Bul"
    QToolButton* Button2; // "Öğrenci Bul"
    QLineEdit* EditTicUnvan;
    QLineEdit* EditOzelKod;
    QComboBox* ComboBoxGrup;
    QLineEdit* EditSinifi;
    kurs::components::TVnFiltreComboBox* ComboDonemi;
    QCheckBox* CheckKaydiSilindi;
    QCheckBox* CheckTumIslemlerBitti;
    // --- page "Sıralama"
    kurs::components::TVnFiltreRadioGroup* RadioGroupSIRA;
    QCheckBox* CheckBoxSira;
    // --- page "Aralıklar"
    QDateEdit* DateEditTARIH1;
    QDateEdit* DateEditTARIH2;
    QDateEdit* DateEditVADE1;
    QDateEdit* DateEditVADE2;
    QCheckBox* CheckBoxDevir;
    QDateEdit* DateEditKayit1;
    QDateEdit* DateEditKayit2;
    // --- page "Yetkili"
    QWidget* TabSheetYetkili;
    QComboBox* ComboKAYDEDEN;
    QComboBox* ComboDUZENLEYEN;
    QListWidget* ListPERSONEL;
    // --- tool bar and totals
    QToolButton* ToolButtonKartAc; // "Hrk. Aç"
    QToolButton* ToolButton3;      // "Kartını Aç"
    QToolButton* ToolButton4;      // "Toplu SMS"
    kurs::components::TVNRXDBGrid* VNRXDBGrid2;

    // The unpaid-debts kind, read on every clearing and filter run.
    static bool odenmeyenBorclar();

    // The filter values as they stand now.
    HareketRaporuFiltresi filtreDegerleri() const;
    QStringList sorguSatirlari() const override;
    // "Filtrele": the list and its totals.
    void IQGrapFiltreleClick();
    void Temizle() override;
    // The controls set to a filter (the reminder's before its run).
    void filtreyiYaz(const HareketRaporuFiltresi& f);
    // Showing keeps the filter controls as they stand (the reminder's run).
    void filtreyiKoru() { m_filtreKorunur = true; }

    void KartiAc() override; // "Hrk. Aç"
    void KartiniAc();        // "Kartını Aç"
    void TopluSmsClick();
    void YazdirClick() override;
    void OzelRaporClick() override;
    void YazdirKisayolu() override;
    // "Cariden Bul" (true) and "Öğrenci Bul" (false).
    void SahipBul(bool cari);
    void DonemleriDoldur();
    void PersonelDoldur();

  protected:
    void FormShow() override;

  private:
    TF_CariHarRapF(THareketRaporu* rapor, QWidget* parent);
    QWidget* sayfaOdeme();
    QWidget* sayfaCari();
    QWidget* sayfaSiralama();
    QWidget* sayfaAraliklar();
    QWidget* sayfaYetkili();
    void aracCubugunuKur();
    void izgaraSutunlariniKur();
    void temizleDegerleri(bool isaretlerDahil);
    bool hareketiAc(const QString& kartTipi, qint64 sahip, qint64 hareket);

    bool m_filtreKorunur = false;
};

} // namespace kurs::accounting::movementreport
