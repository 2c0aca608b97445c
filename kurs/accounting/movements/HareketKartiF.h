#pragma once
// The card both movement forms are built on: the movement entry form and the
// cash entry form edit the current row of D_Genel.Odeme_Ds with the same
// controls (the cash form has no type box). Typing edits the row; the data
// layer's rules fill the owner, check the amount and the rights, and commit.
// Closing asks the save question of the row being edited; the navigator's
// keys are the card forms' (Ctrl+F2, Ctrl+F3, Alt+F2, F3), Esc closes.
#include <QStringList>

#include "kurs/accounting/movements/HareketModlari.h"
#include "kurs/data/openforms/ParaFormlari.h"
#include "kurs/forms/KayitKartiF.h"

class QGroupBox;
class QLabel;
class QToolButton;

namespace kurs::components {
class TDBCalcEdit;
class TDBComboBox;
class TDBDateEdit;
class TDBEdit;
class TDBListComboBox;
class TDBRadioGroup;
class TDBText;
} // namespace kurs::components

namespace kurs::accounting {

// How the two forms differ in their controls.
struct HareketKartiTuru {
    QString formAdi;              // "K_OdemeF", "K_KasaF"
    QString baslik;               // the title band
    QStringList tutarTurleri;     // "Tutar Türü" for "1" and "0"
    QStringList ozelKodlar;       // offered by "Özel Kod"
    bool islemTuruSecilir = true; // the type box; the cash form shows "Nakit"
};

class THareketKartiF : public kurs::forms::TKayitKartiF, public kurs::data::HareketFormu {
    Q_OBJECT
  public:
    THareketKartiF(const HareketKartiTuru& tur, QWidget* parent = nullptr);

    QObject* tutarKontrolu() override;
    QObject* kasaKontrolu() override;

    QLabel* Label1; // "Bil. Kodu :"
    kurs::components::TDBText* DBText1;
    QLabel* Label2;
    kurs::components::TDBText* DBText2;
    QLabel* Label3;
    kurs::components::TDBText* DBText3;
    QLabel* LabelKaydeden;
    kurs::components::TDBText* DBTextKaydeden;
    QLabel* LabelDuzenleyen;
    kurs::components::TDBText* DBTextDuzenleyen;
    kurs::components::TDBDateEdit* DBDateEdit1;
    kurs::components::TDBDateEdit* DBDateEdit2;
    kurs::components::TDBCalcEdit* RxDBCalcEdit1;
    kurs::components::TDBText* DBTextParaSimge; // PARASIMGE of the settings row
    kurs::components::TDBRadioGroup* DBRadioGroup1;
    kurs::components::TDBListComboBox* DBComboBox1; // null in the cash form
    QLabel* LabelNakit;                             // the cash form's stand-in for the type box
    kurs::components::TDBEdit* DBEdit1;
    kurs::components::TDBEdit* DBEdit2;
    kurs::components::TDBComboBox* DBComboBox2;
    QGroupBox* GroupKASA;
    kurs::components::TDBListComboBox* DBComboKASA;
    QToolButton* KasaTanimButonu; // "..."

  protected:
    void showEvent(QShowEvent* event) override;
    // What the form does each time it is shown.
    virtual void FormShow() = 0;
    // What "..." does.
    virtual void KasaTanimiClick();

    // The steps the forms' FormShow take.
    void anaFormBasliginiAl();
    void paraBiciminiUygula();
    void kasaListesiniDoldur();
    // Appends a row with the columns given; the data layer's refusal (a right)
    // has been told and leaves the form on the current row.
    void yeniSatirEkle(const QList<AlanMetni>& alanlar);
    void tutaraOdaklan();

  private:
    bool m_gosterildi = false; // FormShow runs at the first showing only
};

} // namespace kurs::accounting
