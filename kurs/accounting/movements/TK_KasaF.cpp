/*
 * Turns the shared movement card THareketKartiF into the cash form and decides which rows it
 * stands on. The constructor passes the captions, sides and codes to the base class and hides the
 * author labels unless the administrator is logged in. FormShow then reopens the shared movement
 * data set for the user's rights, unless a report form is open, and last adds a new row or
 * refreshes the current one.
 */
#include "kurs/accounting/movements/TK_KasaF.h"

#include <QAction>
#include <QLabel>

#include "kurs/components/buttons/BiDiDBNavigator.h"
#include "kurs/components/edits/DBKontroller.h"
#include "kurs/components/panels/VNFormHeader.h"
#include "kurs/data/login/Yetki.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/MuhasebeDegerleri.h"
#include "kurs/data/modules/VeriErisim.h"
#include "platform/db/DataSet.h"
#include "platform/uicore/OpenFormRegistry.h"

namespace kurs::accounting {

namespace {

// The reports that open the form on a row of their own list: they prepare
// the movement data set themselves.
bool raporAcik()
{
    using platform::ui::OpenFormRegistry;
    // Either report is enough. The forms are looked up by class name as text, so renaming one
    // compiles but lets FormShow replace the report's rows with its own query.
    return OpenFormRegistry::findOfType(QStringLiteral("TF_CariHarRapF")) ||
           OpenFormRegistry::findOfType(QStringLiteral("TF_KasaRapF"));
}

} // namespace

TK_KasaF::TK_KasaF(QWidget* parent)
    : THareketKartiF({QStringLiteral("K_KasaF"),
                      QStringLiteral("Kasa"),
                      {QStringLiteral("Gider"), QStringLiteral("Gelir")},
                      {QStringLiteral("Taksit"), QStringLiteral("Harç"), QStringLiteral("Maaş"),
                       QStringLiteral("Avans"), QStringLiteral("Peşinat")},
                      false},
                     parent)
{
    setObjectName(QStringLiteral("K_KasaF"));
    BiDiDBNavigator1->setButtonVisible(kurs::components::nbRefresh, false);
    const bool yonetici = YoneticiGirisi(kurs::data::appContext().GirisKullaniciAdi);
    for (QWidget* w :
         std::initializer_list<QWidget*>{LabelKaydeden, DBTextKaydeden, LabelDuzenleyen, DBTextDuzenleyen})
        w->setVisible(yonetici);
    if (QObject* ana = platform::ui::OpenFormRegistry::mainForm())
        if (auto* menu = ana->findChild<QAction*>(QStringLiteral("Kasa1")))
            VNFormHeader1->setMenuItem(menu);
}

void TK_KasaF::FormShow()
{
    anaFormBasliginiAl();
    tutaraOdaklan();
    paraBiciminiUygula();
    kasaListesiniDoldur();
    platform::db::DataSet& odeme = VeriKumesi();
    if (!raporAcik()) {
        odeme.close();
        odeme.setSql(KasaHareketleriSorgusu(kurs::data::YetkiVarMi(QStringLiteral("TUMKULLANICIGORME")),
                                            kurs::data::appContext().GirisKullaniciAdi));
        odeme.open();
    }
    // Comes after the opening above, because the new row goes into the data set just opened.
    // Without a new row the current one is refreshed, but a row already being edited is left alone
    // so that its unsaved input stays.
    if (const auto yeni = KasaFormuYeniSatiri(kurs::data::KasaIslemTuru))
        yeniSatirEkle(*yeni);
    else if (odeme.isActive() && !odeme.isEditing())
        kurs::data::KonumluYenile(odeme);
}

void TK_KasaF::KasaTanimiClick()
{
    if (kurs::data::YetkiVarMi(QStringLiteral("KASAKAYITGORME")))
        THareketKartiF::KasaTanimiClick();
}

} // namespace kurs::accounting
