/*
 * Holds the shared helpers of the forms: the wait panel, SQL counts and list filling, picture and
 * full-screen grid viewers, amounts in Turkish words, and shortcuts. ShowWaitPanel and
 * HideWaitPanel work as a pair around a long step: the first disables the form and saves the state
 * of its actions in properties on the actions themselves, the second restores from those
 * properties, so both need the same form and actions. AmountToWords builds on NumberToWords, which
 * builds on HundredsToWords. Modal windows, messages and files go through the dialog presenter and
 * the file opener.
 */
#include "kurs/data/GenelRutinler.h"

#include <cmath>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QVBoxLayout>

#include "kurs/data/GenelBicimler.h"
#include "kurs/data/VeriErisim.h"
#include "platform/db/AbstractDataSet.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/FloatFormat.h"
#include "platform/text/TurkishCase.h"
#include "platform/ui/BaseDialog.h"
#include "platform/uicore/DialogPresenter.h"
#include "platform/uicore/FileOpener.h"

namespace kurs::data {

using namespace platform::ui;

namespace {

const QString kPanelAdi = QStringLiteral("PanelFILTRE");
// Marks an action whose state a wait panel has saved and not yet restored.
const char* const kBeklemeKaydi = "beklemePaneliKaydi";

int rakam(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ? c.unicode() - '0' : -1;
}

} // namespace

// The layout stretches the label over the whole panel, so ShowWaitPanel has just the text to set.
// The panel is a child of the form and is placed by its caller, not by a layout of the form.
TPanelFiltreA::TPanelFiltreA(QWidget* form) : QFrame(form)
{
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    resize(300, 74);
    m_etiket = new QLabel(this);
    m_etiket->setObjectName(QStringLiteral("PanelFILTRELabel"));
    m_etiket->setAlignment(Qt::AlignCenter);
    m_etiket->setMinimumHeight(40);
    QFont f = m_etiket->font();
    f.setPointSize(14);
    m_etiket->setFont(f);
    QPalette p = m_etiket->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 128)); // navy
    m_etiket->setPalette(p);
    auto* yerlesim = new QVBoxLayout(this);
    yerlesim->setContentsMargins(0, 0, 0, 0);
    yerlesim->addWidget(m_etiket);
}

bool CheckFirebirdClient()
{
    return CheckFirebirdClient(platform::db::clientLibraryVersion());
}

// The message comes first and the installation note opens after it, if the file is there. The
// result is false even when the note was opened, so the caller still has to decide whether to go
// on.
bool CheckFirebirdClient(const platform::db::ClientVersion& version)
{
    if (version.atLeast(3, 0))
        return true;
    MessageRequest r;
    r.caption = QStringLiteral("Bilgi");
    r.text = QStringLiteral("Uyumsuz firebird sürümü : ") + QStringLiteral("\r\n") +
             QStringLiteral("Kullanılan Sürüm : ") + version.text() + QStringLiteral("\r\n") +
             QStringLiteral("Gerekli Sürüm : 3.0.x.xxxx veya üstü");
    r.buttons = {mrOk};
    dialogPresenter().message(r);
    const QString not_ = kurulumKoku().findFile(platform::files::InstallRoot::Folder::Root,
                                                QString::fromLatin1(kFirebirdKurulumNotu));
    if (QFileInfo::exists(not_))
        fileOpener().open(not_);
    return false;
}

QString GetProductVersion(const QString& fileName)
{
    const QFileInfo info(fileName);
    if (!info.exists())
        return {};
    // The canonical path follows symbolic links, because the full version usually stands only in
    // the real file's name: a link "libx.so.3" to "libx.so.3.0.7" gives "3.0.7". A name without
    // ".so." and digits at its end gives an empty text.
    const QString name = QFileInfo(info.canonicalFilePath()).fileName();
    static const QRegularExpression surum(QStringLiteral("\\.so\\.(\\d+(?:\\.\\d+)*)$"));
    const QRegularExpressionMatch m = surum.match(name);
    return m.hasMatch() ? m.captured(1) : QString();
}

