/*
 * Maps a language file into memory as the search block and puts its translations into the widgets
 * of a window. setFilename opens and maps the file, and DilDosyasiYukle then walks the children of
 * a window and replaces their texts through cevir or kodluCevir. The coded path turns line breaks,
 * apostrophes and equals signs into two-character marks before the lookup and back afterwards,
 * because a key must fit on one line and end at its equals sign.
 */
#include "kurs/translation/FileSearch.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeWidget>

#include "kurs/components/buttons/BiDiDBNavigator.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/components/panels/VNFormHeader.h"

namespace kurs::translation {

QString DilKodla(const QString& metin)
{
    QString s = metin;
    // The pair must go first, or "\r\n" would become two marks. Example: "A=B\r\nC" becomes
    // "A^EB^MC".
    s.replace(QStringLiteral("\r\n"), QStringLiteral("^M"))
        .replace(QLatin1Char('\r'), QStringLiteral("^M"))
        .replace(QLatin1Char('\n'), QStringLiteral("^M"))
        .replace(QLatin1Char('\''), QStringLiteral("^T"))
        .replace(QLatin1Char('='), QStringLiteral("^E"));
    // Only the first '&' goes, so "&Dosya" is looked up as "Dosya". DilCoz does not put it back.
    if (const qsizetype at = s.indexOf(QLatin1Char('&')); at >= 0)
        s.remove(at, 1);
    return s;
}

QString DilCoz(const QString& metin)
{
    // Each line break comes back as "\r\n", even where the coded text had a single '\n'.
    return QString(metin)
        .replace(QStringLiteral("^M"), QStringLiteral("\r\n"))
        .replace(QStringLiteral("^T"), QStringLiteral("'"))
        .replace(QStringLiteral("^E"), QStringLiteral("="));
}

TFileSearch::TFileSearch(QObject* owner) : TBaseSearch(owner) {}

TFileSearch::~TFileSearch()
{
    kapat();
}

void TFileSearch::SetBuffer(const char* start, qint64 length)
{
    TBaseSearch::SetBuffer(start, length);
}

void TFileSearch::kapat()
{
    // The order counts: the search block is cleared before its memory is unmapped, so no pointer
    // into the mapping is left, and the file is closed after the unmap. With nothing open the call
    // does no harm, which lets setFilename and the destructor use it freely.
    SetBuffer(nullptr, 0);
    if (m_harita)
        m_dosya.unmap(m_harita);
    m_harita = nullptr;
    // The mapping outlives the handle's close on Windows; here the file
    // object stays open while its view is in use.
    m_dosya.close();
    m_filename.clear();
}

void TFileSearch::setFilename(const QString& name)
{
    kapat();
    if (name.isEmpty() || !QFileInfo::exists(name))
        return;
    m_dosya.setFileName(name);
    if (!m_dosya.open(QIODevice::ReadOnly))
        return;
    const qint64 boyut = m_dosya.size();
    constexpr qint64 k4GiB = qint64(1) << 32;
    // An empty file is not mapped, nor one of 4 GiB or more; both leave the object without a
    // block.
    if (boyut > 0 && boyut < k4GiB)
        m_harita = m_dosya.map(0, boyut);
    if (!m_harita) {
        m_dosya.close();
        return;
    }
    SetBuffer(reinterpret_cast<const char*>(m_harita), boyut);
    // Set last, so a name here means that the file is mapped.
    m_filename = name;
}

QString TFileSearch::GetTanim() const
{
    return QStringLiteral("Dil dosyası arama bileşeni");
}

QString TFileSearch::cevir(const QString& metin)
{
    return FindTranslation(metin, true);
}

QString TFileSearch::kodluCevir(const QString& metin)
{
    const QString bulunan = FindTranslation(DilKodla(metin), true);
    // The result is empty when the key has a line with no value; the text shown then stays as it
    // was.
    return bulunan.isEmpty() ? metin : DilCoz(bulunan);
}

void TFileSearch::SetFontsNameCharset(QObject* object)
{
    // Qt chooses the script itself: only the font name has a meaning here.
    auto* w = qobject_cast<QWidget*>(object);
    if (!w || LngFontName.trimmed().isEmpty())
        return;
    QFont f = w->font();
    f.setFamily(LngFontName);
    w->setFont(f);
}

void TFileSearch::DilDosyasiYukle(QWidget* owner)
{
    if (!owner || !hasBuffer())
        return;
    // Looks the text up uncoded and writes only a non-empty result, so an empty value in the file
    // cannot blank a caption. A text without a line comes back as itself.
    const auto degistir = [this](const QString& metin, const auto& yaz) {
        if (const QString c = cevir(metin); !c.isEmpty())
            yaz(c);
    };
    for (QObject* c : owner->findChildren<QObject*>()) {
        SetFontsNameCharset(c);
        if (auto* combo = qobject_cast<QComboBox*>(c)) {
            const int secili = combo->currentIndex();
            for (int i = 0; i < combo->count(); ++i)
                degistir(combo->itemText(i), [&](const QString& t) { combo->setItemText(i, t); });
            if (secili >= 0)
                combo->setCurrentIndex(secili);
        } else if (auto* baslik = qobject_cast<kurs::components::TVNFormHeader*>(c)) {
            if (!baslik->Title().isEmpty())
                degistir(baslik->Title(), [&](const QString& t) { baslik->SetTitle(t); });
        } else if (auto* grid = qobject_cast<kurs::components::TVNRXDBGrid*>(c)) {
            for (int i = 0; i < grid->Columns().Count(); ++i) {
                auto* kolon = grid->Columns().Items(i);
                degistir(kolon->TitleCaption(), [&](const QString& t) { kolon->setTitleCaption(t); });
            }
        } else if (auto* tree = qobject_cast<QTreeWidget*>(c)) {
            for (QTreeWidgetItemIterator it(tree); *it; ++it)
                degistir((*it)->text(0), [&](const QString& t) { (*it)->setText(0, t); });
            if (QTreeWidgetItem* h = tree->headerItem())
                for (int i = 0; i < h->columnCount(); ++i)
                    degistir(h->text(i), [&](const QString& t) { h->setText(i, t); });
        } else if (auto* memo = qobject_cast<QPlainTextEdit*>(c)) {
            // A memo can hold several lines, so its text takes the coded path, unlike the items
            // and column titles above.
            memo->setPlainText(DilCoz(cevir(DilKodla(memo->toPlainText()))));
        } else if (auto* tabs = qobject_cast<QTabWidget*>(c)) {
            for (int i = 0; i < tabs->count(); ++i)
                degistir(tabs->tabText(i), [&](const QString& t) { tabs->setTabText(i, t); });
        } else if (auto* bar = qobject_cast<QStatusBar*>(c)) {
            degistir(bar->currentMessage(), [&](const QString& t) { bar->showMessage(t); });
        }
        // The caption and the hint of every control.
        if (auto* w = qobject_cast<QWidget*>(c)) {
            // A widget matches at most one of these three kinds, whereas the tooltip is handled
            // apart, also for the combo boxes, grids and trees treated above.
            if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().isEmpty())
                l->setText(kodluCevir(l->text()));
            else if (auto* b = qobject_cast<QAbstractButton*>(w); b && !b->text().isEmpty())
                b->setText(kodluCevir(b->text()));
            else if (auto* g = qobject_cast<QGroupBox*>(w); g && !g->title().isEmpty())
                g->setTitle(kodluCevir(g->title()));
            if (!w->toolTip().isEmpty())
                w->setToolTip(kodluCevir(w->toolTip()));
        }
    }
    // findChildren does not return the owner itself, so its title is translated here.
    if (!owner->windowTitle().isEmpty())
        owner->setWindowTitle(kodluCevir(owner->windowTitle()));
}

} // namespace kurs::translation
