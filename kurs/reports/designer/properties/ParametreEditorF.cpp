/*
 * Lists the parsed parameters in a two-column grid and returns the key of the chosen one. The
 * constructor parses the lines once into m_parameters, and grid row i shows entry i of that
 * vector, so the current row is enough to find the key. Choosing and clearing both close with mrOk
 * while BtnVazgec closes with mrCancel, so a caller reads result() after mrOk and takes an empty
 * string as "no parameter".
 */
#include "kurs/reports/designer/properties/ParametreEditorF.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "kurs/components/panels/VNFormHeader.h"
#include "kurs/reports/designer/properties/DesignerDialogs.h"
#include "platform/uicore/DialogPresenter.h"

namespace kurs::reports::designer {

TParametreEditorF::TParametreEditorF(const QStringList& parameterLines, const QString& preset, QWidget* parent)
    : BaseDialog(parent), m_parameters(parseParameters(parameterLines))
{
    auto* header = prepareDesignerDialog(this, "ParametreEditorF", QStringLiteral("Parametre Editoru"));
    Grid = new QTableWidget(int(m_parameters.size()), 2);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setHorizontalHeaderLabels({QStringLiteral("Parametre"), QStringLiteral("Aciklama")});
    Grid->setColumnWidth(0, 141);
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->verticalHeader()->hide();
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int i = 0; i < int(m_parameters.size()); ++i) {
        Grid->setItem(i, 0, new QTableWidgetItem(m_parameters[size_t(i)].key));
        Grid->setItem(i, 1, new QTableWidgetItem(m_parameters[size_t(i)].caption));
    }
    // An empty list has no row to select; the current row then stays -1 and TamamClick accepts an
    // empty key.
    if (!m_parameters.empty())
        Grid->setCurrentCell(indexOfKey(m_parameters, preset), 0);

    BtnTemizle = new QPushButton(QStringLiteral("Parametre Bilgilerini Temizle"));
    BtnTemizle->setObjectName(QStringLiteral("BtnTemizle"));
    BtnVazgec = new QPushButton(QStringLiteral("Vazgec"));
    BtnVazgec->setObjectName(QStringLiteral("BtnVazgec"));
    BtnTamam = new QPushButton(QStringLiteral("Tamam"));
    BtnTamam->setObjectName(QStringLiteral("BtnTamam"));
    setButtonResult(BtnVazgec, platform::ui::mrCancel);
    setCancelButton(BtnVazgec);
    // BtnTamam has a handler instead of a fixed button result, because the key must be stored
    // before the dialog closes.
    connect(BtnTamam, &QPushButton::clicked, this, &TParametreEditorF::TamamClick);
    connect(BtnTemizle, &QPushButton::clicked, this, &TParametreEditorF::TemizleClick);
    connect(Grid, &QTableWidget::cellDoubleClicked, this, &TParametreEditorF::TamamClick);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnTemizle);
    buttons->addStretch();
    buttons->addWidget(BtnVazgec);
    buttons->addWidget(BtnTamam);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(Grid, 1);
    layout->addLayout(buttons);
    resize(420, 360);
}

void TParametreEditorF::TamamClick()
{
    const int row = Grid->currentRow();
    // The row indexes m_parameters directly, so the grid must keep the order of the vector;
    // sorting it would return the wrong key.
    m_result = row >= 0 && row < int(m_parameters.size()) ? m_parameters[size_t(row)].key : QString();
    setModalResult(platform::ui::mrOk);
}

void TParametreEditorF::TemizleClick()
{
    m_result.clear();
    setModalResult(platform::ui::mrOk);
}

} // namespace kurs::reports::designer
