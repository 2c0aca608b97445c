/*
 * Exercises a design document with no window around it: pages, items, selection, clipboard bytes,
 * opening and saving. A BilesenYolu addresses a component by its indexes from the top down, so {0,
 * 0, 2} is the third item of the first band of the first page. Edits go through the document,
 * which keeps the selection, the changed flag, the current tab and the file path in step with
 * them. Tests clear the flag with setDegisti(false) where the next call alone should be able to
 * set it.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "kurs/reports/design/DesignFile.h"
#include "kurs/reports/design/DesignPages.h"
#include "kurs/reports/design/HintLines.h"
#include "kurs/reports/designer/DizaynBelgesi.h"
#include "platform/text/testing/QtPrinters.h"

namespace hintkey = kurs::reports::hintkey;
using kurs::reports::ComponentClass;
using kurs::reports::DesignKind;
using kurs::reports::hintValue;
using kurs::reports::isTextDesign;
using kurs::reports::designer::BilesenYolu;
using kurs::reports::designer::DizaynBelgesi;

namespace {

QByteArray readAll(const QString& path)
{
    // A file that cannot be opened reads as empty bytes; no failure is recorded here.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The detail band of the default first page.
const BilesenYolu kDetail{0, 0};

} // namespace

TEST(DizaynBelgesi, StartsWithTheDefaultA4Page)
{
    DizaynBelgesi doc;
    EXPECT_EQ(doc.tur(), DesignKind::Graphic);
    EXPECT_EQ(doc.sayfaAdlari(), QStringList{"Report1"});
    EXPECT_EQ(doc.gecerliSekme(), 0);
    EXPECT_FALSE(doc.degisti());
    EXPECT_TRUE(doc.yol().isEmpty());
    // A4 is 210 by 297 mm. At 96 pixels an inch that is 793.7 by 1122.5, rounded to 794 by 1123.
    EXPECT_EQ(doc.yer({0}).size(), QSize(794, 1123));
}

TEST(DizaynBelgesi, NewPageNamesStayUnique)
{
    DizaynBelgesi doc;
    // The return value is the new page's index, counted from 0.
    EXPECT_EQ(doc.yeniSayfa(), 1);
    EXPECT_EQ(doc.yeniSayfa(), 2);
    EXPECT_EQ(doc.sayfaAdlari(), (QStringList{"Report1", "Report2", "Report3"}));
    // Deleting the middle page leaves a gap in the numbering, which sets up the name clash below.
    ASSERT_TRUE(doc.sayfaSil(1));
    EXPECT_EQ(doc.sayfaAdlari(), (QStringList{"Report1", "Report3"}));
    // Two pages: "Report3" would come next and is taken.
    doc.yeniSayfa();
    EXPECT_EQ(doc.sayfaAdlari(), (QStringList{"Report1", "Report3", "Report4"}));
    EXPECT_EQ(doc.gecerliSekme(), 2) << "the new page becomes current";

    DizaynBelgesi text;
    text.yeniTasarim(DesignKind::Text);
    text.yeniSayfa();
    EXPECT_EQ(text.sayfaAdlari(), (QStringList{"Report1", "Report2"}));
    EXPECT_TRUE(isTextDesign(text.tasarim()));
}

TEST(DizaynBelgesi, PageAddDeleteAndRenameMarkTheDesignChanged)
{
    DizaynBelgesi doc;
    doc.yeniSayfa();
    EXPECT_TRUE(doc.degisti()) << "a new page";
    doc.setDegisti(false);
    // A refused deletion returns false and must leave the changed flag alone.
    EXPECT_FALSE(doc.sayfaSil(0)) << "the first tab is never deleted";
    EXPECT_FALSE(doc.degisti());
    EXPECT_TRUE(doc.sayfaSil(1));
    EXPECT_TRUE(doc.degisti()) << "a deleted page";
    EXPECT_EQ(doc.gecerliSekme(), 0) << "the first remaining tab shows";

    DizaynBelgesi text;
    text.yeniTasarim(DesignKind::Text);
    text.yeniSayfa();
    // Clears the flag that yeniSayfa set, so the refused renames below can be shown not to set it.
    text.setDegisti(false);
    EXPECT_FALSE(text.sayfaAdiVer(1, QStringLiteral("Report1"))) << "a name in use";
    EXPECT_FALSE(text.sayfaAdiVer(1, QStringLiteral("Dpst_TQRLabel"))) << "a prototype's name";
    EXPECT_FALSE(text.degisti());
    EXPECT_TRUE(text.sayfaAdiVer(1, QStringLiteral("Arka")));
    EXPECT_TRUE(text.degisti()) << "a renamed page";
    EXPECT_EQ(text.sayfaAdlari(), (QStringList{"Report1", "Arka"}));
    // The name Baska is free here, so the refusal comes from the kind of page and not from a
    // clash.
    EXPECT_FALSE(doc.sayfaAdiVer(0, QStringLiteral("Baska"))) << "a graphic page keeps its name";
}

TEST(DizaynBelgesi, ANewItemIsItsPrototypeInTheDraggedRectangle)
{
    DizaynBelgesi doc;
    const BilesenYolu label = doc.ogeEkle(kDetail, ComponentClass::QRLabel, QRect(16, 4, 80, 20));
    ASSERT_EQ(label, (BilesenYolu{0, 0, 0}));
    // Points into the document's own tree, so it is read before another item is added to the same
    // band.
    const kurs::reports::Component* c = doc.bilesen(label);
    EXPECT_EQ(c->text("Font.Name"), QStringLiteral("Tahoma"));
    EXPECT_TRUE(c->name().isEmpty()) << "unnamed until given a name";
    EXPECT_EQ(c->tag(), 0);
    EXPECT_EQ(doc.yer(label), QRect(16, 4, 80, 20));
    // The engine prints from tenths of a millimetre: 96 pixels are 254.
    EXPECT_NEAR(c->numbers("Size.Values").value(3), 80 * 254.0 / 96.0, 1e-9);
    EXPECT_TRUE(doc.degisti());
    EXPECT_EQ(doc.secim(), (std::vector<BilesenYolu>{label})) << "one component was selected";

    const BilesenYolu click = doc.ogeEkle(kDetail, ComponentClass::QRShape, QRect(40, 2, 3, 1));
    EXPECT_EQ(doc.yer(click).size(), QSize(50, 17)) << "a drag under 5 pixels";
}

TEST(DizaynBelgesi, KeysMoveAndResizeTheSelectedItems)
{
    DizaynBelgesi doc;
    const BilesenYolu a = doc.ogeEkle(kDetail, ComponentClass::QRLabel, QRect(10, 10, 40, 20));
    const BilesenYolu b = doc.ogeEkle(kDetail, ComponentClass::QRLabel, QRect(60, 10, 40, 20));
    // Adding an item leaves it as the sole selection, so both have to be selected again before the
    // keys can act on the pair.
    doc.sec({a, b});
    doc.secimiKaydir(5, -1);
    EXPECT_EQ(doc.yer(a), QRect(15, 9, 40, 20));
    EXPECT_EQ(doc.yer(b), QRect(65, 9, 40, 20));
    // The arguments are changes in width and height: 40 by 20 becomes 39 by 21 while the corner
    // stays at (15, 9).
    doc.secimiBoyutlandir(-1, 1);
    EXPECT_EQ(doc.yer(a), QRect(15, 9, 39, 21));
}

TEST(DizaynBelgesi, AutomaticCharacterNumbersInSelectionOrder)
{
    DizaynBelgesi doc;
    std::vector<BilesenYolu> items;
    for (int i = 0; i < 3; ++i)
        items.push_back(doc.ogeEkle(kDetail, ComponentClass::QRDBText, QRect(10 + 50 * i, 2, 40, 15)));
    doc.setDegisti(false);
    doc.sec({items[0]});
    doc.otomatikKarakterNo();
    EXPECT_EQ(doc.bilesen(items[0])->tag(), 0) << "one item: nothing";
    EXPECT_FALSE(doc.degisti());
    // Numbers follow the order given to sec, not the position in the band: the rightmost item
    // comes first here and gets 1. The document therefore has to keep the selection in the order
    // it was made.
    doc.sec({items[2], items[0], items[1]});
    doc.otomatikKarakterNo();
    EXPECT_EQ(doc.bilesen(items[2])->tag(), 1);
    EXPECT_EQ(doc.bilesen(items[0])->tag(), 2);
    EXPECT_EQ(doc.bilesen(items[1])->tag(), 3);
    EXPECT_TRUE(doc.degisti());
}

TEST(DizaynBelgesi, ClipboardBytesCarryComponentsWithFreeNames)
{
    DizaynBelgesi doc;
    const BilesenYolu a = doc.ogeEkle(kDetail, ComponentClass::QRLabel, QRect(10, 10, 40, 20));
    // The source gets a name of its own, so that pasting into the same design has to clash with
    // it.
    doc.bilesen(a)->setName(QStringLiteral("Baslik"));
    doc.bilesen(a)->setText("Caption", QStringLiteral("Tahsilat Makbuzu"));
    const BilesenYolu b = doc.ogeEkle(kDetail, ComponentClass::QRShape, QRect(60, 10, 40, 20));
    doc.sec({a, b});
    const QByteArray bytes = doc.secimiKopyala();
    ASSERT_TRUE(bytes.startsWith("TPF0")) << "design-stream bytes";

    // The returned paths are in copy order: the label first, then the shape.
    const std::vector<BilesenYolu> pasted = doc.yapistir(bytes, kDetail);
    ASSERT_EQ(pasted.size(), 2u);
    const kurs::reports::Component* copy = doc.bilesen(pasted[0]);
    EXPECT_EQ(copy->text("Caption"), QStringLiteral("Tahsilat Makbuzu"));
    EXPECT_EQ(copy->name(), QStringLiteral("QRLabel1")) << "the name was taken";
    EXPECT_EQ(doc.yer(pasted[1]), QRect(60, 10, 40, 20));
    EXPECT_EQ(doc.secim(), pasted);

    // Cut: the copy is deleted, then pasted back under its own name.
    doc.sec({pasted[0]});
    const QByteArray cut = doc.secimiKopyala();
    // The bytes were taken before the deletion and do not depend on the component.
    doc.secimiSil();
    EXPECT_EQ(doc.secim(), (std::vector<BilesenYolu>{{0}})) << "the page is selected after a deletion";
    const std::vector<BilesenYolu> back = doc.yapistir(cut, kDetail);
    ASSERT_EQ(back.size(), 1u);
    // The deletion freed QRLabel1, so this time the pasted name can be kept.
    EXPECT_EQ(doc.bilesen(back[0])->name(), QStringLiteral("QRLabel1"));
    // Bytes that are not a design stream give an empty list, not an exception.
    EXPECT_TRUE(doc.yapistir(QByteArray("not a stream"), kDetail).empty());
}

TEST(DizaynBelgesi, AFileThatCannotBeReadWholeLeavesTheOpenDesign)
{
    QTemporaryDir dir;
    DizaynBelgesi doc;
    doc.ogeEkle(kDetail, ComponentClass::QRLabel, QRect(10, 10, 40, 20));
    const QString good = dir.filePath("iyi.arp");
    // Saving sets the document's path and clears the changed flag; both are looked at again after
    // the failed open.
    doc.kaydet(good);
    EXPECT_FALSE(doc.degisti());
    // This unsaved item makes the open design differ from the file, so a kept design can be told
    // apart from a reloaded one.
    doc.ogeEkle(kDetail, ComponentClass::QRShape, QRect(60, 10, 40, 20));
    const kurs::reports::Design before = doc.tasarim();

    QByteArray bytes = readAll(good);
    const QString broken = dir.filePath("yarim.arp");
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Without its last 40 bytes the file still begins like a design but ends too early, so the
    // error can come after part of it has been read.
    f.write(bytes.left(bytes.size() - 40));
    f.close();
    EXPECT_THROW(doc.ac(broken), kurs::reports::DesignFileError);
    EXPECT_EQ(doc.tasarim(), before);
    EXPECT_EQ(doc.yol(), good);
    EXPECT_TRUE(doc.degisti());
    EXPECT_EQ(doc.gecerliSekme(), 0);

    // A successful open does replace the design: the file holds the label alone, so the unsaved
    // shape is gone.
    doc.ac(good);
    EXPECT_EQ(doc.tasarim().components.front().children().front().children().size(), 1u);
    EXPECT_FALSE(doc.degisti());
}

TEST(DizaynBelgesi, NewInvoiceDesignsTakeTheirValues)
{
    DizaynBelgesi doc;
    doc.yeniTasarim(DesignKind::Text);
    doc.faturaYap();
    EXPECT_TRUE(doc.fatura());
    // The path is built from gecerliSayfa, not from a fixed 0. The invoice figures are stored as
    // lines in the page's hint, and the count reads back as text.
    EXPECT_EQ(hintValue(doc.bilesen({doc.gecerliSayfa()})->hint(), hintkey::InvoiceLineCount), QStringLiteral("35"));
    // Starting a new design drops the invoice state of the old one.
    doc.yeniTasarim(DesignKind::Graphic);
    EXPECT_FALSE(doc.fatura());
}

TEST(DizaynBelgesi, OneItemCentredInItsBand)
{
    DizaynBelgesi doc;
    const BilesenYolu a = doc.ogeEkle(kDetail, ComponentClass::QRLabel, QRect(10, 10, 40, 20));
    doc.sec({a});
    // With one item selected the band is the frame, so the old x of 10 has no influence on the
    // result of 339.
    doc.hizala(kurs::reports::designer::HizalamaAraci::YatayOrtala);
    // The default detail band is 794 - 2 * 38 = 718 pixels wide.
    EXPECT_EQ(doc.yer(a).x(), (718 - 40) / 2);
}

// Every shipped default design opened and saved unchanged is the same file.
TEST(DizaynBelgesi, ShippedDesignsSurviveOpenAndSaveByteForByte)
{
    QTemporaryDir out;
    const QDir designs(QStringLiteral(KURS_DEFAULT_DESIGNS_DIR));
    const QStringList files = designs.entryList(QDir::Files);
    // Guards against an empty or wrong directory, where the loop would compare nothing and still
    // pass.
    ASSERT_GE(files.size(), 30);
    for (const QString& name : files) {
        // A fresh document for each file, so nothing kept from the previous one can reach the
        // saved bytes.
        DizaynBelgesi doc;
        doc.ac(designs.filePath(name));
        EXPECT_GE(doc.gecerliSayfa(), 0) << name.toStdString();
        const QString saved = out.filePath(name);
        doc.kaydet(saved);
        EXPECT_EQ(readAll(saved), readAll(designs.filePath(name))) << name.toStdString();
    }
}
