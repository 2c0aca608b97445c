#pragma once
// The quick lesson plan "Hızlı Ders Planı": many lesson groups of one class,
// group name, lesson and teacher at once, one per ticked weekday of a date
// range. The rows are made in a memory table, each marked with its clashes
// against the stored groups, and "Planı Aktar" writes the clean ones through
// the main data module's class codes, lessons and groups. It is shown from
// the group form, so the group rules apply in full.
#include <QDate>

#include "kurs/lessonplan/DersPlani.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemoryTable.h"
#include "platform/ui/BaseDialog.h"

class QAction;
class QComboBox;
class QListWidget;
class QSpinBox;

namespace kurs::components {
class TBiDiDBNavigator;
class TDBMemo;
class TVNFormHeader;
class TVNRXDBGrid;
class TVnFiltreDateEdit;
class TVnTimeEdit;
class TVnWinButton;
} // namespace kurs::components

class QLabel;

namespace kurs::lessonplan {

class TK_DersPlaniF : public platform::ui::BaseDialog {
    Q_OBJECT
  public:
    explicit TK_DersPlaniF(QWidget* parent = nullptr);
    ~TK_DersPlaniF() override;

    kurs::components::TVNFormHeader* VNFormHeader1;
    QComboBox* ComboSinif;
    QComboBox* ComboGrup;
    QComboBox* ComboDers;
    QComboBox* ComboOgretmen;
    QComboBox* ComboYedekOgretmen;
    kurs::components::TVnFiltreDateEdit* DateEdit1;
    kurs::components::TVnFiltreDateEdit* DateEdit2;
    kurs::components::TVnTimeEdit* TimeEdit1;
    kurs::components::TVnTimeEdit* TimeEdit2;
    QSpinBox* CalcKontenjan;
    QListWidget* ListGunler;
    kurs::components::TVnWinButton* BtnKayitOlustur; // "Kayıtları Oluştur"
    QLabel* LabelEksik; // what "Kayıtları Oluştur" still waits for
    kurs::components::TVnWinButton* BtnPlaniAktar;   // "Planı Aktar"
    kurs::components::TVnWinButton* BtnKapat;        // "Kapat"
    QAction* PlaniAktar;
    QAction* Kapat;
    kurs::components::TVNRXDBGrid* VNRXDBGrid3;
    kurs::components::TDBMemo* MemoLog; // "Log Bilgileri"
    kurs::components::TBiDiDBNavigator* BiDiDBNavigator1;

    platform::db::MemoryTable MDersPlani;
    platform::db::DataSource DersPlani_S{&MDersPlani};

    // What the controls hold now.
    DersPlaniGirdisi Girdi() const;
    // Enables "Kayıtları Oluştur" by the inputs.
    void ComboSinifChange();
    // "Kayıtları Oluştur": the balloon of a refused input, or the new plan.
    void BtnKayitOlusturClick();
    void PlanOlustur();
    void PlanTemizle();
    // "Planı Aktar" (F10).
    void PlaniAktarExecute();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QWidget* girisPaneli();
    QWidget* planPaneli();
    kurs::components::TVnWinButton* dugme(const char* ad, const char* metin);
    void FormShow();
    void listeleriDoldur();
    QWidget* reddinKontrolu(PlanAlani alan) const;

    bool m_gosterildi = false;
};

// The form while it exists; null otherwise.
extern TK_DersPlaniF* K_DersPlaniF;

// Shows the form modally (the group form's "Hızlı Ders Plani").
int DersPlaniniGoster();

} // namespace kurs::lessonplan
