/*
 * Shows one note as a small shaped paper window and lets the user drag it, silence its bell, edit
 * it or delete it. The window caption is the note's file name, and dosyaYolu turns it into the
 * path that the bell, edit and delete actions work on. The lasting state is in that file: the bell
 * and edit actions first check that it exists, then change it through AdDegerListesi or the edit
 * dialog, and after a saved edit the labels are filled from the file again.
 */
#include "kurs/notes/VnNot1F.h"

#include <QCheckBox>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolButton>

#include "kurs/notes/NotMesajlari.h"
#include "kurs/notes/NotResimleri.h"
#include "kurs/notes/VnNot.h"
#include "kurs/notes/VnNot2F.h"
#include "kurs/desktop/AdDegerListesi.h"
#include "platform/uicore/DialogPresenter.h"

namespace kurs::notes {

using kurs::desktop::AdDegerListesi;

namespace {
// The window, the painted paper and the mask all take this one size, so they stay in step.
constexpr QSize kBoy(140, 160);

QLabel* etiket(QWidget* ust, const char* ad, const QRect& yer)
{
    auto* l = new QLabel(ust);
    l->setObjectName(QLatin1String(ad));
    l->setGeometry(yer);
    // The paper is the drag handle: the texts let the mouse through.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

TResimEtiketi* resim(QWidget* ust, const char* ad, const QPixmap& p, const QRect& yer)
{
    auto* r = new TResimEtiketi(ust);
    r->setObjectName(QLatin1String(ad));
    r->setPixmap(p);
    r->setGeometry(yer);
    r->setCursor(Qt::PointingHandCursor);
    return r;
}
} // namespace

// Reports on the press, not on the release. Accepting the event keeps it from going on to the
// note's own mousePressEvent, which records the drag point.
void TResimEtiketi::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit tiklandi();
    event->accept();
}

// Qt delivers the second press of a double-click here. The base version would hand it to
// mousePressEvent and so emit tiklandi a second time.
void TResimEtiketi::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit ciftTiklandi();
    event->accept();
}

