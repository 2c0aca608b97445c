// Picture names, reading pictures from bytes and files, the bitmap/JPEG
// conversions and the scaled photograph.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>

#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/ResimRutinleri.h"
#include "platform/db/MemoryTable.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/uicore/ScriptedDialogPresenter.h"
#include "platform/uicore/testing/GuiApplication.h"

using kurs::data::BmpJpgCevir;
using kurs::data::GrafikOku;
using kurs::data::JpegBmpCevir;
using kurs::data::ResimDosyasiYukle;
using kurs::data::ResimKucult;
using kurs::data::ResimUzantisiMi;
using platform::ui::ScriptedDialogPresenter;

namespace {

// A 40 x 30 picture: red left half, blue right half.
QImage ornekResim()
{
    // In RGB32 the QRgb values go in as they are, so the source has only two exact colours and a
    // later difference comes from encoding or scaling.
    QImage r(40, 30, QImage::Format_RGB32);
    // Columns 0 to 19 are red and 20 to 39 blue, so the pixel (5, 5) that the tests read lies well
    // away from the colour edge, where JPEG would blur it.
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x)
            r.setPixel(x, y, x < 20 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    return r;
}

QByteArray kodla(const QImage& resim, const char* tur)
{
    QByteArray veri;
    // The buffer writes straight into veri, and the temporary writer is gone at the end of its
    // statement, so the bytes are complete when veri is returned.
    QBuffer b(&veri);
    b.open(QIODevice::WriteOnly);
    QImageWriter(&b, tur).write(resim);
    return veri;
}

// Qt reads GIF but does not write it: the picture as a two-colour GIF89a,
// written by hand. Its LZW data uses code size 2 (clear 4, end 5, codes of 3
// bits) and clears the table after every two pixels, so the codes never widen.
QByteArray ornekGif()
{
    const QImage r = ornekResim();
    QByteArray gif("GIF89a");
    // GIF stores its 16-bit numbers low byte first: a width of 40 becomes the bytes 28 00 in hex.
    const auto kucukUclu16 = [&gif](int v) {
        gif.append(char(v & 0xFF));
        gif.append(char(v >> 8));
    };
    kucukUclu16(r.width());
    kucukUclu16(r.height());
    // The lengths are given because these literals contain zero bytes, at which a plain C string
    // would end.
    gif.append("\x80\x00\x00", 3);             // global table of 2 colours
    gif.append("\xFF\x00\x00\x00\x00\xFF", 6); // 0 red, 1 blue
    gif.append(',');
    // The image block covers the whole screen: left 0, top 0, then the full width and height. The
    // zero byte after them means no local colour table and no interlacing.
    kucukUclu16(0);
    kucukUclu16(0);
    kucukUclu16(r.width());
    kucukUclu16(r.height());
    gif.append('\0');
    gif.append('\x02'); // LZW minimum code size

    QByteArray veri;
    quint32 bitler = 0;
    int bitSayisi = 0;
    // Packs codes from the lowest bit up and moves out each full byte. For 4, 1, 1 the value is 4
    // + 8 + 64 = 76, so the byte 4C goes out and one bit waits for the next code.
    const auto kod = [&](int k) {
        bitler |= quint32(k) << bitSayisi;
        bitSayisi += 3;
        while (bitSayisi >= 8) {
            veri.append(char(bitler & 0xFF));
            bitler >>= 8;
            bitSayisi -= 8;
        }
    };
    // Counts pixels across row ends, so a clear code comes before pixels 0, 2, 4 and so on. The
    // 1200 pixels give 1200 colour codes and 600 clears.
    int sira = 0;
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x) {
            if (sira++ % 2 == 0)
                kod(4);
            kod(r.pixel(x, y) == qRgb(255, 0, 0) ? 0 : 1);
        }
    kod(5);
    // With the end code there are 1801 codes, or 5403 bits: 675 full bytes and 3 bits left over,
    // which need a last byte of their own.
    if (bitSayisi > 0)
        veri.append(char(bitler & 0xFF));
    // A data block carries its length in one byte, so it holds at most 255 bytes. The 676 bytes
    // here become blocks of 255, 255 and 166, and the zero byte after the loop ends the list.
    for (qsizetype i = 0; i < veri.size(); i += 255) {
        const QByteArray blok = veri.mid(i, 255);
        gif.append(char(blok.size()));
        gif.append(blok);
    }
    gif.append('\0');
    gif.append(';');
    return gif;
}

