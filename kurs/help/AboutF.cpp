/*
 * Builds the about window in code, pictures included: a gradient band with logo and labels on top,
 * then a drawn picture, the contact block and the button, with a list and a warning strip hidden
 * below. The constructor leaves the name and version labels without text. The contact block and
 * the warning can be set again at any time after construction, as each setter rebuilds its label's
 * whole text. Clicked links go through openAddress and are not opened by the label itself.
 */
#include "kurs/help/AboutF.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "kurs/components/services/UrlOpener.h"
#include "platform/uicore/DialogPresenter.h"

namespace kurs::help {

namespace {

// The band's gradient runs through these three; the logo's book outline uses the first as well.
const QColor kKoyuMavi(18, 44, 110);
const QColor kMavi(22, 92, 150);
const QColor kYesil(20, 140, 140);

QLabel* golgeliEtiket(const QString& ad, int punto, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(ad);
    QFont f = l->font();
    f.setPointSize(punto);
    f.setBold(true);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: white;"));
    // The label takes ownership of the effect when it is set.
    auto* golge = new QGraphicsDropShadowEffect(l);
    golge->setOffset(2, 2);
    // No blur gives a hard-edged copy of the letters, 2 pixels to the right and down.
    golge->setBlurRadius(0);
    golge->setColor(Qt::black);
    l->setGraphicsEffect(golge);
    return l;
}

// The strip behind the name and version.
class BaslikBandi : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // Computed from the current rectangle at each paint, so the colours always span the full
        // width.
        QLinearGradient g(rect().topLeft(), rect().topRight());
        g.setColorAt(0.0, kKoyuMavi);
        g.setColorAt(0.6, kMavi);
        g.setColorAt(1.0, kYesil);
        p.fillRect(rect(), g);
    }
};

QString baglanti(const QString& adres, const QString& metin)
{
    // Both parts are escaped, so a quote in the address cannot end the href and an ampersand shows
    // as typed. The two-argument arg fills both places in one pass, so a %2 inside the address
    // stays as it is.
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(adres.toHtmlEscaped(), metin.toHtmlEscaped());
}

} // namespace

// Every measure is a fraction of boy, so the drawing scales as a whole. At 72 the white pen is 3
// wide and the circle starts at 4.32 with a diameter of 63.36, which keeps its rim inside the
// pixmap.
QPixmap aboutLogosu(int boy)
{
    QPixmap pm(boy, boy);
    // A new pixmap has undefined contents; the transparent fill lets the band show around the
    // circle.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, boy / 24.0));
    QRadialGradient gunes(QPointF(boy / 2.0, boy / 2.0), boy / 2.0);
    gunes.setColorAt(0.0, QColor(255, 214, 90));
    gunes.setColorAt(1.0, QColor(255, 150, 20));
    p.setBrush(gunes);
    p.drawEllipse(QRectF(boy * 0.06, boy * 0.06, boy * 0.88, boy * 0.88));
    // An open book on the sun.
    QPainterPath kitap;
    const double o = boy / 2.0;
    // The outline starts at the top of the spine, runs round the left page to the foot of the
    // spine, then round the right page and back. Both halves mirror each other about o: at 72, o
    // is 36 and the pages reach from 14.4 to 57.6.
    kitap.moveTo(o, boy * 0.38);
    kitap.cubicTo(o - boy * 0.12, boy * 0.30, o - boy * 0.26, boy * 0.32, o - boy * 0.30, boy * 0.36);
    kitap.lineTo(o - boy * 0.30, boy * 0.70);
    kitap.cubicTo(o - boy * 0.22, boy * 0.66, o - boy * 0.10, boy * 0.66, o, boy * 0.72);
    kitap.cubicTo(o + boy * 0.10, boy * 0.66, o + boy * 0.22, boy * 0.66, o + boy * 0.30, boy * 0.70);
    kitap.lineTo(o + boy * 0.30, boy * 0.36);
    kitap.cubicTo(o + boy * 0.26, boy * 0.32, o + boy * 0.12, boy * 0.30, o, boy * 0.38);
    p.setBrush(QColor(250, 250, 245));
    p.setPen(QPen(kKoyuMavi, boy / 40.0));
    p.drawPath(kitap);
    // The spine joins the two points where the pages meet.
    p.drawLine(QPointF(o, boy * 0.38), QPointF(o, boy * 0.72));
    return pm;
}

// No transparent fill is needed first, because the gradient covers the whole pixmap.
QPixmap aboutResmi(QSize boyut)
{
    QPixmap pm(boyut);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, boyut.height());
    g.setColorAt(0.0, QColor(232, 240, 250));
    g.setColorAt(1.0, QColor(200, 222, 240));
    p.fillRect(pm.rect(), g);
    // Rows of desks under a board: a classroom, as the program serves one.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 90, 70));
    const int w = boyut.width();
    const int h = boyut.height();
    p.drawRoundedRect(QRectF(w * 0.25, h * 0.12, w * 0.5, h * 0.3), 4, 4);
    p.setBrush(QColor(150, 105, 60));
    // Two rows of four desks, as fractions of the size: the last desk ends at 0.14 + 0.6 + 0.14 =
    // 0.88 of the width, the lower row at 0.85 of the height. At a width of 420 a desk is 58.8
    // wide and the next starts 84 further on.
    for (int sira = 0; sira < 2; ++sira)
        for (int i = 0; i < 4; ++i)
            p.drawRoundedRect(QRectF(w * (0.14 + i * 0.2), h * (0.55 + sira * 0.2), w * 0.14, h * 0.1), 3, 3);
    return pm;
}

