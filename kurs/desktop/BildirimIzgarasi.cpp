/*
 * Hands out screen cells for notification windows and queues requests that find no room. The queue
 * class counts open windows and asks the grid for a cell only while its limit allows one more.
 * Closing a window frees its cell but opens nothing; waiting requests move on when kuyruktanAl is
 * called.
 */
#include "kurs/desktop/BildirimIzgarasi.h"

namespace kurs::desktop {

// m_dolu is sized from m_sutun and m_satir, so those must stay declared before it. A 1000x600 area
// with 300x100 cells gives 3 columns, 6 rows and 18 flags; a cell size of zero gives no cells.
BildirimIzgarasi::BildirimIzgarasi(QSize calismaAlani, QSize hucre)
    : m_hucre(hucre), m_alan(calismaAlani),
      m_sutun(hucre.width() > 0 ? calismaAlani.width() / hucre.width() : 0),
      m_satir(hucre.height() > 0 ? calismaAlani.height() / hucre.height() : 0),
      m_dolu(size_t(qMax(0, m_sutun * m_satir)), false)
{
}

std::optional<BildirimHucresi> BildirimIzgarasi::yerAl()
{
    for (int s = 1; s <= m_sutun; ++s)
        for (int r = 1; r <= m_satir; ++r) {
            // Cells are stored column by column: with 6 rows, column 2, row 3 is 1 * 6 + 2 = 8.
            // birak must use the same formula.
            const size_t i = size_t((s - 1) * m_satir + (r - 1));
            if (!m_dolu[i]) {
                m_dolu[i] = true;
                return BildirimHucresi{s, r};
            }
        }
    return std::nullopt;
}

void BildirimIzgarasi::birak(const BildirimHucresi& h)
{
    if (h.sutun >= 1 && h.sutun <= m_sutun && h.satir >= 1 && h.satir <= m_satir)
        m_dolu[size_t((h.sutun - 1) * m_satir + (h.satir - 1))] = false;
}

// In a 1000x600 area with 300x100 cells, column 2, row 3 has its left edge at 1000 - 600 = 400 and
// its top at 400 - 100 = 300.
QRect BildirimIzgarasi::hucreDikdortgeni(const BildirimHucresi& h) const
{
    const int alt = m_alan.height() - m_hucre.height() * (h.satir - 1);
    const int sol = m_alan.width() - m_hucre.width() * h.sutun;
    return QRect(sol, alt - m_hucre.height(), m_hucre.width(), m_hucre.height());
}

std::optional<BildirimHucresi> BildirimSirasi::iste(const BildirimIstegi& istek)
{
    if (yerVar()) {
        if (const auto h = m_izgara.yerAl()) {
            ++m_acik;
            return h;
        }
    }
    m_kuyruk << istek;
    return std::nullopt;
}

// Call it once per closed window, because the open count drops on every call.
void BildirimSirasi::kapandi(const BildirimHucresi& h)
{
    m_izgara.birak(h);
    if (m_acik > 0)
        --m_acik;
}

QList<std::pair<BildirimIstegi, BildirimHucresi>> BildirimSirasi::kuyruktanAl()
{
    QList<std::pair<BildirimIstegi, BildirimHucresi>> acilacak;
    while (yerVar() && !m_kuyruk.isEmpty()) {
        // The cell is taken before the request leaves the queue, so a full grid loses no request.
        const auto h = m_izgara.yerAl();
        if (!h)
            break;
        ++m_acik;
        acilacak.append({m_kuyruk.takeFirst(), *h});
    }
    return acilacak;
}

} // namespace kurs::desktop