// JPEG is lossy, so red comes back only nearly as 255, 0, 0; the margins allow for that and still
// tell red from blue and white.
bool kirmiziyaYakin(QRgb p)
{
    return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60;
}

class Resim : public ::testing::Test {
  protected:
    void SetUp() override { platform::ui::testing::guiApplication(); }

    // Puts the bytes into the test's own folder and returns the full path. The file is closed when
    // f goes out of scope, so the routine under test finds all bytes on disk.
    QString dosya(const QString& ad, const QByteArray& veri)
    {
        const QString yol = klasor.filePath(ad);
        QFile f(yol);
        f.open(QIODevice::WriteOnly);
        f.write(veri);
        return yol;
    }

    QTemporaryDir klasor;
    ScriptedDialogPresenter sunucu;
    // Built from sunucu and therefore declared after it: members are destroyed in reverse order,
    // so kur goes first.
    platform::ui::ScopedDialogPresenter kur{sunucu};
};

TEST_F(Resim, PictureNamesAreJpgBmpAndGifInAnyCase)
{
    // Only the last extension counts, and it needs its dot: "arsiv.gif.zip" and a bare "jpg" are
    // refused. "d.jpeg" is refused too, although the file loader accepts that extension.
    const struct {
        QString ad;
        bool resim;
    } durumlar[] = {{QStringLiteral("a.jpg"), true},   {QStringLiteral("FOTO.JPG"), true},
                    {QStringLiteral("b.Bmp"), true},   {QStringLiteral("c.gif"), true},
                    {QStringLiteral("d.jpeg"), false}, {QStringLiteral("e.PDF"), false},
                    {QStringLiteral("jpg"), false},    {QStringLiteral("arsiv.gif.zip"), false}};
    for (const auto& d : durumlar)
        EXPECT_EQ(ResimUzantisiMi(d.ad), d.resim) << d.ad.toStdString();
}

TEST_F(Resim, GrafikOkuReadsEveryKindByContentAndNothingElse)
{
    // GrafikOku gets bytes without a name or a kind, so it has to recognise each format from the
    // content.
    for (const char* tur : {"jpeg", "gif", "bmp", "ico"}) {
        const QImage r = GrafikOku(qstrcmp(tur, "gif") == 0 ? ornekGif() : kodla(ornekResim(), tur));
        EXPECT_EQ(r.size(), QSize(40, 30)) << tur;
        EXPECT_TRUE(kirmiziyaYakin(r.pixel(5, 5))) << tur;
    }
    // Unknown and empty input both give a null image; no exception is expected.
    EXPECT_TRUE(GrafikOku(QByteArray("%PDF-1.4 not a picture")).isNull());
    EXPECT_TRUE(GrafikOku(QByteArray()).isNull());
}

TEST_F(Resim, ResimDosyasiYukleByExtensionIncludingJpeg)
{
    const QByteArray jpeg = kodla(ornekResim(), "jpeg");
    // Both spellings hold the same JPEG bytes, so a difference between them could come only from
    // how the extension is handled.
    for (const QString& ad : {QStringLiteral("foto.jpeg"), QStringLiteral("FOTO.JPG")}) {
        const QImage r = ResimDosyasiYukle(dosya(ad, jpeg));
        EXPECT_EQ(r.size(), QSize(40, 30)) << ad.toStdString();
        EXPECT_EQ(r.format(), QImage::Format_RGB32);
    }
    EXPECT_EQ(ResimDosyasiYukle(dosya(QStringLiteral("a.gif"), ornekGif())).size(), QSize(40, 30));
    EXPECT_EQ(ResimDosyasiYukle(dosya(QStringLiteral("a.bmp"), kodla(ornekResim(), "bmp"))).size(),
              QSize(40, 30));
    // Sets the two rules side by side: the name check refuses the extension that the loader has
    // just read.
    EXPECT_FALSE(ResimUzantisiMi(QStringLiteral("foto.jpeg")));
    // Checked last, so it covers all the loads above: a successful load shows no message.
    EXPECT_EQ(sunucu.count(ScriptedDialogPresenter::Kind::Message), 0);
}

TEST_F(Resim, ResimDosyasiYukleTellsAMissingFileAndAForeignKind)
{
    const QString yok = klasor.filePath(QStringLiteral("yok.jpg"));
    // A missing file gives a null image and a message that starts with the full path.
    EXPECT_TRUE(ResimDosyasiYukle(yok).isNull());
    EXPECT_EQ(sunucu.last().text, yok + QStringLiteral(" Resim dosyası bulunamadı..."));

    // The bytes are a proper PNG, so it is the kind that is refused and not damaged content; this
    // message does not name the file.
    EXPECT_TRUE(ResimDosyasiYukle(dosya(QStringLiteral("a.png"), kodla(ornekResim(), "png"))).isNull());
    EXPECT_EQ(sunucu.last().text, QStringLiteral("Geçersiz resim formatı..."));
}

