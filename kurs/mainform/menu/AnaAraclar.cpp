// The main form's tools menu, its calculator and its pop-up notifications.
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>

#include "kurs/components/calc/VnCalc.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/mainform/form/AnaF.h"
#include "kurs/tools/AracBaslatma.h"
#include "kurs/tools/VnAraclar.h"
#include "kurs/tools/VnNotify.h"
#include "platform/files/IniFile.h"

namespace kurs::mainform {

namespace {

// The maker's two outside tools are installed where the installation says:
// "Araclar.Ini" in the settings folder, section "Araclar".
const QString kAyarDosyasi = QStringLiteral("Araclar.Ini");
const QString kBolum = QStringLiteral("Araclar");
// Zero-based position of the calculator's row in Sabitler; it has to move with that row if the
// list is reordered.
constexpr int kHesapMakinesi = 2;

// The desktop theme's icon is used where it has one, otherwise the style's standard picture.
QIcon resim(const char* tema, QStyle::StandardPixmap yedek)
{
    return QIcon::fromTheme(QString::fromLatin1(tema), QApplication::style()->standardIcon(yedek));
}

} // namespace

// Creates the three helpers and fills VnAraclar1 completely before AraclarYukle, the last call, so
// that the rows, icons, menu, click handlers and file names are all in place by then. The main
// menu has to exist already, since its tools menu is looked up here.
void TAnaF::buildTools()
{
    // One calculator for the whole program: the cards' F12 brings the same window forward.
    VnCalc1 = &kurs::components::calc::programHesapMakinesi();
    VnCalc1->CalcCaption = QStringLiteral("VORTELAN");
    VnNotify1 = new kurs::tools::TVnNotify(this);
    VnNotify1->setObjectName(QStringLiteral("VnNotify1"));

    VnAraclar1 = new kurs::tools::TVnAraclar(this);
    VnAraclar1->setObjectName(QStringLiteral("VnAraclar1"));
    const QString iniKlasoru = m_root.path(platform::files::InstallRoot::Folder::Ini);
    const platform::files::IniFile ayar(QDir(iniKlasoru).filePath(kAyarDosyasi));
    // Trimming turns a value of blanks into an empty one, and cleanPath leaves an empty path
    // empty, so a tool without a path is still recognisable as such.
    const auto yol = [&ayar](const char* anahtar) {
        return QDir::cleanPath(ayar.readString(kBolum, QString::fromLatin1(anahtar)).trimmed());
    };
    // The row order is part of the contract: a click arrives as ItemNo, which VnAraclar1SbtClick
    // uses as the index into this list. The numbers 15 to 17 are the ones ImageList below turns
    // into icons. The calculator has no path because it runs inside the program.
    VnAraclar1->Sabitler = {
        {QStringLiteral("Yazı Programı"), QStringLiteral("Yazı Programı"), 15, QStringLiteral("F10"),
         yol("YaziProgrami")},
        {QStringLiteral("Saat"), QStringLiteral("Saat"), 16, QStringLiteral("F11"), yol("SaatProgrami")},
        {QStringLiteral("Hesap Makinesi"), QStringLiteral("Hesap Makinesi"), 17, QStringLiteral("F12"), {}}};
    VnAraclar1->ImageList = [](int no) {
        switch (no) {
        case 15:
            return resim("accessories-text-editor", QStyle::SP_FileDialogDetailedView);
        case 16:
            return resim("preferences-system-time", QStyle::SP_BrowserReload);
        case 17:
            return resim("accessories-calculator", QStyle::SP_ComputerIcon);
        default:
            return QIcon();
        }
    };
    // anaMenuyuKur forms this name from the item "MenuAraclar" and the ending "Menu".
    VnAraclar1->MenuItem = MainMenu1->findChild<QMenu*>(QStringLiteral("MenuAraclarMenu"));
    // The position travels as a property of the action; an action without it would read as 0, the
    // first row.
    connect(VnAraclar1, &kurs::tools::TVnAraclar::OnSbtClick, this,
            [this](QAction* oge) { VnAraclar1SbtClick(oge->property("ItemNo").toInt()); });
    connect(VnAraclar1, &kurs::tools::TVnAraclar::OnTnmClick, this,
            [this](QAction* oge) { VnAraclar1TnmClick(oge->property("ItemNo").toInt()); });
    VnAraclar1->SbtFileName = QDir(iniKlasoru).filePath(QStringLiteral("AraclarSabit.Ini"));
    VnAraclar1->TnmFileName = QDir(iniKlasoru).filePath(QStringLiteral("AraclarTanim.Ini"));
    VnAraclar1->AraclarYukle();
}

// The calculator is handled before the list is read, because its row has no program to start.
// Other numbers are checked against the list, and a failed start ends in a message to the user.
void TAnaF::VnAraclar1SbtClick(int itemNo)
{
    if (itemNo == kHesapMakinesi) {
        VnCalc1->Execute(this);
        return;
    }
    if (itemNo < 0 || itemNo >= VnAraclar1->Sabitler.size())
        return;
    const auto& arac = VnAraclar1->Sabitler.at(itemNo);
    // Without a path set the tool is named by its caption.
    if (!kurs::tools::aracBaslat(arac.dosyaAdi))
        kurs::data::BilgiMesaji(kurs::tools::aracBaslamadiMesaji(arac.dosyaAdi, arac.baslik, true));
}

// The same path for the tools in Tanimlar; the false in the message call marks them apart from the
// fixed tools, which pass true.
void TAnaF::VnAraclar1TnmClick(int itemNo)
{
    if (itemNo < 0 || itemNo >= VnAraclar1->Tanimlar.size())
        return;
    const auto& arac = VnAraclar1->Tanimlar.at(itemNo);
    if (!kurs::tools::aracBaslat(arac.dosyaAdi))
        kurs::data::BilgiMesaji(kurs::tools::aracBaslamadiMesaji(arac.dosyaAdi, arac.baslik, false));
}

// Called from a menu action, so an exception is caught here and handed to the program's own
// handler rather than thrown through Qt's event loop.
void TAnaF::AralarMensnDzenle1Click()
{
    try {
        VnAraclar1->MenuDuzenle();
    } catch (...) {
        AppEventsException(std::current_exception());
    }
}

} // namespace kurs::mainform
