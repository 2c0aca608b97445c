#include <gtest/gtest.h>

#include <memory>
#include <QApplication>
#include <QCheckBox>
#include <QChartView>
#include <QImage>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <QToolButton>

#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/testing/TestMainDatabase.h"
#include "kurs/lists/RadioGrubu.h"
#include "kurs/statistics/TF_IstatistikF.h"
#include "platform/db/MemoryTable.h"
#include "platform/db/Statement.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/db/Transaction.h"
#include "platform/files/InstallRoot.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/ui/testing/TestApplication.h"

using kurs::data::D_Genel;
using platform::db::testing::Engine;

namespace {

// Twenty teachers T01..T20 with one enrolment each, midterm 60 for the odd
// ones and 40 for the even ones, no final; and two more of T01 and T02 with
// midterm 40 and final 55 (T02's also make-up 40). Pass mark 50, weights
// 30 / 0 / 70. Worked out by hand:
//   midterm 1: T01 1 passed 1 failed, T02 0 and 2, odd 1 and 0, even 0 and 1;
//              overall 10 passed, 12 failed;
//   result:    as the student card judges it: the first twenty have no final
//              yet and get no result; T01's second (12 + 38.5 = 50.5) passes,
//              and so does T02's second, before any make-up; overall 2 passed.
QStringList kayitlar()
{
    QStringList s{QStringLiteral("INSERT INTO AYAR (BLAYARKODU, VIZEORAN, VIZEORAN_2, FINALORAN, GECMENOTU) "
                                 "VALUES (1, 30, 0, 70, 50)"),
                  QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, ADI, KAYDISILINDI, ISLEMLERIBITTI, SERTIFIKA_HAK, "
                                 "SERTIFIKA_ALDI) VALUES (1, 'A', '0', '0', '0', '0')")};
    for (int i = 1; i <= 20; ++i)
        s << QStringLiteral("INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, OGRETMEN, ARASINAV) "
                            "VALUES (%1, 1, 'T%2', %3)")
                 .arg(i)
                 .arg(i, 2, 10, QLatin1Char('0'))
                 .arg(i % 2 ? 60 : 40);
    s << QStringLiteral("INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, OGRETMEN, ARASINAV, FINAL) "
                        "VALUES (21, 1, 'T01', 40, 55)")
      << QStringLiteral("INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, OGRETMEN, ARASINAV, FINAL, BUTUNLEME) "
                        "VALUES (22, 1, 'T02', 40, 55, 40)");
    return s;
}

QStringList ogretmenler(int bas, int son)
{
    QStringList s;
    for (int i = bas; bas <= son ? i <= son : i >= son; bas <= son ? ++i : --i)
        s << QStringLiteral("T%1").arg(i, 2, 10, QLatin1Char('0'));
    return s;
}

class IstatistikFormu : public ::testing::Test {
  public:
    IstatistikFormu() : scratch{Engine::Embedded, QStringLiteral("KURS")} {}

    void SetUp() override
    {
        platform::ui::testing::testApplication();
        kurs::data::resetAppContext();
        kurs::data::setKurulumKoku(platform::files::InstallRoot(kok.path()));
        kurs::data::testing::createTestMainDatabase(scratch);
        {
            platform::db::Transaction tr(scratch.db());
            for (const QString& sql : kayitlar()) {
                platform::db::Statement q(tr);
                q.setParamCheck(false);
                q.setSql(sql);
                q.execute();
            }
            tr.commit();
        }
        scratch.db().detach();
        modul = std::make_unique<kurs::data::TD_Genel>();
        const platform::db::ConnectionParams p = scratch.params();
        kurs::data::ConnectDatabase(modul->Kurs_DB, p.database, true,
                                    kurs::data::DatabaseAccount{p.user, p.password, QStringLiteral("WIN1254")});
        D_Genel = modul.get();
        modul->Varsayilan();
    }

    void TearDown() override
    {
        form.reset();
        D_Genel = nullptr;
        modul.reset();
        kurs::statistics::IstatistikTuru = 0;
    }

    void ac(int tur)
    {
        kurs::statistics::IstatistikTuru = tur;
        form = std::make_unique<kurs::statistics::TF_IstatistikF>();
        form->show();
    }

    void sinav(int indeks)
    {
        form->RadioGroup2->setItemIndex(indeks);
        form->RadioGroup2Click();
    }

    QTemporaryDir kok;
    platform::db::testing::ScratchDatabase scratch;
    std::unique_ptr<kurs::data::TD_Genel> modul;
    std::unique_ptr<kurs::statistics::TF_IstatistikF> form;
};

