/*
 * Shows the speed bar and the dialog that chooses its buttons, both working from one
 * HizliCubukModeli. The bar keeps no layout of its own: goster() throws the old buttons away and
 * builds new ones at the positions the model gives. Clicks leave the bar through callbacks that
 * carry a menu item's name. The dialog writes each tick straight into the model and then calls
 * OnChange, so its owner can redraw and save.
 */
#include "kurs/mainform/quickbar/HizliCubuk.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/uicore/DialogPresenter.h"

namespace kurs::mainform {

namespace {

// A caption too long for one line of the button breaks at its middle blank.
QString ikiSatir(const QString& baslik)
{
    // Up to 14 characters stay on one line. "Rapor Tasarim Listesi" has 21, so the middle is 10;
    // its blanks are at 5 and 13, and 13 is nearer, which gives "Rapor Tasarim" above "Listesi".
    // Of two equally near blanks the first wins, and a caption without a blank stays whole.
    if (baslik.size() <= 14)
        return baslik;
    const qsizetype orta = baslik.size() / 2;
    qsizetype en = -1;
    for (qsizetype i = 0; i < baslik.size(); ++i)
        if (baslik[i] == QLatin1Char(' ') && (en < 0 || qAbs(i - orta) < qAbs(en - orta)))
            en = i;
    if (en < 0)
        return baslik;
    return baslik.left(en) + QLatin1Char('\n') + baslik.mid(en + 1);
}

} // namespace

TSpeedBar::TSpeedBar(QWidget* parent)
    : QDockWidget(parent)
{
    setObjectName(QStringLiteral("SpeedBar1"));
    // Movable alone: the user can neither close the bar nor float it.
    setFeatures(QDockWidget::DockWidgetMovable);
    setTitleBarWidget(new QWidget(this)); // moved by dragging its edge, no title
    m_alan = new QWidget(this);
    m_alan->setObjectName(QStringLiteral("SpeedBar1Alan"));
    setWidget(m_alan);
    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupSpeedBar"));
    Orjinaldurumunagetir1 = PopupMenu->addAction(QStringLiteral("Orjinal durumuna getir"));
    Orjinaldurumunagetir1->setObjectName(QStringLiteral("Orjinaldurumunagetir1"));
}

void TSpeedBar::goster(const HizliCubukModeli& model)
{
    // A button may be the one whose click led here: it goes once its click is over.
    for (QToolButton* eski : m_alan->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
        // Taking the old button out of the parent at once keeps dugme() and the next goster() from
        // finding it while it waits for deletion, beside a new button of the same name.
        eski->hide();
        eski->setParent(nullptr);
        eski->deleteLater();
    }
    // Starts from the size of one button, so an empty bar still has a place to click.
    int genislik = kHizliDugmeGenisligi + 4;
    int yukseklik = kHizliDugmeYuksekligi + 4;
    for (const HizliDugme* d : model.cubuktakiler()) {
        auto* b = new QToolButton(m_alan);
        b->setObjectName(d->ad);
        b->setText(ikiSatir(d->baslik));
        b->setToolTip(d->ipucu);
        b->setProperty("Tag", d->tag);
        b->setCursor(Qt::PointingHandCursor);
        b->setAutoRaise(true);
        b->setGeometry(d->sol, d->ust, kHizliDugmeGenisligi, kHizliDugmeYuksekligi);
        // The name is copied into the lambda, since d points into the model, which may be rebuilt
        // while the button lives.
        const QString oge = d->menuOgesi;
        connect(b, &QToolButton::clicked, this, [this, oge] {
            if (OnClick)
                OnClick(oge);
        });
        // A child added to a parent that is already visible stays hidden until it is shown.
        b->show();
        genislik = std::max(genislik, d->sol + kHizliDugmeGenisligi + 2);
        yukseklik = std::max(yukseklik, d->ust + kHizliDugmeYuksekligi + 2);
    }
    // Only the size across the bar is fixed, so that a whole button fits. Along the bar the
    // minimum is 0, and a long row of buttons does not force the main window to grow.
    if (model.dikey())
        m_alan->setMinimumSize(genislik, 0);
    else
        m_alan->setMinimumSize(0, yukseklik);
}

QToolButton* TSpeedBar::dugme(const QString& ad) const
{
    // Null when the button is not on the bar at present.
    return m_alan->findChild<QToolButton*>(ad, Qt::FindDirectChildrenOnly);
}

void TSpeedBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (OnDblClick)
        OnDblClick();
    event->accept();
}

