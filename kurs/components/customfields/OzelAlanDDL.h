#pragma once
// The table changes behind the custom fields: every definition owns one
// column of its module's table, named "OZELALANTANIM_" and the definition's
// key. The texts are built here, apart from the form, and every name that
// goes into them is checked first.
#include <QString>

namespace kurs::components {

// VERITIPI of a definition.
enum OzelAlanVeriTipi {
    vtMetin = 1,
    vtTamsayi = 2,
    vtOndalikliSayi = 3,
    vtTarih = 4,
    vtSaat = 5,
    vtVarYok = 6,
    vtCoktanSecmeli = 7,
};

inline const QString kOzelAlanOnEki = QStringLiteral("OZELALANTANIM_");
inline const QString kVarsayilanCollation = QStringLiteral("PXW_TURK");

// "OZELALANTANIM_12" for the definition with the key 12.
QString OzelAlanKolonAdi(qint64 blkodu);
// Text and choice fields have a length and a collation.
bool OzelAlanUzunluguVar(int veriTipi);
// Whether a name may stand in a table change: letters, digits and "_" only.
bool OzelAlanAdiGuvenli(const QString& name);
// The collation of new text columns: the given one trimmed; "PXW_TURK" when
// it is empty or not a plain name (as the schema upgrade does).
QString OzelAlanCollation(const QString& collate);

// The statements of the table changes. A table name that is not a plain name
// raises DbError and nothing is built.
QString AddFieldColumnSql(const QString& tablo, qint64 blkodu, int veriTipi, int uzunluk,
                          const QString& collation);
QString AlterFieldColumnSql(const QString& tablo, qint64 blkodu, int uzunluk);
QString DropFieldColumnSql(const QString& tablo, qint64 blkodu);
QString ColumnHasDataSql(const QString& tablo, qint64 blkodu);

} // namespace kurs::components
