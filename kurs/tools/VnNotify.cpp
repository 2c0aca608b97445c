/*
 * Opens notification windows in free grid cells, queues those that find no room and drives the
 * animation. Notify asks the screen's BildirimSirasi for a cell; pencereAc opens the window there,
 * and its kapandi signal gives the cell back. Two timers do the rest: one opens queued requests,
 * the other steps the open windows. The grids are kept by screen name.
 */
#include "kurs/tools/VnNotify.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QTimer>

#include "kurs/desktop/SesCalici.h"
#include "kurs/tools/NotifyForm.h"

namespace kurs::tools {

using kurs::desktop::BildirimSirasi;

TVnNotify::TVnNotify(QObject* owner)
    : QObject(owner), m_kuyrukZamanlayicisi(new QTimer(this)), m_animasyonZamanlayicisi(new QTimer(this))
{
    m_kuyrukZamanlayicisi->setInterval(10000);
    connect(m_kuyrukZamanlayicisi, &QTimer::timeout, this, [this] { kuyrukAdimi(); });
    m_kuyrukZamanlayicisi->start();
    m_animasyonZamanlayicisi->setInterval(TNotifyForm::kAdimMs);
    connect(m_animasyonZamanlayicisi, &QTimer::timeout, this, [this] { animasyonAdimi(); });
}

TVnNotify::~TVnNotify()
{
    m_kuyrukZamanlayicisi->stop();
    m_animasyonZamanlayicisi->stop();
    while (m_mesgul)
        QCoreApplication::processEvents();
    for (const QPointer<TNotifyForm>& p : std::as_const(m_pencereler))
        if (p) {
            // The kapandi handler removes entries from m_pencereler, so it is cut off before the
            // delete, while this loop walks that list.
            p->disconnect(this);
            delete p.data();
        }
}

BildirimSirasi& TVnNotify::sira(QScreen* ekran)
{
    const QString ad = ekran ? ekran->name() : QString();
    auto it = m_siralar.find(ad);
    if (it == m_siralar.end()) {
        const QSize alan = ekran ? ekran->availableGeometry().size() : QSize();
        // Sizes and MaxNotify are read when a screen's grid is first made, so they must be set
        // before its first notification. Each grid gets the limit for itself. References to map
        // entries stay valid when other screens are added.
        it = m_siralar.emplace(ad, BildirimSirasi(alan, QSize(NotifyWidth, NotifyHeight), MaxNotify)).first;
    }
    return it->second;
}

void TVnNotify::Notify(const QString& title, const QString& text, const QString& clickId, int duration,
                       const QColor& startColor, const QColor& endColor, bool showOptions, const QString& sound)
{
    const auto renk = [](const QColor& c, const QColor& varsayilan) {
        // rgb() carries alpha in its top byte, so black is 0xFF000000; the mask cuts that to 0 and
        // the default is taken. Colour (0,0,1) gives 1 and is kept.
        return c.isValid() && (c.rgb() & 0xFFFFFF) != 0 ? c : varsayilan;
    };
    const kurs::desktop::BildirimIstegi istek{title, text, clickId, duration, renk(startColor, StartColor),
                               renk(endColor, EndColor), showOptions, sound};
    QScreen* ekran = Ekran ? Ekran.data() : QGuiApplication::primaryScreen();
    if (const auto hucre = sira(ekran).iste(istek))
        pencereAc(ekran, istek, *hucre);
    else if (!m_kuyrukZamanlayicisi->isActive())
        m_kuyrukZamanlayicisi->start();
}

void TVnNotify::pencereAc(QScreen* ekran, const kurs::desktop::BildirimIstegi& istek, const kurs::desktop::BildirimHucresi& hucre)
{
    // Played on opening, so a queued notification sounds when it appears, not when it is
    // requested.
    sesCal(istek.ses);
    BildirimSirasi& s = sira(ekran);
    // The grid counts from the corner of the work area: with that corner at (1920, 0), a cell at
    // (100, 200) opens at (2020, 200).
    const QRect alan = s.izgara().hucreDikdortgeni(hucre).translated(
        ekran ? ekran->availableGeometry().topLeft() : QPoint());
    auto* pencere = new TNotifyForm(istek, hucre, ekran ? ekran->name() : QString(), alan,
                                    PopupMenu.data());
    connect(pencere, &TNotifyForm::tiklandi, this, &TVnNotify::OnVnNotifyClick);
    connect(pencere, &TNotifyForm::kapandi, this, [this](TNotifyForm* p) {
        // The table is looked up by the window's stored screen name, so no pointer to the screen
        // is needed at closing time.
        const auto it = m_siralar.find(p->ekran);
        if (it != m_siralar.end())
            it->second.kapandi(p->hucre);
        m_pencereler.removeAll(p);
    });
    m_pencereler << pencere;
    pencere->show();
    if (!m_animasyonZamanlayicisi->isActive())
        m_animasyonZamanlayicisi->start();
}

void TVnNotify::sesCal(const QString& ad)
{
    if (ad.isEmpty())
        return;
    if (!m_sesCalici) {
        // The default player is made at the first named sound and owned by m_varsayilanSes;
        // m_sesCalici merely points to it.
        if (!m_varsayilanSes)
            m_varsayilanSes = kurs::desktop::multimedyaSesCalici();
        m_sesCalici = m_varsayilanSes.get();
    }
    m_sesCalici->cal(ad);
}

void TVnNotify::kuyrukAdimi()
{
    for (auto& [ad, s] : m_siralar) {
        QScreen* ekran = nullptr;
        for (QScreen* e : QGuiApplication::screens())
            if (e->name() == ad)
                ekran = e;
        for (const auto& [istek, hucre] : s.kuyruktanAl())
            pencereAc(ekran, istek, hucre);
    }
}

void TVnNotify::animasyonAdimi()
{
    // A tick that arrives while a step is still running is dropped, so steps don't nest.
    if (m_mesgul)
        return;
    m_mesgul = true;
    // A step may close its window, and kapandi then changes m_pencereler. Walking a copy keeps the
    // iterators valid, and the QPointer turns null for a window that has been deleted.
    const QList<QPointer<TNotifyForm>> pencereler = m_pencereler;
    for (auto it = pencereler.crbegin(); it != pencereler.crend(); ++it)
        if (*it)
            (*it)->adim();
    m_mesgul = false;
}

int TVnNotify::acikSayisi() const
{
    int n = 0;
    // Adds up the counts of the screens' tables, not the entries of m_pencereler.
    for (const auto& [ad, s] : m_siralar)
        n += s.acikSayisi();
    return n;
}

qsizetype TVnNotify::bekleyenSayisi() const
{
    qsizetype n = 0;
    for (const auto& [ad, s] : m_siralar)
        n += s.bekleyenSayisi();
    return n;
}

QList<TNotifyForm*> TVnNotify::pencereler() const
{
    QList<TNotifyForm*> l;
    for (const QPointer<TNotifyForm>& p : m_pencereler)
        if (p)
            l << p.data();
    return l;
}

} // namespace kurs::tools
