/*
 * Rewrites the stored old-lira amounts as new lira inside one unit of work. YtlCevir claims the
 * marker in AYAR, then passes four table descriptions to tabloyuCevir, which reads a table's keys
 * and amounts, rounds them through YtlTutari and writes them back by key. The invoice headers are
 * then summed again from their converted lines, and the currency fields of AYAR are set. Nothing
 * is permanent until the commit at the end, so an exception on the way, including one from the
 * progress callback, leaves by way of the uncommitted unit of work.
 */
#include "kurs/accounting/balances/YtlCevrimi.h"

#include <stdexcept>

#include <QList>
#include <QStringList>
#include <QVariant>

#include "kurs/data/routines/GenelBicimler.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Utf8.h"

namespace kurs::accounting::balances {

using platform::db::Statement;
using platform::db::Transaction;

namespace {

using platform::text::U;

// A table whose amount columns are converted row by row.
struct TutarTablosu {
    const char* tablo;
    const char* anahtar;
    // The order matters: column i is read from result field i + 1 and written through parameter i.
    // The names go into the SQL text as they stand, so they must be fixed names from the code.
    QStringList sutunlar;
    const char* aciklama;
};

struct Satir {
    QVariant anahtar;
    QList<QVariant> tutarlar; // null stays null
};

// Loads the whole table before anything is updated, so the number of rows is known for the
// progress calls and no read is still running over rows being changed.
QList<Satir> satirlariOku(Transaction& tr, const TutarTablosu& t)
{
    Statement q(tr);
    q.setSql(QStringLiteral("SELECT %1, %2 FROM %3")
                 .arg(QLatin1String(t.anahtar), t.sutunlar.join(QStringLiteral(", ")), QLatin1String(t.tablo)));
    q.execute();
    QList<Satir> satirlar;
    while (q.fetch()) {
        Satir s{q.value(0), {}};
        for (int i = 0; i < t.sutunlar.size(); ++i)
            s.tutarlar << q.value(i + 1);
        satirlar << s;
    }
    return satirlar;
}

void tabloyuCevir(Transaction& tr, const TutarTablosu& t, YuvarlamaTuru tur, const CevrimIlerlemesi& ilerleme)
{
    const QList<Satir> satirlar = satirlariOku(tr, t);
    const QString aciklama = U(t.aciklama);
    // An empty table still announces its step here, with 0 of 0. A table of 3 rows reports 0, then
    // 0, 1 and 2, because the loop reports the rows finished before the current one.
    if (ilerleme)
        ilerleme(aciklama, 0, int(satirlar.size()));
    QStringList atamalar;
    for (const QString& sutun : t.sutunlar)
        atamalar << sutun + QStringLiteral(" = ?");
    Statement u(tr);
    u.setSql(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                 .arg(QLatin1String(t.tablo), atamalar.join(QStringLiteral(", ")), QLatin1String(t.anahtar)));
    for (int i = 0; i < satirlar.size(); ++i) {
        if (ilerleme)
            ilerleme(aciklama, i, int(satirlar.size()));
        const Satir& s = satirlar[i];
        for (int j = 0; j < s.tutarlar.size(); ++j)
            u.setParam(j, s.tutarlar[j].isNull() ? QVariant() : QVariant(YtlTutari(s.tutarlar[j].toDouble(), tur)));
        // The key fills the last placeholder, after the amounts: FATURA has five amounts at 0 to
        // 4, so its key is parameter 5.
        u.setParam(int(s.tutarlar.size()), s.anahtar);
        u.execute();
    }
}

void calistir(Transaction& tr, const QString& sql)
{
    Statement q(tr);
    q.setSql(sql);
    q.execute();
}

} // namespace

double YtlTutari(double eskiTutar, YuvarlamaTuru tur)
{
    // An old 1,234,567 becomes 1.234567 before it is rounded to two decimals. The enum's number is
    // passed on as the rounding kind, so reordering YuvarlamaTuru would change the results.
    return kurs::data::Yuvarla(int(tur), eskiTutar / kYtlOrani, kYtlOndalik);
}

CevrimSonucu YtlCevir(platform::db::Database& db, YuvarlamaTuru tur, const CevrimIlerlemesi& ilerleme)
{
    Transaction tr(db);
    platform::db::UnitOfWork is(tr);
    // The marker first: its row lock also keeps a second desk from running
    // the conversion at the same time.
    Statement isaret(tr);
    isaret.setSql(QStringLiteral("UPDATE AYAR SET YTLCEVRIMI = '1' WHERE COALESCE(YTLCEVRIMI,'0') <> '1'"));
    isaret.execute();
    // No changed row can mean that the marker is already set or that AYAR is empty; the count
    // below tells the two apart. Neither way out commits, and no amount has been touched yet.
    if (isaret.rowsAffected() == 0) {
        Statement ayarVar(tr);
        ayarVar.setSql(QStringLiteral("SELECT COUNT(*) FROM AYAR"));
        ayarVar.execute();
        if (ayarVar.fetch() && ayarVar.value(0).toInt() > 0)
            return CevrimSonucu::DahaOnceYapilmis;
        // Without a settings row the run could not be recorded, so it does not start.
        throw std::runtime_error(U("Ayar kaydı bulunamadı; TL -> YTL çevrimi yapılmadı.").toStdString());
    }

    const TutarTablosu tablolar[] = {
        {"FATURA", "BLFATURAKODU",
         {QStringLiteral("BIRIMFIYAT"), QStringLiteral("ARATOPLAM"), QStringLiteral("KDVTOPLAMI"),
          QStringLiteral("TOPLAMTUTAR"), QStringLiteral("ISK_TUTAR")},
         "Faturalar Çevriliyor..."},
        {"FATURAHR", "BLKODU",
         {QStringLiteral("BIRIM_FIYAT"), QStringLiteral("ARA_TUTAR"), QStringLiteral("KDV_TUTAR"),
          QStringLiteral("ISK_TUTAR"), QStringLiteral("TOPLAM_TUTAR")},
         "Fatura Satırları Çevriliyor..."},
        {"STOK", "BLKODU", {QStringLiteral("BIRIM_FIYAT")}, "Stok Fiyatları Çevriliyor..."},
        {"ODEME", "BLODEMEKODU", {QStringLiteral("TUTAR")}, "Ödeme Hareketleri Çevriliyor..."},
    };
    // The lines in FATURAHR must be converted before the header sums below are taken, or the
    // headers would get old-lira totals. Headers without lines keep the values converted here.
    for (const TutarTablosu& t : tablolar)
        tabloyuCevir(tr, t, tur, ilerleme);
    // A header with lines shows their sums, as every invoice save writes it;
    // rounded apart, they could drift from the lines by a cent.
    calistir(tr, QStringLiteral(
                     "UPDATE FATURA F SET "
                     "BIRIMFIYAT = (SELECT ROUND(SUM(COALESCE(BIRIM_FIYAT,0)),2) FROM FATURAHR H WHERE H.BLFTKODU = F.BLFATURAKODU), "
                     "ISK_TUTAR = (SELECT ROUND(SUM(COALESCE(ISK_TUTAR,0)),2) FROM FATURAHR H WHERE H.BLFTKODU = F.BLFATURAKODU), "
                     "KDVTOPLAMI = (SELECT ROUND(SUM(COALESCE(KDV_TUTAR,0)),2) FROM FATURAHR H WHERE H.BLFTKODU = F.BLFATURAKODU), "
                     "ARATOPLAM = (SELECT ROUND(SUM(COALESCE(ARA_TUTAR,0)),2) FROM FATURAHR H WHERE H.BLFTKODU = F.BLFATURAKODU), "
                     "TOPLAMTUTAR = (SELECT ROUND(SUM(COALESCE(TOPLAM_TUTAR,0)),2) FROM FATURAHR H WHERE H.BLFTKODU = F.BLFATURAKODU) "
                     "WHERE EXISTS (SELECT 1 FROM FATURAHR H WHERE H.BLFTKODU = F.BLFATURAKODU)"));
    Statement ayar(tr);
    ayar.setSql(QStringLiteral("UPDATE AYAR SET PARABIRIMI = ?, PARASIMGE = ?, PARAKUCUKBIRIM = ?, "
                               "PARAKUCUKSIMGE = ?, PARAORAN = 1, HASSASIYET = %1")
                    .arg(kYtlOndalik));
    ayar.setParam(0, U("Yeni Türk Lirası"));
    ayar.setParam(1, QStringLiteral("YTL"));
    ayar.setParam(2, U("Yeni Kuruş"));
    ayar.setParam(3, QStringLiteral("YKr"));
    ayar.execute();
    is.commit();
    return CevrimSonucu::Yapildi;
}

} // namespace kurs::accounting::balances
