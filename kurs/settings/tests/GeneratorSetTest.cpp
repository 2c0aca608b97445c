/*
 * Runs TK_PrgAyarF::GeneratorSet from the dialog to the stored number, on a real database and with
 * scripted answers. The dialogs are modal, so a test queues its answers first and then calls
 * ayarla or the form. The queued answer notes what the dialog showed before it types, and the
 * checks afterwards read the settings column and the generator over a separate connection, which
 * sees committed work. The tests thus cover both what the user is told and what other desks would
 * find.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>

#include "AyarOrtami.h"
#include "kurs/settings/OtoNoF.h"
#include "kurs/settings/PrgAyarF.h"
#include "platform/db/DbError.h"
#include "platform/text/testing/QtPrinters.h"

using kurs::settings::K_OtoNoF;
using kurs::settings::testing::AyarOrtami;
using platform::db::testing::Engine;
using platform::ui::mrCancel;
using platform::ui::mrNo;
using platform::ui::mrOk;
using platform::ui::ScriptedDialogPresenter;

namespace {

const QString kMinimumMesaji = QStringLiteral("Minimum sayı olarak 1 değerini girebilirsiniz...");
const QString kBaslik = QStringLiteral("VORTELAN Zefturan 1.0");

struct Numara {
    const char* kolon;
    const char* generator;
    int sayacFarki; // the column: the last number drawn (-1 from the next) or the next one (0)
};
const Numara kNumaralar[] = {{"CRNO", "OGRENCINO_GEN", 0}, {"FTNO", "FATURANO_GEN", -1}};

// The settings form on a fresh main database, on the embedded engine and
// through the server.
class GeneratorSet : public ::testing::TestWithParam<Engine> {
  protected:
    // The test parameter is already set when the fixture is constructed, so the engine can be
    // chosen here.
    GeneratorSet() : ortam(GetParam()) {}

    void SetUp() override
    {
        // The server requirement stands before kur, which is where the database gets built.
        if (GetParam() == Engine::Server)
            KURS_REQUIRE_SERVER();
        ortam.kur();
        // The form needs kur to have run: it creates the application that widgets depend on and
        // sets the global D_Genel.
        form = std::make_unique<kurs::settings::TK_PrgAyarF>(ortam.depo, kBaslik);
    }
    void TearDown() override
    {
        // The form goes before birak, which clears D_Genel and destroys the module whose settings
        // row the form edits.
        form.reset();
        ortam.birak();
    }

    // The number dialog will be answered with this text and "Uygula".
    void sayiGirilecek(const QString& metin, int sonuc = mrOk)
    {
        // The answer runs later, inside the modal call, so the text and result are captured by
        // value. What the dialog shows is recorded first, because setText then overwrites it.
        ortam.presenter.answerModal([this, metin, sonuc](QDialog& d) {
            // The cast holds as long as the number dialog is the modal dialog that GeneratorSet
            // opens.
            auto& otoNo = static_cast<kurs::settings::TK_OtoNoF&>(d);
            gosterilenEtiket = otoNo.Label1->text();
            gosterilenDeger = otoNo.Edit1->text();
            acikMiydi = K_OtoNoF == &otoNo;
            // setText does not pass through key events, so texts that the key filter would stop,
            // such as "-5" or "abc", still reach the check of the number.
            otoNo.Edit1->setText(metin);
            return sonuc;
        });
    }

    void ayarla(const Numara& n)
    {
        const QString kolon = QString::fromLatin1(n.kolon);
        form->GeneratorSet(kolon, QString::fromLatin1(n.generator), QStringLiteral("Verilmeye Hazır Numara"));
    }

    // An uncommitted change of the form does not show here, because the read is made on another
    // connection. A null column reads as 0.
    int kayitli(const char* kolon)
    {
        return ortam.deger(QStringLiteral("SELECT %1 FROM AYAR").arg(QLatin1String(kolon))).toInt();
    }
    // Step 0 leaves the generator where it is, so this can be called before and after an action to
    // compare.
    qint64 generatorSimdi(const char* generator)
    {
        return ortam
            .deger(QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(QLatin1String(generator)))
            .toLongLong();
    }
    // Each call uses up a number, since a generator's step is not undone with its transaction.
    // Call it after generatorSimdi when a test checks both.
    qint64 generatorSonraki(const char* generator)
    {
        return ortam
            .deger(QStringLiteral("SELECT GEN_ID(%1, 1) FROM RDB$DATABASE").arg(QLatin1String(generator)))
            .toLongLong();
    }

    AyarOrtami ortam;
    // Declared after ortam, so the form is also destroyed before it if TearDown has not released
    // it.
    std::unique_ptr<kurs::settings::TK_PrgAyarF> form;
    // These keep the values of the last dialog answered through sayiGirilecek; nothing resets them
    // between calls.
    QString gosterilenEtiket;
    QString gosterilenDeger;
    bool acikMiydi = false;
};

TEST_P(GeneratorSet, NextNumberHundredIsStoredAndIsTheGeneratorsNextDraw)
{
    for (const Numara& n : kNumaralar) {
        sayiGirilecek(QStringLiteral("100"));
        ayarla(n);
        EXPECT_EQ(gosterilenEtiket, QStringLiteral("Verilmeye Hazır Numara"));
        // A generator that has given no number stands at 0, so the dialog offers 1.
        EXPECT_EQ(gosterilenDeger, QStringLiteral("1"));
        EXPECT_TRUE(acikMiydi);
        EXPECT_EQ(K_OtoNoF, nullptr);
        // CRNO keeps the next number, 100, while FTNO keeps the last one drawn, 99.
        EXPECT_EQ(kayitli(n.kolon), 100 + n.sayacFarki) << n.kolon;
        EXPECT_EQ(generatorSimdi(n.generator), 99) << n.generator;
        // This draw moves the generator to 100, so the check for 99 has to come first.
        EXPECT_EQ(generatorSonraki(n.generator), 100) << n.generator;
    }
    // The presenter is not cleared between the two rounds, so this covers both columns.
    EXPECT_EQ(ortam.presenter.count(ScriptedDialogPresenter::Kind::Message), 0);
}

TEST_P(GeneratorSet, ZeroANegativeNumberOrATextChangeNothing)
{
    const qint64 generatorOnce = generatorSimdi("OGRENCINO_GEN");
    // These parse to 0, -5, -1 and -1: each is below 1 and ends in the same message.
    for (const char* metin : {"0", "-5", "abc", ""}) {
        ortam.presenter.clear();
        sayiGirilecek(QString::fromLatin1(metin));
        ayarla(kNumaralar[0]);
        // An assertion rather than an expectation, because last() below needs a message to exist.
        ASSERT_EQ(ortam.presenter.count(ScriptedDialogPresenter::Kind::Message), 1) << metin;
        EXPECT_EQ(ortam.presenter.last().text, kMinimumMesaji);
        EXPECT_EQ(kayitli("CRNO"), 1) << metin;
        EXPECT_EQ(generatorSimdi("OGRENCINO_GEN"), generatorOnce) << metin;
    }
    // A refused number must not leave the settings row in edit, or the next call would ask about
    // changes nobody made.
    EXPECT_EQ(ortam.modul->Ayar_Ds.state(), platform::db::DataSetState::Browse);
}

TEST_P(GeneratorSet, IptalChangesNothing)
{
    const qint64 generatorOnce = generatorSimdi("OGRENCINO_GEN");
    // The text is a valid number, so the dialog's result alone keeps it from being stored.
    sayiGirilecek(QStringLiteral("100"), mrCancel);
    ayarla(kNumaralar[0]);
    EXPECT_EQ(kayitli("CRNO"), 1);
    EXPECT_EQ(generatorSimdi("OGRENCINO_GEN"), generatorOnce);
    EXPECT_EQ(ortam.presenter.count(ScriptedDialogPresenter::Kind::Message), 0);
}

TEST_P(GeneratorSet, OtherUnsavedChangesOfTheRowAreAskedAboutBeforeTheNumberIsPosted)
{
    const qint64 generatorOnce = generatorSimdi("OGRENCINO_GEN");
    platform::db::DataSet& ayar = ortam.modul->Ayar_Ds;
    // Leaves a pending change in the same row the number goes to. The number may be set once the
    // row is out of edit, so the form has to ask what to do with TEL.
    ayar.edit();
    ayar.setFieldValue(QStringLiteral("TEL"), QStringLiteral("555 11 22"));

    // Cancel: neither the number nor the other change is stored.
    sayiGirilecek(QStringLiteral("100"));
    ortam.presenter.answerMessage(mrCancel);
    ayarla(kNumaralar[0]);
    ASSERT_EQ(ortam.presenter.count(ScriptedDialogPresenter::Kind::Message), 1);
    EXPECT_EQ(ortam.presenter.last().text,
              QStringLiteral("Kart üzerindeki değişiklikleri kaydetmek ister misiniz?"));
    EXPECT_EQ(kayitli("CRNO"), 1);
    EXPECT_EQ(generatorSimdi("OGRENCINO_GEN"), generatorOnce);
    EXPECT_TRUE(ortam.deger(QStringLiteral("SELECT TEL FROM AYAR")).isNull());
    // Cancel keeps the row in edit with the TEL change still pending, and the second half of the
    // test starts from that state.
    EXPECT_TRUE(ayar.isEditing());

    // No: the other change is dropped, the number goes in.
    sayiGirilecek(QStringLiteral("100"));
    ortam.presenter.answerMessage(mrNo);
    ayarla(kNumaralar[0]);
    EXPECT_EQ(kayitli("CRNO"), 100);
    EXPECT_EQ(generatorSonraki("OGRENCINO_GEN"), 100);
    EXPECT_TRUE(ortam.deger(QStringLiteral("SELECT TEL FROM AYAR")).isNull());
    // The field is checked in the form's own data set as well, since a dropped change could be
    // absent from the database and still show on the form.
    EXPECT_TRUE(ayar.field(QStringLiteral("TEL"))->isNull());
}

TEST_P(GeneratorSet, AGeneratorThatCannotBeSetLeavesTheOldNumber)
{
    // The generator is there when the dialog opens and gone when the number is applied.
    ortam.calistir({QStringLiteral("CREATE SEQUENCE YOK_GEN")});
    ortam.presenter.answerModal([this](QDialog& d) {
        // Dropped from inside the answer, after the dialog has read its next number. That way the
        // failure comes from setting the generator and not from opening the dialog.
        ortam.calistir({QStringLiteral("DROP SEQUENCE YOK_GEN")});
        static_cast<kurs::settings::TK_OtoNoF&>(d).Edit1->setText(QStringLiteral("100"));
        return mrOk;
    });
    // The error has to reach the caller: numaraVeGeneratorAyarla closes its statement and rethrows
    // before it writes the column.
    EXPECT_THROW(form->GeneratorSet(QStringLiteral("CRNO"), QStringLiteral("YOK_GEN"), QString()),
                 platform::db::DbError);
    EXPECT_EQ(kayitli("CRNO"), 1);
    // The old number must stand in the open data set too, not just in the database.
    EXPECT_EQ(ortam.modul->Ayar_Ds.field(QStringLiteral("CRNO"))->asInteger(), 1);
    EXPECT_EQ(ortam.modul->Ayar_Ds.state(), platform::db::DataSetState::Browse);
    // The global pointer is cleared even when the call ends with an exception.
    EXPECT_EQ(K_OtoNoF, nullptr);
}

// Desk B's draws after desk A logged in are what A's dialog shows.
TEST_P(GeneratorSet, TheDialogShowsTheGeneratorsNextNumberAsItIsWhenItOpens)
{
    // Just the generators move here, to 59 and 7; the settings row still holds its numbers from
    // login. A dialog that took its value from the row would not show 60 and 8.
    ortam.calistir({QStringLiteral("SET GENERATOR OGRENCINO_GEN TO 59"),
                    QStringLiteral("SET GENERATOR FATURANO_GEN TO 7")});
    const struct {
        Numara numara;
        const char* gosterilen;
    } cases[] = {{kNumaralar[0], "60"}, {kNumaralar[1], "8"}};
    for (const auto& c : cases) {
        // Cancelling keeps the first case from changing anything before the second is shown.
        sayiGirilecek(QString(), mrCancel);
        ayarla(c.numara);
        EXPECT_EQ(gosterilenDeger, QLatin1String(c.gosterilen)) << c.numara.kolon;
    }
}

// Numbers stored or handed out already are never given again: the next
// number must be above the highest stored one of its kind (made with the
// row's prefix) and above the last one the generator has handed out, which a
// desk may hold on an invoice not saved yet.
TEST_P(GeneratorSet, ANumberNotAboveTheHighestInUseIsRefused)
{
    // Among the students, "CR00007" and "cr00060" count as 7 and 60 because letter case is
    // ignored, while "EL-99" lacks the prefix and is passed over. The highest is 60, which is also
    // where the generator stands. For invoices the stored maximum is 12 and the generator's 40
    // wins.
    ortam.calistir(
        {QStringLiteral(
             "INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI, NUMARA) VALUES (1, 'A', 'B', 'CR00007')"),
         QStringLiteral(
             "INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI, NUMARA) VALUES (2, 'A', 'B', 'cr00060')"),
         QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI, NUMARA) VALUES (3, 'A', 'B', 'EL-99')"),
         QStringLiteral("INSERT INTO FATURA (BLFATURAKODU, FATURANO) VALUES (1, 'A00005')"),
         QStringLiteral("INSERT INTO FATURA (BLFATURAKODU, FATURANO) VALUES (2, 'A00012')"),
         QStringLiteral("SET GENERATOR OGRENCINO_GEN TO 60"),
         QStringLiteral("SET GENERATOR FATURANO_GEN TO 40")});
    // The accepted number comes last for each column, because setting it moves the generator that
    // the refusals are measured against.
    const struct {
        Numara numara;
        const char* girilen;
        int enYuksek; // the highest number in use told; 0: the number is set
    } cases[] = {
        // Invoice number 13 is above every stored invoice but the generator has handed out 40.
        {kNumaralar[0], "1", 60},  {kNumaralar[0], "60", 60}, {kNumaralar[0], "61", 0},
        {kNumaralar[1], "12", 40}, {kNumaralar[1], "13", 40}, {kNumaralar[1], "40", 40},
        {kNumaralar[1], "41", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.numara.kolon) + " " + c.girilen);
        ortam.presenter.clear();
        // Taken anew for each case, since an accepted number changes both values for what follows.
        const qint64 generatorOnce = generatorSimdi(c.numara.generator);
        const int kayitliOnce = kayitli(c.numara.kolon);
        sayiGirilecek(QLatin1String(c.girilen));
        ayarla(c.numara);
        const int girilen = QByteArray(c.girilen).toInt();
        if (c.enYuksek > 0) {
            ASSERT_EQ(ortam.presenter.count(ScriptedDialogPresenter::Kind::Message), 1);
            EXPECT_EQ(
                ortam.presenter.last().text,
                QStringLiteral("Kullanımdaki en yüksek numara %1.\r\nVerilmeye hazır numara olarak en az "
                               "%2 değerini girebilirsiniz...")
                    .arg(c.enYuksek)
                    .arg(c.enYuksek + 1));
            EXPECT_EQ(generatorSimdi(c.numara.generator), generatorOnce);
            EXPECT_EQ(kayitli(c.numara.kolon), kayitliOnce);
        } else {
            EXPECT_EQ(ortam.presenter.count(ScriptedDialogPresenter::Kind::Message), 0);
            // For 61 the CRNO column holds 61; for 41 the FTNO column holds 40.
            EXPECT_EQ(kayitli(c.numara.kolon), girilen + c.numara.sayacFarki);
            EXPECT_EQ(generatorSonraki(c.numara.generator), girilen);
        }
    }
}

// Rows that share a number from before numbers were kept unique are named
// when the number dialog opens.
TEST_P(GeneratorSet, NumbersStoredTwiceBeforeAreNamedWhenTheDialogOpens)
{
    // The index has to go before two invoices can share a number. It is dropped in a call of its
    // own, so the change is committed before the inserts run.
    ortam.calistir({QStringLiteral("DROP INDEX FATURA_FATURANO_TEKIL")});
    // The second number differs by a trailing space and must still count as the same. The two
    // empty numbers must not be reported as a shared one.
    ortam.calistir({QStringLiteral("INSERT INTO FATURA (BLFATURAKODU, FATURANO) VALUES (1, 'A00005')"),
                    QStringLiteral("INSERT INTO FATURA (BLFATURAKODU, FATURANO) VALUES (2, 'A00005 ')"),
                    QStringLiteral("INSERT INTO FATURA (BLFATURAKODU, FATURANO) VALUES (3, '')"),
                    QStringLiteral("INSERT INTO FATURA (BLFATURAKODU, FATURANO) VALUES (4, '')")});
    sayiGirilecek(QString(), mrCancel);
    ayarla(kNumaralar[1]);
    ASSERT_EQ(ortam.presenter.count(ScriptedDialogPresenter::Kind::Message), 1);
    // The whole text is compared, so this also proves that A00005 is named once and the empty
    // numbers not at all.
    EXPECT_EQ(ortam.presenter.shown(ScriptedDialogPresenter::Kind::Message).at(0).text,
              QStringLiteral("Birden fazla kayıtta kullanılan numaralar var:\r\n"
                                                          "A00005\r\nBu kayıtların numaralarını düzeltiniz..."));
    ortam.presenter.clear();
    sayiGirilecek(QString(), mrCancel);
    ayarla(kNumaralar[0]); // no student shares a number
    EXPECT_EQ(ortam.presenter.count(ScriptedDialogPresenter::Kind::Message), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, GeneratorSet, ::testing::Values(Engine::Embedded, Engine::Server),
                         [](const ::testing::TestParamInfo<Engine>& info) {
                             // The name becomes part of the test's name, where GoogleTest allows
                             // letters, digits and underscores.
                             return info.param == Engine::Embedded ? "Embedded" : "Server";
                         });

} // namespace
