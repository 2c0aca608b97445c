/*
 * Draws the splash picture in code and runs the two start-up windows. The picture is painted once,
 * when the splash is built, and each paint event only copies it. The splash filters the events of
 * the whole application to hide while modal windows are open and to return after the last one. The
 * please-wait window is a separate, disabled tool window that takes its title from the main form
 * each time it is shown.
 */
#include "kurs/mainform/program/SplashF.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QRadialGradient>
#include <QScreen>
#include <QVBoxLayout>

#include "kurs/mainform/program/Version.h"

namespace kurs::mainform {

TIslemF* IslemF = nullptr;

namespace {

void centreOnScreen(QWidget* w)
{
    // There may be no primary screen, and the widget then stays where it is. The widget needs its
    // final size before this call, since its own centre is subtracted.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        w->move(screen->availableGeometry().center() - w->rect().center());
}

// A text twice, black two pixels right and down and white above it, centred
// horizontally with its top at y.
void drawShadowed(QPainter& p, const QString& text, const QFont& font, int width, int y)
{
    p.setFont(font);
    const QFontMetrics fm(font);
    // drawText takes the baseline, not the top, so the ascent is added to y below.
    const int left = (width - fm.horizontalAdvance(text)) / 2;
    p.setPen(Qt::black);
    p.drawText(left + 2, y + 2 + fm.ascent(), text);
    p.setPen(Qt::white);
    p.drawText(left, y + fm.ascent(), text);
}

} // namespace

QImage splashPicture(const QString& version)
{
    QImage img(750, 637, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // the card: deep blue to teal, with a soft shadow around it
    const QRectF card(30, 30, 690, 577);
    // Twelve nearly clear rectangles, the largest first, pile up into the shadow. It is shifted 6
    // pixels down: just below the card all twelve overlap to about a quarter black, while at 12
    // pixels out only one is left. The lowest edge is 607 + 12 + 6 = 625, still inside the 637
    // pixel picture.
    for (int i = 12; i > 0; --i) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 6));
        p.drawRoundedRect(card.adjusted(-i, -i + 6, i, i + 6), 40 + i, 40 + i);
    }
    QLinearGradient bg(card.topLeft(), card.bottomRight());
    bg.setColorAt(0.0, QColor(18, 44, 110));
    bg.setColorAt(0.55, QColor(22, 92, 150));
    bg.setColorAt(1.0, QColor(20, 140, 140));
    // The pen is still NoPen from the shadow loop, so neither the card nor the sun gets an
    // outline.
    p.setBrush(bg);
    p.drawRoundedRect(card, 40, 40);

    // the emblem: an open book under a rising sun
    const QPointF sunCentre(375, 250);
    QRadialGradient sun(sunCentre, 130);
    sun.setColorAt(0.0, QColor(255, 214, 90, 255));
    sun.setColorAt(0.6, QColor(255, 170, 40, 200));
    sun.setColorAt(1.0, QColor(255, 150, 20, 0));
    p.setBrush(sun);
    p.drawEllipse(sunCentre, 130, 130);
    p.setPen(QPen(QColor(255, 220, 120, 160), 4, Qt::SolidLine, Qt::RoundCap));
    // Nine rays, 20 degrees apart, each drawn along the x axis of a turned painter. With y growing
    // downwards -90 points straight up: i = 0 gives -170, i = 4 gives -90 and i = 8 gives -10, so
    // all stay above the sun's centre. save and restore keep the turns from adding up.
    for (int i = 0; i < 9; ++i) {
        p.save();
        p.translate(sunCentre);
        p.rotate(-90 + (i - 4) * 20);
        p.drawLine(QPointF(95, 0), QPointF(150, 0));
        p.restore();
    }
    p.setPen(QPen(QColor(240, 240, 255), 3));
    p.setBrush(QColor(250, 250, 255));
    // The pages mirror each other about x = 375, the middle of the picture: 225 on the left
    // matches 525 on the right. They are drawn after the sun and so cover its lower part.
    QPainterPath left;
    left.moveTo(375, 300);
    left.cubicTo(330, 270, 270, 270, 225, 285);
    left.lineTo(225, 375);
    left.cubicTo(270, 360, 330, 360, 375, 390);
    left.closeSubpath();
    QPainterPath right;
    right.moveTo(375, 300);
    right.cubicTo(420, 270, 480, 270, 525, 285);
    right.lineTo(525, 375);
    right.cubicTo(480, 360, 420, 360, 375, 390);
    right.closeSubpath();
    p.drawPath(left);
    p.drawPath(right);
    p.setPen(QPen(QColor(22, 92, 150), 2));
    for (int i = 0; i < 4; ++i) {
        const qreal y = 300 + i * 16;
        p.drawLine(QPointF(250, y), QPointF(355, y + 6));
        p.drawLine(QPointF(395, y + 6), QPointF(500, y));
    }

    // product name and version where the splash places them
    QFont name(QStringLiteral("Tahoma"));
    name.setPixelSize(32); // 24 points at 96 dots per inch
    name.setBold(true);
    drawShadowed(p, kProductName, name, img.width(), 430);
    QFont small(QStringLiteral("Tahoma"));
    small.setPixelSize(16); // 12 points
    drawShadowed(p, version, small, img.width(), 470);

    QFont foot(QStringLiteral("Tahoma"));
    foot.setPixelSize(13);
    p.setFont(foot);
    p.setPen(QColor(220, 235, 255, 200));
    p.drawText(QRect(30, 560, 690, 24), Qt::AlignCenter, QString::fromUtf8("Kurs Yönetim Sistemi"));
    return img;
}

