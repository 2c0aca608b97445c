/*
 * Finds out whether a number already stands in another row of a table, and words the message for
 * when it does. The check is a single count run on the module's shared Genel_Q, so whatever result
 * that query held before is gone afterwards.
 */
#include "kurs/data/rules/NumaraTekrari.h"

#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/VeriMetinleri.h"
#include "platform/db/DataSet.h"
#include "platform/text/SqlLiteral.h"

namespace kurs::data {

bool NumaraBaskaKayittaVar(TD_Genel& m, const QString& tablo, const QString& alan, const QString& anahtarAlan,
                           const QString& numara, const QVariant& anahtar)
{
    const QString aranan = numara.trimmed();
    if (aranan.isEmpty())
        return false;
    // The typed text is upper-cased here and the column by UPPERTR in the query, so letter case
    // drops out on both sides.
    QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE UPPERTR(TRIM(%2)) = %3")
                      .arg(tablo, alan, platform::text::sqlQuoted(TurkceBuyukHarf(aranan)));
    // A null key excludes no row, so every match counts; otherwise the row being saved must not
    // find itself.
    if (!anahtar.isNull())
        sql += QStringLiteral(" AND %1 <> %2").arg(anahtarAlan).arg(anahtar.toDouble(), 0, 'f', 0);
    SorguCalistir(m.Genel_Q, sql);
    return m.Genel_Q.fields().first()->asInteger() > 0;
}

QString NumaraKullanimdaMesaji(const QString& ne, const QString& numara, const QString& yeniNumara)
{
    const QString ilk = QStringLiteral("\"%1\" %2 başka bir kayıtta kullanılıyor.").arg(numara.trimmed(), ne);
    if (yeniNumara.isEmpty())
        return ilk + QStringLiteral("\r\nLütfen başka bir numara giriniz.");
    return ilk + QStringLiteral("\r\nYeni numara verildi: \"%1\". Lütfen kaydı yeniden onaylayınız.").arg(yeniNumara);
}

} // namespace kurs::data
