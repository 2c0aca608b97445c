/*
 * Shows one picture and saves it to a file the user picks. Tfoto hands the picture to
 * OrantiliResim, which keeps it at its own size and scales it only while painting. Saving takes
 * that kept picture, so the file has the original pixel size however the window is stretched.
 */
#include "kurs/students/photo/Tfoto.h"

#include <QPainter>
#include <QVBoxLayout>

#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/data/routines/ResimRutinleri.h"
#include "kurs/students/photo/ResimKaydi.h"
#include "platform/uicore/DialogPresenter.h"

namespace kurs::students::photo {

Tfoto* foto = nullptr;

OrantiliResim::OrantiliResim(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void OrantiliResim::setResim(const QImage& resim)
{
    m_resim = resim;
    update();
}

// The result follows the widget's current size, so nothing has to be recomputed on a resize. A
// 200x100 picture in a 400x400 widget scales to 400x200 and lands at (0, 100). Without a picture
// the rectangle is null.
QRect OrantiliResim::cizimAlani() const
{
    if (m_resim.isNull())
        return {};
    const QSize boyut = m_resim.size().scaled(size(), Qt::KeepAspectRatio);
    return {QPoint((width() - boyut.width()) / 2, (height() - boyut.height()) / 2), boyut};
}

void OrantiliResim::paintEvent(QPaintEvent*)
{
    if (m_resim.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(cizimAlani(), m_resim);
}

Tfoto::Tfoto(const QString& anaFormBasligi, const QImage& resim, QWidget* parent)
    : BaseDialog(parent), m_anaFormBasligi(anaFormBasligi)
{
    setObjectName(QStringLiteral("foto"));
    setPosition(Position::ScreenCenter);
    setSizeGripEnabled(true);

    Image1 = new OrantiliResim(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setResim(resim);
    BtnKaydet = new kurs::components::TVnWinButton(this);
    BtnKaydet->setObjectName(QStringLiteral("BtnKaydet"));
    BtnKaydet->setText(QStringLiteral("RESİMİ KAYDET"));
    connect(BtnKaydet, &QAbstractButton::clicked, this, [this] { KaydetClick(); });

    auto* duzen = new QVBoxLayout(this);
    duzen->addWidget(Image1, 1);
    duzen->addWidget(BtnKaydet);
    resize(480, 520);
}

// A cancelled dialog gives no name and ends here without a message. A ResimHatasi from naming or
// writing is shown to the user and the viewer stays open, so another name can be tried.
void Tfoto::KaydetClick()
{
    platform::ui::FileRequest istek;
    istek.kind = platform::ui::FileRequest::Kind::Save;
    istek.filter = kResimFiltresi;
    istek.parent = this;
    const QStringList secilen = platform::ui::dialogPresenter().chooseFiles(istek);
    if (secilen.isEmpty() || secilen.first().isEmpty())
        return;
    try {
        resmiDosyayaYaz(Image1->resim(), resimKayitAdi(secilen.first()));
    } catch (const kurs::data::ResimHatasi& e) {
        kurs::data::BilgiMesaji(QString::fromStdString(e.what()));
    }
}

void Tfoto::showEvent(QShowEvent* event)
{
    setWindowTitle(m_anaFormBasligi);
    BaseDialog::showEvent(event);
}

} // namespace kurs::students::photo
