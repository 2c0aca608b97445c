/*
 * Shows the balance figures held in BakiyeOzeti in a dialog of three groups with a single button.
 * The constructor only builds empty labels, with the help of Grup; FormShow fills them at each
 * showing, so the summary has to be filled before the dialog is shown. An amount label and its
 * currency label are linked by object name alone. Two of the groups appear only while the form
 * registered as kOgrenciKarti is open.
 */
#include "kurs/ui/controls/KontrolRutinleri.h"
#include "kurs/accounting/movements/TK_BakiyeGosterF.h"

#include <cmath>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/components/panels/VNFormHeader.h"
#include "kurs/data/modules/D_Dosya.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/MuhasebeDegerleri.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "platform/db/DataSet.h"
#include "platform/text/FloatFormat.h"
#include "platform/uicore/DialogPresenter.h"
#include "platform/uicore/OpenFormRegistry.h"

namespace kurs::accounting {

namespace {

// Gives an empty text when the data module is missing or the settings are closed or empty; the
// amounts then appear without a symbol.
QString paraSimgesi()
{
    const kurs::data::TD_Genel* g = kurs::data::D_Genel;
    if (!g || !g->Ayar_Ds.isActive() || g->Ayar_Ds.isEmpty())
        return {};
    return g->Ayar_Ds.fieldValue(QStringLiteral("PARASIMGE")).toString();
}

// A group of captions and their value labels (named), each amount followed
// by the currency symbol.
struct Grup {
    // kutu must stay declared before izgara: members are initialised in that order, and the grid
    // is constructed on the box. The struct owns neither; the widgets belong to their Qt parents
    // and outlive the local Grup.
    QGroupBox* kutu;
    QGridLayout* izgara;
    int satir = 0;

