#pragma once
// The student's own filter values that every student list form asks, and the
// conditions they give. The forms differ only in the table prefix of the key
// column (the student table joined with another one needs it); each filled
// value adds one " AND ..." line, in a fixed order. Typed texts enter only
// through the quoting routine, Turkish upper-cased; key ranges and the TC
// number only as digits.
#include <array>
#include <QString>
#include <QStringList>

#include "kurs/lists/UcluSecim.h"

namespace kurs::lists {

struct OgrenciSecimleri {
    UcluSecim islemDurumu = UcluSecim::Ikinci; // "Tüm İşlemleri Bitti", "İşlemleri Bitmedi", "Hepsi"
    UcluSecim isDurumu = UcluSecim::Hepsi;     // "Çalışıyor", "Çalışmıyor", "Hepsi"
    QString bilKoduBas, bilKoduSon;            // "Bil Kodu" from, to
    QString adi, soyadi, babaAdi, tcKimlik;
    std::array<QString, 3> ozelKod;
    QString isyeri, bolumu, sinifi, kursTuru;
};

// Only the digits of a typed text, at most `enFazla` of them (0: no limit).
QString sadeceRakam(const QString& metin, int enFazla = 0);

// The lines of the student's own values. `anahtarOneki` names the student
// table before the key column ("O.", "OGRENCI." or nothing); a filled
// `cepTelefonu` (the student list asks it) goes between the special codes and
// the workplace.
QStringList ogrenciKosullari(const OgrenciSecimleri& f, const QString& anahtarOneki,
                             const QString& cepTelefonu = {});

} // namespace kurs::lists