TEST_F(Resim, BmpJpgCevirConvertsOnlyExistingBitmaps)
{
    const QString bmp = dosya(QStringLiteral("foto.bmp"), kodla(ornekResim(), "bmp"));
    const QString jpg = klasor.filePath(QStringLiteral("foto.jpg"));
    BmpJpgCevir(bmp, jpg);
    QFile f(jpg);
    // ASSERT stops the test here, as the checks below need the bytes of the file just written.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray veri = f.readAll();
    // FF D8 FF opens a JPEG stream, so a bitmap merely copied under the new name would fail here.
    EXPECT_TRUE(veri.startsWith("\xFF\xD8\xFF"));
    EXPECT_EQ(GrafikOku(veri).size(), QSize(40, 30));

    const QString png = dosya(QStringLiteral("b.png"), kodla(ornekResim(), "png"));
    const QString jpg2 = klasor.filePath(QStringLiteral("b.jpg"));
    // Neither a PNG nor a missing source may produce output. Both calls aim at the same target, so
    // the one check after them covers both.
    BmpJpgCevir(png, jpg2);
    BmpJpgCevir(klasor.filePath(QStringLiteral("yok.bmp")), jpg2);
    EXPECT_FALSE(QFile::exists(jpg2));
}

TEST_F(Resim, JpegBmpCevirGivesABitmapFile)
{
    const QByteArray bmp = JpegBmpCevir(kodla(ornekResim(), "jpeg"));
    EXPECT_TRUE(bmp.startsWith("BM"));
    const QImage r = QImage::fromData(bmp, "BMP");
    EXPECT_EQ(r.size(), QSize(40, 30));
    EXPECT_TRUE(kirmiziyaYakin(r.pixel(5, 5)));
    // Input that is already a bitmap is refused with an exception, not passed through.
    EXPECT_THROW(JpegBmpCevir(kodla(ornekResim(), "bmp")), kurs::data::ResimHatasi);
}

TEST_F(Resim, ResimKucultStretchesTheBitmapOverTheNewSize)
{
    platform::db::MemoryTable t;
    t.addField(QStringLiteral("KAYNAK"), platform::db::FieldType::Blob);
    t.addField(QStringLiteral("HEDEF"), platform::db::FieldType::Blob);
    t.open();
    t.append();
    t.setFieldValue(QStringLiteral("KAYNAK"), kodla(ornekResim(), "bmp"));
    // The proportions are not kept: 40 x 30 becomes 8 x 4, so a target column stands for 5 source
    // columns and a row for 7.5. Column 0 therefore falls in the red half and column 7 in the
    // blue.
    ResimKucult(*t.field(QStringLiteral("KAYNAK")), *t.field(QStringLiteral("HEDEF")), 8, 4);
    QImage r = QImage::fromData(t.field(QStringLiteral("HEDEF"))->asBytes(), "BMP");
    ASSERT_EQ(r.size(), QSize(8, 4));
    EXPECT_TRUE(kirmiziyaYakin(r.pixel(0, 0)));
    EXPECT_EQ(qBlue(r.pixel(7, 3)), 255);

    // Into itself, as the student list does with its picture column.
    ResimKucult(*t.field(QStringLiteral("KAYNAK")), *t.field(QStringLiteral("KAYNAK")), 4, 2);
    EXPECT_EQ(QImage::fromData(t.field(QStringLiteral("KAYNAK"))->asBytes(), "BMP").size(), QSize(4, 2));

    // What is not a bitmap counts as an empty picture: white.
    t.setFieldValue(QStringLiteral("KAYNAK"), kodla(ornekResim(), "jpeg"));
    // HEDEF still holds the 8 x 4 picture from the first call, so a size of 3 x 3 also shows that
    // the old content was replaced.
    ResimKucult(*t.field(QStringLiteral("KAYNAK")), *t.field(QStringLiteral("HEDEF")), 3, 3);
    r = QImage::fromData(t.field(QStringLiteral("HEDEF"))->asBytes(), "BMP");
    ASSERT_EQ(r.size(), QSize(3, 3));
    EXPECT_EQ(r.pixel(1, 1), qRgb(255, 255, 255));
}

} // namespace
