#pragma once
// The named lists the student list serves: what the opener's list kind and
// title make of the form (its header, preset filters, which print buttons it
// shows and what they print). Plain values, so the rules need no window.
#include <optional>
#include <QString>
#include <QStringList>

namespace kurs::students {

inline const QString kGenelListe = QStringLiteral("Genel Liste");
inline const QString kKutukDefteri = QStringLiteral("Kursiyer Kütük Defteri");
inline const QString kKursiyerListesi = QStringLiteral("Kursiyer Listesi");
inline const QString kSertifikaHakedenler = QStringLiteral("Sertifika Hakeden Kursiyerler Listesi");
inline const QString kSertifikaAlanlar = QStringLiteral("Sertifika Alan Kursiyerler Listesi");
inline const QString kIslemleriBitenler = QStringLiteral("Tüm İşlemleri Biten Kursiyerler Listesi");
inline const QString kKaydiSilinenler = QStringLiteral("Kaydı Silinen Kursiyerler Listesi");

// What the form looks like for one kind and title.
struct ListeGorunumu {
    QString baslik;       // the header's title
    bool genelListeResmi; // image 91 of the header
    bool aktarmaPaneli;   // "Tamam"/"Vazgeç" of the pick mode
    // Presets of the filter radio groups (item index) and of "Kaydı Silinenler".
    std::optional<int> sertifikaDurumu;
    std::optional<int> islemDurumu;
    bool kaydiSilinenler = false;
    // Buttons.
    bool yazdir = false;            // "Yazdır"
    bool ozelRapor = false;         // the custom-report "Özel Yazdır"
    bool listeRaporu = false;       // the list-report "Özel Yazdır"
    bool ozRapAyar = false;         // "ÖzRap. Ayar"
    bool sinavBelgesiGizli = false; // "Sınav Belg." hidden whatever the right
    bool adresYazdir = false;       // the hidden address, birth and reference "Yazdır"
    bool dogumYazdir = false;
    bool referansYazdir = false;
    bool yazdirMenusu = false;  // the print buttons drop the shared print menu, captioned "Yazdır"
    bool f4ListeRaporu = false; // F4 prints the list report (else the register/list print)
    // The list kind for the rest of the form's life and the one moved aside.
    QString listeTuru;
    QString saklananListeTuru;
};

// gelismisDizayn: the advanced report design system (AYAR.DIZAYN_ARP "1").
ListeGorunumu listeGorunumu(const QString& listeTuru, const QString& baslik, bool secimModu,
                            bool gelismisDizayn);

// A report the list prints: its file and the names of its offset settings
// (empty: no offsets).
struct ListeRaporu {
    QString dosya;
    QString solAyari, ustAyari;
    friend bool operator==(const ListeRaporu&, const ListeRaporu&) = default;
};
// F4 without a kind: the register or the student list from the default designs.
std::optional<ListeRaporu> kayitListesiRaporu(const QString& baslik, const QString& dizaynDizini);
// The custom-report button: the same titles, the file named by the custom
// report settings ("NAME=VALUE" lines).
std::optional<ListeRaporu> ozelListeRaporu(const QString& baslik, const QStringList& ozelRaporDegerleri);
// The list-report print of a kind, from the default designs, without offsets.
std::optional<ListeRaporu> turListesiRaporu(const QString& listeTuru, const QString& dizaynDizini);
// The integer value of a custom report setting; 0 when missing or not a number.
int ozelRaporTamsayi(const QStringList& ozelRaporDegerleri, const QString& ad);

} // namespace kurs::students
