// The main form's answers to the report service, and the data routines the
// list forms call through it.
#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPixmap>

#include "kurs/data/modules/D_Dosya.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/routines/DosyaBlob.h"
#include "kurs/data/routines/GenelRutinler.h"
#include "kurs/reports/design/Design.h"
#include "kurs/mainform/form/AnaF.h"
#include "kurs/mainform/reports/RaporVeriKumeleri.h"
#include "kurs/ui/windows/BeklemePaneli.h"
#include "kurs/ui/controls/EtiketResmi.h"
#include "kurs/ui/controls/ListeKontrolleri.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/text/SqlLiteral.h"

using kurs::reports::Component;
using kurs::reports::ComponentClass;

namespace kurs::mainform {

namespace {

const QString kParaBirimi = QStringLiteral("PARABIRIMI");
const QString kOgrenciFotografi = QStringLiteral("OGRFOTO");
const QString kArkaPlanResmi = QStringLiteral("ARKAPLANRESMI");

// A picture item's stored picture: the class name's length and name, then the image file.
void resimAta(Component& item, const QPixmap& resim)
{
    // Removing the property keeps the item from holding on to a picture set earlier.
    if (resim.isNull()) {
        item.remove("Picture.Data");
        return;
    }
    QByteArray veri;
    QBuffer tampon(&veri);
    tampon.open(QIODevice::WriteOnly);
    resim.toImage().save(&tampon, "BMP");
    const QByteArray sinif = QByteArrayLiteral("TBitmap");
    // "TBitmap" has seven letters, so the data starts with a byte of value 7, then the name, then
    // the BMP file.
    item.set("Picture.Data", kurs::reports::StreamValue::fromBinary(char(sinif.size()) + sinif + veri));
}

// The picture the open student card is showing in its "Image1" label. A closed card or a label not
// visible on screen, for instance on a tab page that is not current, gives a null pixmap.
QPixmap kartFotografi()
{
    const QWidget* kart = acikFormBul(QStringLiteral("TK_OgrenciF"));
    const auto* resim = kart ? kart->findChild<QLabel*>(QStringLiteral("Image1")) : nullptr;
    if (!resim || !resim->isVisible())
        return {};
    return resim->pixmap();
}

// The photograph of the student list's current row, from the file database.
QPixmap listeFotografi()
{
    const QWidget* liste = acikFormBul(QStringLiteral("TF_OgrenciF"));
    kurs::data::TD_Genel* g = kurs::data::D_Genel;
    kurs::data::TD_Dosya* d = kurs::data::D_Dosya;
    // The list counts only while it is the active window and its query is open, as the row is
    // taken from that query's current position.
    if (!liste || !liste->isActiveWindow() || !g || !d || !g->OgrenciAra2_Ds.isActive())
        return {};
    const int resimKodu = g->OgrenciAra2_Ds.fieldValue(QStringLiteral("BLRSKODU")).toInt();
    kurs::data::TabloAc(d->Dosya_Ds, QStringLiteral("DOSYA"), QStringLiteral("BLKODU=%1").arg(resimKodu));
    // Looked up after TabloAc, because the field belongs to the result just opened. No field or no
    // row means no picture.
    platform::db::Field* veri = d->Dosya_Ds.findField(QStringLiteral("FILEDATA"));
    if (!veri || d->Dosya_Ds.isEmpty())
        return {};
    // This label is never shown; it only gives BlobDosyaAc a picture area to load into, from which
    // the pixmap is then taken.
    QLabel resim;
    kurs::ui::EtiketResmi alan(&resim);
    kurs::data::BlobDosyaAc(d->Dosya_Ds.fieldValue(QStringLiteral("DOSYAADI")).toString(), &alan, *veri,
                            false, false, {}, QStringLiteral("open"));
    return resim.pixmap();
}

// Sets the card's photograph first, or clears the item when Dosya2_Ds is closed or empty. A
// photograph from the student list then replaces it, so the list wins when both have one; a null
// one from the list leaves the card's result alone.
void ogrenciFotografiAta(Component& item)
{
    kurs::data::TD_Dosya* d = kurs::data::D_Dosya;
    const bool fotografVar = d && d->Dosya2_Ds.isActive() && !d->Dosya2_Ds.isEmpty();
    resimAta(item, fotografVar ? kartFotografi() : QPixmap());
    const QPixmap liste = listeFotografi();
    if (!liste.isNull())
        resimAta(item, liste);
}

} // namespace

void TAnaF::VnRaporGetDataSet(QObject*, const QString& DataStr, platform::db::AbstractDataSet*& Gdataset)
{
    // The dataset passed in goes along as the fallback, so a key without a fitting row leaves the
    // service's choice as it was.
    Gdataset = raporVeriKumesi(programinVeriKaynaklari(), DataStr, Gdataset);
}

void TAnaF::VnRaporGetParam(QObject*, Component*& item, const QString& ParamStr, QString& GValue)
{
    // The currency sign is answered before the item is looked at, since it is text and needs no
    // picture item. With the settings dataset closed GValue keeps its value.
    if (ParamStr == kParaBirimi) {
        if (kurs::data::D_Genel && kurs::data::D_Genel->Ayar_Ds.isActive())
            GValue = kurs::data::D_Genel->Ayar_Ds.fieldValue(QStringLiteral("PARASIMGE")).toString();
        return;
    }
    // The remaining keys set a picture, which needs an image item to receive it.
    if (!item || !item->is(ComponentClass::QRImage))
        return;
    if (ParamStr == kOgrenciFotografi)
        ogrenciFotografiAta(*item);
    else if (ParamStr == kArkaPlanResmi)
        resimAta(*item, QPixmap());
}

void TAnaF::VnRaporBeforeReportPrint(QObject*, Component* report)
{
    if (QWidget* grup = acikFormBul(QStringLiteral("TK_GrupF")))
        kurs::ui::HideWaitPanel(grup, grup->findChildren<QAction*>());
    // A print of a titled list prints the list's title where the design
    // prints its report title; a composite's reports each get it.
    if (report && !m_calisanRaporBasligi.isEmpty()) {
        // Set on the report itself and on its direct QuickRep children; deeper levels are not
        // visited. An empty title leaves the design's own text.
        report->setText("ReportTitle", m_calisanRaporBasligi);
        for (Component& ic : report->children())
            if (ic.is(ComponentClass::QuickRep))
                ic.setText("ReportTitle", m_calisanRaporBasligi);
    }
}

void TAnaF::VnRaporGetPrinterIndex(QObject*, int& PrnIndex)
{
    // The printer chosen on the open TK_SeriSenetF comes first and the settings file second, so
    // the file's printer wins when both exist. With neither, PrnIndex stays as it came.
    if (const QWidget* senet = acikFormBul(QStringLiteral("TK_SeriSenetF")))
        if (const auto* yazici = senet->findChild<QComboBox*>(QStringLiteral("ComboBoxYazici")))
            PrnIndex = yazici->currentIndex();
    if (!YaziciAyarDosyasi().isEmpty())
        PrnIndex = VnRapor->PrinterIndexFromIni(YaziciAyarDosyasi());
}

void TAnaF::VnRaporGetPrinterCopies(QObject*, int& Copies)
{
    if (!YaziciAyarDosyasi().isEmpty())
        Copies = VnRapor->CopiesFromIni(YaziciAyarDosyasi());
}

void TAnaF::ComboAktar(QComboBox* combo, const QString& tur)
{
    // The reading transaction must outlive the fill, which runs its query in it. `tur` becomes a
    // literal inside the SQL text and therefore goes through sqlQuoted.
    platform::db::Transaction tr(mainConnection().database(), platform::db::TransactionParams::forReading());
    kurs::ui::FillComboBoxes(tr,
                               QStringLiteral("SELECT KAYITADI FROM GENELKAYIT\r\nWHERE KAYITTURU=") +
                                   platform::text::sqlQuoted(tur),
                               {combo}, false);
}

void TAnaF::DevamsizlikDSAC(const QString& kosul, const QString& siralama)
{
    kurs::data::TD_Genel* g = kurs::data::D_Genel;
    if (!g)
        return;
    // Starts from the module's base query each time, so conditions of an earlier call do not pile
    // up. The clauses are added at its end, first the condition and then the order; callers pass
    // both without the words WHERE and ORDER BY.
    QStringList sql = g->DevamsizlikSorgusu.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    if (!kosul.isEmpty())
        sql << QStringLiteral("WHERE ") + kosul;
    if (!siralama.isEmpty())
        sql << QStringLiteral("ORDER BY ") + siralama;
    // The dataset is shared through the module: it is closed before its SQL is replaced, and
    // anything reading it sees the new rows afterwards.
    g->Devamsizlik_Ds.close();
    g->Devamsizlik_Ds.setSql(sql);
    g->Devamsizlik_Ds.open();
}

} // namespace kurs::mainform
