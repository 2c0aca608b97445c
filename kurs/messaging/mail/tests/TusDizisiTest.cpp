// The key-string language: the events each string types, and their delivery
// to the intended editor only.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTextEdit>

#include "kurs/messaging/mail/TusDizisi.h"
#include "kurs/messaging/mail/TusGonderici.h"

using kurs::messaging::mail::SendKeyString;
using kurs::messaging::mail::TusOlayi;

namespace {

// Gives keys the short names used in the expected strings of the table below.
QString tusAdi(int tus)
{
    switch (tus) {
    case Qt::Key_Control: return QStringLiteral("Ctrl");
    case Qt::Key_Shift: return QStringLiteral("Shift");
    case Qt::Key_Alt: return QStringLiteral("Alt");
    case Qt::Key_Tab: return QStringLiteral("Tab");
    case Qt::Key_Return: return QStringLiteral("Enter");
    case Qt::Key_Backspace: return QStringLiteral("BS");
    case Qt::Key_F4: return QStringLiteral("F4");
    case Qt::Key_PageDown: return QStringLiteral("PgDn");
    default: break;
    }
    // Qt's codes for printable ASCII keys are the characters themselves, with letters in upper
    // case: Qt::Key_A is 65, "A". The blank (32) is left out because it separates the events in
    // the summary.
    if (tus > 32 && tus < 127)
        return QString(QChar(tus));
    return QStringLiteral("#%1").arg(tus);
}

// "v" key down (with "=text" when it types a printable one), "^" key up.
QString ozet(const QList<TusOlayi>& olaylar)
{
    QStringList s;
    for (const TusOlayi& o : olaylar) {
        // A wait has no key to name, so it is written with its milliseconds and skips the rest.
        if (o.tur == TusOlayi::Bekle) {
            s << QStringLiteral("bekle%1").arg(o.beklemeMs);
            continue;
        }
        QString t = (o.tur == TusOlayi::Bas ? QStringLiteral("v") : QStringLiteral("^")) + tusAdi(o.tus);
        // The text is shown only if printable, so a control character carried by a key such as
        // Enter does not get into the summary. The empty check must come first, as the next test
        // reads the first character.
        if (o.tur == TusOlayi::Bas && !o.metin.isEmpty() && o.metin[0].isPrint())
            t += u'=' + o.metin;
        s << t;
    }
    return s.join(u' ');
}

struct Durum {
    const char* dizi;
    const char* beklenen;
};

// Some rows pin down edge cases: a count that is no number types the key once, an unknown name in
// braces is typed letter by letter, and brackets inside a group are typed as characters. Shift is
// held over a whole group, but pressed separately for a single capital.
const Durum kDurumlar[] = {
    {"^V", "vCtrl vV ^V ^Ctrl"},
    {"{TAB 3}", "vTab ^Tab vTab ^Tab vTab ^Tab"},
    {"{TAB x}", "vTab ^Tab"},
    {"{tab}", "vTab ^Tab"},
    {"+(ab)", "vShift vA=A ^A vB=B ^B ^Shift"},
    {"^(ac)", "vCtrl vA ^A vC ^C ^Ctrl"},
    {"^(a(c))", "vCtrl vA ^A vShift v( ^( ^Shift vC ^C vShift v) ^) ^Shift ^Ctrl"},
    {"+a", "vShift vA=A ^A ^Shift"},
    {"%{F4}", "vAlt vF4 ^F4 ^Alt"},
    {"{}}", "vShift v}=} ^} ^Shift"},
    {"{xyz}", "vX=x ^X vY=y ^Y vZ=z ^Z"},
    {"aB1", "vA=a ^A vShift vB=B ^B ^Shift v1=1 ^1"},
    {"[x]", "v[=[ ^[ vX=x ^X v]=] ^]"},
    {"~", "vEnter ^Enter"},
    {"{NEWLINE}", "vEnter ^Enter v#10 ^#10"},
    {"{PGDN 2}", "vPgDn ^PgDn vPgDn ^PgDn"},
    {"{SLEEP 2}", "bekle2000"},
    {"{# 2}", "vShift v#=# ^# ^Shift vShift v#=# ^# ^Shift"},
    {"?", "vShift v?=? ^? ^Shift"},
};

} // namespace

TEST(TusDizisi, DizilerBeklenenTuslariVerir)
{
    for (const Durum& d : kDurumlar)
        EXPECT_EQ(ozet(SendKeyString(QString::fromUtf8(d.dizi))), QString::fromUtf8(d.beklenen)) << d.dizi;
}

class TusGonderme : public ::testing::Test {
  protected:
    static void SetUpTestSuite()
    {
        // Widgets need a QApplication; one is made only if none exists, and its arguments are
        // static because Qt keeps references to them.
        if (!QApplication::instance()) {
            static int argc = 1;
            static char arg0[] = "tus";
            static char* argv[] = {arg0, nullptr};
            new QApplication(argc, argv);
        }
    }
};

TEST_F(TusGonderme, YalnizHedefEditoreYazar)
{
    QWidget pencere;
    auto* editor = new QTextEdit(&pencere);
    auto* baska = new QLineEdit(&pencere);
    pencere.show();
    // The focus is put on the other field on purpose: keys sent to the focused widget would land
    // there and fail the last check.
    baska->setFocus();
    QApplication::clipboard()->setText(QStringLiteral("[OGRENCI.ADI]"));
    editor->setPlainText(QStringLiteral("Sayin "));
    // Setting the text leaves the cursor at the start, so without this the paste would go in
    // before "Sayin ".
    editor->moveCursor(QTextCursor::End);

    SendKeyString(editor, QStringLiteral("^V"));
    // The group types "AB", then "x" and "y" follow, and the backspace removes the "y", which
    // leaves "ABx".
    SendKeyString(editor, QStringLiteral("+(ab)xy{BS}"));

    EXPECT_EQ(editor->toPlainText(), QStringLiteral("Sayin [OGRENCI.ADI]ABx"));
    EXPECT_TRUE(baska->text().isEmpty());
}
