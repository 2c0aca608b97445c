/*
 * Lets the user reorder, show, hide, restyle and freeze the columns of a grid without touching it
 * until the changes are confirmed. fill() copies the target's columns into a hidden grid and lists
 * them; moves, fonts and colours then change that copy, while check marks stay in the list until
 * applyToTarget() gathers them and assigns the copy back. List row, copied column and stored field
 * name share one index, so whatever moves one must move the other two. Cancelling just drops the
 * copy.
 */
#include "kurs/components/grid/DBGCustomize.h"

#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/components/paint/DelphiColor.h"
#include "platform/db/AbstractDataSet.h"
#include "platform/text/TurkishCase.h"
#include "platform/uicore/DialogPresenter.h"

namespace kurs::components {
namespace {

// A QFont holds no colour, so the colour is handed in and carried over.
GridFont fromQFont(const QFont& f, TColor color)
{
    GridFont g;
    g.name = f.family();
    g.size = f.pointSize();
    g.color = color;
    g.bold = f.bold();
    g.italic = f.italic();
    g.underline = f.underline();
    g.strikeout = f.strikeOut();
    return g;
}

QPushButton* button(const QString& text, const QRect& place, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setGeometry(place);
    return b;
}

} // namespace

// fill() needs the widgets, so it comes after buildControls(). The target is only pointed to and
// must outlive the form.
TCustomizeForm::TCustomizeForm(TVNRXDBGrid* target, QWidget* parent) : QDialog(parent), m_target(target)
{
    setObjectName(QStringLiteral("CustomizeForm"));
    setWindowTitle(QStringLiteral("Tablo Özelleştirme"));
    setFixedSize(432, 473);
    buildControls();
    fill();
}

void TCustomizeForm::buildControls()
{
    CheckListBox1 = new QListWidget(this);
    CheckListBox1->setGeometry(8, 8, 280, 420);
    BitBtn1 = button(QStringLiteral("Tamam"), {300, 8, 120, 28}, this);
    BitBtn2 = button(QStringLiteral("Vazgeç"), {300, 40, 120, 28}, this);
    BitBtn3 = button(QStringLiteral("Yukarı"), {300, 90, 120, 28}, this);
    BitBtn4 = button(QStringLiteral("Aşağı"), {300, 122, 120, 28}, this);
    BitBtn5 = button(QStringLiteral("Font"), {300, 172, 120, 28}, this);
    BitBtn6 = button(QStringLiteral("Renk"), {300, 204, 120, 28}, this);
    // Nothing is selected yet; selectionChanged() turns these four on once a row is current.
    for (QPushButton* b : {BitBtn3, BitBtn4, BitBtn5, BitBtn6})
        b->setEnabled(false);
    Label2 = new QLabel(QStringLiteral("Arama"), this);
    Label2->setGeometry(300, 250, 120, 16);
    Edit1 = new QLineEdit(this);
    Edit1->setGeometry(300, 268, 120, 22);
    Label1 = new QLabel(QStringLiteral("Sabit Sutun Sayisi"), this);
    Label1->setGeometry(300, 300, 120, 16);
    RxCalcEdit1 = new QSpinBox(this);
    RxCalcEdit1->setGeometry(300, 318, 120, 22);
    RxCalcEdit1->setRange(0, 999);
    CheckBox1 = new QCheckBox(QStringLiteral("Hepsini Kaldır"), this);
    CheckBox1->setGeometry(300, 356, 120, 20);
    CheckBox1->setChecked(true);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setGeometry(0, 451, 432, 22);
    StatusPanel1 = new QLabel(QStringLiteral("Toplam Sütun Sayısı : "), StatusBar1);
    StatusPanel2 = new QLabel(StatusBar1);
    StatusBar1->addWidget(StatusPanel1);
    StatusBar1->addWidget(StatusPanel2);
    RxDBGrid1 = new TVNRXDBGrid(this);
    RxDBGrid1->hide();

    // The form stays open when applyToTarget() refuses, so the user can check a column and try
    // again.
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        if (applyToTarget())
            accept();
    });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn3, &QPushButton::clicked, this, [this] { moveSelected(-1); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { moveSelected(1); });
    connect(BitBtn5, &QPushButton::clicked, this, &TCustomizeForm::chooseFont);
    connect(BitBtn6, &QPushButton::clicked, this, &TCustomizeForm::chooseColor);
    connect(Edit1, &QLineEdit::textChanged, this, &TCustomizeForm::searchColumn);
    // The clicked signal, unlike toggled, is not sent by setChecked(), so setting the box in code
    // leaves the list alone.
    connect(CheckBox1, &QCheckBox::clicked, this, &TCustomizeForm::checkAll);
    connect(CheckListBox1, &QListWidget::currentRowChanged, this, &TCustomizeForm::selectionChanged);
}

