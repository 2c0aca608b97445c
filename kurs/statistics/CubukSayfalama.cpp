/*
 * Cuts a list of groups into chart pages by moving one cursor over it. A page is collected from
 * the cursor in either direction, and the cursor then rests beyond the last row taken, or on the
 * outermost row with an end mark set. Because of that, a change of direction first shifts the
 * cursor by the previous page's bar count. ilkSayfa has to run first, as it sets the state that
 * the later pages build on.
 */
#include "kurs/statistics/CubukSayfalama.h"

#include <algorithm>

namespace kurs::statistics {

namespace {
constexpr int kSayfaCubugu = 16;
}

CubukSayfalayici::CubukSayfalayici(QStringList gruplar, bool geriyiDeKapat)
    : m_gruplar(std::move(gruplar)), m_geriyiDeKapat(geriyiDeKapat)
{
}

void CubukSayfalayici::ileriGit()
{
    m_bas = false;
    // The end mark is set only by a step tried from the last row, not by arriving there, so the
    // last group still gets its bar.
    if (m_satir < m_gruplar.size() - 1)
        ++m_satir;
    else
        m_son = true;
}

void CubukSayfalayici::geriGit()
{
    m_son = false;
    if (m_satir > 0)
        --m_satir;
    else
        m_bas = true;
}

void CubukSayfalayici::kaydir(int adim)
{
    if (adim == 0)
        return;
    m_bas = m_son = false;
    for (; adim > 0; --adim) {
        if (m_satir >= m_gruplar.size() - 1) {
            m_son = true;
            break;
        }
        ++m_satir;
    }
    for (; adim < 0; ++adim) {
        if (m_satir <= 0) {
            m_bas = true;
            break;
        }
        --m_satir;
    }
}

// Groups from the cursor on, each blank one skipped without taking a position.
QList<Cubuk> CubukSayfalayici::topla(int enFazla, bool ileri, bool ilk)
{
    QList<Cubuk> cubuklar;
    int sira = 0;
    while (sira <= enFazla - 1) {
        // The decrement cancels the increment at the loop's end, so the next group takes the same
        // position.
        if (m_gruplar.value(m_satir).trimmed().isEmpty())
            --sira;
        else
            cubuklar.append({sira + 1, m_satir});
        if (ileri) {
            ileriGit();
            if (m_son) {
                m_ileri = false;
                if (ilk && m_geriyiDeKapat)
                    m_geri = false;
                break;
            }
            if (!ilk)
                m_geri = true;
        } else {
            geriGit();
            if (m_bas) {
                m_geri = false;
                break;
            }
            m_ileri = true;
        }
        ++sira;
    }
    m_cubukSayisi = int(cubuklar.size());
    return cubuklar;
}

QList<Cubuk> CubukSayfalayici::ilkSayfa()
{
    m_geri = false;
    m_ileri = true;
    m_satir = 0;
    m_bas = true;
    m_son = m_gruplar.isEmpty();
    m_yon = 0;
    if (m_gruplar.isEmpty()) {
        m_ileri = false;
        m_cubukSayisi = 0;
        return {};
    }
    // L is at most 15: positions 0..L, so at most 16 bars.
    return topla(std::min(int(m_gruplar.size()), kSayfaCubugu - 1) + 1, true, true);
}

bool CubukSayfalayici::sonraki(QList<Cubuk>& sayfa)
{
    if (m_yon == 2)
        kaydir(m_cubukSayisi);
    m_yon = 1;
    // A refusal leaves the caller's page untouched, though the direction is already recorded.
    if (m_son || m_gruplar.isEmpty())
        return false;
    sayfa = topla(kSayfaCubugu, true, false);
    return true;
}

bool CubukSayfalayici::onceki(QList<Cubuk>& sayfa)
{
    if (m_yon != 2) {
        if (m_yon == 0)
            geriGit();
        // With 40 non-blank groups, the second page takes rows 16 to 31 and leaves the cursor on
        // 32; moving back 17 gives row 15, and the page reads 15 down to 0.
        kaydir(-(m_cubukSayisi + 1));
    }
    m_yon = 2;
    if (m_bas || m_gruplar.isEmpty())
        return false;
    sayfa = topla(kSayfaCubugu, false, false);
    return true;
}

} // namespace kurs::statistics
