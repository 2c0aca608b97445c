/*
 * Checks and completes a web link before it is saved and records that the stored links have
 * changed. WebKurallariniKur hooks the steps onto Web_Ds: a new row gets its default KONUM, and
 * webKaydetmedenOnce then checks the texts, looks for the same title and fills in key and order.
 * Every save or delete raises WebListesiDegisti.
 */
#include "kurs/data/rules/WebKurallari.h"

#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/data/rules/KuralYardimcilari.h"
#include "platform/db/Field.h"

namespace kurs::data {

bool WebListesiDegisti = false;

using platform::db::AbstractDataSet;

namespace {

const QString kWebAnahtar = QStringLiteral("BLKODU");

void ayniTanimVarMi(TD_Genel& m, const AbstractDataSet& ds)
{
    // A new row has no key yet. 0 takes its place, because a comparison with null would match no
    // row and let every duplicate through.
    const qint64 anahtar = ds.field(kWebAnahtar)->isNull() ? 0 : ds.field(kWebAnahtar)->asLargeInt();
    SorguCalistir(m.Genel_Q, QStringLiteral("SELECT URL FROM WEB WHERE BLKODU <> %1").arg(anahtar) +
                                 kural::esittir("TANIMI", kural::metin(ds, "TANIMI")));
    const bool var = !m.Genel_Q.isEmpty();
    const QString adres = var ? m.Genel_Q.field(QStringLiteral("URL"))->asString() : QString();
    // Genel_Q is shared, so the result is read out and the query closed before BilgiVerVeDur can
    // stop the save.
    m.Genel_Q.close();
    BilgiVerVeDur(var, QString::fromUtf8("Aynı Sayfa Tanımını tekrar kullanamazsınız !") +
                           QStringLiteral("\r\n\"") + adres + QStringLiteral("\"\r\n") +
                           QStringLiteral("Adresinde mevcut..."));
}

void webKaydetmedenOnce(TD_Genel& m, AbstractDataSet& ds)
{
    if (kural::acikMi(kWebYonetFormu)) {
        BilgiVerVeDur(kural::metin(ds, "TANIMI").trimmed().isEmpty(),
                      QString::fromUtf8("Web Sayfası tanımını giriniz !"));
        BilgiVerVeDur(kural::metin(ds, "URL").trimmed().isEmpty(),
                      QString::fromUtf8("Web Sayfası Adresini giriniz !"));
    }
    ayniTanimVarMi(m, ds);
    // The key is drawn here rather than by the generic step: the order below needs it.
    if (ds.field(kWebAnahtar)->isNull())
        ds.setFieldValue(kWebAnahtar, YeniKodAl(m, 1, QStringLiteral("WEB_GEN")));
    // An order below 1 counts as unset: key 12 with an empty SIRA gives 12, while a typed 3 stays.
    const platform::db::Field* sira = ds.field(QStringLiteral("SIRA"));
    if (sira->isNull() || sira->asFloat() < 1)
        ds.setFieldValue(QStringLiteral("SIRA"), ds.fieldValue(kWebAnahtar));
}

} // namespace

void WebKurallariniKur(TD_Genel& m)
{
    TableRules& r = m.kurallar(m.Web_Ds);
    r.afterInsert = [](AbstractDataSet& ds) { ds.setFieldValue(QStringLiteral("KONUM"), 0); };
    r.beforePost = [&m](AbstractDataSet& ds) { webKaydetmedenOnce(m, ds); };
    r.afterPost = [](AbstractDataSet&) { WebListesiDegisti = true; };
    r.confirmDelete = true;
    r.skipConfirmWhenSilmeOnayiSorma = false;
    // Copies the handler set above, so afterPost must be assigned first.
    r.afterDelete = r.afterPost;
}

} // namespace kurs::data
