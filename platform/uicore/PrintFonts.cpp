#include "platform/uicore/PrintFonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QSet>

namespace platform::ui {
namespace {

struct WindowsFamily {
    const char* name;
    const char* drawnWith;
};

// Arial/Helvetica, Times New Roman/Times and Courier New/Courier have
// metric twins; the others have none and take the twin of their kind.
constexpr WindowsFamily kWindowsFamilies[] = {
    {"Arial", kPrintSans},
    {"Helvetica", kPrintSans},
    {"Arial Narrow", kPrintSansNarrow},
    {"Arial Black", kPrintSans},
    {"Tahoma", kPrintSans},
    {"Verdana", kPrintSans},
    {"MS Sans Serif", kPrintSans},
    {"Microsoft Sans Serif", kPrintSans},
    {"MS Shell Dlg", kPrintSans},
    {"MS Shell Dlg 2", kPrintSans},
    {"Segoe UI", kPrintSans},
    {"Calibri", kPrintSans},
    {"Trebuchet MS", kPrintSans},
    {"Century Gothic", kPrintSans},
    {"Lucida Sans Unicode", kPrintSans},
    {"System", kPrintSans},
    {"Times New Roman", kPrintSerif},
    {"Times", kPrintSerif},
    {"MS Serif", kPrintSerif},
    {"Georgia", kPrintSerif},
    {"Garamond", kPrintSerif},
    {"Book Antiqua", kPrintSerif},
    {"Palatino Linotype", kPrintSerif},
    {"Cambria", kPrintSerif},
    {"Courier New", kPrintMono},
    {"Courier", kPrintMono},
    {"Lucida Console", kPrintMono},
    {"Consolas", kPrintMono},
    {"Fixedsys", kPrintMono},
    {"Terminal", kPrintMono},
};

// Windows named a family's copy for another code page with a suffix ("Times
// New Roman Tur", "Arial CE"): the same letters and widths as the family.
constexpr const char* kCodePageSuffixes[] = {" Tur", " CE", " Cyr", " Greek", " Baltic"};

const char* twinOfName(const QString& family)
{
    for (const WindowsFamily& w : kWindowsFamilies)
        if (family.compare(QLatin1String(w.name), Qt::CaseInsensitive) == 0)
            return w.drawnWith;
    return nullptr;
}

const char* windowsTwin(const QString& family)
{
    if (const char* twin = twinOfName(family))
        return twin;
    for (const char* suffix : kCodePageSuffixes)
        if (family.endsWith(QLatin1String(suffix), Qt::CaseInsensitive))
            return twinOfName(family.chopped(qsizetype(qstrlen(suffix))).trimmed());
    return nullptr;
}

// A family the machine has from two foundries (an OpenType and a Type 1
// copy) is listed once per foundry, as "Nimbus Sans [UKWN]".
QString withoutFoundry(const QString& listed)
{
    const qsizetype bracket = listed.indexOf(QLatin1String(" ["));
    return bracket > 0 && listed.endsWith(u']') ? listed.left(bracket) : listed;
}

// Whether this machine has the family itself, not a substitute that
// fontconfig would give for it (which hasFamily also accepts); the list is
// read once, since painters ask for every text item.
bool machineHasFamily(const QString& family)
{
    static const QSet<QString> families = [] {
        QSet<QString> folded;
        for (const QString& f : QFontDatabase::families())
            folded.insert(withoutFoundry(f).toCaseFolded());
        return folded;
    }();
    return families.contains(family.toCaseFolded());
}

} // namespace

QString printFamily(const QString& designFamily)
{
    const QString family = designFamily.trimmed();
    if (const char* twin = windowsTwin(family))
        return QLatin1String(twin);
    if (!family.isEmpty() && machineHasFamily(family))
        return family;
    return QLatin1String(kPrintSans);
}

QFont printFont(const QString& designFamily)
{
    QFont font(printFamily(designFamily));
    // A mono design font keeps its fixed pitch where the family is missing.
    if (font.family() == QLatin1String(kPrintMono))
        font.setStyleHint(QFont::TypeWriter);
    // Hinting snaps the letters to a screen's whole pixels and lifts them by
    // a pixel and more at 96 dpi, where a printer's dots leave them where the
    // font puts them: without it a text stands as high on the screen as on paper.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QFont fontForDialog(const QFont& designFont)
{
    QFont font = designFont;
    font.setFamily(printFamily(designFont.family()));
    // The style too: without it the dialog marks the family's first style,
    // which may be an oblique one, and "Tamam" would make the text italic.
    font.setStyleName(QFontInfo(font).styleName());
    return font;
}

QString familyFromDialog(const QString& chosenFamily, const QString& designFamily)
{
    return chosenFamily == printFamily(designFamily) ? designFamily : chosenFamily;
}

} // namespace platform::ui
