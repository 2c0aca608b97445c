// What the text controls take of typed and pasted text: nothing the database
// would store as '?', and in a memo nothing beyond its column's size.
#include "kurs/components/edits/DBKontroller.h"
#include "kurs/components/edits/MetinSiniri.h"
#include "kurs/components/edits/VnDBEdit.h"
#include "kurs/components/grid/VNRXDBGrid.h"

#include "platform/db/DataSet.h"
#include "platform/db/MemoryTable.h"
#include "platform/db/Statement.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/db/Transaction.h"
#include "platform/text/Utf8.h"
#include "platform/uicore/ScriptedDialogPresenter.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QToolTip>

#include "ComponentPrinters.h"

using kurs::components::TDBMemo;
using kurs::components::kullanilamazKarakterMesaji;
using kurs::components::memoSatirSonlari;
using kurs::components::saklananUzunluk;
using kurs::components::sigacakKadari;
using platform::db::DataSetState;
using platform::db::FieldType;
using Kind = platform::ui::ScriptedDialogPresenter::Kind;

namespace {

using platform::text::U;

// Types each character as a keyboard does, press and release, whatever its code.
void yaz(QWidget* w, const QString& metin)
{
    for (const QChar c : metin) {
        QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void yapistir(QWidget* w, const QString& metin)
{
    QGuiApplication::clipboard()->setText(metin);
    QTest::keySequence(w, QKeySequence::Paste);
}

// ---- the rules, without a window

TEST(MetinSiniri, AMemoLineBreakTakesTwoCharactersOfTheField)
{
    struct Case {
        const char* metin;
        int uzunluk;
    };
    for (const Case& c : {Case{"", 0}, Case{"Moda", 4}, Case{"Ev\nİş", 6}, Case{"\n\n", 4}})
        EXPECT_EQ(saklananUzunluk(U(c.metin)), c.uzunluk) << c.metin;
}

TEST(MetinSiniri, AnInsertionIsCutWhereTheFieldIsFull)
{
    struct Case {
        const char* eklenen;
        int kalanYer;
        const char* alinan;
    };
    const Case cases[] = {
        {"Kadıköy", 10, "Kadıköy"}, {"Kadıköy", 3, "Kad"}, {"Kadıköy", 0, ""},
        {"Kadıköy", -2, ""},        {"ab\ncd", 4, "ab\n"}, {"ab\ncd", 3, "ab"}, // a break fits whole or not at all
        {"ab\ncd", 5, "ab\nc"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sigacakKadari(U(c.eklenen), c.kalanYer), U(c.alinan)) << c.eklenen << " " << c.kalanYer;
}

TEST(MetinSiniri, PastedLineBreaksBecomeTheMemosOwn)
{
    EXPECT_EQ(memoSatirSonlari(u"a\r\nb\rc\u2029d\u2028e\nf"), QStringLiteral("a\nb\nc\nd\ne\nf"));
    EXPECT_EQ(kullanilamazKarakterMesaji(U("Ə")), U("Bu karakter kullanılamaz: Ə"));
}

// ---- a memo on a real column

// A table with a VARCHAR(12) address and a text blob, one row, a data set on
// it that commits each post, and a memo on each column in a shown window.
class MemoAlanBoyuTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        platform::db::Database& db = scratch.create();
        calistir(db, QStringLiteral("CREATE TABLE ADRES (KOD INTEGER NOT NULL PRIMARY KEY, "
                                    "EVADRESI VARCHAR(12) COLLATE PXW_TURK, NOTLAR BLOB SUB_TYPE 1)"));
        calistir(db, QStringLiteral("INSERT INTO ADRES VALUES (1, 'Ev', NULL)"));
        tr = std::make_unique<platform::db::Transaction>(db);
        ds = std::make_unique<platform::db::DataSet>(*tr);
        ds->setSql(QStringList{QStringLiteral("SELECT * FROM ADRES")});
        ds->setTableName(QStringLiteral("ADRES"));
        ds->afterPost = [this](platform::db::AbstractDataSet&) { tr->commitRetaining(); };
        ds->open();
        source = std::make_unique<platform::db::DataSource>(ds.get());
        form = std::make_unique<QWidget>();
        adres = baglaMemo(QStringLiteral("EVADRESI"));
        notlar = baglaMemo(QStringLiteral("NOTLAR"));
        notlar->move(0, 100);
        form->resize(300, 220);
        form->show();
        QApplication::setActiveWindow(form.get());
    }

    void TearDown() override
    {
        form.reset();
        source.reset();
        ds.reset();
        if (tr)
            tr->rollback();
    }

    TDBMemo* baglaMemo(const QString& alan)
    {
        auto* m = new TDBMemo(form.get());
        m->setDataSource(source.get());
        m->setDataField(alan);
        return m;
    }

    static void calistir(platform::db::Database& db, const QString& sql)
    {
        platform::db::Transaction t(db);
        platform::db::Statement q(t);
        q.setSql(sql);
        q.execute();
        t.commit();
    }

    QString saklanan(const char* kolon)
    {
        platform::db::Transaction t(scratch.db(), platform::db::TransactionParams::forReading());
        platform::db::Statement q(t);
        q.setSql(QStringLiteral("SELECT %1 FROM ADRES WHERE KOD = 1").arg(QLatin1String(kolon)));
        q.execute();
        return q.fetch() ? q.value(0).toString() : QString();
    }

    void sonaGit(TDBMemo* m)
    {
        m->setFocus();
        QTest::keyClick(m, Qt::Key_End, Qt::ControlModifier);
    }

    platform::db::testing::ScratchDatabase scratch{platform::db::testing::Engine::Embedded,
                                                   QStringLiteral("ADRES")};
    std::unique_ptr<platform::db::Transaction> tr;
    std::unique_ptr<platform::db::DataSet> ds;
    std::unique_ptr<platform::db::DataSource> source;
    std::unique_ptr<QWidget> form;
    TDBMemo* adres = nullptr;
    TDBMemo* notlar = nullptr;
};

// The column holds 12 characters and a line break is stored as CR LF: the
// 13th character typed or pasted is refused, and what is stored is what the
// memo shows.
TEST_F(MemoAlanBoyuTest, TheCharacterBeyondTheColumnsSizeIsRefusedTypedAndPasted)
{
    ASSERT_EQ(ds->fieldByName(QStringLiteral("EVADRESI"))->size(), 12);
    sonaGit(adres);
    yaz(adres, U(" Moda"));                 // 7
    QTest::keyClick(adres, Qt::Key_Return); // and CR LF: 9
    yaz(adres, U("3456"));                  // 3 of 4 fit
    EXPECT_EQ(adres->toPlainText(), U("Ev Moda\n345"));
    yapistir(adres, QStringLiteral("7"));
    EXPECT_EQ(adres->toPlainText(), U("Ev Moda\n345"));
    ds->post();
    EXPECT_EQ(saklanan("EVADRESI"), U("Ev Moda\r\n345"));

    // In place of a selection of three: the first three of the pasted text.
    ds->edit();
    QTextCursor c = adres->textCursor();
    c.movePosition(QTextCursor::End);
    c.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, 3);
    adres->setTextCursor(c);
    yapistir(adres, U("Kadıköy"));
    EXPECT_EQ(adres->toPlainText(), U("Ev Moda\nKad"));
    // A line break needs two: with one left it is refused.
    adres->textCursor().deletePreviousChar();
    QTest::keyClick(adres, Qt::Key_Return);
    yapistir(adres, QStringLiteral("\r\n"));
    EXPECT_EQ(adres->toPlainText(), U("Ev Moda\nKa"));
    ds->post();
    EXPECT_EQ(saklanan("EVADRESI"), U("Ev Moda\r\nKa"));

    // A text blob has no size to stop at.
    const QString uzun(300, QLatin1Char('x'));
    notlar->setFocus();
    yapistir(notlar, uzun);
    ds->post();
    EXPECT_EQ(saklanan("NOTLAR"), uzun);
}

// ---- characters the code page lacks

// A string field on a shown window and the scripted presenter for the balloons.
class KodSayfasiTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        table.addField(QStringLiteral("ADI"), FieldType::String, 40);
        table.open();
        table.appendRecord({QStringLiteral("Ali")});
        table.first();
        form.resize(400, 300);
        form.show();
        QApplication::setActiveWindow(&form);
    }

    template <class Control> Control* bagla(const QString& ad)
    {
        auto* c = new Control(&form);
        c->setObjectName(ad);
        c->setDataSource(&source);
        c->setDataField(QStringLiteral("ADI"));
        c->show();
        return c;
    }

    platform::db::MemoryTable table;
    platform::db::DataSource source{&table};
    QWidget form;
    platform::ui::ScriptedDialogPresenter presenter;
};

