#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "kurs/reports/VnRapor.h"
#include "platform/text/testing/QtPrinters.h"

using kurs::reports::TVnRapor;

namespace {

QString writeSettings(QTemporaryDir& dir, const QByteArray& bytes)
{
    const QString path = dir.filePath(QStringLiteral("F_OgrenciF_Yazdir"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

class ChoosingRapor : public TVnRapor {
  public:
    QString ChooseReport(const QString&, const QString&) override
    {
        ++choices;
        return QStringLiteral("secilen.arp");
    }
    int choices = 0;
};

} // namespace

TEST(VnRapor, ResolveReportByTheSettingsFile)
{
    QTemporaryDir dir;
    ChoosingRapor r;
    QString result;
    r.ResolveReport(dir.filePath(QStringLiteral("yok")), QStringLiteral("A.arp"), result, false);
    EXPECT_EQ(result, QStringLiteral("A.arp"));
    r.ResolveReport(writeSettings(dir, ""), QStringLiteral("A.arp"), result, false);
    EXPECT_EQ(result, QStringLiteral("A.arp"));
    const QString withDef = writeSettings(dir, "B.arp|Birinci\r\n[def]C.arp|Varsay\xfdlan\r\n[*]COPY=3\r\n");
    r.ResolveReport(withDef, QStringLiteral("A.arp"), result, false);
    EXPECT_EQ(result, QStringLiteral("C.arp"));
    EXPECT_EQ(r.CopiesFromIni(withDef), 3);
    EXPECT_EQ(r.PrinterIndexFromIni(withDef), -1);
    const QString asks =
        writeSettings(dir, "[*]RAPORSECENEKLERINIGOSTER\r\n[def]C.arp|x\r\n[*]PRINTER=2\r\n");
    r.ResolveReport(asks, QStringLiteral("A.arp"), result, false);
    EXPECT_EQ(result, QStringLiteral("secilen.arp"));
    r.ResolveReport(asks, QStringLiteral("A.arp"), result, true);
    EXPECT_EQ(result, QStringLiteral("C.arp"));
    EXPECT_EQ(r.choices, 1);
    EXPECT_EQ(r.PrinterIndexFromIni(asks), 2);
    EXPECT_EQ(r.CopiesFromIni(asks), 1);
}

TEST(VnRapor, FieldCatalogueLinesHaveSixFieldsAndCaptionsCanChange)
{
    QStringList list = kurs::reports::defaultReportFieldList();
    int fields = 0;
    for (const QString& line : list) {
        if (line.isEmpty() || line.startsWith(QLatin1String("//")))
            continue;
        ++fields;
        EXPECT_EQ(line.count(QLatin1Char('|')), 6) << line.toStdString();
        EXPECT_TRUE(line.endsWith(QLatin1Char('|')));
    }
    EXPECT_GT(fields, 50);
    kurs::reports::setReportFieldCaption(list, QStringLiteral("BOLUMU"), QStringLiteral("Alanı"));
    EXPECT_TRUE(
        list.contains(QString::fromUtf8("OGRENCI|Öğrenci|OGRENCILISTE|Öğrenci Listesi|BOLUMU|Alanı|")));
}
