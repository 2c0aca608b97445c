/*
 * Reads the box names used by movements, decides whether a transfer may start, and carries it out
 * as one UPDATE on ODEME. The reading uses the module's Kurs_Tr, while the transfer opens a
 * transaction of its own.
 */
#include "kurs/accounting/cashboxes/KasaAktarimi.h"

#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/rules/KasaKurallari.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace kurs::accounting {

QStringList HareketliKasaAdlari(kurs::data::TD_Genel& m)
{
    platform::db::Statement q(m.Kurs_Tr);
    q.setSql(kHareketliKasalarSorgusu);
    q.execute();
    QStringList adlar;
    while (q.fetch())
        adlar << q.value(0).toString();
    return adlar;
}

std::optional<QString> KasaAktarimEngeli(bool yetkiVar, const QString& eskiKasa, const QString& yeniKasa)
{
    if (!yetkiVar)
        return kurs::data::KasaYetkiMesaji(QStringLiteral("Ekleme"));
    // Trimmed for the check only: a name made of blanks counts as none.
    if (eskiKasa.trimmed().isEmpty())
        return kEskiKasaYokMesaji;
    if (yeniKasa.trimmed().isEmpty())
        return kYeniKasaYokMesaji;
    return std::nullopt;
}

int KasaHareketleriniAktar(kurs::data::TD_Genel& m, const QString& eskiKasa, const QString& yeniKasa)
{
    platform::db::Transaction tr(m.Kurs_DB.database());
    // Only commit() below makes the change lasting; an exception before it leaves this scope
    // without one.
    platform::db::UnitOfWork is(tr);
    platform::db::Statement q(tr);
    q.setParamCheck(true);
    // Both sides go through UPPERTR, so "Ali'nin Kasası" also takes rows written "ALİ'NİN KASASI",
    // but not "ALI'NIN KASASI".
    q.setSql(QStringList{QStringLiteral("UPDATE ODEME"), QStringLiteral(" SET ODEME.KASA_ADI = :YENI"),
                         QStringLiteral(" WHERE UPPERTR(ODEME.KASA_ADI) = UPPERTR(:ESKI)")});
    q.setParam(QStringLiteral("YENI"), yeniKasa);
    q.setParam(QStringLiteral("ESKI"), eskiKasa);
    q.execute();
    const int aktarilan = int(q.rowsAffected());
    is.commit();
    return aktarilan;
}

} // namespace kurs::accounting
