#pragma once
// The account/student balance report "F_CariOgrenciBakiyeF": one row per
// owner of movements (students and accounts alike) with its sums and side,
// and the grand total of the listed rows below. The main form's report events
// find QArama and MToplam on it by name.
#include "kurs/accounting/balancereports/CariOgrenciBakiyeSorgusu.h"
#include "kurs/lists/ListeFormu.h"

class QLineEdit;
class QPushButton;
class QToolButton;

namespace platform::db {
class DataSet;
class MemoryTable;
} // namespace platform::db

namespace kurs::components {
class TVNRXDBGrid;
}

namespace kurs::lists {
class TRadioGrubu;
}

namespace kurs::accounting::balancereports {

class TF_CariOgrenciBakiyeF : public kurs::lists::TListeFormu {
    Q_OBJECT
  public:
    explicit TF_CariOgrenciBakiyeF(QWidget* parent = nullptr);
    ~TF_CariOgrenciBakiyeF() override;

    platform::db::DataSet* QArama;
    platform::db::DataSet* QTopUST;
    platform::db::MemoryTable* MToplam;
    kurs::components::TVNRXDBGrid* VNRXDBGrid2;

    // page "Cari/Öğrenci Bilgileri"
    QLineEdit* EditBLCRKODU1;
    QLineEdit* EditBLCRKODU2;
    QLineEdit* EditAdi;
    QLineEdit* EditSoyadi;
    QPushButton* Button1; // "Cariden Bul"
    QPushButton* Button2; // "Öğrenci Bul"
    kurs::lists::TRadioGrubu* RadioBakiyeTuru;
    kurs::lists::TRadioGrubu* RadioOdemeGrubu;
    // page "Sıralama"
    kurs::lists::TRadioGrubu* RadioGroupSIRA;
    QCheckBox* CheckBoxSira;
    QToolButton* ToolButtonKartAc;

    CariOgrenciBakiyeFiltresi filtreDegerleri() const;
    QStringList sorguSatirlari() const override;
    void Temizle() override;

    // "Cariden Bul", "Öğrenci Bul": the picked owner's key into both key
    // edits, its group chosen, and the filter run.
    void Button1Click();
    void Button2Click();
    void KartiAc() override;
    void YazdirKisayolu() override;

  protected:
    void FormShow() override;
    void kapanirken() override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;

  private:
    QWidget* sayfaBilgiler();
    QWidget* sayfaSiralama();
    void izgaraSutunlariniKur();
    // Whenever the list opens: the grand total of the listed rows.
    void toplamiYaz();
    void sahibiSec(qint64 anahtar, int grup);
};

} // namespace kurs::accounting::balancereports