// Safe to call again while a wait is running: the panel is looked up by its object name, so no
// second one is made, and the text of the first stays.
void ShowWaitPanel(QWidget* form, const QList<QAction*>& actions, const QString& text)
{
    if (!form)
        return;
    try {
        const QString metin = text.isEmpty() ? QStringLiteral("Lütfen Bekleyiniz...") : text;
        if (!form->findChild<QWidget*>(kPanelAdi)) {
            auto* panel = new TPanelFiltreA(form);
            panel->hide();
            panel->setObjectName(kPanelAdi);
            // Centres the panel once, from the form's present size: on an 800 x 600 form the 300 x
            // 74 panel goes to (250, 263). It does not follow a later resize.
            panel->move((form->width() - panel->width()) / 2, (form->height() - panel->height()) / 2);
            panel->show();
            panel->raise();
            panel->etiket()->setText(metin);
        }
        form->setEnabled(false);
        // A second call finds its actions already disabled: only the first
        // saves their state, so the panel's end restores what was before.
        QList<QAction*> kaydedilecek;
        // The list must be built before SetActionsEnabled runs. Saving an action a second time
        // would store "disabled" as its earlier state, and the end of the wait would leave it
        // disabled.
        for (QAction* a : actions)
            if (a && a->isVisible() && !a->property(kBeklemeKaydi).toBool())
                kaydedilecek << a;
        SetActionsEnabled(kaydedilecek, false, false);
        for (QAction* a : kaydedilecek)
            a->setProperty(kBeklemeKaydi, true);
        // Lets the panel be painted now; the caller's query would otherwise block the event loop
        // before anything shows. Other pending events run here too.
        QCoreApplication::processEvents();
    } catch (...) {
        // The panel is a courtesy; the query runs without it.
    }
}

// Undoes ShowWaitPanel. An action that was never saved has no "tag", which reads as 0, so a
// visible one comes out enabled.
void HideWaitPanel(QWidget* form, const QList<QAction*>& actions)
{
    if (!form)
        return;
    try {
        const QList<QWidget*> paneller = form->findChildren<QWidget*>(kPanelAdi);
        for (QWidget* p : paneller)
            delete p;
        form->setEnabled(true);
        SetActionsEnabled(actions, true, true);
        // Clears the mark so that the next wait saves these actions afresh.
        for (QAction* a : actions)
            if (a)
                a->setProperty(kBeklemeKaydi, QVariant());
        QCoreApplication::processEvents();
    } catch (...) {
    }
}

// Saving and restoring share the "tag" property: 0 means the action was enabled, 1 that it was
// disabled. With restore set, the parameter enabled is not looked at. An action disabled before
// the wait gets tag 1 and therefore stays disabled after it. Null and invisible actions are passed
// over in both directions.
void SetActionsEnabled(const QList<QAction*>& actions, bool enabled, bool restore)
{
    for (QAction* a : actions) {
        if (!a || !a->isVisible())
            continue;
        if (restore) {
            a->setEnabled(a->property("tag").toInt() == 0);
        } else {
            a->setProperty("tag", a->isEnabled() ? 0 : 1);
            a->setEnabled(enabled);
        }
    }
}