void TCustomizeForm::fill()
{
    if (!m_target)
        return;
    RxDBGrid1->setDataSource(m_target->DataSource());
    RxDBGrid1->Columns().Assign(m_target->Columns());
    const QStringList titles = RxDBGrid1->ColumnTitles();
    for (int i = 0; i < RxDBGrid1->Columns().Count(); ++i) {
        const TVNRXDBGridColumn* column = RxDBGrid1->Columns()[i];
        // The title comes first because searchColumn() compares from the start of the text: title
        // Adı of field ADI is listed as Adı-ADI.
        auto* item =
            new QListWidgetItem(titles.value(i) + QStringLiteral("-") + column->FieldName(), CheckListBox1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(column->Visible() ? Qt::Checked : Qt::Unchecked);
        m_fieldNames.append(column->FieldName());
    }
    StatusPanel2->setText(QString::number(RxDBGrid1->Columns().Count()));
    RxCalcEdit1->setValue(m_target->FixedCols());
}

void TCustomizeForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Done here and not in the constructor, because the hook is a member that the caller can set
    // only once the form exists.
    if (FormTranslate) {
        TranslateFormCaptions(this);
        FormTranslate(this);
    }
}

void TCustomizeForm::selectionChanged(int row)
{
    for (QPushButton* b : {BitBtn3, BitBtn4, BitBtn5, BitBtn6})
        b->setEnabled(row >= 0);
}

void TCustomizeForm::moveSelected(int step)
{
    const int from = CheckListBox1->currentRow();
    const int to = from + step;
    // Without a selection from is -1, and step 1 would then give the valid-looking target 0, so
    // from is tested by itself.
    if (from < 0 || to < 0 || to >= CheckListBox1->count())
        return;
    RxDBGrid1->Columns().Move(from, to);
    // The item is taken out first, so the target row counts in the shortened list: row 2 moved by
    // -1 goes back in at row 1, check mark included, since it is the same item. Taking it out can
    // shift the current row, which is why that is set again below.
    CheckListBox1->insertItem(to, CheckListBox1->takeItem(from));
    m_fieldNames.move(from, to);
    CheckListBox1->setCurrentRow(to);
    CheckListBox1->setFocus();
}

void TCustomizeForm::chooseFont()
{
    TVNRXDBGridColumn* column = RxDBGrid1->Columns()[CheckListBox1->currentRow()];
    if (!column)
        return;
    const GridFont current = column->Font();
    // An empty answer leaves the column as it was.
    if (const auto font = platform::ui::dialogPresenter().chooseFont({{}, toQFont(current), this}))
        column->setFont(fromQFont(*font, current.color));
}

void TCustomizeForm::chooseColor()
{
    TVNRXDBGridColumn* column = RxDBGrid1->Columns()[CheckListBox1->currentRow()];
    if (!column)
        return;
    if (const auto colour =
            platform::ui::dialogPresenter().chooseColor({{}, toQColor(column->Color(), palette()), this}))
        column->setColor(fromQColor(*colour));
}

void TCustomizeForm::searchColumn(const QString& text)
{
    if (text.isEmpty())
        return;
    // Both sides have the same length and are raised by Turkish rules, where i becomes İ and ı
    // becomes I: typing sı matches Sınıf.
    const QString wanted = platform::text::turkishUpper(text);
    for (int i = 0; i < CheckListBox1->count(); ++i) {
        if (platform::text::turkishUpper(CheckListBox1->item(i)->text().left(text.size())) == wanted)
            CheckListBox1->setCurrentRow(i);
    }
}

void TCustomizeForm::checkAll(bool checked)
{
    // The caption names what the next click does: with the rows checked it offers to clear them.
    CheckBox1->setText(checked ? QStringLiteral("Hepsini Kaldır") : QStringLiteral("Hepsini İşaretle"));
    for (int i = 0; i < CheckListBox1->count(); ++i)
        CheckListBox1->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

bool TCustomizeForm::applyToTarget()
{
    bool anyChecked = false;
    // One notice at the end: no column is remade while it is being set.
    TVNRXDBGridColumns& columns = RxDBGrid1->Columns();
    columns.BeginUpdate();
    for (int i = 0; i < CheckListBox1->count(); ++i) {
        const bool checked = CheckListBox1->item(i)->checkState() == Qt::Checked;
        TVNRXDBGridColumn* column = columns[i];
        column->setFieldName(m_fieldNames.value(i));
        column->setVisible(checked);
        anyChecked = anyChecked || checked;
    }
    columns.EndUpdate();
    // Comes before anything is given to the target, so a refusal leaves the grid as it was while
    // the copy keeps its settings for the next try.
    if (!anyChecked) {
        ShowInfoMessage(QStringLiteral("En az bir tane alan seçmelisiniz"), {}, TextTranslate);
        return false;
    }
    m_target->Columns().Assign(RxDBGrid1->Columns());
    if (RxCalcEdit1->value() != m_target->FixedCols())
        m_target->setFixedCols(RxCalcEdit1->value());
    return true;
}

void ShowGridCustomizeForm(TVNRXDBGrid& grid)
{
    const platform::db::AbstractDataSet* ds = grid.dataSet();
    if (!ds || !ds->isActive())
        return;
    TCustomizeForm form(&grid, grid.window());
    // By the time OnCustomize fires, applyToTarget() has already changed the grid, so listeners
    // can read the new columns.
    if (platform::ui::dialogPresenter().execModal(form) == platform::ui::mrOk)
        emit grid.OnCustomize();
}

} // namespace kurs::components
