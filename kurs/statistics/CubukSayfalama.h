#pragma once
// The paging of the grouped chart over the list of groups, without a window:
// a page holds at most 16 bars, a blank group gets no bar and takes no
// position, "İleri" takes the groups after the page and "Geri" the groups
// before it, read backwards (the first bar of a backward page is the last
// group taken). The cursor moves as the list's cursor does, with its
// beginning and end marks, so the pages come out as the program shows them.
#include <QList>
#include <QStringList>

namespace kurs::statistics {

struct Cubuk {
    int konum = 0; // position on the left axis, from 1
    int satir = 0; // row of the group list, from 0
    friend bool operator==(const Cubuk&, const Cubuk&) = default;
};

class CubukSayfalayici {
  public:
    // The groups' texts in list order; a blank one gets no bar.
    // `geriyiDeKapat`: reaching the end of the list on the first page
    // disables "Geri" too (all groupings but the teacher's).
    CubukSayfalayici(QStringList gruplar, bool geriyiDeKapat);

    // The first page: "Geri" off, "İleri" on until the end is reached.
    QList<Cubuk> ilkSayfa();
    // The next and previous pages; false when the list's end (beginning) was
    // reached already: the page stays as it is.
    bool sonraki(QList<Cubuk>& sayfa);
    bool onceki(QList<Cubuk>& sayfa);

    bool ileriAcik() const { return m_ileri; }
    bool geriAcik() const { return m_geri; }

  private:
    void ileriGit();
    void geriGit();
    void kaydir(int adim);
    QList<Cubuk> topla(int enFazla, bool ileri, bool ilk);

    QStringList m_gruplar;
    bool m_geriyiDeKapat;
    int m_satir = 0;
    bool m_bas = true;
    bool m_son = false;
    int m_yon = 0; // 0 first page, 1 last page built forward, 2 backward
    int m_cubukSayisi = 0;
    bool m_ileri = false;
    bool m_geri = false;
};

} // namespace kurs::statistics
