#pragma once
// The student search dialog: one student found by a part of a name, class,
// section, citizen-ID number, student number or mobile number, and chosen.
// The dialog is generic: an opener may point it at another table, data set,
// key and search columns after creating it and before showing it.
#include <array>
#include <QString>
#include <QStringList>

#include "platform/ui/BaseDialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QStatusBar;

namespace platform::db {
class DataSet;
class DataSource;
} // namespace platform::db

namespace kurs::components {
class TVNFormHeader;
class TVNRXDBGrid;
class TVnWinButton;
} // namespace kurs::components

namespace kurs::students {

inline constexpr int kAramaKriteriSayisi = 7;

// What the search statement is built from: the dialog's configuration and
// the user's choices at the moment of the search.
struct OgrenciAramaSecimi {
    QString tablo = QStringLiteral("OGRENCI");
    QString anahtar = QStringLiteral("BLOGRKODU");
    std::array<QString, kAramaKriteriSayisi> sutunlar{QStringLiteral("ADI"),       QStringLiteral("SOYADI"),
                                                      QStringLiteral("SINIFI"),    QStringLiteral("BOLUMU"),
                                                      QStringLiteral("VATRAPONO"), QStringLiteral("NUMARA"),
                                                      QStringLiteral("CEPTEL")};
    QString ekKosul; // one line after the base condition; may be empty
    int kriter = 1;  // the checked choice, 1 .. 7; 0 none
    QString aramaMetni;
    bool islemleriBitenleriGosterme = true; // "lşlemleri Bitenleri Gösterme"
    bool kaydiSilinenleriGosterme = true;   // "Kaydı Silinenleri Gösterme"
};

// Whether the exclusion boxes and the mobile-number choice apply (only the
// student table has those columns).
bool ogrenciTablosuMu(const OgrenciAramaSecimi& secim);

// The select text of the search, line by line.
QStringList OgrenciAramaSorgusu(const OgrenciAramaSecimi& secim);

class TA_OgrenciAraF : public platform::ui::BaseDialog {
    Q_OBJECT
  public:
    explicit TA_OgrenciAraF(QWidget* parent = nullptr);
    ~TA_OgrenciAraF() override;

    // --- configuration (student defaults; set before showing)
    QString TabloAdi = QStringLiteral("OGRENCI");
    platform::db::DataSet* VeriKumesi = nullptr;     // D_Genel.OgrenciAra_Ds
    platform::db::DataSource* VeriKaynagi = nullptr; // D_Genel.OgrenciAra_S
    QString AnahtarAlan = QStringLiteral("BLOGRKODU");
    std::array<QString, kAramaKriteriSayisi> AramaAlanlari = OgrenciAramaSecimi{}.sutunlar;
    // One SQL line added as written: only text the program builds, never a typed value.
    QString EkKosul;

    // --- controls
    kurs::components::TVNFormHeader* VNFormHeader1 = nullptr;
    QLineEdit* EditArama = nullptr;
    std::array<QRadioButton*, kAramaKriteriSayisi> RadioButtons{};
    QCheckBox* CheckBoxIslemleriBiten = nullptr;
    QCheckBox* CheckBoxKaydiSilinen = nullptr;
    kurs::components::TVnWinButton* DFWAOLButton1 = nullptr;    // "Filtrele (F2)"
    kurs::components::TVnWinButton* ButtonVarsayilan = nullptr; // "..."
    kurs::components::TVNRXDBGrid* DBGrid1 = nullptr;
    kurs::components::TVnWinButton* ButtonTamam = nullptr;
    kurs::components::TVnWinButton* ButtonVazgec = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* StatusKayitSayisi = nullptr; // the second status panel

    // The choices of the moment.
    OgrenciAramaSecimi secim() const;
    // The first showing: grid columns, what the table offers, the search
    // with an empty text.
    void FormShow();
    // "Filtrele (F2)": rebuilds the data set's select and opens it.
    void DFWAOLButton1Click();
    // "Tamam", a double-click on the grid, Enter in the search edit.
    void Sec();
    // "...": nothing is stored at close and the stored choices are deleted.
    void VarsayilanlaraDon();

    // The file of the stored choices.
    static QString ayarDosyasi();

  protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void secimleriYukle();
    void secimleriSakla() const;
    void sutunlariBagla();
    bool m_saklama = true;
    bool m_gosterildi = false;
};

// The dialog while it is open; null otherwise.
extern TA_OgrenciAraF* A_OgrenciAraF;
// Whether the last showing ended with a chosen row.
extern bool AramaSecildi;

// Shows the student search modally; true and the chosen student's key when
// a student was chosen (the chosen row stays current in D_Genel.OgrenciAra_Ds).
bool OgrenciAra(QWidget* parent, int& blogrkodu);

} // namespace kurs::students
