/*
 * Lays tool buttons out in wrapping rows and ties each button to its action. One routine, diz(),
 * both measures and places, so the height reported for a width agrees with the rows then laid out
 * in it. SaranAracCubugu owns such a layout and fills it through ekle() and ayracEkle().
 */
#include "kurs/reports/designer/SaranAracCubugu.h"

#include <QAction>
#include <QFrame>
#include <QToolButton>

#include <algorithm>

namespace kurs::reports::designer {

SaranDuzen::SaranDuzen(QWidget* parent) : QLayout(parent)
{
    setSpacing(2);
}

SaranDuzen::~SaranDuzen()
{
    // A QLayout subclass must delete its own layout items; the buttons themselves are children of
    // the tool bar widget.
    for (QLayoutItem* oge : m_ogeler)
        delete oge;
}

void SaranDuzen::addItem(QLayoutItem* item)
{
    m_ogeler.push_back(item);
}

QLayoutItem* SaranDuzen::itemAt(int index) const
{
    return index >= 0 && index < count() ? m_ogeler[std::size_t(index)] : nullptr;
}

QLayoutItem* SaranDuzen::takeAt(int index)
{
    if (index < 0 || index >= count())
        return nullptr;
    // The item leaves the list without being deleted; it now belongs to the caller.
    QLayoutItem* oge = m_ogeler[std::size_t(index)];
    m_ogeler.erase(m_ogeler.begin() + index);
    return oge;
}

int SaranDuzen::heightForWidth(int width) const
{
    // A dry run: the rows are counted for this width and nothing is moved.
    return diz(QRect(0, 0, width, 0), false);
}

QSize SaranDuzen::sizeHint() const
{
    return minimumSize();
}

QSize SaranDuzen::minimumSize() const
{
    // As narrow as the widest button; the height comes from heightForWidth.
    QSize boyut;
    for (const QLayoutItem* oge : m_ogeler)
        boyut = boyut.expandedTo(oge->minimumSize());
    const QMargins m = contentsMargins();
    return boyut + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void SaranDuzen::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    diz(rect, true);
}

int SaranDuzen::diz(const QRect& rect, bool yerlestir) const
{
    const QRect alan = rect.marginsRemoved(contentsMargins());
    int x = alan.x();
    int y = alan.y();
    int satirYuksekligi = 0;
    for (QLayoutItem* oge : m_ogeler) {
        // The item of a hidden button is empty and takes neither width nor spacing.
        if (oge->isEmpty())
            continue;
        const QSize boyut = oge->sizeHint();
        // right() is the last pixel inside, hence the + 1. In a width of 100 with spacing 2, a
        // 60-pixel button is followed at 62; a 40-pixel one would end at 102 and wraps. The first
        // button of a row never wraps, even if it is too wide.
        if (x > alan.x() && x + boyut.width() > alan.right() + 1) {
            x = alan.x();
            y += satirYuksekligi + spacing();
            satirYuksekligi = 0;
        }
        if (yerlestir)
            oge->setGeometry(QRect(QPoint(x, y), boyut));
        x += boyut.width() + spacing();
        satirYuksekligi = std::max(satirYuksekligi, boyut.height());
    }
    // y began below the top margin, so the difference already holds that margin and only the
    // bottom one is added.
    return y + satirYuksekligi - rect.y() + contentsMargins().bottom();
}

SaranAracCubugu::SaranAracCubugu(QWidget* parent) : QWidget(parent), m_duzen(new SaranDuzen(this))
{
    m_duzen->setContentsMargins(4, 2, 4, 2);
    QSizePolicy politika(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Tells the surrounding layout that this widget's height depends on its width.
    politika.setHeightForWidth(true);
    setSizePolicy(politika);
}

QToolButton* SaranAracCubugu::ekle(QAction* eylem)
{
    auto* dugme = new QToolButton(this);
    dugme->setDefaultAction(eylem);
    dugme->setToolButtonStyle(Qt::ToolButtonTextOnly);
    dugme->setAutoRaise(true);
    // Clicking a button leaves the keyboard focus where it was, for instance on the stage.
    dugme->setFocusPolicy(Qt::NoFocus);
    m_duzen->addWidget(dugme);
    // A hidden action hides its button, which then takes no room in the row.
    dugme->setVisible(eylem->isVisible());
    // The button is the connection's context, so the connection ends when the button is destroyed.
    connect(eylem, &QAction::changed, dugme, [dugme, eylem] { dugme->setVisible(eylem->isVisible()); });
    return dugme;
}

void SaranAracCubugu::ayracEkle()
{
    auto* cizgi = new QFrame(this);
    cizgi->setFrameShape(QFrame::VLine);
    cizgi->setFrameShadow(QFrame::Sunken);
    cizgi->setFixedWidth(8);
    m_duzen->addWidget(cizgi);
}

} // namespace kurs::reports::designer
