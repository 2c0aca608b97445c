// The main form's speed bar: built from the visible menu after each login,
// laid out from the user's file, customised, moved and reset.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>

#include "kurs/data/modules/AppContext.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/mainform/form/AnaF.h"
#include "kurs/mainform/menu/AnaMenu.h"
#include "kurs/mainform/quickbar/HizliCubuk.h"
#include "platform/uicore/DialogPresenter.h"

namespace kurs::mainform {

namespace {

const QString kSifirlamaSorusu = QString::fromUtf8("Araç çubuğu sıfırlanacak. Devam etmek istiyor musunuz");

// Copies an action and, by recursion, its whole submenu into plain nodes, so the model needs no Qt
// actions. A separator becomes the title "-".
MenuDugumu dugumu(const QAction* eylem)
{
    MenuDugumu d;
    d.ad = eylem->objectName();
    d.baslik = eylem->isSeparator() ? QStringLiteral("-") : eylem->text();
    d.ipucu = eylem->property("Hint").toString();
    // A missing image index must become -1, because toInt() on an invalid property would give 0,
    // an index like any other.
    d.resim = eylem->property("ImageIndex").isValid() ? eylem->property("ImageIndex").toInt() : -1;
    d.tag = eylem->property("Tag").toInt();
    d.gorunur = eylem->isVisible();
    if (const QMenu* menu = eylem->menu())
        for (const QAction* alt : menu->actions())
            d.altlar << dugumu(alt);
    return d;
}

Qt::DockWidgetArea alan(CubukHizasi hiza)
{
    switch (hiza) {
    case CubukHizasi::Sol:
        return Qt::LeftDockWidgetArea;
    case CubukHizasi::Ust:
        return Qt::TopDockWidgetArea;
    case CubukHizasi::Alt:
        return Qt::BottomDockWidgetArea;
    case CubukHizasi::Sag:
        break;
    }
    // Right is returned after the switch, so a value outside the enumeration also gets a valid
    // area.
    return Qt::RightDockWidgetArea;
}

CubukHizasi hizasi(Qt::DockWidgetArea alan)
{
    switch (alan) {
    case Qt::LeftDockWidgetArea:
        return CubukHizasi::Sol;
    case Qt::TopDockWidgetArea:
        return CubukHizasi::Ust;
    case Qt::BottomDockWidgetArea:
        return CubukHizasi::Alt;
    default:
        return CubukHizasi::Sag;
    }
}

} // namespace

void TAnaF::buildSpeedBar()
{
    SpeedBar1 = new TSpeedBar(this);
    addDockWidget(Qt::RightDockWidgetArea, SpeedBar1);
    // The button passes only a name, looked up in the menu at the click; a name that has no action
    // any more does nothing.
    SpeedBar1->OnClick = [this](const QString& oge) {
        if (QAction* eylem = anaMenuOgesi(MainMenu1, oge))
            eylem->trigger();
    };
    SpeedBar1->OnDblClick = [this] { SpeedBar1DblClick(); };
    connect(SpeedBar1->Orjinaldurumunagetir1, &QAction::triggered, this, [this] { Orjinaldurumunagetir1Click(); });
    connect(SpeedBar1, &QDockWidget::dockLocationChanged, this, [this] { SpeedBar1PosChanged(); });
}

QString TAnaF::HizliCubukDosyasi() const
{
    return QDir(m_root.path(platform::files::InstallRoot::Folder::Ini))
        .filePath(hizliCubukDosyaAdi(kurs::data::appContext().GirisKullaniciAdi));
}

void TAnaF::SpeedBarAktar()
{
    // addDockWidget below can report a new dock location. The flag makes SpeedBar1PosChanged
    // ignore it, as only a move by the user should be saved there. The guard clears it on every
    // way out.
    HizliCubukKuruluyor = true;
    const auto bitti = qScopeGuard([this] { HizliCubukKuruluyor = false; });
    QList<MenuDugumu> ustler;
    for (const QAction* eylem : MainMenu1->actions())
        ustler << dugumu(eylem);
    HizliCubuk.menudenKur(ustler);
    const QString dosya = HizliCubukDosyasi();
    // The model is filled from the menu first, then the user's file is applied to it. A missing
    // file or one that fails to load gives the default layout, which is written at once.
    if (!QFile::exists(dosya) || !HizliCubuk.yukle(dosya)) {
        HizliCubuk.varsayilanDuzen();
        HizliCubuk.kaydet(dosya);
    }
    addDockWidget(alan(HizliCubuk.hiza()), SpeedBar1);
    SpeedBar1->goster(HizliCubuk);
}

void TAnaF::SpeedBar1Customize()
{
    HizliCubuk.kaydet(HizliCubukDosyasi());
}

void TAnaF::SpeedBar1PosChanged()
{
    if (kurs::data::appContext().IlkAcilis || HizliCubukKuruluyor)
        return;
    // The model takes the side where the bar was dropped before it is drawn and saved, so the
    // buttons and the file follow the new side.
    HizliCubuk.hizala(hizasi(dockWidgetArea(SpeedBar1)));
    SpeedBar1->goster(HizliCubuk);
    HizliCubuk.kaydet(HizliCubukDosyasi());
}

void TAnaF::SpeedBar1DblClick()
{
    TSpeedBarCustomizeF pencere(HizliCubuk, this);
    // The dialog edits HizliCubuk itself, not a copy. Each change is drawn and saved at once, so
    // closing the dialog has nothing left to apply.
    pencere.OnChange = [this] {
        SpeedBar1->goster(HizliCubuk);
        SpeedBar1Customize();
    };
    pencere.showModal();
}

void TAnaF::Orjinaldurumunagetir1Click()
{
    if (kurs::data::SoruSor(kSifirlamaSorusu, 256) != platform::ui::mrYes)
        return;
    // A reset restores the buttons but keeps the side. The side is read first, because
    // SpeedBarAktar rebuilds the model: a bar on the left is remembered as Sol, gets the default
    // layout now that its file is gone, then is put back on the left and saved.
    const CubukHizasi hiza = HizliCubuk.hiza();
    QFile::remove(HizliCubukDosyasi());
    SpeedBarAktar();
    // SpeedBarAktar has already cleared the flag on its return, so it is set again for this second
    // docking.
    HizliCubukKuruluyor = true;
    HizliCubuk.hizala(hiza);
    addDockWidget(alan(hiza), SpeedBar1);
    HizliCubukKuruluyor = false;
    SpeedBar1->goster(HizliCubuk);
    HizliCubuk.kaydet(HizliCubukDosyasi());
}

} // namespace kurs::mainform