TSplashF::TSplashF(const QString& version, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_picture(splashPicture(version))
{
    setObjectName(QStringLiteral("SplashF"));
    // Without this the transparent corners and the soft shadow would be painted on an opaque
    // window background.
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(750, 637);
    centreOnScreen(this);
    // Installed on the application, the filter sees the events of every window on this thread
    // without their knowing the splash. Qt drops it when the splash is destroyed.
    qApp->installEventFilter(this);
}

bool TSplashF::eventFilter(QObject* watched, QEvent* event)
{
    // The filter runs for every event of the program, so the cheap type test comes first.
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::Hide)
        return false;
    auto* window = qobject_cast<QWidget*>(watched);
    if (!window || window == this || !window->isWindow())
        return false;
    // The list handles nesting: when a message box opens over a dialog, closing the box leaves the
    // dialog listed and the splash hidden, and closing the dialog brings it back.
    if (type == QEvent::Show && window->isModal()) {
        if (!m_modals.contains(window))
            m_modals.append(window);
        // Only a splash that was visible is marked as stepped back, so one hidden for another
        // reason is not shown again here.
        if (isVisible()) {
            m_steppedBack = true;
            hide();
        }
    } else if (type == QEvent::Hide && m_modals.removeAll(window) > 0) {
        // Such entries have turned null in their QPointer; left in, they would keep the list from
        // becoming empty and the splash from returning.
        m_modals.removeAll(nullptr); // freed without being hidden
        if (m_modals.isEmpty() && m_steppedBack) {
            m_steppedBack = false;
            show();
        }
    }
    // The filter only watches: every event goes on to its window.
    return false;
}

void TSplashF::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Source mode replaces the pixels, alpha included, instead of blending, so repeated paints do
    // not darken the half-clear shadow.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, m_picture);
}

// The main form is not the parent, only the source of the caption; without one the strip stays
// empty.
TIslemF::TIslemF(QWidget* mainForm)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_mainForm(mainForm)
{
    setObjectName(QStringLiteral("IslemF"));
    setFixedSize(286, 131);
    setEnabled(false); // it takes no input
    // Showing the window must not take the focus from the window the user works in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setStyleSheet(QStringLiteral("#IslemF { background: #f4f6fb; border: 1px solid #1f3f8f; }"));
    TitleStrip = new QLabel(this);
    TitleStrip->setObjectName(QStringLiteral("TitleStrip"));
    TitleStrip->setStyleSheet(
        QStringLiteral("background: #1f3f8f; color: white; font-weight: bold; padding: 4px;"));
    LabelBekle = new QLabel(QString::fromUtf8("Lütfen Bekleyiniz..."), this);
    LabelBekle->setObjectName(QStringLiteral("LabelBekle"));
    LabelBekle->setAlignment(Qt::AlignCenter);
    QFont f = LabelBekle->font();
    f.setPointSize(f.pointSize() + 2);
    f.setBold(true);
    LabelBekle->setFont(f);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 0); // runs on its own
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setFixedHeight(14);
    auto* v = new QVBoxLayout(this);
    // The one pixel margin keeps the title strip off the window's border.
    v->setContentsMargins(1, 1, 1, 10);
    v->addWidget(TitleStrip);
    v->addWidget(LabelBekle, 1);
    auto* bar = new QVBoxLayout;
    bar->setContentsMargins(16, 0, 16, 0);
    bar->addWidget(ProgressBar1);
    v->addLayout(bar);
    centreOnScreen(this);
}

void TIslemF::showEvent(QShowEvent* event)
{
    if (m_mainForm)
        TitleStrip->setText(m_mainForm->windowTitle());
    // Centred again on each show, as the screen's free area may have changed since the last one.
    centreOnScreen(this);
    QWidget::showEvent(event);
}

} // namespace kurs::mainform
