// The main form's web-links menu, its help menu's outside files and about
// box, the developer field export and its language lookup of messages.
#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/data/rules/WebKurallari.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/help/AlanAktarimi.h"
#include "kurs/help/DisProgramlar.h"
#include "kurs/translation/FileSearch.h"
#include "kurs/weblinks/WebBaglantilari.h"
#include "kurs/weblinks/K_WebYonetF.h"
#include "kurs/help/VNAbout.h"
#include "kurs/mainform/form/AnaF.h"
#include "kurs/mainform/menu/AnaMenu.h"
#include "kurs/mainform/program/Version.h"
#include "kurs/ui/windows/ModalFormlar.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/uicore/DialogPresenter.h"

namespace kurs::mainform {

// Reads the WEB rows in SIRA order into a list, then rebuilds the menu from it. Each link carries
// its row's BLKODU, which a click hands to WebMenuOnclick. Without the menu or the data module
// nothing is rebuilt, and WebListesiDegisti keeps its value.
void TAnaF::WebMenuAyarla(bool yenidenSec)
{
    auto* menu = MainMenu1->findChild<QMenu*>(QStringLiteral("WEBSayfalari1Menu"));
    kurs::data::TD_Genel* g = kurs::data::D_Genel;
    if (!menu || !g)
        return;
    QList<kurs::weblinks::WebSatiri> satirlar;
    kurs::data::TabloSec(g->Genel_Q, QStringLiteral("WEB"), {}, QStringLiteral("SIRA"));
    for (g->Genel_Q.first(); !g->Genel_Q.eof(); g->Genel_Q.next()) {
        // A null KONUM counts as 0, and so does text that is no whole number, since toInt gives 0
        // on failure; " 2 " is trimmed and gives 2.
        const auto* konum = g->Genel_Q.field(QStringLiteral("KONUM"));
        satirlar.append({g->Genel_Q.field(QStringLiteral("BLKODU"))->asLargeInt(),
                         g->Genel_Q.field(QStringLiteral("TANIMI"))->asString(),
                         g->Genel_Q.field(QStringLiteral("URL"))->asString(),
                         konum->isNull() ? 0 : konum->asString().trimmed().toInt()});
    }
    // The rows are already copied into satirlar, so the query is free again for WebMenuOnclick,
    // which selects into the same Genel_Q.
    g->Genel_Q.close();
    kurs::weblinks::webMenusunuKur(menu, satirlar, [this](qint64 anahtar) { WebMenuOnclick(anahtar); });
    if (yenidenSec)
        TreeView1Change();
    // Cleared only after a finished rebuild, so an early return above leaves a pending change
    // marked.
    kurs::data::WebListesiDegisti = false;
}

void TAnaF::WebMenuOnclick(qint64 anahtar)
{
    kurs::data::TD_Genel* g = kurs::data::D_Genel;
    if (!g)
        return;
    // By the row's key: titles may repeat or lose their "&" on the way.
    kurs::data::TabloSec(g->Genel_Q, QStringLiteral("WEB"), QStringLiteral("BLKODU=%1").arg(anahtar));
    // Both values are taken before the close, because the fields belong to the open row. A row
    // deleted since the menu was built gives the message below; a row with an empty URL still goes
    // on to webAdresiniAc.
    const bool var = !g->Genel_Q.isEmpty();
    const QString adres = var ? g->Genel_Q.field(QStringLiteral("URL"))->asString() : QString();
    g->Genel_Q.close();
    if (!var) {
        kurs::data::BilgiMesaji(QString::fromUtf8("Web Sayfa Tanımında Problem Var"));
        return;
    }
    kurs::weblinks::webAdresiniAc(adres);
}

// The flag is looked at only after the modal form returns, so several edits in one visit cost a
// single rebuild.
void TAnaF::WEBSayfaYnetimi1Click()
{
    kurs::ui::FormuModalGoster(kurs::weblinks::K_WebYonetF, this, List_WEB);
    if (kurs::data::WebListesiDegisti)
        WebMenuAyarla(true);
}

// The address from the settings serves as the item's caption, and an empty one hides the item.
void TAnaF::WebSitesiMenusunuAyarla()
{
    QAction* oge = anaMenuOgesi(MainMenu1, QStringLiteral("WebSitesi1"));
    if (!oge)
        return;
    const QString adres = kurs::help::disProgramAyarlari().webSitesi;
    oge->setText(adres);
    oge->setVisible(!adres.isEmpty());
}

void TAnaF::Hakkinda1Click()
{
    kurs::help::TVNAbout about(this);
    about.setCaption(windowTitle());
    about.setProgramName(kProductName);
    about.setProgramVersion(kProgramVersion);
    about.Execute();
}

// Asks four names in turn, then writes the field names of the grid's data set to a file in the
// temporary folder. Cancelling at any prompt ends it with nothing written; an empty answer is
// accepted.
void TAnaF::AlanAktar1Click(kurs::components::TVNRXDBGrid& grid)
{
    const platform::db::DataSource* kaynak = grid.DataSource();
    const platform::db::AbstractDataSet* ds = kaynak ? kaynak->dataSet() : nullptr;
    if (!ds)
        return;
    kurs::help::AlanAktarimBasligi baslik;
    // Each prompt is paired with a pointer into baslik, so an answer lands directly in its member.
    for (auto [istem, deger] : {std::pair{"Grup Adı", &baslik.grup}, std::pair{"Grup Adı Display", &baslik.grupGorunen},
                                std::pair{"DataSet Adı", &baslik.veriKumesi},
                                std::pair{"DataSet Adı Display", &baslik.veriKumesiGorunen}}) {
        platform::ui::InputRequest istek;
        istek.caption = windowTitle();
        istek.prompt = QString::fromUtf8(istem);
        istek.parent = this;
        const std::optional<QString> cevap = platform::ui::dialogPresenter().inputText(istek);
        if (!cevap)
            return;
        *deger = *cevap;
    }
    const QString yol = kurs::help::alanAktarimDosyasiYaz(
        kurs::data::TempDizini(), baslik.veriKumesiGorunen,
        kurs::help::alanAktarimSatirlari(baslik, ds->fieldNames()));
    // An empty path means the write failed.
    kurs::data::BilgiMesaji(yol.isEmpty() ? baslik.veriKumesiGorunen + QStringLiteral(" dosyası yazılamadı.")
                                          : yol + QStringLiteral(" dosyasına yazıldı."));
}

// The routine holds this form's pointer and reads FileSearch1 at each call, so it must not be
// called after the form is destroyed.
void TAnaF::installMesajCevir()
{
    kurs::data::setMesajCevirRutini([this](const QString& metin) { return FileSearch1->FindTranslation(metin, false); });
}

} // namespace kurs::mainform
