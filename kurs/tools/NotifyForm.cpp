/*
 * Shows a small notification that rises from the bottom of its screen cell, waits, sinks again and
 * closes itself. The window has no timer of its own: each call of adim moves it one step through
 * growing, waiting, shrinking and finished. A click on the text, the close button or the end of
 * the shrinking all lead to closeEvent, which reports the closing once. Painting follows the
 * current height, while the child widgets are laid out once for the full cell.
 */
#include "kurs/tools/NotifyForm.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include "kurs/components/panels/Label3D.h"

namespace kurs::tools {

using kurs::desktop::BildirimHucresi;
using kurs::desktop::BildirimIstegi;

TNotifyForm::TNotifyForm(const BildirimIstegi& istek, const BildirimHucresi& h, const QString& ekranAdi,
                         QRect hucreAlani, QMenu* secenekler)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus),
      hucre(h), ekran(ekranAdi), m_istek(istek), m_hucreAlani(hucreAlani)
{
    setObjectName(QStringLiteral("NotifyForm"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The window deletes itself after closing, so whoever holds a pointer to it has to let go when
    // kapandi arrives.
    setAttribute(Qt::WA_DeleteOnClose);
    setToolTip(istek.tiklamaKimligi);
    const int w = hucreAlani.width();
    const int hh = hucreAlani.height();

    KapatResmi = new QToolButton(this);
    KapatResmi->setObjectName(QStringLiteral("KapatResmi"));
    KapatResmi->setAutoRaise(true);
    KapatResmi->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    KapatResmi->setFocusPolicy(Qt::NoFocus);
    KapatResmi->setGeometry(w - 20, 5, 16, 16);
    connect(KapatResmi, &QToolButton::clicked, this, &QWidget::close);

    Baslik = new QLabel(this);
    Baslik->setObjectName(QStringLiteral("Baslik"));
    QFont kalin = Baslik->font();
    kalin.setBold(true);
    Baslik->setFont(kalin);
    // Leaves room for the close button: at a width of 200 the title runs from 8 to 173 and the
    // button begins at 180.
    Baslik->setGeometry(8, 5, (w - 20) - 15, 16);
    // A title longer than its place ends in "…" rather than being cut mid-letter.
    Baslik->setText(Baslik->fontMetrics().elidedText(istek.baslik, Qt::ElideRight, Baslik->width()));
    if (Baslik->text() != istek.baslik)
        Baslik->setToolTip(istek.baslik);

    Metin = new kurs::components::TLabel3D(this);
    Metin->setObjectName(QStringLiteral("Metin"));
    Metin->setWordWrap(true);
    Metin->setAlignment(Qt::AlignCenter);
    Metin->setCursor(Qt::PointingHandCursor);
    Metin->setTransparent(true); // the gradient shows behind the text
    Metin->setText(istek.metin);
    // Keeps 29 pixels free above and below for the title and the options button: a cell 100 high
    // gives a text 42 high, placed at 29. A cell under 58 gives a height of 0, not a negative one.
    const QSize metinBoyu(w - 10, qMax(0, hh - 58));
    Metin->setGeometry((w - metinBoyu.width()) / 2, (hh - metinBoyu.height()) / 2, metinBoyu.width(),
                       metinBoyu.height());
    Metin->installEventFilter(this);

    Secenekler = new QPushButton(QStringLiteral("Secenekler"), this);
    Secenekler->setObjectName(QStringLiteral("Secenekler"));
    Secenekler->setFlat(true);
    Secenekler->setFocusPolicy(Qt::NoFocus);
    Secenekler->setGeometry(10, hh - 10 - 20, w - 20, 20);
    // setMenu does not take ownership, so the menu stays with the caller and must outlive its use
    // here.
    if (secenekler && istek.secenekleriGoster)
        Secenekler->setMenu(secenekler);
    else
        Secenekler->hide();

    setFixedWidth(w);
    yerlestir();
}

void TNotifyForm::yerlestir()
{
    // The window keeps at least one pixel; its height of 0 is the state's.
    const int h = qMax(1, m_yukseklik);
    // bottom() is the last row inside the rectangle, hence the + 1. The lower edge stays put and
    // the upper one moves: for a cell from 500 to 599 and a height of 30, the window starts at
    // 570.
    setGeometry(m_hucreAlani.left(), m_hucreAlani.bottom() + 1 - h, m_hucreAlani.width(), h);
}

void TNotifyForm::adim()
{
    switch (m_durum) {
    case Buyuyor:
        // The height is capped at the cell's, so a last step that is too large does not overshoot,
        // and the same call already switches to waiting.
        if (m_yukseklik < m_hucreAlani.height())
            m_yukseklik = qMin(m_hucreAlani.height(), m_yukseklik + kAdimPiksel);
        if (m_yukseklik >= m_hucreAlani.height())
            m_durum = Bekliyor;
        yerlestir();
        break;
    case Bekliyor:
        if (m_istek.sureMs < 0)
            break; // stays until closed by hand
        if (m_beklenen < m_istek.sureMs)
            m_beklenen += kAdimMs;
        // A duration of 0 ends the wait at the first waiting step; a negative one never gets here.
        if (m_beklenen >= m_istek.sureMs)
            m_durum = Kuculuyor;
        break;
    case Kuculuyor:
        m_yukseklik = qMax(0, m_yukseklik - kAdimPiksel);
        yerlestir();
        if (m_yukseklik == 0) {
            // The finished state is set before closing. The deletion that close() brings about
            // waits for the event loop, so this call still ends on a living object.
            m_durum = Bitti;
            close();
        }
        break;
    default:
        break;
    }
}

void TNotifyForm::metneTiklandi()
{
    // The click is reported before the window closes, so a receiver gets tiklandi first and
    // kapandi after it.
    emit tiklandi(this, m_istek.tiklamaKimligi);
    close();
}

void TNotifyForm::closeEvent(QCloseEvent* event)
{
    // A window can get more than one close event; the flag keeps kapandi to a single signal. The
    // finished state makes any later adim do nothing.
    if (!m_kapandi) {
        m_kapandi = true;
        m_durum = Bitti;
        emit kapandi(this);
    }
    QWidget::closeEvent(event);
}

bool TNotifyForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Metin) {
        switch (event->type()) {
        case QEvent::Enter:
        case QEvent::Leave: {
            QFont f = Metin->font();
            // One branch serves both events: the underline is on while the pointer is over the
            // text and off once it leaves.
            f.setUnderline(event->type() == QEvent::Enter);
            Metin->setFont(f);
            break;
        }
        case QEvent::MouseButtonRelease:
            // The release of any mouse button counts as a click. Returning true keeps the event
            // from the label itself.
            metneTiklandi();
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TNotifyForm::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The gradient is drawn for the full-size window, so growing reveals it.
    const QRect tum(0, 0, width(), m_hucreAlani.height());
    const QRect ic = tum.adjusted(4, 4, -4, -4);
    constexpr int kBant = 50;
    const QColor a = m_istek.baslangicRengi, b = m_istek.bitisRengi;
    for (int i = 0; i < kBant; ++i) {
        // Dividing by 49 and not 50 lets the last band reach the end colour exactly. From 0 to
        // 255, band 10 gives 255 * 10 / 49 = 52.
        const auto karisim = [i](int x, int y) { return x + (y - x) * i / (kBant - 1); };
        const int ust = ic.top() + ic.height() * i / kBant;
        // A band ends where the next one begins, by the same formula, so rounding leaves no gaps:
        // with an inner height of 92, band 0 is 1 pixel high and band 1 is 2.
        const int alt = ic.top() + ic.height() * (i + 1) / kBant;
        p.fillRect(QRect(ic.left(), ust, ic.width(), alt - ust),
                   QColor(karisim(a.red(), b.red()), karisim(a.green(), b.green()), karisim(a.blue(), b.blue())));
    }
    p.setPen(Qt::gray);
    // drawRect paints one pixel beyond the width and height it is given, so the rectangle is made
    // smaller by one.
    p.drawRect(ic.adjusted(0, 0, -1, -1));
    // A raised frame along the edges: silver and white above, gray below.
    const QRect k = rect().adjusted(0, 0, -1, -1);
    // The frame follows the current window size, unlike the gradient, so it is complete at every
    // stage of the growth.
    p.setPen(QColor(192, 192, 192));
    p.drawLine(k.topLeft(), k.topRight());
    p.drawLine(k.topLeft(), k.bottomLeft());
    p.setPen(Qt::white);
    p.drawLine(k.topLeft() + QPoint(1, 1), k.topRight() + QPoint(-1, 1));
    p.drawLine(k.topLeft() + QPoint(1, 1), k.bottomLeft() + QPoint(1, -1));
    p.setPen(Qt::gray);
    p.drawLine(k.bottomLeft(), k.bottomRight());
    p.drawLine(k.topRight(), k.bottomRight());
}

} // namespace kurs::tools
