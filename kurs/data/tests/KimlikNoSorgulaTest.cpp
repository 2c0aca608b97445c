#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include "kurs/data/modules/AppContext.h"
#include "kurs/data/routines/KimlikNoSorgula.h"
#include "platform/db/MemoryTable.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/uicore/ScriptedDialogPresenter.h"
#include "platform/uicore/testing/GuiApplication.h"

using kurs::data::KimlikNoSorgula;
using kurs::data::KimlikSorgusu;
using kurs::data::VatrapoKutuphaneYolu;
using platform::db::DataSetState;
using platform::ui::ScriptedDialogPresenter;
using Kind = ScriptedDialogPresenter::Kind;

namespace {

// Both macros must expand to string literals, as QStringLiteral accepts nothing else; the build
// has to define them.
const QString kSahte = QStringLiteral(SAHTE_VATRAPO);
const QString kExportsuz = QStringLiteral(SAHTE_VATRAPO_EXPORTSUZ);
const QString kYuklenemedi = QStringLiteral("Vatrapo.dll yuklenemedi.");

class KimlikNoSorgulaTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        platform::ui::testing::guiApplication();
        kurs::data::resetAppContext();
        // Loaded here and kept loaded through the test, so the library's stored answer and call
        // record survive between the calls. QLibrary objects for one file share the same loaded
        // library, which is what links this handle to the routine's own.
        ASSERT_TRUE(sahte.load()) << sahte.errorString().toStdString();
        cevapla = reinterpret_cast<Cevapla>(sahte.resolve("SahteVatrapoCevapla"));
        sonCagri = reinterpret_cast<SonCagri>(sahte.resolve("SahteVatrapoSonCagri"));
        cagriSayisi = reinterpret_cast<CagriSayisi>(sahte.resolve("SahteVatrapoCagriSayisi"));
        // A failed resolve gives a null pointer; stopping here keeps the tests from calling
        // through it.
        ASSERT_TRUE(cevapla && sonCagri && cagriSayisi);
        // Starts each test with an empty answer, which stands for "nothing found".
        cevapla("", "", "", "", "");

        // The table has just the four target fields, and its single row holds old values, so a
        // test can tell a field that was written from one left alone.
        for (const char* alan : {"VATRAPONO", "N_CILT", "N_AILESIRA", "N_SIRANO"})
            ogrenci.addField(QLatin1String(alan), platform::db::FieldType::String, 20);
        ogrenci.open();
        ogrenci.appendRecord(
            {QStringLiteral("ESKİ"), QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("s")});
    }
    void TearDown() override { sahte.unload(); }

    // Values are given by position and must follow the member order of KimlikSorgusu. The query
    // only points at the fixture's table, so it must not outlive the fixture.
    KimlikSorgusu sorgu(const QDate& dogum = QDate(1985, 4, 23))
    {
        return {QStringLiteral("İzmir"),
                QStringLiteral("Bornova"),
                QStringLiteral("Ahmet"),
                QStringLiteral("Yılmaz"),
                QStringLiteral("Mehmet"),
                QStringLiteral("Ayşe"),
                1,
                dogum,
                &ogrenci,
                QStringLiteral("VATRAPONO"),
                QStringLiteral("N_CILT"),
                QStringLiteral("N_AILESIRA"),
                QStringLiteral("N_SIRANO")};
    }
    // Puts the four fields into one text, so a single comparison shows both what was written and
    // what was kept.
    QString satir() const
    {
        QStringList degerler;
        for (const QVariant& deger :
             ogrenci.fieldValues(QStringLiteral("VATRAPONO;N_CILT;N_AILESIRA;N_SIRANO")))
            degerler << deger.toString();
        return degerler.join(u'|');
    }
    QString cagri() const { return QString::fromUtf8(sonCagri()); }

    using Cevapla = void (*)(const char*, const char*, const char*, const char*, const char*);
    using SonCagri = const char* (*)();
    using CagriSayisi = int (*)();

    QLibrary sahte{kSahte};
    Cevapla cevapla = nullptr;
    SonCagri sonCagri = nullptr;
    CagriSayisi cagriSayisi = nullptr;
    platform::db::MemoryTable ogrenci;
    // Declared before kapsam, which is built from it and must be destroyed first; members are
    // destroyed in reverse order.
    ScriptedDialogPresenter presenter;
    platform::ui::ScopedDialogPresenter kapsam{presenter};
};

TEST_F(KimlikNoSorgulaTest, PassesTheInputsInOrderWithTheBirthYear)
{
    KimlikNoSorgula(kSahte, sorgu());
    EXPECT_EQ(cagri(), QStringLiteral("İzmir|Bornova|Ahmet|Yılmaz|Mehmet|Ayşe|1|1985"));
    // A null date sends 1899 as the year. QDate::year() would give 0 for it, so this case needs
    // its own handling in the routine.
    KimlikNoSorgula(kSahte, sorgu(QDate()));
    EXPECT_EQ(cagri(), QStringLiteral("İzmir|Bornova|Ahmet|Yılmaz|Mehmet|Ayşe|1|1899"));
    EXPECT_EQ(cagriSayisi(), 2);
}