TAboutF::TAboutF(QWidget* parent) : BaseDialog(parent)
{
    setObjectName(QStringLiteral("AboutF"));
    setPosition(Position::ScreenCenter);
    setFixedSize(460, 340);

    auto* bant = new BaslikBandi(this);
    bant->setFixedHeight(96);
    ImageLogo = new QLabel(bant);
    ImageLogo->setObjectName(QStringLiteral("ImageLogo"));
    ImageLogo->setPixmap(aboutLogosu(72));
    LabelBaslik = golgeliEtiket(QStringLiteral("LabelBaslik"), 22, bant);
    LabelSurum = golgeliEtiket(QStringLiteral("LabelSurum"), 12, bant);
    auto* yazilar = new QVBoxLayout;
    // The equal stretches above and below keep the two labels centred beside the logo.
    yazilar->addStretch(1);
    yazilar->addWidget(LabelBaslik);
    yazilar->addWidget(LabelSurum);
    yazilar->addStretch(1);
    auto* bantDuzeni = new QHBoxLayout(bant);
    bantDuzeni->setContentsMargins(12, 8, 12, 8);
    bantDuzeni->addWidget(ImageLogo);
    bantDuzeni->addSpacing(12);
    bantDuzeni->addLayout(yazilar, 1);

    ImageResim = new QLabel(this);
    ImageResim->setObjectName(QStringLiteral("ImageResim"));
    ImageResim->setPixmap(aboutResmi(QSize(420, 130)));
    ImageResim->setAlignment(Qt::AlignCenter);

    LabelIletisim = new QLabel(this);
    LabelIletisim->setObjectName(QStringLiteral("LabelIletisim"));
    LabelIletisim->setTextFormat(Qt::RichText);
    LabelIletisim->setTextInteractionFlags(Qt::TextBrowserInteraction);
    // With this off the label emits linkActivated instead of opening the link, which is what
    // brings the click to the handler below.
    LabelIletisim->setOpenExternalLinks(false);
    LabelIletisim->setWordWrap(true);
    // Only web and mail addresses are opened, through the desktop's opener.
    connect(LabelIletisim, &QLabel::linkActivated, this,
            [](const QString& adres) { kurs::components::openAddress(QUrl(adres, QUrl::StrictMode)); });
    // Fills the block with the fallback line until real contact data is given.
    setIletisim({}, {});

    ListTeam = new QListWidget(this);
    ListTeam->setObjectName(QStringLiteral("ListTeam"));
    // A hidden widget takes no room in the layout, so the list leaves no gap at the bottom.
    ListTeam->hide();

    LabelUyari = new QLabel(this);
    LabelUyari->setObjectName(QStringLiteral("LabelUyari"));
    LabelUyari->setAlignment(Qt::AlignCenter);
    LabelUyari->setWordWrap(true);
    LabelUyari->setStyleSheet(QStringLiteral("background: #fff3c4; color: #7a2e00; padding: 4px;"));
    // Stays hidden until setUyari receives a text.
    LabelUyari->hide();

    BtnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    BtnTamam->setObjectName(QStringLiteral("BtnTamam"));
    BtnTamam->setDefault(true);
    BtnTamam->setMinimumWidth(100);
    setButtonResult(BtnTamam, platform::ui::mrOk);
    // The same button is the default and the cancel button, so the window has a single way out for
    // Enter and Esc.
    setCancelButton(BtnTamam);

    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch(1);
    dugmeler->addWidget(BtnTamam);
    auto* govde = new QVBoxLayout;
    govde->setContentsMargins(12, 10, 12, 10);
    govde->addWidget(ImageResim);
    govde->addWidget(LabelIletisim);
    govde->addStretch(1);
    govde->addLayout(dugmeler);
    auto* ana = new QVBoxLayout(this);
    // No outer margins, so the band and the warning strip reach the window's edges; the body
    // between them brings its own.
    ana->setContentsMargins(0, 0, 0, 0);
    ana->setSpacing(0);
    ana->addWidget(bant);
    // Only the body stretches: the window's size is fixed, so a visible warning strip takes its
    // height from here.
    ana->addLayout(govde, 1);
    ana->addWidget(ListTeam);
    ana->addWidget(LabelUyari);
}

// Each given value adds a line under the heading. With only a mail address there are two lines;
// with neither value the fallback line takes their place.
void TAboutF::setIletisim(const QString& webSitesi, const QString& destekEPosta)
{
    QStringList satirlar{QStringLiteral("<b>VORTELAN</b>")};
    if (!webSitesi.isEmpty())
        satirlar << QStringLiteral("Web : ") + baglanti(webSitesi, webSitesi);
    // The mailto prefix goes into the link target only; the reader sees the bare address.
    if (!destekEPosta.isEmpty())
        satirlar << QStringLiteral("Destek : ") + baglanti(QStringLiteral("mailto:") + destekEPosta, destekEPosta);
    if (webSitesi.isEmpty() && destekEPosta.isEmpty())
        satirlar << QStringLiteral("Destek için yetkili satıcınızla irtibat kurunuz.");
    // The label shows rich text, where a plain newline would count as a space, so the lines are
    // joined with break tags.
    LabelIletisim->setText(satirlar.join(QStringLiteral("<br>")));
}

void TAboutF::setUyari(const QString& metin)
{
    LabelUyari->setText(metin);
    // An empty text hides the strip again.
    LabelUyari->setVisible(!metin.isEmpty());
}

} // namespace kurs::help
