/*
 * Keeps the rights catalogue as a flat list in which a node is known by its index and a parent
 * stands before its children. Ticks change only in isaretle, which carries them up or down the
 * tree; yukle, desenle and tumCocuklariIsaretle call it node by node. isaretliMetin writes the
 * ticked keys as the text yukle reads.
 */
#include "kurs/data/staff/YetkiAgaci.h"

#include <QSet>
#include <QStringList>

namespace kurs::data {

YetkiAgaci::YetkiAgaci(const QList<YetkiKatalogSatiri>& katalog)
{
    for (const YetkiKatalogSatiri& s : katalog) {
        Dugum d;
        d.satir = s;
        d.ust = s.ustAnahtar.isEmpty() ? -1 : bul(s.ustAnahtar);
        // A key whose parent is not in the tree yet, or that is there already, has no place.
        if ((!s.ustAnahtar.isEmpty() && d.ust < 0) || bul(s.anahtar) >= 0)
            continue;
        m_dugumler.append(d);
    }
}

QList<int> YetkiAgaci::cocuklar(int i) const
{
    QList<int> c;
    // Children stand after their parent, so the search starts behind it; -1 gives the roots.
    for (int j = i + 1; j < boyut(); ++j)
        if (m_dugumler[j].ust == i)
            c.append(j);
    return c;
}

int YetkiAgaci::bul(const QString& anahtar) const
{
    for (int i = 0; i < boyut(); ++i)
        if (m_dugumler[i].satir.anahtar.compare(anahtar, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool YetkiAgaci::isaretle(int i, bool isaretli)
{
    // Also ends the recursion: above a root the index is -1, and a node already in the wanted
    // state has its ancestors or subtree right.
    if (i < 0 || i >= boyut() || m_dugumler[i].isaretli == isaretli)
        return false;
    m_dugumler[i].isaretli = isaretli;
    if (isaretli) {
        isaretle(m_dugumler[i].ust, true);
    } else {
        for (int c : cocuklar(i))
            isaretle(c, false);
    }
    return true;
}

bool YetkiAgaci::yukle(const QString& metin)
{
    QSet<QString> anahtarlar;
    for (QString satir : metin.split(QLatin1Char('\n'))) {
        satir = satir.trimmed().toUpper();
        if (!satir.isEmpty())
            anahtarlar.insert(satir);
    }
    // A parent is unticked on the way before a listed child ticks it again:
    // only the end state tells whether anything changed.
    const QString onceki = isaretliMetin();
    // Unticking reaches only later nodes, whose own turn is still to come.
    for (int i = 0; i < boyut(); ++i)
        isaretle(i, anahtarlar.contains(m_dugumler[i].satir.anahtar.toUpper()));
    return isaretliMetin() != onceki;
}

QString YetkiAgaci::isaretliMetin() const
{
    QString metin;
    for (const Dugum& d : m_dugumler)
        if (d.isaretli)
            metin += d.satir.anahtar + QStringLiteral("\r\n");
    return metin;
}

bool YetkiAgaci::desenle(const QString& desen, bool isaretli)
{
    bool degisti = false;
    // Unlike bul, the match heeds letter case.
    for (int i = 0; i < boyut(); ++i)
        if (m_dugumler[i].satir.anahtar.contains(desen))
            degisti |= isaretle(i, isaretli);
    return degisti;
}

bool YetkiAgaci::tumCocuklariIsaretle(int i)
{
    bool degisti = false;
    for (int c : cocuklar(i))
        degisti |= isaretle(c, true);
    return degisti;
}

} // namespace kurs::data
