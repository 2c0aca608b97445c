#pragma once
// "Cari/Öğrenci İşlem Türü Raporu": the movement rows summed per transaction
// type, each side apart, with a balance per type and the grand total, under
// the filter of owner kind, key range, special code, document number, cash
// box, types and dates. It edits nothing and fills only when asked.
#include "kurs/accounting/typereport/IslemTuruSorgusu.h"
#include "kurs/lists/ListeFormu.h"

class QButtonGroup;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace platform::db {
class DataSet;
class DataSource;
class MemoryTable;
} // namespace platform::db

namespace kurs::components {
class TVnFiltreLangEdit;
} // namespace kurs::components

namespace kurs::accounting {
class TKasaListesi;
}

namespace kurs::accounting::typereport {

class TF_IslemTuruF : public kurs::lists::TListeFormu {
    Q_OBJECT
  public:
    explicit TF_IslemTuruF(QWidget* parent = nullptr);
    ~TF_IslemTuruF() override;

    platform::db::DataSet* QArama;      // the sum query
    platform::db::MemoryTable* MIslem;  // one row per type
    platform::db::MemoryTable* MToplam; // the totals
    platform::db::DataSource* SMIslem;
    platform::db::DataSource* SMToplam;
    kurs::components::TVNRXDBGrid* VNRXDBGrid1; // the types (the base's grid)
    kurs::components::TVNRXDBGrid* VNRXDBGrid2; // the totals

    QComboBox* ComboOzelKod;                           // "Özel Kodu"
    QLineEdit* EditEvrakNo;                            // "Evrak No"
    TKasaListesi* ComboKASA;                           // "Kasa Adı"
    kurs::components::TVnFiltreLangEdit* IslemSecmeli; // "İşlem Türü Çoklu Seçim"
    QGroupBox* RadioGroupGrup;                         // "Ödeme Grubu"
    QLineEdit* EditBLCRKODU1;
    QLineEdit* EditBLCRKODU2;
    QPushButton* Button1; // "Cariden Bul"
    QPushButton* Button2; // "Öğrenci Bul"
    QDateEdit* DateEditTARIH1;
    QDateEdit* DateEditTARIH2;

    // The filter values as the controls hold them.
    IslemTuruFiltresi filtre() const;
    QStringList sorguSatirlari() const override;
    void Temizle() override;

    // "Ödeme Grubu" by its item index: 0 "Cari Kartlar" ... 3 "Hepsi".
    int grupIndeksi() const;
    void setGrupIndeksi(int indeks);

    // "Cariden Bul", "Öğrenci Bul".
    void Button1Click();
    void Button2Click();
    // The cash box names the movements use, as the combo drops down.
    void ComboKASADropDown();
    // The first showing: money formats, the page, cleared controls.
    void FormShow() override;

  protected:
    // F4 drops the print popup, as the button does.
    void YazdirKisayolu() override;

  private:
    QWidget* filtreSayfasiKur();
    void tablolariDoldur();
    void sahibeGore(int grup, qint64 anahtar);

    QButtonGroup* m_grup;
};

// The form while it is open; null otherwise.
extern TF_IslemTuruF* F_IslemTuruF;

} // namespace kurs::accounting::typereport
