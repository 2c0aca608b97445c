/*
 * Builds the SQL texts that add, widen and drop a custom field's column or count its filled rows;
 * nothing is run here, so the caller executes the returned text. Each builder passes the table
 * name through guvenliAd and the key through kolon, so a refused name throws DbError before a text
 * is returned.
 */
#include "kurs/components/customfields/OzelAlanDDL.h"

#include "platform/db/DbError.h"
#include "platform/db/Statement.h"

namespace kurs::components {

namespace {

// A name checked before it is put into a statement.
QString guvenliAd(const QString& name)
{
    if (!OzelAlanAdiGuvenli(name))
        throw platform::db::DbError(QStringLiteral("Geçersiz tablo ya da alan adı: %1").arg(name));
    return name;
}

QString kolon(qint64 blkodu)
{
    return guvenliAd(OzelAlanKolonAdi(blkodu));
}

QString kolonTipi(int veriTipi, int uzunluk, const QString& collation)
{
    switch (veriTipi) {
    case vtMetin:
    case vtCoktanSecmeli:
        // The first arg fills the length and the second the collation: 50 with a blank collation
        // gives " VARCHAR(50) COLLATE PXW_TURK".
        return QStringLiteral(" VARCHAR(%1) COLLATE %2").arg(uzunluk).arg(OzelAlanCollation(collation));
    case vtTamsayi:
        return QStringLiteral(" INTEGER");
    case vtOndalikliSayi:
        return QStringLiteral(" DOUBLE PRECISION");
    case vtTarih:
        return QStringLiteral(" DATE");
    case vtSaat:
        return QStringLiteral(" TIME");
    case vtVarYok:
        return QStringLiteral(" VARCHAR(1)");
    default:
        return {};
    }
}

} // namespace

QString OzelAlanKolonAdi(qint64 blkodu)
{
    return kOzelAlanOnEki + QString::number(blkodu);
}

bool OzelAlanUzunluguVar(int veriTipi)
{
    return veriTipi == vtMetin || veriTipi == vtCoktanSecmeli;
}

bool OzelAlanAdiGuvenli(const QString& name)
{
    return platform::db::isSafeIdentifier(name) && !name.contains(u'$');
}

QString OzelAlanCollation(const QString& collate)
{
    const QString c = collate.trimmed();
    // Unlike a table name, an unusable collation does not throw; it gives way to the default.
    return c.isEmpty() || !OzelAlanAdiGuvenli(c) ? kVarsayilanCollation : c;
}

QString AddFieldColumnSql(const QString& tablo, qint64 blkodu, int veriTipi, int uzunluk,
                          const QString& collation)
{
    return QStringLiteral("ALTER TABLE ") + guvenliAd(tablo) + QStringLiteral(" ADD ") + kolon(blkodu) +
           kolonTipi(veriTipi, uzunluk, collation) + u';';
}

QString AlterFieldColumnSql(const QString& tablo, qint64 blkodu, int uzunluk)
{
    // The new type is VARCHAR whatever the definition holds, so this suits only the types for
    // which OzelAlanUzunluguVar is true.
    return QStringLiteral("ALTER TABLE ") + guvenliAd(tablo) + QStringLiteral(" ALTER COLUMN ") +
           kolon(blkodu) + QStringLiteral(" TYPE VARCHAR(%1);").arg(uzunluk);
}

QString DropFieldColumnSql(const QString& tablo, qint64 blkodu)
{
    return QStringLiteral("ALTER TABLE ") + guvenliAd(tablo) + QStringLiteral(" DROP ") + kolon(blkodu) +
           u';';
}

QString ColumnHasDataSql(const QString& tablo, qint64 blkodu)
{
    const QString k = kolon(blkodu);
    // The aggregate returns one row even for an empty table, so the caller reads 0 rather than
    // finding no row.
    return QStringLiteral("SELECT COUNT(") + k + QStringLiteral(") FROM ") + guvenliAd(tablo) +
           QStringLiteral(" WHERE ") + k + QStringLiteral(" IS NOT NULL");
}

} // namespace kurs::components
