#pragma once
// The rules of the look-up lists (GenelKayit_Ds: sections, classes, course
// kinds, lesson names, groups, terms) by the kind being edited. A row in use
// cannot be deleted; a renamed row takes its uses along: every use that holds
// the old name gets the new one in the row's own unit of work.
#include <QString>
#include <QStringList>

namespace platform::db {
class Transaction;
}

namespace kurs::data {

class TD_Genel;

// The list kind the look-up editor edits: one letter ("B", "S", "K", "D", "G",
// "T"), set by the editor's openers.
inline QString GenelKayitTuru;

// The look-up editor, found among the open forms by this name.
inline const QString kGenelKayitFormu = QStringLiteral("K_GenelF");

// A column that holds rows of a list kind: by the row's name, or by its key
// (terms, held by students as a number).
struct GenelKayitKullanimi {
    QString tablo, sutun;
};

// The rights and the uses of a list kind.
struct GenelKayitTuruKurali {
    QString ekle, duzenle, sil;
    QList<GenelKayitKullanimi> kullanimlar;
    bool anahtarla = false; // the uses hold the key, not the name
};
// Empty for a kind that is not one of the six.
// The declared length of a text column, 0 when it has none or is unknown.
int sutunUzunlugu(platform::db::Transaction& tr, const QString& tablo, const QString& sutun);

GenelKayitTuruKurali genelKayitTuruKurali(const QString& tur);

// Whether the current row of GenelKayit_Ds is still used by a student,
// a lesson, a group or an enrolment.
bool GenelKayitKullaniliyor(TD_Genel& m);

// The longest name the current kind's rows may have: the narrowest of the
// name column and the columns that hold the name (a student's class takes
// 15 characters of a 50-character look-up name).
int GenelKayitAdSiniri(TD_Genel& m);

void GenelKayitKurallariniKur(TD_Genel& m);

// Shown when a name is longer than every use of it can hold.
QString genelKayitUzunAdMesaji(int sinir);

inline const QString kKullanilanKayitMesaji =
    QStringLiteral("Silmek istediğinize kayıta ait hareketler bulunmaktadır.");

} // namespace kurs::data
