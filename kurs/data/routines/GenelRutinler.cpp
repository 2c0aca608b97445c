/*
 * Gathers largely independent helpers for database work, actions and texts. The longest chain
 * writes amounts in words: AmountToWords splits an amount at the comma, NumberToWords cuts each
 * part into groups of three digits, and HundredsToWords words one group. It shares its word lists
 * and number texts with the other amount-in-words routine through the detail functions. Apart from
 * lookup tables nothing is kept here between calls; what SetActionsEnabled must remember is stored
 * on the actions themselves, so its restoring call depends on an earlier recording one.
 */
#include "kurs/data/routines/GenelRutinler.h"

#include <cmath>
#include <QAction>
#include <QFileInfo>
#include <QKeySequence>
#include <QRegularExpression>

#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "platform/db/AbstractDataSet.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/FloatFormat.h"
#include "platform/text/TurkishCase.h"
#include "platform/uicore/DialogPresenter.h"
#include "platform/uicore/FileOpener.h"

namespace kurs::data {

namespace {


// Gives -1 for anything but 0 to 9, which lets HundredsToWords tell a comma or sign from a real
// zero.
int rakamDegeri(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ? c.unicode() - '0' : -1;
}

} // namespace

bool CheckFirebirdClient()
{
    return CheckFirebirdClient(platform::db::clientLibraryVersion());
}

bool CheckFirebirdClient(const platform::db::ClientVersion& version)
{
    if (version.atLeast(3, 0))
        return true;
    platform::ui::MessageRequest r;
    r.caption = QStringLiteral("Bilgi");
    r.text = QStringLiteral("Uyumsuz firebird sürümü : ") + QStringLiteral("\r\n") +
             QStringLiteral("Kullanılan Sürüm : ") + version.text() + QStringLiteral("\r\n") +
             QStringLiteral("Gerekli Sürüm : 3.0.x.xxxx veya üstü");
    r.buttons = {platform::ui::mrOk};
    platform::ui::dialogPresenter().message(r);
    const QString not_ = kurulumKoku().findFile(platform::files::InstallRoot::Folder::Root,
                                                QString::fromLatin1(kFirebirdKurulumNotu));
    // The note is opened only after the message has been shown, and only if the file exists. The
    // result is false either way, as the client still does not fit.
    if (QFileInfo::exists(not_))
        platform::ui::fileOpener().open(not_);
    return false;
}

QString GetProductVersion(const QString& fileName)
{
    const QFileInfo info(fileName);
    if (!info.exists())
        return {};
    // Links are resolved first: "libx.so" usually points to the file whose name carries the full
    // number, and the link's own name would match nothing.
    const QString name = QFileInfo(info.canonicalFilePath()).fileName();
    static const QRegularExpression surum(QStringLiteral("\\.so\\.(\\d+(?:\\.\\d+)*)$"));
    const QRegularExpressionMatch m = surum.match(name);
    return m.hasMatch() ? m.captured(1) : QString();
}

// Works as a pair: one call records and sets, a later one restores. A second recording call in
// between overwrites the tags with the state set by the first, so after disabling twice a restore
// leaves the actions disabled. Visibility is tested in each call, so an action hidden in between
// is not restored.
void SetActionsEnabled(const QList<QAction*>& actions, bool enabled, bool restore)
{
    for (QAction* a : actions) {
        if (!a || !a->isVisible())
            continue;
        if (restore) {
            // An action without a recorded tag reads as 0 and is therefore enabled.
            a->setEnabled(a->property("tag").toInt() == 0);
        } else {
            a->setProperty("tag", a->isEnabled() ? 0 : 1);
            a->setEnabled(enabled);
        }
    }
}

int RecordCountOf(platform::db::Transaction& tr, const QString& table, const QString& countExpression,
                  const QString& condition)
{
    try {
        // Must be read before start(), as it decides who commits: a transaction the caller already
        // had open stays open, and only one begun here is ended here.
        const bool baslatildi = !tr.isActive();
        tr.start();
        int sayi = -1;
        {
            // The inner block destroys the statement before the commit below, so no cursor of this
            // count is left open on the transaction.
            platform::db::Statement st(tr);
            QStringList satirlar{QStringLiteral("SELECT COUNT(%1) FROM %2").arg(countExpression, table)};
            if (!condition.isEmpty())
                satirlar << QStringLiteral("WHERE ") + condition;
            st.setSql(satirlar);
            st.execute();
            if (st.fetch())
                sayi = st.value(0).toInt();
        }
        if (baslatildi)
            tr.commit();
        return sayi;
    } catch (const std::exception&) {
        return -1;
    }
}

bool DataSetStateIs(const platform::db::AbstractDataSet& dataSet, int kind)
{
    const platform::db::DataSetState s = dataSet.state();
    switch (kind) {
    case 1:
        return s == platform::db::DataSetState::Edit || s == platform::db::DataSetState::Insert;
    case 2:
        return s == platform::db::DataSetState::Edit;
    case 3:
        return s == platform::db::DataSetState::Insert;
    default:
        return false;
    }
}

bool ShellOpen(const QString& file, const QStringList& parameters)
{
    return platform::ui::fileOpener().open(file, parameters);
}

bool ReopenDataSet(platform::db::DataSet& dataSet, const QString& table, const QString& condition,
                   const QString& order)
{
    // The new selection has to be in place before open(), which runs it.
    SecimHazirla(dataSet, QStringLiteral("SELECT * FROM ") + table, condition, order);
    dataSet.open();
    return !dataSet.isEmpty();
}

QChar TurkishUpperChar(QChar ch)
{
    if (ch == QLatin1Char('\''))
        return QChar(0);
    return platform::text::turkishUpper(ch);
}

// Characters are replaced one for one, so the length stays the same: an apostrophe leaves a
// character 0 in its place instead of closing the gap.
QString TurkishUpperCase(const QString& text)
{
    QString s = text;
    for (QChar& c : s)
        c = TurkishUpperChar(c);
    return s;
}

QString ExePath()
{
    return ProgramDizini();
}

QString TempPath()
{
    return TempDizini();
}

// Position decides the meaning: index 0 is ones, 1 tens, 2 hundreds, and each word is put in front
// of the earlier ones. For 123 the input is "321", which builds "üç", "yirmiüç", "yüzyirmiüç". A
// character that is no digit adds no word but still takes up its position.
QString HundredsToWords(const QString& digitsLowestFirst)
{
    QString sonuc;
    const QString s = digitsLowestFirst.left(3);
    for (qsizetype i = 0; i < s.size(); ++i) {
        const int d = rakamDegeri(s.at(i));
        if (d < 0)
            continue;
        if (i == 0)
            sonuc.prepend(detail::birlerSozu(d));
        else if (i == 1)
            sonuc.prepend(detail::onlarSozu(d));
        else if (d != 0)
            sonuc.prepend((d == 1 ? QString() : detail::birlerSozu(d)) + QStringLiteral("yüz"));
    }
    return sonuc;
}

// Reversing the digits makes groups start at the ones, whatever the length. "12500" becomes
// "00521": group "005" gives "beşyüz", group "21" gives "oniki" plus "bin", and the result is
// "Onikibinbeşyüz".
QString NumberToWords(const QString& digits)
{
    static const QString kGruplar[6] = {QString(),
                                        QStringLiteral("bin"),
                                        QStringLiteral("milyon"),
                                        QStringLiteral("milyar"),
                                        QStringLiteral("trilyon"),
                                        QStringLiteral("katrilyon")};
    QString ters = digits;
    std::reverse(ters.begin(), ters.end());
    QString sonuc;
    for (qsizetype at = 0, grup = 0; at < ters.size(); at += 3, ++grup) {
        QString sozler = HundredsToWords(ters.mid(at, 3));
        // A group of zeros adds no group name, so 1000005 has no "bin". One thousand is "bin"
        // alone, while one million keeps its "bir" as "birmilyon". The test against 6 keeps the
        // index inside the table for more than 18 digits.
        if (!sozler.isEmpty() && grup > 0) {
            if (grup == 1 && sozler == QStringLiteral("bir"))
                sozler = QStringLiteral("bin");
            else
                sozler += grup < 6 ? kGruplar[grup] : QString();
        }
        sonuc.prepend(sozler);
    }
    // Zero and empty input give no words at all, so there may be no first letter to change;
    // AmountToWords relies on that empty result.
    if (!sonuc.isEmpty())
        sonuc[0] = TurkishUpperChar(sonuc.at(0));
    return sonuc;
}

// For 12.5 with two decimals, "TL" and "Kr", the whole part gives "Oniki . TL ", the fraction ",5"
// is scaled to "50", and the result is "Oniki . TL Elli . Kr ". A part without words also drops
// its unit name.
QString AmountToWords(int decimals, const QString& unitName, const QString& subUnitName, double amount)
{
    if (amount < 0) {
        const QString words = AmountToWords(decimals, unitName, subUnitName, -amount);
        // A negative amount too small to show any words reads as the zero text, without "Eksi ".
        return words == SifirTutarYazisi(unitName) ? words : QStringLiteral("Eksi ") + words;
    }
    // The fraction is cut off first, since a comma in the text would take up a digit position and
    // shift the groups.
    QString sonuc = NumberToWords(detail::sabitSayiMetni(std::trunc(amount)));
    if (!sonuc.isEmpty())
        sonuc += QStringLiteral(" . ") + unitName + QLatin1Char(' ');
    const QString s = detail::sabitSayiMetni(amount);
    const qsizetype ayirici = s.indexOf(QLatin1Char(','));
    if (ayirici >= 0) {
        const QString kesirSoz = NumberToWords(detail::olcekliKesirMetni(s.mid(ayirici), decimals));
        if (!kesirSoz.isEmpty())
            sonuc += kesirSoz + QStringLiteral(" . ") + subUnitName + QLatin1Char(' ');
    }
    // A receipt's amount always has words.
    return sonuc.isEmpty() ? SifirTutarYazisi(unitName) : sonuc;
}

// Names are compared in lower case, so the table's entries must be lower case too. The empty
// sequence for "dsrefresh" removes any shortcut that action had, while actions not in the table
// keep theirs.
void LoadDataSetShortcuts(const QList<QAction*>& actions)
{
    struct Kisayol {
        const char* ad;
        QKeySequence tus;
    };
    static const Kisayol kTablo[] = {
        {"dsprior", QKeySequence(Qt::Key_PageUp)},
        {"dsnext", QKeySequence(Qt::Key_PageDown)},
        {"dsinsert", QKeySequence(Qt::CTRL | Qt::Key_F2)},
        {"dsdelete", QKeySequence(Qt::CTRL | Qt::Key_F3)},
        {"dscancel", QKeySequence(Qt::Key_F3)},
        {"dspost", QKeySequence(Qt::ALT | Qt::Key_F2)},
        {"dsrefresh", QKeySequence()},
    };
    for (QAction* a : actions) {
        if (!a)
            continue;
        const QString ad = a->objectName().toLower();
        for (const Kisayol& k : kTablo)
            if (ad == QLatin1String(k.ad))
                a->setShortcut(k.tus);
    }
}

QDateTime ServerTime(platform::db::Transaction& tr)
{
    platform::db::Statement st(tr);
    // RDB$DATABASE is Firebird's one-row system table, so the select yields a single time. Without
    // a row the result is an invalid QDateTime; errors pass to the caller, unlike in
    // RecordCountOf.
    st.setSql(QStringLiteral("SELECT CURRENT_TIMESTAMP FROM RDB$DATABASE"));
    st.execute();
    QDateTime zaman;
    if (st.fetch())
        zaman = st.value(0).toDateTime();
    st.close();
    return zaman;
}

} // namespace kurs::data
