#pragma once
// The named lists the student-and-lesson list serves: what the opener's list
// kind makes of the form (its header, the preset result, which buttons it
// shows, whether several rows may be picked). Plain values, so the rules
// need no window.
#include <optional>
#include <QString>

#include "kurs/enrolments/OgrenciDersSorgusu.h"

namespace kurs::enrolments {

inline const QString kYoklama = QStringLiteral("YOKLAMA");
inline const QString kSinavSonuc = QStringLiteral("OGR_SINAVSONUC");
inline const QString kBasarili = QStringLiteral("OGR_BASARILI");
inline const QString kBasarisiz = QStringLiteral("OGR_BASARISIZ");
inline const QString kButunleme = QStringLiteral("OGR_BUT");
inline const QString kDevamsizlikAktar = QStringLiteral("DEVAMSIZLIK_AKTAR");

inline const QString kOgrenciDersArama = QStringLiteral("Öğrenci-Ders Arama");
inline const QString kYoklamaCizelgesi = QStringLiteral("Yoklama Çizelgesi");

// The header image of every list but the roll call.
inline constexpr int kVarsayilanResim = 78;

struct OgrenciDersGorunumu {
    QString baslik;                             // the header's title
    int resimIndeksi = kVarsayilanResim;        // the header's image
    bool dersDurumu = false;                    // "Ders Durumu" shown
    std::optional<DersDurumu> dersDurumuSecimi; // its preset
    bool yoklama = false;                       // "Yazdır" prints the roll-call sheet
    bool aktar = false;                         // "Aktar" and its hint; several rows may be picked
    bool kartAc = true;                         // "Kartını Aç"
    bool yazdir = true;                         // "Yazdır"
    bool onizlemeOzelYazdir = true;             // the "Özel Yazdır" of the preview popup
    bool raporOzelYazdir = false;               // the "Özel Yazdır" of the report popup
    bool raporMenusu = false;                   // "Yazdır" and the preview one drop the report popup
    // The list kind for the rest of the form's life and the one moved aside.
    QString listeTuru;
    QString saklananListeTuru;
};

// gelismisDizayn: the advanced report design system (AYAR.DIZAYN_ARP "1").
OgrenciDersGorunumu ogrenciDersGorunumu(const QString& listeTuru, int listeResimIndeksi, bool gelismisDizayn);

} // namespace kurs::enrolments
