/*
 * Decides which names components may hold and makes new ones when they clash. Names are compared
 * through one upper-case key, and each set of taken names holds keys, not spellings, so a lookup
 * must go through the same key function. New names come from a stem plus the first free number.
 */
#include "kurs/reports/design/DesignNames.h"

#include <QSet>

#include "kurs/reports/design/DesignPages.h"

namespace kurs::reports {
namespace {

QString key(QStringView name)
{
    return name.toString().toUpper();
}

QSet<QString> keysOf(const QStringList& names)
{
    QSet<QString> keys;
    for (const QString& name : names)
        keys.insert(key(name));
    return keys;
}

QString freeName(const QString& stem, int from, const QSet<QString>& taken)
{
    // Ends because `taken` is finite. Stem "QRLabel" from 1, with QRLABEL1 and QRLABEL2 taken,
    // gives "QRLabel3".
    for (int n = from;; ++n) {
        const QString candidate = stem + QString::number(n);
        if (!taken.contains(key(candidate)))
            return candidate;
    }
}

QString stemOf(ComponentClass componentClass)
{
    // Drops the leading letter of the class name: "TQRLabel" becomes "QRLabel".
    return QString::fromLatin1(classInfo(componentClass).name.mid(1));
}

} // namespace

const QStringList& prototypeNames()
{
    static const QStringList names = {
        QStringLiteral("Dpst_TQRLabel"),       QStringLiteral("Dpst_TQRLabelDikey"),
        QStringLiteral("Dpst_TQRDbText"),      QStringLiteral("Dpst_TJvQrDbText"),
        QStringLiteral("Dpst_TQRExpr"),        QStringLiteral("Dpst_TQRSysData"),
        QStringLiteral("Dpst_TQRMemo"),        QStringLiteral("Dpst_TQRShape"),
        QStringLiteral("Dpst_TQRResim"),       QStringLiteral("Dpst_TQRDBImage"),
        QStringLiteral("Dpst_StDbBarCode"),    QStringLiteral("Dpst_StBarCode"),
        QStringLiteral("Dpst_TQRSubDetail"),   QStringLiteral("Dpst_TQRBand"),
        QStringLiteral("Dpst_TZrLabel"),       QStringLiteral("Dpst_TZrSystemLabel"),
        QStringLiteral("Dpst_TlZRTotalLabel"),
    };
    return names;
}

bool isPrototypeName(QStringView name)
{
    for (const QString& prototype : prototypeNames())
        if (prototype.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString freeComponentName(ComponentClass componentClass, const QStringList& taken)
{
    return freeName(stemOf(componentClass), 1, keysOf(taken));
}

void applyNameRule(Design& design, const QStringList& hostNames)
{
    // Seeded with the host's names first, so in a clash the design's component is the one renamed.
    QSet<QString> taken = keysOf(hostNames);
    for (Component* c : allComponents(design)) {
        if (c->name().isEmpty())
            continue;
        if (taken.contains(key(c->name())))
            c->setName(freeName(stemOf(c->componentClass()), 1, taken));
        // Inserted after the test, or a component would clash with itself. A made-up name counts
        // too: if a second label becomes "QRLabel1", a later label already called "QRLabel1"
        // becomes "QRLabel2".
        taken.insert(key(c->name()));
    }
}

QString newPageName(const Design& design, DesignKind kind)
{
    QSet<QString> taken;
    for (const Component* c : allComponents(design))
        taken.insert(key(c->name()));
    int pages = 0;
    for (const Component* c : allComponents(design))
        if (c->is(pageClass(kind)) && c->tag() != kPrototypeTag)
            ++pages;
    // Numbering starts after the page count, not at the first gap: two pages give "Report3" even
    // when "Report1" is free.
    return freeName(QStringLiteral("Report"), pages + 1, taken);
}

} // namespace kurs::reports
