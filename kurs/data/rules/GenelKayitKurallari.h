#pragma once
// The rules of the look-up lists (GenelKayit_Ds: sections, classes, course
// kinds, lesson names, groups, terms) by the kind being edited.
#include <QString>
#include <QStringList>

namespace kurs::data {

class TD_Genel;

// The list kind the look-up editor edits: one letter ("B", "S", "K", "D", "G",
// "T"), set by the editor's openers.
inline QString GenelKayitTuru;

// The look-up editor, found among the open forms by this name.
inline const QString kGenelKayitFormu = QStringLiteral("K_GenelF");

// The rights and the in-use statements of a list kind; statements take the
// row's name quoted (the key for terms) in place of "%s".
struct GenelKayitTuruKurali {
    QString ekle, duzenle, sil;
    QStringList kullanimSorgulari;
};
// Empty for a kind that is not one of the six.
GenelKayitTuruKurali genelKayitTuruKurali(const QString& tur);

// Whether the current row of GenelKayit_Ds is still used by a student,
// a lesson, a group or an enrolment.
bool GenelKayitKullaniliyor(TD_Genel& m);

void GenelKayitKurallariniKur(TD_Genel& m);

inline const QString kKullanilanKayitMesaji =
    QStringLiteral("Silmek istediğinize kayıta ait hareketler bulunmaktadır.");

} // namespace kurs::data
