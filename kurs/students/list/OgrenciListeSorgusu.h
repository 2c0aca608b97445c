#pragma once
// The student list's query, built from the filter values alone (no widget),
// so that the student list and the attendance entry build the same text. Each
// filled value adds one condition line, in a fixed order; typed texts enter
// only through the quoting routine, number ranges only as digits.
#include <array>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace kurs::students {

// The three-way radio groups: first item, second item, "Hepsi".
enum class UcluSecim { Birinci = 0, Ikinci = 1, Hepsi = 2 };

// One item of "Sınav Durumu": its caption and its value ("" for "Hepsi").
struct SinavSecenegi {
    QString baslik;
    QString deger;
    friend bool operator==(const SinavSecenegi&, const SinavSecenegi&) = default;
};
// The items offered by the exam weights of the settings row.
QList<SinavSecenegi> sinavSecenekleri(double vizeOrani, double vize2Orani, double finalOrani);

// The "Sıralama" items and their columns, in item order.
QStringList siralamaBasliklari();
QStringList siralamaSutunlari();

struct OgrenciFiltresi {
    // The fragments of the generic filter controls and custom-field pages
    // (each " AND ..."), as the filter collector gives them; one line.
    QString genelKosullar;

    UcluSecim islemDurumu = UcluSecim::Ikinci; // "İşlem Durumu": bitti, bitmedi, hepsi
    UcluSecim isDurumu = UcluSecim::Hepsi;     // "İş Durumu": çalışıyor, çalışmıyor, hepsi
    QString bilKoduBas, bilKoduSon;            // "Bil Kodu" from, to
    QString adi, soyadi, babaAdi, tcKimlik;
    std::array<QString, 3> ozelKod;
    QString cepTelefonu, isyeri, bolumu, sinifi, kursTuru, grubu, kaydeden, duzenleyen, cinsiyeti;
    QDate kayitBas, kayitSon, dogumBas, dogumSon;
    QList<SinavSecenegi> sinavSecenekleri{{QStringLiteral("Hepsi"), QString()}};
    int sinavIndeksi = 0;
    bool kaydiSilinenler = false;
    UcluSecim sertifikaDurumu = UcluSecim::Hepsi; // hakedenler, alanlar, hepsi
    UcluSecim emailDurumu = UcluSecim::Hepsi;     // olanlar, olmayanlar, hepsi
    UcluSecim icraDurumu = UcluSecim::Hepsi;      // olanlar, olmayanlar, hepsi
    int siralama = 0;                             // index into siralamaSutunlari()
    bool tersSiralama = false;
};

// Only the digits of a typed text, at most `enFazla` of them (0: no limit).
QString sadeceRakam(const QString& metin, int enFazla = 0);

// The WHERE part: "WHERE BLOGRKODU > 0" and one line per set filter.
QStringList OgrenciListeKosullari(const OgrenciFiltresi& f);
// The ORDER BY line.
QString OgrenciListeSiralamasi(const OgrenciFiltresi& f);
// The whole select: "SELECT * FROM OGRENCI", the conditions, the order.
QStringList OgrenciListeSorgusu(const OgrenciFiltresi& f);

} // namespace kurs::students
