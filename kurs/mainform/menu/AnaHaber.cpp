// The main form's news service and version check: both ask the maker's
// services at the addresses of "Ayar.Ini" (HABERSERVIS, SURUMSERVIS); an empty
// address, as shipped, turns the service off and hides its menu item.
#include "kurs/mainform/form/AnaF.h"

#include <QAction>

#include "kurs/loginserver/GirisProtokolu.h"
#include "kurs/mainform/menu/AnaMenu.h"
#include "kurs/mainform/program/Version.h"
#include "kurs/online/ServisIstemcisi.h"
#include "kurs/online/ui/VnHaber.h"
#include "kurs/online/ui/VNSurumKontrol.h"

namespace kurs::mainform {

// VnHaber1 must exist before the menu item is set, because the lambda asks it for news. The signal
// is connected before Start, so a change reported from then on reaches the menu.
void TAnaF::HaberServisiniKur()
{
    const QUrl servis(FSAyar.text(QStringLiteral("HABERSERVIS")).trimmed());
    VnHaber1 = new kurs::online::TVnHaber(
        m_root.filePath(platform::files::InstallRoot::Folder::Root, QStringLiteral("haberayar.dat")), servis,
        this);
    // The item is looked up at each call and may be missing, in which case nothing happens.
    const auto menuyuAyarla = [this] {
        if (QAction* oge = anaMenuOgesi(MainMenu1, QStringLiteral("VORTELANtanHaberler1")))
            oge->setVisible(VnHaber1->HasNews());
    };
    menuyuAyarla();
    connect(VnHaber1, &kurs::online::TVnHaber::haberDurumuDegisti, this, menuyuAyarla);
    VnHaber1->Start(kurs::loginserver::kProgramKodu, kProgramVersion, QString());
    // Nothing is contacted here; the item's visibility depends just on whether the trimmed address
    // is usable.
    if (QAction* oge = anaMenuOgesi(MainMenu1, QStringLiteral("ProgramSrmnKontrolEt1")))
        oge->setVisible(kurs::online::servisAdresiKullanilabilir(
            QUrl(FSAyar.text(QStringLiteral("SURUMSERVIS")).trimmed())));
}

// Does nothing until HaberServisiniKur has created the service object.
void TAnaF::HaberleriGoster()
{
    if (VnHaber1)
        VnHaber1->ShowNews();
}

// The checker lives for this one call and is filled completely before Execute. The address is read
// from the settings again at each check, not kept from the start of the program.
void TAnaF::SurumKontrolEt()
{
    kurs::online::TVNSurumKontrol kontrol(this);
    kontrol.Caption = windowTitle();
    kontrol.SaveFileName =
        m_root.filePath(platform::files::InstallRoot::Folder::Ini, QStringLiteral("Vers.vnk"));
    kontrol.ProgName = kProductName;
    kontrol.ProgKod = kurs::loginserver::kProgramKodu;
    kontrol.ProgVers = kProgramVersion;
    kontrol.WebServicePage = QUrl(FSAyar.text(QStringLiteral("SURUMSERVIS")).trimmed());
    kontrol.ProgramDizini = m_root.root();
    kontrol.Execute(this);
}

} // namespace kurs::mainform
