/*
 * Builds and runs a dialog that edits the four invoice layout numbers of one report. The
 * constructor picks units and decimals by the report's kind, lays out the edits and fills them
 * through FormShow, which showEvent repeats. Button2Click gathers the edits into an
 * InvoiceSettings, applies it to the report and keeps the returned text for hintLines(). The
 * report is held by reference, so it must outlive the dialog.
 */
#include "kurs/reports/designer/properties/FaturaAyarF.h"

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
namespace {

// The row has no parent here; the form layout it is added to takes it over. Stretch 1 gives spare
// width to the edit, so the unit label stays narrow beside it.
QHBoxLayout* withUnit(QWidget* edit, QLabel* unit)
{
    auto* row = new QHBoxLayout;
    row->addWidget(edit, 1);
    row->addWidget(unit);
    return row;
}

} // namespace

TFaturaAyarF::TFaturaAyarF(Component& report, QWidget* parent)
    : BaseDialog(parent), m_report(report), m_text(report.info().kind == DesignKind::Text)
{
    auto* header = prepareDesignerDialog(this, "FaturaAyarF", QStringLiteral("Fatura - Fis Ayarlari"));
    // Text reports measure in whole "st." units, graphic ones in millimetres with up to four
    // decimals.
    const int decimals = m_text ? 0 : 4;
    ceYukseklik = numberEdit("ceYukseklik", decimals);
    ceBaslangic = numberEdit("ceBaslangic", decimals);
    ceHareketAlani = numberEdit("ceHareketAlani", decimals);
    CeHareketSayisi = numberEdit("CeHareketSayisi", 0);
    const QString unit = m_text ? QStringLiteral("st.") : QStringLiteral("mm.");
    lblBirim1 = new QLabel(unit);
    lblBirim2 = new QLabel(unit);
    lblBirim3 = new QLabel(unit);
    LblHareketSayisi = new QLabel(QStringLiteral("Hareket Sayisi"));
    Button1 = new QPushButton(QStringLiteral("&Vazgec"));
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("&Tamam"));
    Button2->setObjectName(QStringLiteral("Button2"));
    setButtonResult(Button1, platform::ui::mrCancel);
    setCancelButton(Button1);
    // No fixed result is set on this button: Button2Click decides whether the dialog closes, since
    // an unreadable amount must keep it open.
    connect(Button2, &QPushButton::clicked, this, &TFaturaAyarF::Button2Click);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Kagit Yuksekligi"), withUnit(ceYukseklik, lblBirim1));
    form->addRow(QStringLiteral("Hareket Baslangic Yuksekligi"), withUnit(ceBaslangic, lblBirim2));
    form->addRow(QStringLiteral("Hareket alani Yuksekligi"), withUnit(ceHareketAlani, lblBirim3));
    form->addRow(LblHareketSayisi, CeHareketSayisi);
    // A text report prints one movement a line: the count is the area's height.
    LblHareketSayisi->setVisible(!m_text);
    CeHareketSayisi->setVisible(!m_text);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addLayout(form);
    layout->addLayout(buttons);
    FormShow();
}

void TFaturaAyarF::showEvent(QShowEvent* event)
{
    // Reloading here lets a dialog that is kept and shown again start from the report's present
    // values, not from amounts typed earlier and never applied.
    FormShow();
    BaseDialog::showEvent(event);
}

void TFaturaAyarF::FormShow()
{
    const InvoiceSettings s = readInvoiceSettings(m_report);
    ceYukseklik->setDeger(s.paperHeight);
    ceBaslangic->setDeger(s.start);
    ceHareketAlani->setDeger(s.area);
    // Filled for text reports too, although the edit is hidden there, because Button2Click reads
    // it back whatever the kind.
    CeHareketSayisi->setDeger(s.rows);
}

void TFaturaAyarF::Button2Click()
{
    // An amount typed and not yet read is read first; one that is none stops here, said.
    if (kurs::components::TParaEdit::okunamayanVarsaSoyle(this))
        return;
    InvoiceSettings s;
    s.paperHeight = ceYukseklik->deger();
    s.start = ceBaslangic->deger();
    s.area = ceHareketAlani->deger();
    s.rows = CeHareketSayisi->deger();
    // The lines are stored before the modal result is set, so a caller that sees mrOk finds
    // hintLines() ready. Until this has run, hintLines() is empty.
    m_lines = applyInvoiceSettings(m_report, s);
    setModalResult(platform::ui::mrOk);
}

} // namespace kurs::reports::designer
