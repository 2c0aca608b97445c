/*
 * Builds the operator and value part of an SQL condition as text. The two-argument KosulOlustur
 * takes the collation from the login form and passes it to the full one, which quotes the value,
 * adds the collation and wraps both in UPPER. Names that guvenliCollationMi refuses are dropped
 * and the condition is built without COLLATE.
 */
#include "kurs/data/routines/KosulMetinleri.h"

#include "kurs/data/login/VnKPassword.h"
#include "kurs/data/modules/AppContext.h"
#include "platform/db/Statement.h"
#include "platform/text/SqlLiteral.h"

namespace kurs::data {

bool guvenliCollationMi(const QString& name)
{
    return platform::db::isSafeIdentifier(name) && !name.contains(u'$');
}

QString girisCollation()
{
    const TVnKPassword* giris = appContext().VnKPassword1;
    if (!giris)
        return {};
    const QString c = giris->Collation.trimmed();
    return guvenliCollationMi(c) ? c : QString();
}

QString KosulOlustur(const QString& deger, int tur, const QString& collation)
{
    using platform::text::sqlQuoted;
    const QString name = collation.trimmed();
    const QString c =
        !name.isEmpty() && guvenliCollationMi(name) ? QStringLiteral(" COLLATE ") + name : QString();
    const QString value = sqlQuoted(deger) + c;
    const QString upper = QStringLiteral("UPPER(") + value + u')';
    const QString percent = sqlQuoted(QStringLiteral("%"));
    // Indexed directly by tur, so the order is part of the meaning of kinds 0 to 5: 3 gives "<>".
    static const char* const operators[] = {"=", "<", ">", "<>", "<=", ">="};
    switch (tur) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
        return QLatin1String(operators[tur]) + upper;
    case 6:
        // With deger ali and collation TR this gives LIKE UPPER('ali' COLLATE TR) || '%'. The
        // column's letter case is left to the caller.
        return QStringLiteral("LIKE ") + upper + QStringLiteral(" || ") + percent;
    case 7:
        return QStringLiteral("NOT LIKE ") + upper + QStringLiteral(" || ") + percent;
    case 8:
        return QStringLiteral("LIKE ") + percent + QStringLiteral(" || ") + upper + QStringLiteral(" || ") +
               percent;
    case 9:
        return QStringLiteral("NOT LIKE ") + percent + QStringLiteral(" || ") + upper +
               QStringLiteral(" ||") + percent;
    case 10:
        return QStringLiteral("IS NULL");
    case 11:
        return QStringLiteral("IS NOT NULL");
    default:
        return {};
    }
}

QString KosulOlustur(const QString& deger, int tur)
{
    return KosulOlustur(deger, tur, girisCollation());
}

} // namespace kurs::data