void TSpeedBar::contextMenuEvent(QContextMenuEvent* event)
{
    // popup() returns at once; the choice arrives later through the action's triggered signal.
    PopupMenu->popup(event->globalPos());
    event->accept();
}

// The model is held by reference and changed in place, so it must outlive the dialog.
TSpeedBarCustomizeF::TSpeedBarCustomizeF(HizliCubukModeli& model, QWidget* parent)
    : BaseDialog(parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("SpeedBarCustomizeF"));
    setWindowTitle(QString::fromUtf8("Araç Çubuğunu Düzenle"));
    setPosition(Position::MainFormCenter);
    auto* v = new QVBoxLayout(this);
    auto* h = new QHBoxLayout;
    auto* sol = new QVBoxLayout;
    sol->addWidget(new QLabel(QString::fromUtf8("Bölümler"), this));
    ListBolumler = new QListWidget(this);
    ListBolumler->setObjectName(QStringLiteral("ListBolumler"));
    sol->addWidget(ListBolumler);
    auto* sag = new QVBoxLayout;
    sag->addWidget(new QLabel(QString::fromUtf8("Düğmeler (işaretliler araç çubuğunda)"), this));
    ListDugmeler = new QListWidget(this);
    ListDugmeler->setObjectName(QStringLiteral("ListDugmeler"));
    sag->addWidget(ListDugmeler);
    h->addLayout(sol, 1);
    h->addLayout(sag, 2);
    v->addLayout(h);
    BtnKapat = new QToolButton(this);
    BtnKapat->setObjectName(QStringLiteral("BtnKapat"));
    BtnKapat->setText(QStringLiteral("Kapat"));
    v->addWidget(BtnKapat, 0, Qt::AlignRight);
    setButtonResult(BtnKapat, platform::ui::mrOk);
    setCancelButton(BtnKapat);
    resize(560, 380);

    // The rows follow the order of bolumler(), because bolumuGoster() uses the row number as its
    // index.
    for (const HizliBolum& b : m_model.bolumler())
        ListBolumler->addItem(b.baslik);
    connect(ListBolumler, &QListWidget::currentRowChanged, this, [this] { bolumuGoster(); });
    connect(ListDugmeler, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        // Filling the list also raises itemChanged. Without this test, setData would report an
        // item that has no check state yet, which reads as unchecked, and the model would hide its
        // button.
        if (m_dolduruluyor)
            return;
        m_model.goster(item->data(Qt::UserRole).toString(), item->checkState() == Qt::Checked);
        if (OnChange)
            OnChange();
    });
    // Comes after the connections, since this first selection is what fills the button list.
    if (ListBolumler->count() > 0)
        ListBolumler->setCurrentRow(0);
}

void TSpeedBarCustomizeF::bolumuGoster()
{
    m_dolduruluyor = true;
    ListDugmeler->clear();
    const int satir = ListBolumler->currentRow();
    // The current row is -1 when no section is selected, and the list then stays empty.
    if (satir >= 0 && satir < m_model.bolumler().size())
        for (const HizliDugme& d : m_model.bolumler()[satir].dugmeler) {
            auto* item = new QListWidgetItem(d.ipucu, ListDugmeler);
            // The user sees the hint text; the button's name travels in the item's data and is the
            // key handed to the model on a tick.
            item->setData(Qt::UserRole, d.ad);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
            item->setCheckState(d.gorunur ? Qt::Checked : Qt::Unchecked);
        }
    m_dolduruluyor = false;
}

} // namespace kurs::mainform