TVnNot1F::TVnNot1F(TVnNot* bilesen, QWidget* sahip)
    : QWidget(sahip, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_bilesen(bilesen)
{
    setObjectName(QStringLiteral("VnNot1F"));
    setProperty("Tag", kNotPenceresiTag);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFixedSize(kBoy);
    m_kagit = notKagidi(kBoy);
    setMask(notSekli(kBoy));

    QFont kalin = font();
    kalin.setPointSize(8);
    kalin.setBold(true);
    Label1 = etiket(this, "Label1", QRect(8, 26, 36, 15));
    Label1->setText(QStringLiteral("Tarih"));
    Label1->setFont(kalin);
    Label2 = etiket(this, "Label2", QRect(8, 42, 36, 15));
    Label2->setText(QStringLiteral("Saat"));
    Label2->setFont(kalin);
    QFont duz = font();
    duz.setPointSize(8);
    LabelTarih = etiket(this, "LabelTarih", QRect(46, 26, 88, 15));
    LabelTarih->setFont(duz);
    LabelSaat = etiket(this, "LabelSaat", QRect(46, 42, 88, 15));
    LabelSaat->setFont(duz);
    LabelNot = etiket(this, "LabelNot", QRect(8, 60, 124, 82));
    LabelNot->setFont(duz);
    LabelNot->setWordWrap(true);
    LabelNot->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Image1 = resim(this, "Image1", zilResmi(false), QRect(6, 2, 20, 20));
    // Same place as Image1 but created after it, so the lit bell lies on top and takes the click
    // while it shows.
    Image2 = resim(this, "Image2", zilResmi(true), QRect(6, 2, 20, 20));
    Image2->hide();
    Image3 = resim(this, "Image3", kalemResmi(), QRect(92, 2, 20, 20));
    Image3->setToolTip(QStringLiteral("Duzenle"));
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setText(QString(QChar(0x2715)));
    SpeedButton1->setToolTip(QStringLiteral("Notu sil"));
    SpeedButton1->setGeometry(116, 2, 20, 20);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(500);

    connect(Image1, &TResimEtiketi::tiklandi, this, &TVnNot1F::ZilKapat);
    connect(Image2, &TResimEtiketi::tiklandi, this, &TVnNot1F::ZilKapat);
    connect(Image3, &TResimEtiketi::ciftTiklandi, this, &TVnNot1F::Duzenle);
    connect(SpeedButton1, &QToolButton::clicked, this, &TVnNot1F::Sil);
    // isHidden reads the image's own flag, so the blink goes on even while the whole note is
    // hidden; isVisible would stay false there.
    connect(Timer1, &QTimer::timeout, this, [this] { Image2->setVisible(Image2->isHidden()); });
}

TVnNot1F::~TVnNot1F() = default;

// Leaves Image2 and Timer1 alone, so filling in new values does not stop a ringing note.
void TVnNot1F::notuGoster(const kurs::desktop::MasaustuNotu& n, const QString& saatMetni)
{
    LabelTarih->setText(n.tarih.toString(QStringLiteral("dd.MM.yyyy")));
    LabelSaat->setText(saatMetni);
    LabelNot->setText(n.metin);
    Image1->setVisible(n.alarm);
}

QString TVnNot1F::dosyaYolu() const { return m_bilesen ? m_bilesen->notDosyasi(windowTitle()) : windowTitle(); }

bool TVnNot1F::zilVar() const { return !Image1->isHidden(); }

bool TVnNot1F::caliyor() const { return Timer1->isActive(); }

void TVnNot1F::calmayaBasla()
{
    // Starting a running QTimer restarts its interval; the guard keeps the blink steady when calls
    // repeat.
    if (!Timer1->isActive())
        Timer1->start();
}

void TVnNot1F::zilleriGizle()
{
    Timer1->stop();
    Image1->hide();
    Image2->hide();
}

void TVnNot1F::ZilKapat()
{
    const QString yol = dosyaYolu();
    // With the file gone the bell goes on ringing, because this returns before zilleriGizle.
    if (!QFile::exists(yol)) {
        notDosyasiYokMesaji();
        return;
    }
    zilleriGizle();
    // The whole list is read and saved again, so the note's other values stay in the file.
    AdDegerListesi liste = AdDegerListesi::yukle(yol);
    liste.ayarla(QStringLiteral("D_ALARM"), QStringLiteral("False"));
    liste.kaydet(yol);
}

void TVnNot1F::Duzenle()
{
    const QString yol = dosyaYolu();
    if (!QFile::exists(yol)) {
        notDosyasiYokMesaji();
        return;
    }
    if (!m_bilesen)
        return;
    TVnNot2F dialog(m_bilesen, m_bilesen->parentFormGerekli());
    dialog.notuAc(windowTitle(), kurs::desktop::notuOku(AdDegerListesi::yukle(yol)));
    const int sonuc = platform::ui::dialogPresenter().execModal(dialog);
    if (sonuc == platform::ui::mrOk) {
        // The dialog has saved the file before it gives mrOk, so the new values are read back from
        // there.
        const kurs::desktop::MasaustuNotu n = kurs::desktop::notuOku(AdDegerListesi::yukle(yol));
        // Without a usable time in the file the label shows 08:00:00; hour "09" and minute "10"
        // show as 09:10:00.
        const QTime saat = n.saat().value_or(QTime(8, 0));
        notuGoster(n, saat.toString(QStringLiteral("hh:mm:ss")));
        if (n.goster)
            etkinlestirmedenGoster(this);
        else
            hide();
    }
    if (caliyor() && !dialog.CheckBox1->isChecked())
        zilleriGizle();
}

void TVnNot1F::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawPixmap(0, 0, m_kagit);
}

void TVnNot1F::mousePressEvent(QMouseEvent* event)
{
    // Keeps the grip point within the window: a press at (130, 80) on a window at (100, 50) gives
    // (30, 30), and dragging to (200, 100) then moves the window to (170, 70).
    if (event->button() == Qt::LeftButton)
        m_tutma = event->globalPosition().toPoint() - frameGeometry().topLeft();
    QWidget::mousePressEvent(event);
}

void TVnNot1F::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        move(event->globalPosition().toPoint() - m_tutma);
    QWidget::mouseMoveEvent(event);
}

void TVnNot1F::Sil()
{
    platform::ui::MessageRequest r;
    r.caption = QStringLiteral("Soru");
    r.text = QStringLiteral("Not Silinsin mi?");
    r.icon = platform::ui::MessageIcon::Question;
    r.buttons = {platform::ui::mrYes, platform::ui::mrNo};
    r.defaultButton = platform::ui::mrNo;
    r.parent = this;
    if (platform::ui::dialogPresenter().message(r) != platform::ui::mrYes)
        return;
    QFile::remove(dosyaYolu());
    close();
    // Closing only hides the window, as WA_DeleteOnClose is off. The deletion is deferred because
    // this runs inside the clicked signal of SpeedButton1, a child that is destroyed with the
    // window.
    deleteLater();
}

} // namespace kurs::notes
