/*
 * Turns the list kind and the advanced design flag into plain values that describe the form. The
 * kind is applied first, on top of the defaults of the struct, and the design flag then adjusts
 * the print buttons, building on what the kind left there.
 */
#include "kurs/enrolments/OgrenciDersTurleri.h"
#include "platform/text/Utf8.h"

namespace kurs::enrolments {

namespace {

using platform::text::U;

// The result lists: their title and preset result.
std::optional<std::pair<QString, DersDurumu>> sonucListesi(const QString& tur)
{
    if (tur == kBasarili)
        return std::pair{U("Başarılı Öğrenci ve Ders Listesi"), DersDurumu::Gecti};
    if (tur == kBasarisiz)
        return std::pair{U("Başarısız Öğrenci ve Ders Listesi"), DersDurumu::Kaldi};
    if (tur == kButunleme)
        return std::pair{U("Bütünlemede Olan Öğrenci ve Ders Listesi"), DersDurumu::Butunleme};
    // An empty result lets the caller's else-if chain go on to the next kind.
    return std::nullopt;
}

} // namespace

OgrenciDersGorunumu ogrenciDersGorunumu(const QString& listeTuru, int listeResimIndeksi, bool gelismisDizayn)
{
    OgrenciDersGorunumu g;
    // A kind that matches no branch keeps this title and the default buttons.
    g.baslik = kOgrenciDersArama;
    g.listeTuru = listeTuru;
    if (listeTuru == kYoklama) {
        g.baslik = kYoklamaCizelgesi;
        g.resimIndeksi = listeResimIndeksi;
        g.yoklama = true;
    } else if (listeTuru == kSinavSonuc) {
        g.baslik = U("Sınav Sonuç Listesi");
        g.onizlemeOzelYazdir = false;
        g.raporOzelYazdir = true;
    } else if (const auto sonuc = sonucListesi(listeTuru)) {
        g.baslik = sonuc->first;
        g.dersDurumu = true;
        g.dersDurumuSecimi = sonuc->second;
    } else if (listeTuru == kDevamsizlikAktar) {
        g.baslik = U("Öğrenci Ders Listesi");
        g.aktar = true;
        g.kartAc = false;
        g.yazdir = false;
        g.onizlemeOzelYazdir = false;
    }
    if (gelismisDizayn) {
        g.yazdir = listeTuru == kYoklama;
        // Can only switch the button off: the exam results and the absence transfer have already
        // cleared it.
        g.onizlemeOzelYazdir = g.onizlemeOzelYazdir && listeTuru != kYoklama;
        g.raporMenusu = true;
        g.saklananListeTuru = listeTuru;
        // Cleared only after the copy; the tests above read the parameter, not this field.
        g.listeTuru.clear();
    }
    return g;
}

} // namespace kurs::enrolments