// Typed or pasted, "Ə" is refused with a balloon on the control that names
// it, and typing it does not put the row into edit; "Ş" is taken.
TEST_F(KodSayfasiTest, ACharacterTheCodePageLacksIsRefusedWithABalloonInEveryTextControl)
{
    platform::ui::ScopedDialogPresenter kapsam{presenter};
    auto* edit = bagla<kurs::components::TDBEdit>(QStringLiteral("DBEditADI"));
    auto* memo = bagla<TDBMemo>(QStringLiteral("DBMemoADI"));
    auto* combo = bagla<kurs::components::TDBComboBox>(QStringLiteral("DBComboADI"));
    auto* btnEdit = bagla<kurs::components::TVnDBBtnEdit>(QStringLiteral("DBBtnEditADI"));
    struct Kontrol {
        QWidget* w;
        std::function<QString()> metin;
    };
    const QList<Kontrol> kontroller = {
        {edit, [edit] { return edit->text(); }},
        {memo, [memo] { return memo->toPlainText(); }},
        {combo, [combo] { return combo->currentText(); }},
        {btnEdit, [btnEdit] { return btnEdit->text(); }},
    };
    const QString mesaj = U("Bu karakter kullanılamaz: Ə");
    for (const Kontrol& k : kontroller) {
        SCOPED_TRACE(k.w->objectName().toStdString());
        presenter.clear();
        k.w->setFocus();
        QTest::keyClick(k.w, Qt::Key_End, Qt::ControlModifier);
        yaz(k.w, U("Ə"));
        EXPECT_EQ(k.metin(), QStringLiteral("Ali"));
        EXPECT_EQ(table.state(), DataSetState::Browse);
        ASSERT_EQ(presenter.count(Kind::Balloon), 1);
        EXPECT_EQ(presenter.last().text, mesaj);
        EXPECT_EQ(presenter.last().objectName, k.w->objectName());

        yapistir(k.w, U("xƏy"));
        EXPECT_EQ(k.metin(), QStringLiteral("Ali"));
        EXPECT_EQ(presenter.count(Kind::Balloon), 2);

        yaz(k.w, U("Ş"));
        yapistir(k.w, U("ğü"));
        EXPECT_EQ(k.metin(), U("AliŞğü"));
        EXPECT_EQ(presenter.count(Kind::Balloon), 2);
        table.post();
        EXPECT_EQ(table.field(QStringLiteral("ADI"))->asString(), U("AliŞğü"));
        table.edit();
        table.field(QStringLiteral("ADI"))->setAsString(QStringLiteral("Ali"));
        table.post();
    }
}

