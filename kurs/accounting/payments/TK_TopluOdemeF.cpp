/*
 * Takes one amount from the user and spreads it over the open instalments of the movement list on
 * D_Genel. The click gathers those rows and the form's inputs into a TopluOdeme, TopluOdemePlani
 * turns that into a refusal or a plan, and HareketPlaniniUygula stores the plan; mrOk is set only
 * after that last step. KalanTaksitToplami must hold its value before the form is built, because
 * the constructor proposes it as the amount and the click hands it to the plan again.
 */
#include "kurs/accounting/payments/TK_TopluOdemeF.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "kurs/accounting/core/HareketPlani.h"
#include "kurs/accounting/payments/OdemeFormuOrtak.h"
#include "kurs/accounting/payments/OdemePlanlari.h"
#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/components/edits/ParaEdit.h"
#include "kurs/components/edits/VnDateEdit.h"
#include "kurs/data/login/Yetki.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/MuhasebeDegerleri.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/forms/OdakFiltresi.h"
#include "platform/db/DataSet.h"
#include "platform/db/MemoryTable.h"
#include "platform/db/SilentAbort.h"
#include "platform/uicore/OpenFormRegistry.h"

namespace kurs::accounting {

using kurs::components::TParaEdit;
using kurs::components::TVnDateEdit;
using kurs::components::TVnWinButton;
using kurs::data::D_Genel;
using platform::db::DataSet;

TK_TopluOdemeF* K_TopluOdemeF = nullptr;

namespace {

const QString kTopluOdemeAnahtar = QStringLiteral("BLODEMEKODU");

// The open debit instalments of the movement list, in its order (the card
// keeps it by due date, special code and side).
QList<AcikTaksitSatiri> acikTaksitler(DataSet& ds)
{
    // A closed or empty list gives no instalments, and the walk below is skipped.
    QList<AcikTaksitSatiri> taksitler;
    if (!ds.isActive() || ds.isEmpty())
        return taksitler;
    // The walk ends past the last row, so the key of the current row is kept to return to it.
    const QVariant yer = ds.fieldValue(kTopluOdemeAnahtar);
    ds.disableControls();
    for (ds.first(); !ds.eof(); ds.next()) {
        const auto metin = [&ds](const char* alan) { return ds.fieldValue(QLatin1String(alan)).toString(); };
        // All three must hold: an instalment, on the debit side, not yet paid. Payment rows have
        // side "0" and drop out here.
        if (metin("OZELKODU") == QStringLiteral("Taksit") && metin("TUTARTURU") == QStringLiteral("1") &&
            metin("ODEDI") == QStringLiteral("0"))
            taksitler << AcikTaksitSatiri{ds.fieldValue(kTopluOdemeAnahtar).toLongLong(),
                                          ds.fieldValue(QStringLiteral("TUTAR")).toDouble()};
    }
    // The row is restored before the controls are enabled again, so bound controls meet the old
    // position and not the end of the list.
    ds.locate(kTopluOdemeAnahtar, yer);
    ds.enableControls();
    return taksitler;
}

} // namespace

TK_TopluOdemeF::TK_TopluOdemeF(QWidget* parent) : BaseDialog(parent)
{
    setObjectName(QStringLiteral("K_TopluOdemeF"));
    setPosition(Position::MainFormCenter);
    setProperty(kurs::forms::kOdakRengiOzelligi, true);

    CalcEditOdemeTutari = new TParaEdit(this);
    CalcEditOdemeTutari->setObjectName(QStringLiteral("CalcEditOdemeTutari"));
    CalcEditOdemeTutari->setOndalik(kurs::data::ParaOndalik());
    // IslemTuruKasasi supplies the type list, the box group and the box list; the three public
    // members only point at its widgets.
    m_tur = std::make_unique<IslemTuruKasasi>(this);
    ComboBox1 = m_tur->ComboBox1;
    GroupKASA = m_tur->GroupKASA;
    ComboKASA = m_tur->ComboKASA;
    GroupBox1 = new QGroupBox(QStringLiteral("Eksik Ödeme"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    DateEditTARIH1 = new TVnDateEdit(GroupBox1);
    DateEditTARIH1->setObjectName(QStringLiteral("DateEditTARIH1"));
    auto* eksik = new QHBoxLayout(GroupBox1);
    eksik->addWidget(etiket(QStringLiteral("Vadesi"), DateEditTARIH1, GroupBox1));
    eksik->addWidget(DateEditTARIH1, 1);

    Button1 = dugme("Button1", QStringLiteral("Öde"), this);
    Button2 = dugme("Button2", QStringLiteral("Kapat"), this);
    // Only Button2 carries a result of its own. Button1 has none, so a refused payment leaves the
    // dialog open.
    setButtonResult(Button2, platform::ui::mrCancel);
    setCancelButton(Button2);
    connect(Button1, &QAbstractButton::clicked, this, [this] { Button1Click(); });

    Rx_Taksit = new platform::db::MemoryTable(this);
    Rx_Taksit->setObjectName(QStringLiteral("Rx_Taksit"));
    Rx_Taksit->addField(kTopluOdemeAnahtar, platform::db::FieldType::LargeInt);
    Rx_Taksit->addField(QStringLiteral("TUTAR"), platform::db::FieldType::Float);

    auto* ust = new QGridLayout;
    ust->addWidget(etiket(QStringLiteral("Ödenen Tutar"), CalcEditOdemeTutari, this), 0, 0);
    ust->addWidget(CalcEditOdemeTutari, 0, 1);
    ust->addWidget(etiket(QStringLiteral("İşlem Türü"), ComboBox1, this), 1, 0);
    ust->addWidget(ComboBox1, 1, 1);
    ust->addWidget(GroupKASA, 0, 2, 2, 1);
    ust->addWidget(GroupBox1, 2, 0, 1, 3);
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch(1);
    dugmeler->addWidget(Button1);
    dugmeler->addWidget(Button2);
    auto* govde = new QVBoxLayout(this);
    govde->setContentsMargins(8, 8, 8, 8);
    govde->addLayout(ust);
    govde->addStretch(1);
    govde->addLayout(dugmeler);

    CalcEditOdemeTutari->setDeger(ParaYuvarla(kurs::data::KalanTaksitToplami, kurs::data::ParaOndalik()));
    // Without this right the proposed total can't be edited, so the amount stays the one set
    // above.
    CalcEditOdemeTutari->setReadOnly(!kurs::data::YetkiVarMi(QStringLiteral("OGR_KAYIT_ODEMEDUZENLE")));
    DateEditTARIH1->setTarih(QDate::currentDate());
    resize(480, 170);
}

TK_TopluOdemeF::~TK_TopluOdemeF()
{
    // Clears the global only if it points at this form, so destroying one form can't drop the
    // pointer to another.
    if (K_TopluOdemeF == this)
        K_TopluOdemeF = nullptr;
}

void TK_TopluOdemeF::showEvent(QShowEvent* event)
{
    setWindowTitle(platform::ui::OpenFormRegistry::mainFormCaption(windowTitle()));
    BaseDialog::showEvent(event);
    CalcEditOdemeTutari->setFocus();
}

// Each early return comes before setModalResult, which keeps the dialog and its inputs as they
// were for another try.
void TK_TopluOdemeF::Button1Click()
{
    // An amount typed and not yet read is read first; one that is none stops here, said.
    if (!D_Genel || TParaEdit::okunamayanVarsaSoyle(this))
        return;
    DataSet& odeme = D_Genel->Odeme_Ds;
    TopluOdeme o;
    o.taksitler = acikTaksitler(odeme);
    o.tutar = CalcEditOdemeTutari->deger();
    o.kalanVadesi = DateEditTARIH1->tarih();
    o.islemTuru = m_tur->islemTuru();
    o.kasaAdi = m_tur->kasaAdi();
    o.bugun = QDate::currentDate();
    o.kalanTaksitToplami = kurs::data::KalanTaksitToplami;
    o.ondalik = kurs::data::ParaOndalik();
    const OdemePlaniYaniti y = TopluOdemePlani(o);
    if (y.reddedildi()) {
        kurs::data::BilgiMesaji(y.ret);
        using Odak = OdemePlaniYaniti::Odak;
        // The type list is the fallback focus, also for a refused amount that is read-only, since
        // the user couldn't correct it there.
        QWidget* odak = y.odak == Odak::Vade ? static_cast<QWidget*>(DateEditTARIH1) : ComboBox1;
        if (y.odak == Odak::Kasa)
            odak = ComboKASA;
        if (y.odak == Odak::Tutar && !CalcEditOdemeTutari->isReadOnly())
            odak = CalcEditOdemeTutari;
        odak->setFocus();
        return;
    }
    if (!Rx_Taksit->isActive())
        Rx_Taksit->open();
    // Emptied on each accepted plan, so a second click after a failed save doesn't add to the
    // first one's rows.
    Rx_Taksit->emptyTable();
    for (const AcikTaksitSatiri& t : y.odenenler) {
        Rx_Taksit->append();
        Rx_Taksit->setFieldValue(kTopluOdemeAnahtar, t.anahtar);
        Rx_Taksit->setFieldValue(QStringLiteral("TUTAR"), t.tutar);
        Rx_Taksit->post();
    }
    try {
        // A PlanHatasi is told to the user and a SilentAbort ends quietly; other exceptions pass
        // on to the caller.
        HareketPlaniniUygula(*D_Genel, y.plan);
    } catch (const PlanHatasi& hata) {
        kurs::data::BilgiMesaji(hata.mesaj);
        return;
    } catch (const platform::db::SilentAbort&) {
        return;
    }
    setModalResult(platform::ui::mrOk);
}

} // namespace kurs::accounting
