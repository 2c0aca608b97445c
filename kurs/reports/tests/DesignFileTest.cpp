/*
 * Runs whole design files through reading, writing and loading, with contents put together by
 * hand, by the stream writer or from shared samples. A file is a row of records, each a signature
 * and a component, followed by zero bytes that end it; the helpers build the records and their
 * parts, and the tests add the ending. The tests cover exact round trips, what the reader drops,
 * renames or refuses, and the Turkish reasons it gives. Loading must leave its target untouched on
 * failure, and writing must replace the old contents.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "DesignSamples.h"
#include "kurs/reports/design/ComponentStreamWriter.h"
#include "kurs/reports/design/DesignFile.h"
#include "kurs/reports/design/DesignPages.h"
#include "platform/text/testing/QtPrinters.h"

using kurs::reports::Component;
using kurs::reports::Design;
using kurs::reports::DesignKind;
using kurs::reports::DesignReadOptions;
using kurs::reports::StreamComponent;
using kurs::reports::StreamValue;
using kurs::reports::ValueKind;
using kurs::reports::isTextDesign;
using kurs::reports::newDesign;
using kurs::reports::readDesign;
using kurs::reports::writeDesign;
using kurs::reports::writeDesignFile;

namespace {

// A short string: its length byte, then its bytes.
QByteArray ss(const QByteArray& text)
{
    // Adding a QByteArray to a char puts the char in front. One length byte allows 255 bytes at
    // most. An empty text gives a lone 0x00, which is how an unnamed component is written.
    return char(text.size()) + text;
}

QByteArray byteDizisi(std::initializer_list<int> list)
{
    QByteArray out;
    for (int b : list)
        out.append(char(b));
    return out;
}

// value has to lie between -128 and 127. Only its low eight bits are kept, so 200 would be encoded
// as -56.
QByteArray int8Property(const QByteArray& name, int value)
{
    return ss(name) + byteDizisi({0x02, value});
}

// 0x07 is the identifier kind, used for enumeration values such as zbtDetail. The property name in
// front of it has no kind byte.
QByteArray identProperty(const QByteArray& name, const QByteArray& value)
{
    return ss(name) + char(0x07) + ss(value);
}

// The QFile closes when the function returns, so the contents are flushed before the caller opens
// the path. The file lasts as long as dir, whose destructor removes the directory.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& contents)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(contents);
    return path;
}

// A file that cannot be opened gives empty contents, so the golden test asserts that the result is
// not empty before it compares anything.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One record holding the given stream component.
QByteArray record(const StreamComponent& c)
{
    // The zero bytes that end a file are not part of a record; callers append them after the last
    // one.
    kurs::reports::ComponentStreamWriter w;
    w.writeSignature();
    w.writeComponent(c);
    return w.bytes();
}

StreamComponent streamLabel(const QByteArray& name, std::vector<kurs::reports::StreamProperty> properties)
{
    StreamComponent c;
    c.className = "TQRLabel";
    c.name = name;
    c.properties = std::move(properties);
    return c;
}

QString readError(const QByteArray& contents, const DesignReadOptions& options = {})
{
    try {
        readDesign(contents, options);
    } catch (const kurs::reports::StreamFormatError& e) {
        return e.reason();
    }
    // Returned when the read succeeds. It matches none of the expected reasons, so the comparison
    // fails with a readable message.
    return QStringLiteral("(no error)");
}

} // namespace

TEST(DesignFile, NewTextDesignSavedAtOnce)
{
    // A text design has two records, the check box first and then the report with its band nested
    // inside. The 0x00 after Options.Scissors ends the report's properties, and the band follows
    // with an empty name. At the end two zeros close the band's properties and children, one
    // closes the report's children, and the last two end the file, one per record.
    const QByteArray expected =
        "TPF0" + ss("TCheckBox") + ss("CheckZReport") + int8Property("Left", 0) + int8Property("Top", 0) +
        int8Property("Width", 100) + int8Property("Height", 17) + ss("Checked") + byteDizisi({0x09, 0x00, 0x00}) +
        "TPF0" + ss("TZReport") + ss("Report1") + int8Property("Left", 0) + int8Property("Top", 0) +
        int8Property("Width", 80) + int8Property("Height", 66) + ss("Bands.HasDetail") + char(0x09) +
        identProperty("Options.PaperType", "zptContinuous") +
        identProperty("Options.PreviewMode", "zpmWholeReport") + ss("Options.Scissors") +
        byteDizisi({0x08, 0x00}) + ss("TZRBand") + ss("") + int8Property("Left", 0) + int8Property("Top", 0) +
        int8Property("Width", 80) + int8Property("Height", 1) + identProperty("BandType", "zbtDetail") +
        byteDizisi({0x00, 0x00}) + byteDizisi({0x00}) + byteDizisi({0x00, 0x00});
    EXPECT_EQ(writeDesign(newDesign(DesignKind::Text)), expected);
}

TEST(DesignFile, GoldenFilesAreWhatTheWriterWritesAndReadBackExactly)
{
    const struct {
        const char* file;
        Design design;
    } goldens[] = {{"graphic_sample.arp", samples::graphicSample()},
                   {"text_invoice.arp", samples::textInvoiceSample()}};
    for (const auto& g : goldens) {
        const QString path = QStringLiteral(KURS_REPORTS_GOLDEN_DIR "/") + QString::fromLatin1(g.file);
        const QByteArray written = writeDesign(g.design);
        // With the variable set the golden file is rewritten from the sample before it is read, so
        // in that run the comparison is with bytes the writer has just made.
        if (qEnvironmentVariableIsSet("KURS_WRITE_GOLDEN"))
            writeDesignFile(path, g.design);
        const QByteArray golden = readFile(path);
        ASSERT_FALSE(golden.isEmpty()) << g.file;
        EXPECT_EQ(written, golden) << g.file;
        const Design read = readDesign(golden, samples::readOptions());
        // Comparing the design and then its rewritten bytes ties both directions to the golden
        // file: the reader may lose nothing the sample holds, and the writer may add nothing.
        EXPECT_EQ(read, g.design) << g.file;
        EXPECT_EQ(writeDesign(read), golden) << g.file;
    }
}

TEST(DesignFile, StoredFormsOtherThanOursSurviveARoundTrip)
{
    // A wider integer than needed, a name spelled in other letters, a default
    // value stored all the same, an 80-bit value no double holds, a wide string.
    StreamValue wide = StreamValue::ofKind(ValueKind::WString);
    wide.wide = QStringLiteral("Ж");
    // 8 would fit in Int8, so a writer that chose the width afresh would change the file.
    StreamValue left16 = StreamValue::ofKind(ValueKind::Int16);
    left16.integer = 8;
    // This is 0.1 with the low byte first: mantissa 0xCCCCCCCCCCCCCCCD, exponent word 0x3FFB. A
    // trip through double would cut the low mantissa bits, so the ten bytes have to be kept as
    // read.
    StreamValue tenth = StreamValue::ofKind(ValueKind::Extended);
    tenth.extended = {{0xCD, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xFB, 0x3F}};
    StreamValue sizes = StreamValue::ofKind(ValueKind::List);
    sizes.list = {tenth, StreamValue::fromFloat(2.0)};
    StreamComponent band;
    band.className = "TQRBand";
    band.name = "Band1";
    band.properties = {{"BandType", StreamValue::fromIdent("rbDetail")}};
    band.children.push_back(streamLabel("Label1", {{"Left", left16},
                                                   {"caption", wide},
                                                   {"WordWrap", StreamValue::fromBool(true)},
                                                   {"Size.Values", sizes}}));
    const QByteArray file = record(band) + byteDizisi({0x00});
    const Design design = readDesign(file);
    EXPECT_EQ(writeDesign(design), file);
    const Component& label = design.components[0].children()[0];
    // Typed access still works on these forms: "Caption" finds the property stored as "caption",
    // and numbers rounds the 80-bit value to the double nearest 0.1.
    EXPECT_EQ(label.text("Caption"), QStringLiteral("Ж"));
    EXPECT_EQ(label.numbers("Size.Values"), (QList<double>{0.1, 2.0}));
}

TEST(DesignFile, OneZeroByteEndsTheRecordsAsWellAsOnePerRecord)
{
    const Design design = samples::graphicSample();
    const QByteArray full = writeDesign(design);
    // With two records the writer ends the file with two zeros, so removing one still leaves a
    // zero to mark the end. A single record could not show the difference.
    ASSERT_EQ(design.components.size(), 2u);
    ASSERT_TRUE(full.endsWith(QByteArray(2, '\0')));
    const QByteArray single = full.left(full.size() - 1);
    EXPECT_EQ(readDesign(single, samples::readOptions()), design);
    // Reading stops at the ending, so bytes after it neither cause an error nor change the design.
    EXPECT_EQ(readDesign(full + "anything after the end", samples::readOptions()), design);
}

TEST(DesignFile, OnlyTheCataloguesPropertiesAndTheEnginesHandlersAreRead)
{
    // Just Left and Tag survive. DataSet is in no class's catalogue, Caption holds a number where
    // text is wanted, and OnPrint names a handler the default options do not list. Such properties
    // are dropped without an error, and the rest of the component is kept.
    const QByteArray file =
        record(streamLabel("Label1", {{"Left", StreamValue::fromInt(4)},
                                      {"DataSet", StreamValue::fromIdent("Ogrenci_Ds")},
                                      {"OnClick", StreamValue::fromIdent("Button1Click")},
                                      {"Caption", StreamValue::fromInt(7)},
                                      {"Cursor", StreamValue::fromIdent("crHandPoint")},
                                      {"OnPrint", StreamValue::fromIdent("CustomLabelPrint")},
                                      {"Tag", StreamValue::fromInt(2)}})) +
        byteDizisi({0x00});
    DesignReadOptions options;
    const Component dropped = readDesign(file, options).components[0];
    QList<QByteArray> names;
    for (const kurs::reports::StreamProperty& p : dropped.properties())
        names.append(p.name);
    EXPECT_EQ(names, (QList<QByteArray>{"Left", "Tag"}));

    // The handler is matched ignoring case, but the spelling from the file is what the component
    // returns.
    options.handlerNames = {QStringLiteral("customlabelprint")};
    EXPECT_EQ(readDesign(file, options).components[0].handler("OnPrint"), QByteArray("CustomLabelPrint"));
}

TEST(DesignFile, NamesTakenByTheHostOrAnEarlierComponentAreReplaced)
{
    // Names are settled in file order. LABEL1 clashes with Label1 and becomes QRLabel1, and
    // Dpst_TQRLabel, taken by the host, becomes QRLabel2. The record that is itself called
    // QRLabel1 then finds its name gone and becomes QRLabel3. Empty names stay empty and do not
    // clash. The six zeros end the six records.
    const QByteArray file = record(streamLabel("Label1", {})) + record(streamLabel("LABEL1", {})) +
                            record(streamLabel("Dpst_TQRLabel", {})) + record(streamLabel("QRLabel1", {})) +
                            record(streamLabel("", {})) + record(streamLabel("", {})) + QByteArray(6, '\0');
    DesignReadOptions options;
    // Differs from the name in the file by case alone, which still counts as taken.
    options.hostNames = {QStringLiteral("DPST_TQRLABEL")};
    const Design design = readDesign(file, options);
    QStringList names;
    for (const Component& c : design.components)
        names.append(c.name());
    EXPECT_EQ(names,
              (QStringList{QStringLiteral("Label1"), QStringLiteral("QRLabel1"), QStringLiteral("QRLabel2"),
                           QStringLiteral("QRLabel3"), QString(), QString()}));
}

TEST(DesignFile, ForbiddenContentRefusesTheFileInTurkish)
{
    // The record is well formed, but its class is not in the catalogue. Unlike an unknown
    // property, which is dropped, an unknown class refuses the whole file.
    StreamComponent form;
    form.className = "TForm";
    form.name = "Form1";
    EXPECT_EQ(readError(record(form) + byteDizisi({0x00})),
              QStringLiteral("Tasarımda izin verilmeyen nesne sınıfı: \"TForm\""));

    // A name with a space refuses the file, whereas a duplicate name gets a replacement.
    EXPECT_EQ(readError(record(streamLabel("Ad Soyad", {})) + byteDizisi({0x00})),
              QStringLiteral("Geçersiz nesne adı: \"Ad Soyad\""));

    // The stream reader accepts this flag, as the component stream tests show; the refusal belongs
    // to the design reader.
    StreamComponent inherited = streamLabel("Label1", {});
    inherited.filerFlags = kurs::reports::FilerInherited;
    EXPECT_TRUE(
        readError(record(inherited) + byteDizisi({0x00})).startsWith(QStringLiteral("Türetilmiş nesne kaydı")));

    // Empty contents get a reason of their own, and other contents without the signature are told
    // that "TPF0" is missing.
    EXPECT_EQ(readError(QByteArray()), QStringLiteral("Dosya boş"));
    EXPECT_TRUE(readError("Bir metin dosyası\r\n").contains(QStringLiteral("\"TPF0\" imzası yok")));
}

TEST(DesignFile, EveryCutShortFileIsAnError)
{
    const QByteArray file = writeDesign(samples::textInvoiceSample());
    // The cut at size - 1 is left out because one ending zero is enough for several records, so a
    // file short of just its last byte can still be read.
    for (qsizetype n = 0; n < file.size() - 1; ++n)
        EXPECT_THROW(readDesign(file.left(n)), kurs::reports::StreamFormatError) << "cut after " << n << " bytes";
}

TEST(DesignFile, AFileThatCannotBeReadLeavesTheLoadedDesignAsItWas)
{
    QTemporaryDir dir;
    const Design loaded = samples::graphicSample();
    const QByteArray good = writeDesign(samples::textInvoiceSample());
    QByteArray hostilePicture = writeDesign(samples::graphicSample());
    // The byte 0x07 and "TBitmap" form a short string at the start of the picture data, and the
    // four length bytes of the binary value stand right before it. If the pattern is not found,
    // indexOf gives -1 and picture becomes -5, which the assertion stops before replace runs.
    const qsizetype picture = hostilePicture.indexOf("\x07TBitmap") - 4; // the picture's four length bytes
    ASSERT_GT(picture, 0);
    // The new length is 0x7FFFFFFF. The reason expected below is the one for data that is too
    // large, so the size limit must be checked before the missing bytes are noticed.
    hostilePicture.replace(picture, 4, byteDizisi({0xFF, 0xFF, 0xFF, 0x7F}));

    DesignReadOptions small = samples::readOptions();
    // One byte below the size of the file, the highest limit that still has to refuse it.
    small.maxFileBytes = good.size() - 1;
    const struct {
        const char* what;
        QString path;
        DesignReadOptions options;
        const char* reason;
    } cases[] = {
        {"truncated", writeFile(dir, "kesik.arp", good.left(good.size() / 2)), {}, "yarıda kesilmiş"},
        {"oversized", writeFile(dir, "buyuk.arp", good), small, "Dosya çok büyük"},
        {"hostile picture length",
         writeFile(dir, "resim.arp", hostilePicture),
         {},
         "Resim ya da ikili veri çok büyük"},
        {"missing", dir.filePath("yok.arp"), {}, "Dosya açılamadı."},
    };
    // Every case starts from a new copy of loaded. The message of DesignFileError begins with the
    // path and a fixed line, with the reason after it. The comparison behind the catch shows that
    // nothing reached the target before the failure.
    for (const auto& c : cases) {
        Design target = loaded;
        try {
            kurs::reports::loadDesign(target, c.path, c.options);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const kurs::reports::DesignFileError& e) {
            EXPECT_TRUE(e.message().startsWith(c.path + QStringLiteral(" can not be read\n"))) << e.what();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.reason))) << c.what << ": " << e.what();
        }
        EXPECT_EQ(target, loaded) << c.what;
    }
    // loaded is a graphic design and the file holds a text one, so isTextDesign shows that a
    // successful load does replace the target.
    Design target = loaded;
    kurs::reports::loadDesign(target, writeFile(dir, "iyi.arp", good));
    EXPECT_TRUE(isTextDesign(target));
}

TEST(DesignFile, WritingReplacesTheWholeFile)
{
    QTemporaryDir dir;
    // If the old contents were not cut off, x's would remain behind a shorter new design and the
    // comparison would fail.
    const QString path = writeFile(dir, "tasarim.arp", QByteArray(10000, 'x'));
    writeDesignFile(path, newDesign(DesignKind::Graphic));
    EXPECT_EQ(readFile(path), writeDesign(newDesign(DesignKind::Graphic)));
    // The folder "yok" does not exist and writing does not create it; the failure arrives as
    // DesignFileError.
    EXPECT_THROW(writeDesignFile(dir.filePath("yok/tasarim.arp"), newDesign(DesignKind::Graphic)),
                 kurs::reports::DesignFileError);
}
