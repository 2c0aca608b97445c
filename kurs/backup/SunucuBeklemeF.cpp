/*
 * Keeps the user's input away from other windows while a wait runs, and turns "İptal" into a flag
 * the waiting side can read. An event filter on the whole application sorts input by the window it
 * is meant for, and izlenen hands out service parameters that share this window's watch.
 * Cancelling sets stop on that watch and nothing more; the window stays until its owner destroys
 * it.
 */
#include "kurs/backup/SunucuBeklemeF.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace kurs::backup {

namespace {

// A wait shorter than this shows no window.
constexpr int kGorunmeGecikmesiMs = 400;

// Only input is held back: painting, timers and the rest pass, so the other windows go on being
// drawn.
bool kullaniciGirdisi(const QEvent* olay)
{
    switch (olay->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

} // namespace

SunucuBeklemeF::SunucuBeklemeF(const QString& bekleme, QWidget* parent)
    : QDialog(parent), m_izle(std::make_shared<platform::db::ServiceWatch>())
{
    setObjectName(QStringLiteral("SunucuBeklemeF"));
    setWindowTitle(QString::fromUtf8("Veritabanı sunucusu bekleniyor"));
    setWindowModality(Qt::ApplicationModal);
    auto* l = new QVBoxLayout(this);
    LabelDurum = new QLabel(bekleme, this);
    LabelDurum->setObjectName(QStringLiteral("LabelDurum"));
    LabelDurum->setWordWrap(true);
    auto* serit = new QProgressBar(this);
    // An empty range makes the bar a moving strip, as the length of the wait is not known.
    serit->setRange(0, 0);
    BitBtnIptal = new QPushButton(QString::fromUtf8("İptal"), this);
    BitBtnIptal->setObjectName(QStringLiteral("BitBtnIptal"));
    connect(BitBtnIptal, &QPushButton::clicked, this, [this] { iptal(); });
    l->addWidget(LabelDurum);
    l->addWidget(serit);
    l->addWidget(BitBtnIptal, 0, Qt::AlignRight);
    resize(420, 140);
    qApp->installEventFilter(this);
    // The timer is tied to this object, so a wait that ends and destroys it within 400 ms shows
    // nothing.
    QTimer::singleShot(kGorunmeGecikmesiMs, this, [this] { show(); });
}

SunucuBeklemeF::~SunucuBeklemeF()
{
    qApp->removeEventFilter(this);
}

platform::db::ServiceParams SunucuBeklemeF::izlenen(platform::db::ServiceParams servis) const
{
    // The watch is shared, not copied, so one press reaches every run given these parameters.
    servis.watch = m_izle;
    return servis;
}

bool SunucuBeklemeF::eventFilter(QObject* alici, QEvent* olay)
{
    if (!kullaniciGirdisi(olay))
        return false;
    // Input reaches the window system's window first, then the widget under
    // it. A wait inside another wait shows a window of its own, which takes
    // input too.
    QWidget* hedef = nullptr;
    if (auto* pencere = qobject_cast<QWindow*>(alici)) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->windowHandle() == pencere)
                hedef = w;
    } else if (auto* w = qobject_cast<QWidget*>(alici)) {
        hedef = w->window();
    }
    // Input is swallowed unless its window is a SunucuBeklemeF. A click on the main window gives
    // that window, the cast fails and the result is true; one on "İptal" gives false and is
    // delivered. Input with no window found is swallowed too.
    return !qobject_cast<SunucuBeklemeF*>(hedef);
}

void SunucuBeklemeF::reject()
{
    // The base reject is not called, since hiding the window would leave the wait running unseen.
    iptal();
}

void SunucuBeklemeF::iptal()
{
    if (m_izle->stop)
        return;
    m_izle->stop = true;
    BitBtnIptal->setEnabled(false);
    LabelDurum->setText(QString::fromUtf8("İptal ediliyor; sunucu beklenmeyecek..."));
}

} // namespace kurs::backup