TEST_F(KimlikNoSorgulaTest, WritesAFoundNumberIntoTheNamedFieldsAndLeavesTheRowInEdit)
{
    // The arguments are the message text, the number, then the three register values in the order
    // of the query's field names: 12, 345 and 6.
    cevapla("T.C. Kimlik No : 10000000146", "10000000146", "12", "345", "6");
    struct Durum {
        bool yalnizKimlik;
        QString satir;
    };
    for (const Durum& d : {Durum{false, QStringLiteral("10000000146|12|345|6")},
                           Durum{true, QStringLiteral("10000000146|c|a|s")}}) {
        // The first pass leaves the row in edit with new values. Cancelling brings back the old c,
        // a and s, which the second case expects to find untouched.
        ogrenci.cancel();
        KimlikSorgusu s = sorgu();
        // An empty field name means that value is not wanted, so only the number is written.
        if (d.yalnizKimlik)
            s.ciltAlani = s.aileSiraAlani = s.siraAlani = QString();
        KimlikNoSorgula(kSahte, s);
        EXPECT_EQ(ogrenci.state(), DataSetState::Edit);
        EXPECT_EQ(satir(), d.satir);
    }
    // With a table to write to, the message text that came with the answer is not shown.
    EXPECT_TRUE(presenter.shown().isEmpty());
}

TEST_F(KimlikNoSorgulaTest, NothingFoundLeavesTheRowAloneAndSaysNothing)
{
    cevapla("", "", "", "", "");
    KimlikNoSorgula(kSahte, sorgu());
    EXPECT_EQ(ogrenci.state(), DataSetState::Browse);
    EXPECT_EQ(satir(), QStringLiteral("ESKİ|c|a|s"));
    EXPECT_TRUE(presenter.shown().isEmpty());
}

TEST_F(KimlikNoSorgulaTest, ANumberThatFailsTheCheckIsToldAndNotWritten)
{
    // The first ten digits add up to 6, so the last digit 7 fails the check. The register values
    // are held back together with the number.
    cevapla("T.C. Kimlik No : 10000000147", "10000000147", "12", "345", "6");
    KimlikNoSorgula(kSahte, sorgu());
    EXPECT_EQ(ogrenci.state(), DataSetState::Browse);
    EXPECT_EQ(satir(), QStringLiteral("ESKİ|c|a|s"));
    // Stops the test if there is no message, before last() is asked for one.
    ASSERT_EQ(presenter.count(Kind::Message), 1);
    EXPECT_TRUE(presenter.last().text.contains(QStringLiteral("10000000147")));
}

TEST_F(KimlikNoSorgulaTest, WithoutADataSetTheMessageIsShown)
{
    // The line break is part of the answer and has to reach the user unchanged.
    cevapla("T.C. Kimlik No : 10000000146\r\nAdı : AHMET", "10000000146", "12", "345", "6");
    KimlikSorgusu s = sorgu();
    s.veriKumesi = nullptr;
    KimlikNoSorgula(kSahte, s);
    ASSERT_EQ(presenter.count(Kind::Message), 1);
    EXPECT_EQ(presenter.last().text, QStringLiteral("T.C. Kimlik No : 10000000146\r\nAdı : AHMET"));
}

TEST_F(KimlikNoSorgulaTest, ALibraryThatCannotBeLoadedIsTold)
{
    // Prepares a valid number, so a library that was used after all would show up as a changed
    // row.
    cevapla("", "10000000146", "", "", "");
    const QFileInfo sahteDosya(kSahte);
    // The working folder belongs to the whole process, so it is saved here and put back after the
    // loop.
    const QString eskiKlasor = QDir::currentPath();
    // Makes the two relative names below point at a file that really exists; their refusal then
    // comes from the path rule alone.
    QDir::setCurrent(sahteDosya.absolutePath());
    // A path that is not absolute is never tried, even where it would load.
    for (const QString& yol : {QStringLiteral("./") + sahteDosya.fileName(), sahteDosya.fileName(),
                               sahteDosya.absolutePath() + QStringLiteral("/yok/libVatrapo.so")}) {
        // Clears the message of the previous path, so that the count of one applies to this path
        // only.
        presenter.clear();
        KimlikNoSorgula(yol, sorgu());
        ASSERT_EQ(presenter.count(Kind::Message), 1) << yol.toStdString();
        EXPECT_EQ(presenter.last().text, kYuklenemedi);
    }
    QDir::setCurrent(eskiKlasor);
    EXPECT_EQ(cagriSayisi(), 0);
    EXPECT_EQ(satir(), QStringLiteral("ESKİ|c|a|s"));
}

TEST_F(KimlikNoSorgulaTest, ALibraryWithoutTheExportIsSilent)
{
    // Here the library does load but lacks the function, and unlike a failed load this gives no
    // message.
    cevapla("", "10000000146", "", "", "");
    KimlikNoSorgula(kExportsuz, sorgu());
    EXPECT_TRUE(presenter.shown().isEmpty());
    EXPECT_EQ(ogrenci.state(), DataSetState::Browse);
    EXPECT_EQ(satir(), QStringLiteral("ESKİ|c|a|s"));
}

TEST_F(KimlikNoSorgulaTest, TheLibraryIsTheOneInTheProgramsFolder)
{
    // The result is an absolute path, which the routine insists on. applicationDirPath needs an
    // application object, which SetUp has already provided.
    EXPECT_EQ(VatrapoKutuphaneYolu(),
              QCoreApplication::applicationDirPath() + QStringLiteral("/libVatrapo.so"));
}

} // namespace
