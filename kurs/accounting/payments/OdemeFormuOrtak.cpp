/*
 * Builds the transaction-type list with its cash-box group, and supplies the row colouring,
 * message box, labels and buttons that the payment forms use. A type change runs through
 * turDegisti, which resets the box and its group; a form then reads islemTuru and kasaAdi when it
 * makes its plan. The widgets belong to the parent passed in, not to the struct that points at
 * them.
 */
#include "kurs/accounting/payments/OdemeFormuOrtak.h"

#include <QHBoxLayout>

#include "kurs/accounting/core/KasaFormu.h"
#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/components/paint/DelphiColor.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/data/rules/BakiyeHesap.h"
#include "platform/uicore/DialogPresenter.h"

namespace kurs::accounting {

// ------------------------------------------------------------------ boxes

IslemTuruKasasi::IslemTuruKasasi(QWidget* parent)
{
    ComboBox1 = new QComboBox(parent);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({QStringLiteral("Nakit"), QStringLiteral("Çek"), QStringLiteral("Fatura"),
                         QStringLiteral("Evrak"), QStringLiteral("Kredi Kartı")});
    GroupKASA = new QGroupBox(parent);
    GroupKASA->setObjectName(QStringLiteral("GroupKASA"));
    ComboKASA = new TKasaComboBox(GroupKASA);
    ComboKASA->setObjectName(QStringLiteral("ComboKASA"));
    BtnKasa = new kurs::components::TVnWinButton(GroupKASA);
    BtnKasa->setObjectName(QStringLiteral("BtnKasa"));
    BtnKasa->setText(QStringLiteral("..."));
    BtnKasa->setFixedWidth(24);
    auto* l = new QHBoxLayout(GroupKASA);
    l->setContentsMargins(6, 2, 6, 4);
    l->addWidget(ComboKASA, 1);
    l->addWidget(BtnKasa);
    // The window is looked up at the click, and the button does nothing while KasaTanimiGoster is
    // not installed.
    QObject::connect(BtnKasa, &QAbstractButton::clicked, parent, [parent] {
        if (KasaTanimiGoster)
            KasaTanimiGoster(parent->window());
    });
    ComboBox1->setCurrentIndex(0);
    // The slot captures this struct, which is no QObject, so the struct must stay at the same
    // address for as long as the list can change. The first type was set before the connection,
    // hence the direct call after it.
    QObject::connect(ComboBox1, &QComboBox::currentTextChanged, parent, [this] { turDegisti(); });
    turDegisti();
}

QString IslemTuruKasasi::islemTuru() const
{
    return ComboBox1->currentText();
}

QString IslemTuruKasasi::kasaAdi() const
{
    return ComboKASA->currentIndex() < 0 ? QString() : ComboKASA->currentText();
}

void IslemTuruKasasi::turDegisti()
{
    // A box picked for the former type must not carry over: after a change kasaAdi is empty until
    // the user picks again, and the plans refuse a box type without one.
    ComboKASA->setCurrentIndex(-1);
    GroupKASA->setVisible(KasaliIslemTuru(islemTuru()));
    GroupKASA->setTitle(KasaGrubuBasligi(islemTuru()));
}

// ------------------------------------------------------------------ the rest

void HareketRenkleri(kurs::components::TVNRXDBGrid&, kurs::components::TGridCellParams& hucre)
{
    // A highlighted cell keeps the grid's own colours, so the selection stays visible.
    if (hucre.Highlight)
        return;
    const kurs::data::HareketOzeti h{hucre.value(QStringLiteral("TUTARTURU")).toString(),
                                     hucre.value(QStringLiteral("OZELKODU")).toString(),
                                     hucre.value(QStringLiteral("ODEDI")).toString(),
                                     hucre.value(QStringLiteral("TUTAR")).toDouble()};
    hucre.Background = kurs::components::fromQColor(kurs::data::HareketRengi(h));
}

void DuzMesaj(const QString& metin)
{
    platform::ui::MessageRequest r;
    r.caption = kurs::data::ProgramBasligi();
    r.text = metin;
    platform::ui::dialogPresenter().message(r);
}

QLabel* etiket(const QString& metin, QWidget* kontrol, QWidget* parent)
{
    auto* l = new QLabel(metin, parent);
    l->setBuddy(kontrol);
    return l;
}

kurs::components::TVnWinButton* dugme(const char* ad, const QString& metin, QWidget* parent)
{
    auto* b = new kurs::components::TVnWinButton(parent);
    b->setObjectName(QLatin1String(ad));
    b->setText(metin);
    return b;
}

} // namespace kurs::accounting
