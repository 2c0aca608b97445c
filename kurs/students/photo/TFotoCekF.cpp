/*
 * Shows the live camera beside the last captured picture and hands that picture over to be stored.
 * The constructor makes the camera, fills the device menu and starts the first device; a capture
 * keeps the frame in m_kare and unlocks the save button, and saving passes m_kare to
 * FotografiAktar. The camera is stopped when the form closes and again when it is destroyed.
 */
#include "kurs/students/photo/TFotoCekF.h"

#include <exception>
#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/components/panels/VNFormHeader.h"
#include "kurs/data/modules/D_Dosya.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/students/photo/FotoKaydi.h"
#include "kurs/ui/controls/KontrolRutinleri.h"
#include "platform/uicore/DialogPresenter.h"

namespace kurs::students::photo {

using kurs::components::TVNFormHeader;
using kurs::components::TVnWinButton;

TFotoCekF* FotoCekF = nullptr;

namespace {

TVnWinButton* fotoDugmesi(const QString& ad, const QString& metin, QWidget* parent)
{
    auto* b = new TVnWinButton(parent);
    b->setObjectName(ad);
    b->setText(metin);
    return b;
}

} // namespace

// The first call returns the factory and the second makes the camera, so a replacement factory
// must be set before the form is constructed.
TFotoCekF::TFotoCekF(const QString& anaFormBasligi, QWidget* parent)
    : BaseDialog(parent), m_anaFormBasligi(anaFormBasligi), m_kamera(kameraUretici()())
{
    setObjectName(QStringLiteral("FotoCekF"));
    setPosition(Position::MainFormCenter);

    VNFormHeader1 = new TVNFormHeader(this);
    VNFormHeader1->setObjectName(QStringLiteral("VNFormHeader1"));
    VNFormHeader1->SetTitle(QStringLiteral(" Fotograf Cek"));

    GroupBoxKamera = new QGroupBox(QStringLiteral("Kamera Goruntusu"), this);
    GroupBoxKamera->setObjectName(QStringLiteral("GroupBoxKamera"));
    VideoWindow1 = m_kamera->onizlemeOlustur(GroupBoxKamera);
    VideoWindow1->setObjectName(QStringLiteral("VideoWindow1"));
    VideoWindow1->setMinimumSize(320, 240);
    (new QVBoxLayout(GroupBoxKamera))->addWidget(VideoWindow1);

    GroupBoxFoto = new QGroupBox(QStringLiteral("Fotograf"), this);
    GroupBoxFoto->setObjectName(QStringLiteral("GroupBoxFoto"));
    Image1 = new QLabel(GroupBoxFoto);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setMinimumSize(320, 240);
    Image1->setAlignment(Qt::AlignCenter);
    (new QVBoxLayout(GroupBoxFoto))->addWidget(Image1);

    BtnFotoCek = fotoDugmesi(QStringLiteral("BtnFotoCek"), QStringLiteral("Fotoğraf Çek"), this);
    BtnAktarKaydet = fotoDugmesi(QStringLiteral("BtnAktarKaydet"), QStringLiteral("Aktar ve Kaydet"), this);
    // Stays disabled until FotoCekClick has a frame to save.
    BtnAktarKaydet->setEnabled(false);
    BtnKapat = fotoDugmesi(QStringLiteral("BtnKapat"), QStringLiteral("Kapat"), this);
    setButtonResult(BtnKapat, platform::ui::mrCancel);
    setCancelButton(BtnKapat);
    connect(BtnFotoCek, &QAbstractButton::clicked, this, [this] { FotoCekClick(); });
    connect(BtnAktarKaydet, &QAbstractButton::clicked, this, [this] { AktarKaydetClick(); });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Devices = PopupMenu1->addMenu(QStringLiteral("Devices"));
    Devices->setObjectName(QStringLiteral("Devices"));
    const QStringList aygitlar = m_kamera->aygitlar();
    // The menu position is the index the camera expects, so entry 1 starts the second device. The
    // lambda copies i, since the loop variable is gone by the time of the click.
    for (int i = 0; i < aygitlar.size(); ++i) {
        QAction* a = Devices->addAction(aygitlar.at(i));
        a->setData(i); // the device index
        connect(a, &QAction::triggered, this, [this, i] { aygitSec(i); });
    }
    setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal gives the point in the form's coordinates, while the popup needs screen
    // coordinates.
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& yer) { PopupMenu1->popup(mapToGlobal(yer)); });

    auto* govde = new QHBoxLayout;
    govde->addWidget(GroupBoxKamera, 1);
    govde->addWidget(GroupBoxFoto, 1);
    kurs::ui::BaslikliDuzenKur(this, VNFormHeader1, govde, {BtnFotoCek, BtnAktarKaydet, BtnKapat});

    if (!aygitlar.isEmpty()) {
        // A camera that does not start leaves an empty preview; the menu offers the others.
        try {
            aygitSec(0);
        } catch (const std::exception&) {
        }
    }
}

// Covers a form destroyed without passing closeQuery; stopping a second time does no harm with
// QtKamera, whose durdur returns at once when no camera is left.
TFotoCekF::~TFotoCekF()
{
    if (m_kamera)
        m_kamera->durdur();
}

void TFotoCekF::aygitSec(int i)
{
    m_kamera->aygitSec(i);
}

// A failed grab leaves the earlier picture and the state of the save button as they were, and a
// new one replaces the earlier picture.
void TFotoCekF::FotoCekClick()
{
    if (m_kamera->aygitlar().isEmpty())
        return;
    const QImage kare = m_kamera->kareAl();
    if (kare.isNull())
        return; // no frame has come yet
    m_kare = kare;
    // Only the copy on the label is scaled; m_kare keeps the full frame for storing. A 1280 x 720
    // frame on a 320 x 240 label is shown as 320 x 180.
    Image1->setPixmap(
        QPixmap::fromImage(m_kare.scaled(Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    BtnAktarKaydet->setEnabled(true);
}

void TFotoCekF::AktarKaydetClick()
{
    if (m_kare.isNull())
        return;
    // Both data modules must exist, as they are passed on by reference. When the owner has no key,
    // the abort raised in SahipKayitliMi skips the modal result below, so the form is not closed
    // by this click.
    if (kurs::data::D_Genel && kurs::data::D_Dosya)
        FotografiAktar(m_kare, *kurs::data::D_Genel, *kurs::data::D_Dosya);
    setModalResult(platform::ui::mrOk);
}

void TFotoCekF::showEvent(QShowEvent* event)
{
    setWindowTitle(m_anaFormBasligi);
    BaseDialog::showEvent(event);
}

// The result the form closes with is ignored: closing is allowed in each case, and the camera is
// released first.
bool TFotoCekF::closeQuery(int)
{
    m_kamera->durdur();
    return true;
}

} // namespace kurs::students::photo
