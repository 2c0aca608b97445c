/*
 * Edits the label sheet of a graphic report through nine number edits. FormShow reads the settings
 * into the edits, or empties them when there are none to read. Button2Click goes the other way: it
 * collects the edits into a local LabelSettings, has it checked, and only then applies it to the
 * report and closes. The report pointer may be null and is not owned, so a given report must
 * outlive the dialog.
 */
#include "kurs/reports/designer/properties/K_EtiketF.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "kurs/components/edits/ParaEdit.h"
#include "kurs/components/panels/VNFormHeader.h"
#include "kurs/reports/design/Design.h"
#include "kurs/reports/designer/properties/DesignerDialogs.h"
#include "kurs/reports/designer/properties/PrintSettings.h"
#include "platform/uicore/DialogPresenter.h"

namespace kurs::reports::designer {

TK_EtiketF::TK_EtiketF(Component* report, QWidget* parent) : BaseDialog(parent), m_report(report)
{
    auto* header = prepareDesignerDialog(this, "K_EtiketF", QStringLiteral("Etiket ayarlari"));
    ceSolBosluk = numberEdit("ceSolBosluk", 4);
    ceSagBosluk = numberEdit("ceSagBosluk", 4);
    ceUstBosluk = numberEdit("ceUstBosluk", 4);
    ceAltBosluk = numberEdit("ceAltBosluk", 4);
    ceGenislik = numberEdit("ceGenislik", 4);
    ceYukseklik = numberEdit("ceYukseklik", 4);
    ceYatay = numberEdit("ceYatay", 4);
    // The column count has no decimals because Button2Click converts it to int.
    ceSutun = numberEdit("ceSutun", 0);
    ceEtiketYukseklik = numberEdit("ceEtiketYukseklik", 4);
    Button1 = new QPushButton(QStringLiteral("&Vazgec"));
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("&Tamam"));
    Button2->setObjectName(QStringLiteral("Button2"));
    setButtonResult(Button1, platform::ui::mrCancel);
    setCancelButton(Button1);
    // The accept button gets a handler instead of a fixed result, so that a refused sheet can
    // leave the dialog open.
    connect(Button2, &QPushButton::clicked, this, &TK_EtiketF::Button2Click);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Sol Bosluk"), ceSolBosluk);
    form->addRow(QStringLiteral("Sag Bosluk"), ceSagBosluk);
    form->addRow(QStringLiteral("Ust Bosluk"), ceUstBosluk);
    form->addRow(QStringLiteral("Alt Bosluk"), ceAltBosluk);
    form->addRow(QStringLiteral("Sayfa Genisligi"), ceGenislik);
    form->addRow(QStringLiteral("Sayfa Yuksekligi"), ceYukseklik);
    form->addRow(QStringLiteral("Etiket Yatay Aralik"), ceYatay);
    auto* columns = new QHBoxLayout;
    columns->addWidget(ceSutun, 1);
    columns->addWidget(new QLabel(QStringLiteral("adet")));
    form->addRow(QStringLiteral("Sutun Sayisi"), columns);
    form->addRow(QStringLiteral("Etiket Yuksekligi"), ceEtiketYukseklik);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addLayout(form);
    layout->addLayout(buttons);
    // The edits must all exist by now, since FormShow writes to each of them.
    FormShow();
}

void TK_EtiketF::FormShow()
{
    // A null report and a report without label settings end in the same empty optional, so one
    // branch covers both.
    const std::optional<LabelSettings> s = m_report ? readLabelSettings(*m_report) : std::nullopt;
    if (!s) {
        // The edits are cleared, not set to 0, so the dialog shows that there is nothing to edit
        // instead of a sheet of zero size.
        for (auto* edit : {ceSolBosluk, ceSagBosluk, ceUstBosluk, ceAltBosluk, ceGenislik, ceYukseklik, ceYatay,
                           ceSutun, ceEtiketYukseklik})
            edit->clear();
        return;
    }
    ceSolBosluk->setDeger(s->left);
    ceSagBosluk->setDeger(s->right);
    ceUstBosluk->setDeger(s->top);
    ceAltBosluk->setDeger(s->bottom);
    ceGenislik->setDeger(s->width);
    ceYukseklik->setDeger(s->length);
    ceYatay->setDeger(s->columnSpace);
    ceSutun->setDeger(s->columns);
    // The label height is optional: an empty edit means that none is set, which differs from a
    // height of 0. Button2Click keeps the same distinction when it reads the edit back.
    if (s->labelHeight)
        ceEtiketYukseklik->setDeger(*s->labelHeight);
    else
        ceEtiketYukseklik->clear();
}

void TK_EtiketF::Button2Click()
{
    // The order matters: the null test guards the dereference, and the check for unreadable
    // amounts comes last because it shows a message, which an idle dialog should not do.
    if (!m_report || !readLabelSettings(*m_report) || kurs::components::TParaEdit::okunamayanVarsaSoyle(this))
        return;
    // The values gather in a local copy, so a refusal below leaves the report untouched.
    LabelSettings s;
    s.left = ceSolBosluk->deger();
    s.right = ceSagBosluk->deger();
    s.top = ceUstBosluk->deger();
    s.bottom = ceAltBosluk->deger();
    s.width = ceGenislik->deger();
    s.length = ceYukseklik->deger();
    s.columnSpace = ceYatay->deger();
    s.columns = int(ceSutun->deger());
    // Text of blanks alone counts as empty and leaves labelHeight unset; a typed 0 is passed on as
    // a height of 0.
    if (!ceEtiketYukseklik->text().trimmed().isEmpty())
        s.labelHeight = ceEtiketYukseklik->deger();
    // A sheet with no column or no room between its margins prints nothing
    // at all: say so and leave the dialog open for a correction.
    if (const QString refusal = labelSettingsRefusal(s); !refusal.isEmpty()) {
        platform::ui::showInformation(this, refusal);
        return;
    }
    applyLabelSettings(*m_report, s);
    setModalResult(platform::ui::mrOk);
}

} // namespace kurs::reports::designer
