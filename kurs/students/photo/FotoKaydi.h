#pragma once
// Storing a captured photograph as the photo of the person open in a card:
// the student of the open student card, else the teacher of the open teacher
// card. Widget-free: the capture form hands over the grabbed frame.
#include <functional>
#include <optional>
#include <QImage>
#include <QString>

namespace platform::db {
class DataSet;
}

namespace kurs::data {
class TD_Genel;
class TD_Dosya;
} // namespace kurs::data

namespace kurs::students::photo {

// Whose photograph a capture stores and how the card follows it.
struct FotoSahibi {
    platform::db::DataSet* kisi = nullptr; // the person's data set (its current row)
    QString anahtarAlani;                  // BLOGRKODU, BLOGRETKODU
    QString etiketOnEki;                   // "OGRENCI_", "OGRETMEN_"
    std::function<void()> detaylariYukle;  // the card's files and photo follow the row
    // Without a saved key the photo has no owner yet.
    QString anahtar() const;
    QString etiket() const { return etiketOnEki + anahtar(); }
};

// The student of the open student card; else the teacher of the open teacher
// card; nothing when neither card is open or its data set holds no row.
std::optional<FotoSahibi> fotoSahibi(kurs::data::TD_Genel& genel);

// The name of the capture's temporary picture inside its own private folder.
inline const QString kGeciciFotoAdi = QStringLiteral("WebCam1.Jpg");
inline constexpr int kFotoJpegKalitesi = 30;

// The student or teacher row not saved yet: the capture has no owner.
inline const QString kOgrenciKaydiYokMesaji = QStringLiteral("Öncelikle öğrencinin kaydını tamamlayınız");
inline const QString kOgretmenKaydiYokMesaji = QStringLiteral("Öncelikle öğretmenin kaydını tamamlayınız");
// Tells the user (and stops with the silent abort) when the owner's row has
// no key yet.
void SahipKayitliMi(const FotoSahibi& sahip);

// A picture file stored as the owner's photo: the new row first, then the
// owner's older photo rows deleted (a failed store keeps the old photo); the
// card follows, the row goes into edit unless it edits or inserts already,
// and BLRSKODU takes the new row's key. The key of the stored row.
qint64 FotoDosyasiniKaydet(const QString& yol, const FotoSahibi& sahip, kurs::data::TD_Dosya& dosya);

// "Resmi kaldır" after the user said yes: the owner's row goes into edit
// first (its edit right checked and its row lock taken: a refusal or a row
// held by another desk stops here and deletes nothing), then the owner's photo
// rows are deleted and committed, the card follows and BLRSKODU becomes 0.
void FotografiKaldir(const FotoSahibi& sahip, kurs::data::TD_Dosya& dosya);

// "Aktar ve Kaydet": the frame is written as a JPEG of quality 30 into a new
// private temporary folder, read back as a picture and stored as the owner's
// photo row of DOSYA (tag etiket()). The new row is stored first and only
// then are the owner's older photo rows deleted, so a failed store keeps the
// old photo. The card's files and photo follow; the person's row is put in
// edit unless it already edits or inserts, and BLRSKODU takes the new row's
// key (the user saves it). The temporary folder is removed in any case.
// The key of the stored row; nothing when no picture could be made or read
// back, or there is no owner.
std::optional<qint64> FotografiAktar(const QImage& kare, kurs::data::TD_Genel& genel,
                                     kurs::data::TD_Dosya& dosya);

} // namespace kurs::students::photo
