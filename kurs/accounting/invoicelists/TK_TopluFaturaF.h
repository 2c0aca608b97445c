#pragma once
// The bulk invoice form "K_TopluFaturaF": students with what they were
// charged, what was invoiced to them and the difference; the invoices of the
// current student and the lines of the current invoice below. "Fatura Kes"
// opens the invoice form on a new invoice for the student, priced at the
// difference (the invoice rules ask this form for the student's row).
#include <functional>

#include "kurs/accounting/invoicelists/FaturaSorgulari.h"
#include "kurs/data/openforms/ParaFormlari.h"
#include "kurs/lists/ListeFormu.h"
#include "kurs/lists/OgrenciKutulari.h"

class QCheckBox;
class QDateEdit;

namespace platform::db {
class DataSet;
}

namespace kurs::lists {
class TRadioGrubu;
}

namespace kurs::components {
class TVNRXDBGrid;
}

namespace kurs::accounting::invoicelists {

inline const QString kKesilecekTutarYok = QStringLiteral(" Kesilmesi gereken Fatura Tutar miktarı yok.");
inline const QString kKartListeBos = QStringLiteral("Listelenmis kayit bulunamadi...");
QString faturaYetkisiYokMesaji(const QString& adi, const QString& soyadi);

// The invoice entry form shown modally over the parent; the accounting
// library sets it (empty: "Fatura Kes" opens nothing).
extern std::function<void(QWidget* parent)> FaturaGirisiGoster;

class TK_TopluFaturaF : public kurs::lists::TListeFormu,
                        public kurs::lists::KarisikOgrenciKutulari,
                        public kurs::data::TopluFaturaFormu {
    Q_OBJECT
  public:
    explicit TK_TopluFaturaF(QWidget* parent = nullptr);
    ~TK_TopluFaturaF() override;

    platform::db::DataSet* Ogrenci_Q;
    platform::db::DataSet* Fatura_Q;
    platform::db::DataSet* QFaturaDetay;
    kurs::components::TVNRXDBGrid* VNRXDBGrid2;
    kurs::components::TVNRXDBGrid* VNRXDBGrid3;

    // "Filtre": the student's own boxes, and
    QCheckBox* CheckBoxKESGEREK;
    // "Filtre 2"
    QDateEdit* DateEdit1;
    QDateEdit* DateEdit2;
    kurs::lists::TRadioGrubu* RadioGroupDurum;
    QCheckBox* CheckBoxSilinen;
    kurs::lists::TRadioGrubu* RadioSERTIFIKA;
    kurs::lists::TRadioGrubu* RadioGroupIs;
    // "Sıralama"
    kurs::lists::TRadioGrubu* RadioGroupSIRA;
    QCheckBox* CheckBoxSira;
    // "Yetkili"
    QWidget* SayfaYetkili;
    QComboBox* ComboKAYDEDEN;
    QComboBox* ComboDUZENLEYEN;
    // tool bar
    QToolButton* ToolButtonKartAc;
    QToolButton* ToolButton1;       // "Fatura Kes"

    TopluFaturaFiltresi filtreDegerleri() const;
    QStringList sorguSatirlari() const override;
    void Temizle() override;
    void KartiAc() override;
    // "Fatura Kes".
    void ToolButton1Click();
    // "Fatura Yazdır" (the base's ToolButtonYazdir): the VAT breakdown of the
    // current invoice, then the print menu of its report place.
    void YazdirClick() override;

    const platform::db::AbstractDataSet* ogrenciler() const override;
    std::optional<double> kesilmesiGereken() const override;

  protected:
    void FormShow() override;
    void kapanirken() override;

  private:
    QWidget* sayfaFiltre();
    QWidget* sayfaFiltre2();
    QWidget* sayfaSiralama();
    QWidget* sayfaYetkili();
    void sutunlariKur();
    void ogrenciDegisti();
    void faturaDegisti();
};

} // namespace kurs::accounting::invoicelists