// Gives -1 when the count fails, so a caller can tell an error from an empty table, which gives 0.
// Table, expression and condition go into the SQL as they are; values in the condition must
// already be quoted.
int RecordCountOf(platform::db::Transaction& tr, const QString& table, const QString& countExpression,
                  const QString& condition)
{
    try {
        // Remembered before start, so that a transaction the caller had already opened is not
        // committed under its hands.
        const bool baslatildi = !tr.isActive();
        tr.start();
        int sayi = -1;
        {
            // The inner block ends the statement's life before the commit below.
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

// Combo boxes and list are filled in step, so an item's index in a combo finds its second column
// in the list. With blankFirst, a first row ("Ali", 7) puts "Ali" at combo index 1 and "7" at list
// index 1.
void FillComboBoxes(platform::db::Transaction& tr, const QString& sql, const QList<QComboBox*>& combos,
                    bool blankFirst, QStringList* list)
{
    for (QComboBox* c : combos)
        c->clear();
    if (list)
        list->clear();
    if (blankFirst) {
        for (QComboBox* c : combos)
            c->addItem(QStringLiteral(" "));
        if (list)
            list->append(QStringLiteral(" "));
    }
    platform::db::Statement st(tr);
    st.setSql(sql);
    st.execute();
    while (st.fetch()) {
        const QString ilk = st.value(0).toString();
        for (QComboBox* c : combos)
            c->addItem(ilk);
        // A query with one column still appends an empty text, which keeps the indexes of list and
        // combo boxes equal.
        if (list)
            list->append(st.columnCount() > 1 ? st.value(1).toString() : QString());
    }
    st.close();
}

// Kind 1 means edit or insert, 2 edit alone, 3 insert alone; another kind gives false.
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
    return fileOpener().open(file, parameters);
}

void ShowPicture(const QPixmap& picture, const QString& caption)
{
    BaseDialog form(nullptr,
                    Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    form.setWindowTitle(caption);
    const QRect alan = QGuiApplication::primaryScreen()
                           ? QGuiApplication::primaryScreen()->availableGeometry()
                           : QRect(0, 0, 1024, 768);
    form.setMinimumSize(300, 300);
    form.setMaximumSize(alan.size());
    auto* resim = new QLabel(&form);
    resim->setAlignment(Qt::AlignCenter);
    // A picture larger than the work area is shown whole, made smaller with
    // its proportions kept; a smaller one keeps its own size.
    const bool sigmaz = picture.width() > alan.width() || picture.height() > alan.height();
    // A 2000 x 1000 picture on a 1000 x 800 work area becomes 1000 x 500: the width sets the scale
    // and the height follows.
    const QPixmap gosterilen =
        sigmaz ? picture.scaled(alan.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation) : picture;
    resim->setPixmap(gosterilen);
    auto* yerlesim = new QVBoxLayout(&form);
    yerlesim->setContentsMargins(0, 0, 0, 0);
    yerlesim->addWidget(resim);
    // Esc closes the viewer through a button no one sees.
    auto* kapat = new QPushButton(&form);
    kapat->setGeometry(0, 0, 1, 1);
    form.setButtonResult(kapat, mrCancel);
    form.setCancelButton(kapat);
    // A small picture still gets a window of 300 x 300, with the label centring it. The position
    // below is worked out from this final size, so the order matters.
    form.resize(gosterilen.size().expandedTo(QSize(300, 300)));
    form.move(alan.left() + (alan.width() - form.width()) / 2,
              alan.top() + (alan.height() - form.height()) / 2);
    dialogPresenter().execModal(form);
}

// The result tells whether the selection has rows, not whether it opened. The data set stays open
// for the caller.
bool ReopenDataSet(platform::db::DataSet& dataSet, const QString& table, const QString& condition,
                   const QString& order)
{
    SecimHazirla(dataSet, QStringLiteral("SELECT * FROM ") + table, condition, order);
    dataSet.open();
    return !dataSet.isEmpty();
}

void TamEkranGrid(QWidget* grid)
{
    if (!veriIzgarasiMi(grid))
        return;
    BaseDialog form(nullptr, Qt::Dialog | Qt::FramelessWindowHint);
    form.setGeometry(QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry()
                                                      : QRect(0, 0, 1024, 768));
    // A grid of the source's own class: this layer does not know the class.
    auto* kopya = qobject_cast<QWidget*>(grid->metaObject()->newInstance(Q_ARG(QWidget*, &form)));
    // newInstance gives null when the grid's class has no invokable constructor taking a QWidget*;
    // then nothing is shown.
    if (!kopya)
        return;
    kopya->setObjectName(grid->objectName());
    // Called by name because the class is unknown here; the two properties set after it apply to
    // the copy, so the source grid keeps its own settings. The copy is a child of the form and
    // goes with it.
    QMetaObject::invokeMethod(kopya, "assignView", Qt::DirectConnection, Q_ARG(QObject*, grid));
    kopya->setProperty("TitleButtons", true);
    kopya->setProperty("ReadOnly", true);
    auto* yerlesim = new QVBoxLayout(&form);
    yerlesim->setContentsMargins(0, 0, 0, 0);
    yerlesim->addWidget(kopya);
    // Esc closes the view through a button off the screen.
    auto* kapat = new QPushButton(&form);
    kapat->setGeometry(-5000, 0, 1, 1);
    form.setButtonResult(kapat, mrCancel);
    form.setCancelButton(kapat);
    dialogPresenter().execModal(form);
}

// An apostrophe gives the null character instead of itself. TurkishUpperCase keeps that character
// in place, so the length of the text does not change.
QChar TurkishUpperChar(QChar ch)
{
    if (ch == QLatin1Char('\''))
        return QChar(0);
    return platform::text::turkishUpper(ch);
}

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

// Takes up to three digits, ones first, and puts each word in front of the earlier ones: "321"
// stands for 123 and is built as ones, then tens, then hundreds. A character that is no digit adds
// no word but still uses up its place.
QString HundredsToWords(const QString& digitsLowestFirst)
{
    QString sonuc;
    const QString s = digitsLowestFirst.left(3);
    for (qsizetype i = 0; i < s.size(); ++i) {
        const int d = rakam(s.at(i));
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

// Turns the digits round and reads them in groups of three from the low end, adding the group's
// name after its words. Groups without words get no name, so 1000000 does not mention thousands.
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
        if (!sozler.isEmpty() && grup > 0) {
            // One thousand is "bin", not "birbin": "1000" gives group 1 the single word "bir",
            // which is replaced. 21000 keeps its words and gets "bin" after them, and a million
            // keeps its "bir".
            if (grup == 1 && sozler == QStringLiteral("bir"))
                sozler = QStringLiteral("bin");
            else
                sozler += grup < 6 ? kGruplar[grup] : QString();
        }
        sonuc.prepend(sozler);
    }
    if (!sonuc.isEmpty())
        sonuc[0] = TurkishUpperChar(sonuc.at(0));
    return sonuc;
}

// Whole part and fraction are put into words apart, each followed by " . ", its unit name and a
// space. A part without words is left out together with its unit.
QString AmountToWords(int decimals, const QString& unitName, const QString& subUnitName, double amount)
{
    if (amount < 0) {
        // The sign is taken off first and the positive amount goes through the same steps; "Eksi "
        // is added only when there are words to precede.
        const QString words = AmountToWords(decimals, unitName, subUnitName, -amount);
        return words.isEmpty() ? words : QStringLiteral("Eksi ") + words;
    }
    QString sonuc = NumberToWords(detail::sabitSayiMetni(std::trunc(amount)));
    if (!sonuc.isEmpty())
        sonuc += QStringLiteral(" . ") + unitName + QLatin1Char(' ');
    const QString s = detail::sabitSayiMetni(amount);
    // The number text uses a comma as its decimal separator; without one there is no fraction
    // part. The text handed on still starts with the comma.
    const qsizetype ayirici = s.indexOf(QLatin1Char(','));
    if (ayirici >= 0) {
        const QString kesirSoz = NumberToWords(detail::olcekliKesirMetni(s.mid(ayirici), decimals));
        if (!kesirSoz.isEmpty())
            sonuc += kesirSoz + QStringLiteral(" . ") + subUnitName + QLatin1Char(' ');
    }
    return sonuc;
}

void LoadDataSetShortcuts(const QList<QAction*>& actions)
{
    struct Kisayol {
        const char* ad;
        QKeySequence tus;
    };
    // Names are in lower case because the object name is lowered before the comparison. The empty
    // sequence of "dsrefresh" takes away a shortcut the action had; actions not in the table keep
    // theirs.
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

// Reads the clock of the database server, not that of this computer. RDB$DATABASE is Firebird's
// one-row system table, so the query gives one row. Without a row the result is an invalid
// QDateTime.
QDateTime ServerTime(platform::db::Transaction& tr)
{
    platform::db::Statement st(tr);
    st.setSql(QStringLiteral("SELECT CURRENT_TIMESTAMP FROM RDB$DATABASE"));
    st.execute();
    QDateTime zaman;
    if (st.fetch())
        zaman = st.value(0).toDateTime();
    st.close();
    return zaman;
}

} // namespace kurs::data
