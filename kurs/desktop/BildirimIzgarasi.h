#pragma once
// The cells of the pop-up notifications: columns from the right edge of the
// work area, rows from the bottom up. Each component keeps its own grid for
// its screen; a full grid (or the most windows allowed) queues the notification
// instead of placing a window off screen.
#include <QColor>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>
#include <vector>

namespace kurs::desktop {

struct BildirimHucresi {
    int sutun = 0; // 1 at the right edge
    int satir = 0; // 1 at the bottom
    bool operator==(const BildirimHucresi&) const = default;
};

class BildirimIzgarasi {
  public:
    BildirimIzgarasi(QSize calismaAlani, QSize hucre);
    int sutunSayisi() const { return m_sutun; }
    int satirSayisi() const { return m_satir; }
    // The first free cell, column 1 first and within it row 1 upwards; empty when full.
    std::optional<BildirimHucresi> yerAl();
    void birak(const BildirimHucresi& h);
    // The window's full-size rectangle in work-area coordinates.
    QRect hucreDikdortgeni(const BildirimHucresi& h) const;

  private:
    QSize m_hucre;
    QSize m_alan;
    int m_sutun = 0;
    int m_satir = 0;
    std::vector<bool> m_dolu;
};

struct BildirimIstegi {
    QString baslik;
    QString metin;
    QString tiklamaKimligi;
    int sureMs = 0; // -1 stays until closed
    QColor baslangicRengi;
    QColor bitisRengi;
    bool secenekleriGoster = false;
    QString ses;
};

// Which notifications open and which wait: at most `enCok` windows (-1 no
// limit), and never more than the grid holds.
class BildirimSirasi {
  public:
    BildirimSirasi(QSize calismaAlani, QSize hucre, int enCok) : m_izgara(calismaAlani, hucre), m_enCok(enCok) {}
    // The cell of a window to open now, or empty when the request was queued.
    std::optional<BildirimHucresi> iste(const BildirimIstegi& istek);
    void kapandi(const BildirimHucresi& h);
    // The queued requests that may open now, each with its cell (the queue tick).
    QList<std::pair<BildirimIstegi, BildirimHucresi>> kuyruktanAl();
    int acikSayisi() const { return m_acik; }
    qsizetype bekleyenSayisi() const { return m_kuyruk.size(); }
    const BildirimIzgarasi& izgara() const { return m_izgara; }

  private:
    bool yerVar() const { return m_enCok < 0 || m_acik < m_enCok; }
    BildirimIzgarasi m_izgara;
    int m_enCok;
    int m_acik = 0;
    QList<BildirimIstegi> m_kuyruk;
};

} // namespace kurs::desktop
