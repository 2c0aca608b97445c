#pragma once
// The rights editor's tree without a window: the catalogue's nodes with a
// tick each, and the invariant the editor keeps: a ticked node has all its
// ancestors ticked, an unticked node no ticked descendant.
#include <QList>
#include <QString>

#include "kurs/data/staff/YetkiKatalogu.h"

namespace kurs::data {

class YetkiAgaci {
  public:
    explicit YetkiAgaci(const QList<YetkiKatalogSatiri>& katalog = yetkiKatalogu());

    int boyut() const { return int(m_dugumler.size()); }
    const YetkiKatalogSatiri& dugum(int i) const { return m_dugumler[i].satir; }
    int ust(int i) const { return m_dugumler[i].ust; } // -1 for the root
    QList<int> cocuklar(int i) const;
    // The node of the key (any letter case); -1 when the catalogue lacks it.
    int bul(const QString& anahtar) const;
    bool isaretli(int i) const { return m_dugumler[i].isaretli; }

    // Sets one node's tick as a click does: ticking ticks the ancestors,
    // unticking unticks the whole subtree. True when any tick changed.
    bool isaretle(int i, bool isaretli);
    // Ticks exactly the nodes whose keys are lines of the text (any letter
    // case), in tree order, so the ancestors of a listed key come along;
    // keys the catalogue lacks are ignored.
    bool yukle(const QString& metin);
    // The keys of the ticked nodes in tree order, each followed by CR LF:
    // the stored form of PERSONEL.YETKILER.
    QString isaretliMetin() const;
    // Sets the tick of every node whose key contains the pattern (every node
    // for an empty pattern), in tree order, each as a click does.
    bool desenle(const QString& desen, bool isaretli);
    // Ticks each direct child of the node (and so the node and its ancestors).
    bool tumCocuklariIsaretle(int i);

  private:
    struct Dugum {
        YetkiKatalogSatiri satir;
        int ust = -1;
        bool isaretli = false;
    };
    QList<Dugum> m_dugumler;
};

} // namespace kurs::data
