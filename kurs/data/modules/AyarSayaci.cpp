#include "kurs/data/modules/AyarSayaci.h"

#include <QThread>

#include "kurs/data/modules/D_Genel.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace kurs::data {

using platform::db::DbError;
using platform::db::Statement;
using platform::db::Transaction;

namespace {

// Another desk holds the row only for its own one-statement write: a few
// short pauses (in all some 0.3 seconds) see it through.
constexpr int kDenemeSayisi = 5;
constexpr unsigned long kIlkBeklemeMs = 20;

// One try: true when written, false when another transaction holds the row.
bool sayacYaz(TD_Genel& m, const QString& sql, const QVariant& anahtar)
{
    Transaction tr(m.Kurs_DB.database());
    try {
        tr.start();
        Statement q(tr);
        q.setSql(sql);
        q.setParam(0, anahtar);
        q.execute();
        q.close();
        tr.commit();
        return true;
    } catch (const DbError& e) {
        if (e.isLockConflict())
            return false;
        throw;
    }
}

} // namespace

bool AyarSayaciSonVerileniTutar(const QString& kolon)
{
    return kolon == QLatin1String("FTNO");
}

double AyarSayacindakiHazirNumara(const QString& kolon, double deger)
{
    return AyarSayaciSonVerileniTutar(kolon) ? deger + 1 : deger;
}

void AyarSayaciniYaz(TD_Genel& m, const QString& kolon, const QString& generator)
{
    if (!platform::db::isSafeIdentifier(kolon) || !platform::db::isSafeIdentifier(generator))
        return;
    platform::db::DataSet& ayar = m.Ayar_Ds;
    const QVariant anahtar =
        ayar.isActive() && !ayar.isEmpty() ? ayar.fieldValue(QStringLiteral("BLAYARKODU")) : QVariant(1);
    // The generator's own value at the write, so desks writing one after the
    // other never take the counter back.
    const QString sql = QStringLiteral("UPDATE AYAR SET %1 = GEN_ID(%2, 0)%3 WHERE BLAYARKODU = ?")
                            .arg(kolon, generator,
                                 AyarSayaciSonVerileniTutar(kolon) ? QString() : QStringLiteral(" + 1"));
    try {
        for (int deneme = 0; deneme < kDenemeSayisi; ++deneme) {
            if (deneme > 0)
                QThread::msleep(kIlkBeklemeMs << (deneme - 1));
            if (sayacYaz(m, sql, anahtar)) {
                ayar.refreshRecord();
                return;
            }
        }
    } catch (const std::exception&) {
        // Not written: the counter is only shown, and the number was drawn.
    }
}

} // namespace kurs::data
