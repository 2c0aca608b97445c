#pragma once
// The teacher search "Öğretmen Arama": a teacher found by a part of the first
// name or the surname, and chosen. Opened by the card's "Bul" and, for the
// timetable, by the main menu; with the shipped report designs and no card
// open it prints the timetable itself instead of choosing.
#include <QString>

#include "kurs/teachers/OgretmenSorgulari.h"
#include "platform/ui/BaseDialog.h"

class QLabel;
class QLineEdit;
class QRadioButton;
class QStatusBar;
class QWidget;

namespace kurs::components {
class TVNFormHeader;
class TVNRXDBGrid;
class TVnWinButton;
} // namespace kurs::components

namespace kurs::teachers {

// The report place of the search's "Ders Prog.".
inline const QString kAramaDersProgramiYeri = QStringLiteral("A_OgretmenAraF_ToolButtonYazdir");

class TA_OgretmenAraF : public platform::ui::BaseDialog {
    Q_OBJECT
  public:
    explicit TA_OgretmenAraF(QWidget* parent = nullptr);
    ~TA_OgretmenAraF() override;

    kurs::components::TVNFormHeader* VNFormHeader1;
    QLineEdit* EditArama;
    QRadioButton* RadioAdi;    // "Adı"
    QRadioButton* RadioSoyadi; // "Soyadı"
    kurs::components::TVnWinButton* DFWAOLButton1; // "Filtrele (F2)"
    kurs::components::TVnWinButton* SpeedButton1;  // "..."
    kurs::components::TVNRXDBGrid* DBGrid1;
    QWidget* PanelTamam; // "Tamam" and "Vazgeç"
    kurs::components::TVnWinButton* IQGrap1; // "Tamam"
    QWidget* ToolBar1;   // "Ders Prog."
    kurs::components::TVnWinButton* ToolButtonYazdir;
    QStatusBar* StatusBar1;
    QLabel* StatusKayitSayisi;

    // The choices of the moment.
    OgretmenAramaSecimi secim() const;
    // "Filtrele (F2)": the search data set reopened on the choices.
    void DFWAOLButton1Click();
    // "Tamam", a double click in the grid, Enter in the search edit: only
    // while the Tamam/Vazgeç panel shows.
    void IQGrap1Click();
    // "...": the stored choice is deleted and not stored at this close.
    void SpeedButton1Click();
    // "Ders Prog.": the timetable of the teacher listed.
    void ToolButtonYazdirClick();

    // The file of the stored choice.
    static QString ayarDosyasi();

  protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void FormShow();
    bool m_saklama = true;
    bool m_gosterildi = false;
};

// The dialog while it is open; null otherwise.
extern TA_OgretmenAraF* A_OgretmenAraF;
// Set by the main menu around the timetable's showing.
inline bool DersCizelgesiIcin = false;

// Shows the search modally; true and the chosen teacher's key when one was
// chosen (the row stays current in D_Genel.OgretmenAra_Ds).
bool OgretmenAra(QWidget* parent, qint64& anahtar);

} // namespace kurs::teachers
