#pragma once
// The staff search " Personel Arama": a staff row found by a part of its
// first name, surname, user name or registry number, and chosen. The rights
// editor opens it to pick a staff user.
#include <array>
#include <QString>
#include <QStringList>

#include "platform/ui/BaseDialog.h"

class QLabel;
class QLineEdit;
class QRadioButton;
class QStatusBar;

namespace kurs::components {
class TVNRXDBGrid;
class TVnWinButton;
} // namespace kurs::components

namespace kurs::staff {

inline constexpr int kPersonelAramaSecenegi = 4;

// The select of the search, line by line: the option (0 first name, 1
// surname, 2 user name, 3 registry number) chooses the column the text is
// looked for in and the order; an empty text lists every row.
QStringList PersonelAramaSorgusu(int secenek, const QString& metin);

class TA_PersonelAramaF : public platform::ui::BaseDialog {
    Q_OBJECT
  public:
    explicit TA_PersonelAramaF(QWidget* parent = nullptr);
    ~TA_PersonelAramaF() override;

    QLineEdit* EditArama = nullptr;
    std::array<QRadioButton*, kPersonelAramaSecenegi> Secenekler{};
    kurs::components::TVnWinButton* BtnFiltrele = nullptr;
    kurs::components::TVnWinButton* BtnVarsayilan = nullptr;
    kurs::components::TVNRXDBGrid* DBGrid1 = nullptr;
    kurs::components::TVnWinButton* BtnTamam = nullptr;
    kurs::components::TVnWinButton* BtnVazgec = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* StatusKayitSayisi = nullptr;

    int secenek() const;
    // "Filtrele" (F2).
    void Filtrele();
    // "Tamam", a double click: the current row is chosen and the form closes.
    void Sec();
    // Enter in the edit: a changed text is searched first, and its row chosen
    // only when it is the one row found.
    void EnterBasildi();
    // "...": the stored options are dropped; the next opening starts plain.
    void VarsayilanlaraDon();

    static QString ayarDosyasi();

  protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void FormShow();
    bool m_gosterildi = false;
    bool m_saklama = true;
    bool m_metinDegisti = false;
};

// The dialog while it is open; null otherwise.
extern TA_PersonelAramaF* A_PersonelAramaF;
// The key of the staff row chosen at the last search; 0 when none was chosen.
extern int SecilenPersonelKodu;

// Shows the staff search modally; the chosen key (0: none).
int PersonelAra(QWidget* parent);

} // namespace kurs::staff