    Grup(const QString& baslik, const char* ad, QWidget* parent)
        : kutu(new QGroupBox(baslik, parent)), izgara(new QGridLayout(kutu))
    {
        kutu->setObjectName(QLatin1String(ad));
        izgara->setColumnStretch(1, 1);
    }
    // Adds one row and returns the value label for FormShow to fill. Pass false for tutar when the
    // row holds a text and not money; it then gets no currency label.
    QLabel* deger(const QString& baslik, const char* ad, bool tutar = true)
    {
        izgara->addWidget(new QLabel(baslik, kutu), satir, 0);
        auto* l = new QLabel(kutu);
        l->setObjectName(QLatin1String(ad));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        izgara->addWidget(l, satir, 1);
        if (tutar) {
            auto* simge = new QLabel(kutu);
            // FormShow finds the symbol by this suffix: "LabelTaksitBorc" goes with
            // "LabelTaksitBorcSimge". Change it in both places or the symbols stay blank.
            simge->setObjectName(QLatin1String(ad) + QStringLiteral("Simge"));
            izgara->addWidget(simge, satir, 2);
        }
        ++satir;
        return l;
    }
};

// The first minus the second at the money decimals; more invoiced than owed
// shows below zero.
double fark(double birinci, double ikinci)
{
    // Rounds the magnitude and puts the sign back afterwards, so both signs round alike. At two
    // decimals 100 minus 250.50 gives 150.50, returned as -150.50. A negative difference that
    // rounds to 0 is returned as plain 0, never as minus zero.
    const double d = birinci - ikinci;
    const double yuvarlak = kurs::data::Yuvarla(0, std::abs(d), kurs::data::ParaOndalik());
    return d < 0 && yuvarlak > 0 ? -yuvarlak : yuvarlak;
}

} // namespace

TK_BakiyeGosterF::TK_BakiyeGosterF(QWidget* parent) : BaseDialog(parent)
{
    setObjectName(QStringLiteral("K_BakiyeGosterF"));
    setPosition(Position::MainFormCenter);

    VNFormHeader1 = new kurs::components::TVNFormHeader(this);
    VNFormHeader1->setObjectName(QStringLiteral("VNFormHeader1"));
    VNFormHeader1->SetTitle(QStringLiteral(" Bakiye Dökümü"));

    Grup taksit(QStringLiteral("Taksit"), "GroupTaksit", this);
    LabelTaksitBorc = taksit.deger(QStringLiteral("Borç"), "LabelTaksitBorc");
    LabelTaksitAlacak = taksit.deger(QStringLiteral("Alacak"), "LabelTaksitAlacak");
    LabelTaksitBakiye = taksit.deger(QStringLiteral("Bakiye"), "LabelTaksitBakiye");
    // Without caption or symbol: this row carries the balance's type as text, under the balance
    // itself.
    LabelTaksitBTR = taksit.deger(QString(), "LabelTaksitBTR", false);
    GroupTaksit = taksit.kutu;

    Grup genel(QStringLiteral("Genel"), "GroupGenel", this);
    LabelGenelBorc = genel.deger(QStringLiteral("Borç"), "LabelGenelBorc");
    LabelGenelAlacak = genel.deger(QStringLiteral("Alacak"), "LabelGenelAlacak");
    LabelGenelBakiye = genel.deger(QStringLiteral("Bakiye"), "LabelGenelBakiye");
    LabelGenelBTR = genel.deger(QString(), "LabelGenelBTR", false);
    GroupGenel = genel.kutu;

    Grup fatura(QStringLiteral("Fatura Bilgisi"), "GroupFatura", this);
    LabelFaturayaTabiBorc = fatura.deger(QStringLiteral("Faturaya Tabi Borç"), "LabelFaturayaTabiBorc");
    LabelFaturasiKesilen = fatura.deger(QStringLiteral("Faturası Kesilen Tutar"), "LabelFaturasiKesilen");
    LabelFaturaKesilmesiGereken =
        fatura.deger(QStringLiteral("Fatura Kesilmesi Gereken"), "LabelFaturaKesilmesiGereken");
    GroupFatura = fatura.kutu;

    BitBtn1 = new kurs::components::TVnWinButton(this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setText(QStringLiteral("Tamam"));
    // The same button gives mrOk and serves as the cancel button, as the dialog has no input to
    // accept or discard.
    setButtonResult(BitBtn1, platform::ui::mrOk);
    setCancelButton(BitBtn1);

    auto* govde = new QVBoxLayout;
    govde->addWidget(GroupTaksit);
    govde->addWidget(GroupGenel);
    govde->addWidget(GroupFatura);
    kurs::ui::BaslikliDuzenKur(this, VNFormHeader1, govde, {BitBtn1});
    resize(360, 420);
}

// Unlike the movement card there is no first-time flag: the figures are read again at every show
// event, so a dialog that is reused does not keep old amounts.
void TK_BakiyeGosterF::showEvent(QShowEvent* event)
{
    BaseDialog::showEvent(event);
    FormShow();
}

void TK_BakiyeGosterF::FormShow()
{
    setWindowTitle(platform::ui::OpenFormRegistry::mainFormCaption(windowTitle()));
    const kurs::data::BakiyeRakamlari& b = kurs::data::BakiyeOzeti;
    const QString bicim = kurs::data::ParaBicimi();
    const QString simge = paraSimgesi();
    // Format and symbol are fetched once above and shared by all nine amounts. The symbol label is
    // looked up by name, and an amount without one is still written.
    const auto tutar = [&](QLabel* l, double deger) {
        l->setText(platform::text::formatFloat(bicim, deger));
        if (auto* s = findChild<QLabel*>(l->objectName() + QStringLiteral("Simge")))
            s->setText(simge);
    };
    tutar(LabelTaksitBorc, b.taksitBorc);
    tutar(LabelTaksitAlacak, b.taksitAlacak);
    tutar(LabelTaksitBakiye, b.taksitBakiye);
    LabelTaksitBTR->setText(b.taksitBakiyeTuru);
    tutar(LabelGenelBorc, b.genelBorc);
    tutar(LabelGenelAlacak, b.genelAlacak);
    tutar(LabelGenelBakiye, b.genelBakiye);
    LabelGenelBTR->setText(b.genelBakiyeTuru);
    tutar(LabelFaturayaTabiBorc, b.faturaYaTabiBorc);
    tutar(LabelFaturasiKesilen, b.faturaEdilenBorc);
    // The one amount worked out here and not taken from the summary: 1000 subject to invoice with
    // 400 invoiced shows 600, and 1200 invoiced shows -200.
    tutar(LabelFaturaKesilmesiGereken, fark(b.faturaYaTabiBorc, b.faturaEdilenBorc));
    // The account card fills the general figures only.
    const bool ogrenci = platform::ui::OpenFormRegistry::isOpen(kurs::data::kOgrenciKarti);
    // Set in both directions, so a reused dialog brings the groups back. Their labels are filled
    // even when hidden.
    GroupTaksit->setVisible(ogrenci);
    GroupFatura->setVisible(ogrenci);
}

} // namespace kurs::accounting
