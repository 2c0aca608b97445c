#include "kurs/students/list/OgrenciTopluGuncelleme.h"

#include "kurs/data/routines/VeriMetinleri.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Utf8.h"

namespace kurs::students {

namespace {

using platform::text::U;

} // namespace

const GuncellemeTanimi& guncellemeTanimi(GuncellemeAlani alan)
{
    static const GuncellemeTanimi tanimlar[] = {
        {U("Sınıf Kayıtları"), QStringLiteral("OGR_KAYIT_BILGUNCELLE_SINIF"), QStringLiteral("SINIFI"),
         QStringLiteral("S")},
        {U("Bölüm Kayıtları"), QStringLiteral("OGR_KAYIT_BILGUNCELLE_BOLUM"), QStringLiteral("BOLUMU"),
         QStringLiteral("B")},
        {U("Dönem Kayıtları"), QString(), QStringLiteral("DONEMI"), QStringLiteral("T")},
        {U("Dado Türü Kayıtları"), QStringLiteral("OGR_KAYIT_BILGUNCELLE_KURS"), QStringLiteral("KURSTURU"),
         QStringLiteral("K")},
    };
    return tanimlar[static_cast<int>(alan)];
}

QString guncellemeBasligi(const QString& menuBasligi)
{
    QString metin = menuBasligi;
    metin.remove(QLatin1Char('&'));
    return QLatin1Char('"') + kurs::data::TurkceBuyukHarf(metin) + QLatin1Char('"');
}

QString guncellemeSorusu(const QString& baslik)
{
    return baslik + U(" Güncellenecektir") + QStringLiteral("\r\n") + U("Devam Etmek İstiyormusunuz ?");
}

QStringList listeKosulSatirlari(const QStringList& listelenenSorgu)
{
    QStringList kosullar;
    for (qsizetype i = 1; i < listelenenSorgu.size(); ++i)
        if (!listelenenSorgu[i].trimmed().startsWith(QStringLiteral("ORDER BY"), Qt::CaseInsensitive))
            kosullar << listelenenSorgu[i];
    return kosullar;
}

QStringList topluGuncellemeSorgusu(const QString& sutun, const QStringList& listelenenSorgu)
{
    return QStringList{QStringLiteral("UPDATE OGRENCI SET ") + sutun + QStringLiteral("=:DEGER")} +
           listeKosulSatirlari(listelenenSorgu);
}

qint64 TopluGuncelle(platform::db::Database& db, GuncellemeAlani alan, const QVariant& deger,
                     const QStringList& listelenenSorgu, const std::function<void()>& onaydanOnce)
{
    platform::db::Transaction tr(db);
    platform::db::UnitOfWork is(tr);
    platform::db::Statement q(tr);
    q.setParamCheck(true);
    q.setSql(topluGuncellemeSorgusu(guncellemeTanimi(alan).sutun, listelenenSorgu));
    q.setParam(QStringLiteral("DEGER"), deger);
    q.execute();
    const qint64 degisen = q.rowsAffected();
    if (onaydanOnce)
        onaydanOnce();
    is.commit();
    return degisen;
}

} // namespace kurs::students