// A grid's editor of a text column refuses it as well.
TEST_F(KodSayfasiTest, AGridsTextCellEditorRefusesIt)
{
    platform::ui::ScopedDialogPresenter kapsam{presenter};
    auto* izgara = new kurs::components::TVNRXDBGrid(&form);
    izgara->setDataSource(&source);
    izgara->resize(380, 200);
    izgara->show();
    izgara->setFocus();
    QTest::keyClick(izgara, Qt::Key_F2);
    auto* hucre = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(hucre, nullptr);
    hucre->setCursorPosition(int(hucre->text().size()));
    yaz(hucre, U("Əİ"));
    EXPECT_EQ(hucre->text(), U("Aliİ"));
    ASSERT_EQ(presenter.count(Kind::Balloon), 1);
    EXPECT_EQ(presenter.last().text, U("Bu karakter kullanılamaz: Ə"));
    QTest::keyClick(hucre, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(table.field(QStringLiteral("ADI"))->asString(), U("Aliİ"));
}

// On screen: the balloon is there once the refused key is released.
TEST_F(KodSayfasiTest, TheBalloonIsOnTheScreenAfterTheKey)
{
    auto* edit = bagla<kurs::components::TDBEdit>(QStringLiteral("DBEditADI"));
    edit->setFocus();
    QToolTip::hideText();
    yaz(edit, U("Ə"));
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_TRUE(QToolTip::text().contains(U("Bu karakter kullanılamaz: Ə"))) << QToolTip::text().toStdString();
    QToolTip::hideText();
}

} // namespace
