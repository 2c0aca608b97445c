#pragma once
// The import itself, without a window: every row of the sheet becomes one
// new row of the target, or for students, with the check on, an update of
// the student with the same citizen-ID number. Each row is posted through
// the data set's own rules in its own unit of work; a row that cannot be
// posted is cancelled and listed, and the next row goes on. Nothing is
// merged or cut without a word: an empty row inside the sheet is skipped and
// listed, a second row of a citizen-ID number already met in the sheet is
// refused and listed, and so is a row with a text longer than its column or
// with a character the database's code page lacks.
#include <QList>
#include <QString>
#include <QStringList>

#include "kurs/import/AktarimAlanlari.h"
#include "kurs/import/AktarimYerlesimi.h"

namespace kurs::data {
class TD_Genel;
}

namespace kurs::import {

struct AktarimAyarlari {
    AktarimTuru tur = AktarimTuru::Ogrenci;
    QString dosya;
    int sayfa = 1;            // counted from 1
    bool baslikVar = true;    // the first row holds the titles
    bool openOffice = false;  // the second spreadsheet program's conduct
    bool kayitKontrolu = false; // students: an ID that exists is updated
    QList<YerlesimSatiri> yerlesim;
};

struct AktarimSonucu {
    int eklenen = 0;
    int guncellenen = 0;
    int reddedilen = 0;
    int atlanan = 0; // empty rows inside the sheet, each listed in hatalar
    QStringList hatalar; // "<row>.Satir : ..." lines
};

// Told how far the loop is; the form shows it, tests ignore it.
class AktarimIlerlemesi {
  public:
    virtual ~AktarimIlerlemesi() = default;
    virtual void basla(int satirSayisi) = 0;
    virtual void ilerle(int yapilan) = 0;
};

// What stops an import before it reads the file: a marked field without a
// column letter A to BZ, or a field that is never filled from a sheet. The
// Turkish text to show; empty when the marked rows can be used.
QString yerlesimHatasi(const QList<YerlesimSatiri>& yerlesim);

// "Kaydedilen : n, Güncellenen : n, Reddedilen : n", and ", Atlanan : n"
// when empty rows were skipped.
QString sonucOzeti(const AktarimSonucu& sonuc);

// Runs the import. A file that cannot be read raises TVnExcelError before
// any row is written; the debt import without the right to add movements
// raises SilentAbort after the refusal is shown.
AktarimSonucu Aktar(kurs::data::TD_Genel& m, const AktarimAyarlari& ayarlar,
                    AktarimIlerlemesi* ilerleme = nullptr);

} // namespace kurs::import
