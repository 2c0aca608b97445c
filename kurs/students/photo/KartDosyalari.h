#pragma once
// The page "Dosyalar" and the photo panel that the student and the teacher
// cards share: the owner's attached files (tag prefix + key in DOSYA) with
// their buttons, and the photograph with its buttons. Each card tells what
// differs: its tag, its rights and how it checks that it stands on a row.
#include <functional>
#include <QObject>
#include <QString>

class QLabel;
class QVBoxLayout;
class QWidget;

namespace platform::db {
class DataSet;
}

namespace kurs::components {
class TBiDiDBNavigator;
class TVNRXDBGrid;
class TVnWinButton;
} // namespace kurs::components

namespace kurs::students::photo {

// What a card's files page needs of its card.
struct KartDosyaAyari {
    QString dosyaOnEki;                // the files' owner tag before the key: "OGRN_", "OGRT_"
    QString ekleYetkisi;               // "Dosya Ekle"
    QString duzenleYetkisi;            // "Dosyayı Düzenle"
    std::function<bool()> kayitVarMi;  // the card's row check; it tells the user itself
    std::function<QString()> anahtar;  // the owner's saved key; empty while it has none
    QString kayitTamamlaMesaji;        // told when the owner has no key yet
};

// True when the user has the right; else the information box "Kullanıcı : ",
// the user's first and last name and " Bu islemi yapmak için yetkiniz yok !".
bool DosyaYetkisiVar(const QString& yetki);

// The page "Dosyalar" (TabSheetDosya) and what its buttons do.
class TKartDosyalari : public QObject {
    Q_OBJECT
  public:
    TKartDosyalari(KartDosyaAyari ayar, QWidget* kart);

    // Builds the page on the file module's attached-files data set: the grid,
    // a navigator without insert and edit, the three edits, the preview
    // ImageDOSYA and the buttons, wired.
    QWidget* sayfaKur();
    kurs::components::TVNRXDBGrid* DosyaGrid = nullptr;
    kurs::components::TBiDiDBNavigator* DosyaNavigator = nullptr;
    QLabel* ImageDOSYA = nullptr;

    // "Dosya Ekle": one or more files stored under the owner's tag.
    void DosyaEkleClick();
    // "Dosyayı Aç", "Dosyayı Yazdır", "Dosyayı Düzenle" on the current file row.
    void DosyaAcClick();
    void DosyaYazdirClick();
    void DosyaDuzenleClick();
    // "Tam Ekran": the preview in the picture viewer.
    void DosyaTamEkranClick();

  private:
    void dosyaIslemi(const QString& fiil, bool geriYaz, bool kilitle);

    KartDosyaAyari m_ayar;
    QWidget* m_kart;
};

// The photograph Image1 (double click adds) with "+" ("Resim ekle"), "[ ]"
// ("Resmi orjinal boyutunda göster"), "-" ("Resmi kaldır") and "Fotoğraf Çek".
struct FotoPaneli {
    QVBoxLayout* yerlesim = nullptr;
    QLabel* Image1 = nullptr;
    kurs::components::TVnWinButton* BtnResimEkle = nullptr;
    kurs::components::TVnWinButton* BtnResimGoster = nullptr;
    kurs::components::TVnWinButton* BtnResimKaldir = nullptr;
    kurs::components::TVnWinButton* BtnFotoCek = nullptr;
};
FotoPaneli fotoPaneliKur(QWidget* parent);

// "Resim ekle": the picture file the user chose; empty when none was chosen
// or it is no file.
QString ResimDosyasiSec(QWidget* parent);
// "Resmi kaldır": the question; true on "Yes" (No is the default).
bool ResmiKaldirSor();
// "Resmi orjinal boyutunda göster": true when the person's row names a photo;
// else the information box "Resim eklenmemiş".
bool ResimVarMi(const platform::db::DataSet& kisi);

} // namespace kurs::students::photo
