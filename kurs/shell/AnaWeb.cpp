// The main form's web-links menu and its language lookup of messages.
#include <QMenu>
#include <QMenuBar>

#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/data/rules/WebKurallari.h"
#include "kurs/shellservices/FileSearch.h"
#include "kurs/shellservices/WebBaglantilari.h"
#include "kurs/shell/AnaF.h"
#include "platform/db/Field.h"

namespace kurs::shell {

// Rebuilds the web menu from the WEB table in SIRA order. Rows are copied into a list first, so
// the menu does not depend on the query staying open.
void TAnaF::WebMenuAyarla(bool yenidenSec)
{
    auto* menu = MainMenu1->findChild<QMenu*>(QStringLiteral("WEBSayfalari1Menu"));
    kurs::data::TD_Genel* g = kurs::data::D_Genel;
    if (!menu || !g)
        return;
    QList<kurs::services::WebSatiri> satirlar;
    kurs::data::TabloSec(g->Genel_Q, QStringLiteral("WEB"), {}, QStringLiteral("SIRA"));
    for (g->Genel_Q.first(); !g->Genel_Q.eof(); g->Genel_Q.next()) {
        const auto* konum = g->Genel_Q.field(QStringLiteral("KONUM"));
        // An empty KONUM counts as 0, and so does text that is not a number, because toInt gives 0
        // on failure.
        satirlar.append({g->Genel_Q.field(QStringLiteral("BLKODU"))->asLargeInt(),
                         g->Genel_Q.field(QStringLiteral("TANIMI"))->asString(),
                         g->Genel_Q.field(QStringLiteral("URL"))->asString(),
                         konum->isNull() ? 0 : konum->asString().trimmed().toInt()});
    }
    // WebMenuOnclick selects into this same Genel_Q, so it is released before the menu is built.
    g->Genel_Q.close();
    kurs::services::webMenusunuKur(menu, satirlar, [this](qint64 anahtar) { WebMenuOnclick(anahtar); });
    if (yenidenSec)
        TreeView1Change();
    // Cleared only after a rebuild; the early return above leaves the flag as it was.
    kurs::data::WebListesiDegisti = false;
}

void TAnaF::WebMenuOnclick(qint64 anahtar)
{
    kurs::data::TD_Genel* g = kurs::data::D_Genel;
    if (!g)
        return;
    // By the row's key: titles may repeat or lose their "&" on the way.
    kurs::data::TabloSec(g->Genel_Q, QStringLiteral("WEB"), QStringLiteral("BLKODU=%1").arg(anahtar));
    const bool var = !g->Genel_Q.isEmpty();
    // The address is copied before the query closes, since the field belongs to the open row.
    const QString adres = var ? g->Genel_Q.field(QStringLiteral("URL"))->asString() : QString();
    g->Genel_Q.close();
    if (!var) {
        kurs::data::BilgiMesaji(QString::fromUtf8("Web Sayfa Tanımında Problem Var"));
        return;
    }
    kurs::services::webAdresiniAc(adres);
}

void TAnaF::installMesajCevir()
{
    // The routine holds this form's pointer, so it can be called only while the form lives.
    kurs::data::setMesajCevirRutini([this](const QString& metin) { return FileSearch1->FindTranslation(metin, false); });
}

} // namespace kurs::shell