TEST_F(IstatistikFormu, TwentyTeachersPageSixteenThenFourThenBackFifteenToOne)
{
    ac(0);
    EXPECT_EQ(form->cubukEtiketleri(), ogretmenler(1, 16));
    EXPECT_EQ(form->basarililar().mid(0, 4), (QList<int>{1, 0, 1, 0}));
    EXPECT_EQ(form->basarisizlar().mid(0, 4), (QList<int>{1, 2, 0, 1}));
    EXPECT_FALSE(form->ToolButton3->isEnabled());
    EXPECT_TRUE(form->ToolButton2->isEnabled());
    // The table holds every teacher; the axis the largest count.
    EXPECT_EQ(form->RxMemoryData1->recordCount(), 20);
    EXPECT_EQ(form->eksenEnBuyuk(), 2);
    EXPECT_EQ(form->eksenAdimi(), 1);

    form->ToolButton2->click();
    EXPECT_EQ(form->cubukEtiketleri(), ogretmenler(17, 20));
    EXPECT_FALSE(form->ToolButton2->isEnabled());
    form->ToolButton2Click(); // past the end: the chart stays
    EXPECT_EQ(form->cubukEtiketleri(), ogretmenler(17, 20));

    form->ToolButton3->click();
    EXPECT_EQ(form->cubukEtiketleri(), ogretmenler(15, 1));
    EXPECT_FALSE(form->ToolButton3->isEnabled());
    EXPECT_EQ(form->RxMemoryData1->recordCount(), 20);
}

TEST_F(IstatistikFormu, TheWeightedResultCountsAsWorkedOutByHand)
{
    ac(0);
    sinav(4);
    EXPECT_EQ(form->basarililar().mid(0, 2), (QList<int>{1, 1}));
    EXPECT_EQ(form->basarisizlar().mid(0, 2), (QList<int>{0, 0}));
}

TEST_F(IstatistikFormu, TheOverallChartHasOnePairAndNoPaging)
{
    ac(2);
    EXPECT_EQ(form->basarililar(), QList<int>{10});
    EXPECT_EQ(form->basarisizlar(), QList<int>{12});
    EXPECT_EQ(form->eksenEnBuyuk(), 12);
    EXPECT_FALSE(form->ToolButton2->isVisible());
    EXPECT_FALSE(form->VNRXDBGrid1->isVisible());
    sinav(4);
    EXPECT_EQ(form->basarililar(), QList<int>{2});
    EXPECT_EQ(form->basarisizlar(), QList<int>{0});
    EXPECT_EQ(form->eksenEnBuyuk(), 2);
    EXPECT_EQ(form->eksenAdimi(), 1);
}

// The overall pair is drawn, in its green and red, on screen and so on paper.
TEST_F(IstatistikFormu, TheOverallChartDrawsItsGreenAndRedBars)
{
    ac(2);
    form->resize(1000, 700);
    QApplication::processEvents();
    const QImage resim = form->DBChart1->grab().toImage();
    int yesil = 0, kirmizi = 0;
    for (int y = 0; y < resim.height(); ++y)
        for (int x = 0; x < resim.width(); ++x) {
            const QRgb p = resim.pixel(x, y);
            yesil += p == QColor(0, 128, 0).rgb();
            kirmizi += p == QColor(Qt::red).rgb();
        }
    // Bars of 10 and 12 over an axis of 12: hundreds of pixels each.
    EXPECT_GT(yesil, 500);
    EXPECT_GT(kirmizi, 500);
}

TEST_F(IstatistikFormu, TheStudentStateBoxesCountOnlyTheirStudents)
{
    ac(2);
    // Ticking "Kaydı Silinenler" without "Hepsi" keeps only deleted students: none here.
    form->CheckBox1->click();
    EXPECT_EQ(form->basarililar(), QList<int>{0});
    EXPECT_EQ(form->basarisizlar(), QList<int>{0});
    form->CheckBox5->click();
    EXPECT_EQ(form->basarisizlar(), QList<int>{12});
}

TEST_F(IstatistikFormu, TheChartIsPrinted)
{
    ac(0);
    QPrinter yazici(QPrinter::HighResolution);
    yazici.setOutputFormat(QPrinter::PdfFormat);
    const QString dosya = kok.filePath(QStringLiteral("grafik.pdf"));
    yazici.setOutputFileName(dosya);
    form->GrafigiYaz(yazici);
    EXPECT_GT(QFileInfo(dosya).size(), 1000);
}

} // namespace
