/*
 * Turns the stored definitions of a module's extra columns into data set fields, tab pages of
 * entry or filter controls, and grid columns. Activation leads to BuildFieldPages, which drops the
 * old custom fields, adds the current ones, builds the pages and grid columns, and keeps a copy of
 * the definitions it used. From then on a hook on the data set's beforeOpen runs
 * ReloadDefinitions, which compares that copy with the queries and rebuilds on a difference. The
 * m_built flag guards the build, so a rebuild has to call removePages and clear the flag first.
 * Rebuilding closes the data set, which is why ReloadDefinitions and OpenFieldSettings refuse
 * while a record is being edited.
 */
#include "kurs/components/customfields/VNOzelAlan.h"

#include <optional>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSet>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QVBoxLayout>

#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/components/customfields/OzelAlanAyarF.h"
#include "kurs/components/customfields/OzelAlanDDL.h"
#include "kurs/components/edits/DBKontroller.h"
#include "kurs/components/edits/VnDBEdit.h"
#include "kurs/components/filters/VnFiltreEdit.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/components/paint/DelphiColor.h"
#include "platform/db/Database.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace kurs::components {

using platform::db::AbstractDataSet;
using platform::db::DataSet;
using platform::db::Field;
using platform::db::FieldKind;
using platform::db::FieldType;

namespace {

// Height in pixels of the strip the settings button takes along the bottom edge.
constexpr int kAyarButonYuksekligi = 25;

// No data set counts as not editing, so callers may pass the null they get from a missing data
// source.
bool isDataSetEditing(const AbstractDataSet* ds)
{
    return ds && ds->isEditing();
}

// A missing query reads as an empty list, so callers build no pages instead of testing for null.
QList<OzelAlanGrubu> gruplar(AbstractDataSet* queryGrup)
{
    return queryGrup ? OzelAlanGruplariniOku(*queryGrup) : QList<OzelAlanGrubu>();
}

QList<OzelAlanTanimi> tanimlar(AbstractDataSet* queryAlan)
{
    return queryAlan ? OzelAlanTanimlariniOku(*queryAlan) : QList<OzelAlanTanimi>();
}

// Yes/no values live in a one-character string holding "1" or "0". Choice fields have no case of
// their own: like plain text they fall to the default and take their length from the definition.
Field* persistentField(AbstractDataSet& ds, const OzelAlanTanimi& t)
{
    switch (t.veriTipi) {
    case vtTamsayi:
        return ds.addField(t.kolonAdi(), FieldType::Integer);
    case vtOndalikliSayi:
        return ds.addField(t.kolonAdi(), FieldType::Float);
    case vtTarih:
        return ds.addField(t.kolonAdi(), FieldType::Date);
    case vtSaat:
        return ds.addField(t.kolonAdi(), FieldType::Time);
    case vtVarYok:
        return ds.addField(t.kolonAdi(), FieldType::String, 1);
    default:
        return ds.addField(t.kolonAdi(), FieldType::String, t.uzunluk);
    }
}

// Drops the prepared select so that new columns become known.
void forgetSelect(AbstractDataSet& ds)
{
    if (auto* dataSet = qobject_cast<DataSet*>(&ds)) {
        // The lines are copied out first, because clearSql empties the list they come from.
        const QStringList lines = dataSet->sql();
        dataSet->clearSql();
        dataSet->setSql(lines);
    }
}

// The columns the table has now (upper case); nothing when it cannot be read.
std::optional<QSet<QString>> tableColumns(AbstractDataSet& ds, const QString& table)
{
    // Nullopt means "unknown", not "no columns": the caller then skips its column check. An
    // unknown table also ends here, since its catalogue query returns no rows; an empty set would
    // make the caller reject every definition.
    auto* dataSet = qobject_cast<DataSet*>(&ds);
    if (!dataSet || !dataSet->transaction() || !dataSet->database() || !dataSet->database()->isAttached())
        return std::nullopt;
    platform::db::Statement q(*dataSet->transaction());
    q.setSql(
        QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ?"));
    // Names are compared in upper case on both sides: here for the table, below for the columns,
    // and again in AddCustomFields.
    q.setParam(0, table.toUpper());
    q.execute();
    QSet<QString> columns;
    while (q.fetch())
        columns.insert(q.value(0).toString().toUpper());
    if (columns.isEmpty())
        return std::nullopt;
    return columns;
}

// A data set of an attached database learns every column of its select.
void prepareAllFields(AbstractDataSet& ds)
{
    // Without an attached database or a select text there is nothing to prepare, so the data set
    // keeps just the fields added by hand.
    auto* dataSet = qobject_cast<DataSet*>(&ds);
    if (dataSet && dataSet->database() && dataSet->database()->isAttached() && !dataSet->sql().isEmpty())
        dataSet->prepareFields();
}

// Names a control within the expression that creates it, keeping its concrete type for the caller.
template <typename T> T* named(T* control, const QString& name)
{
    control->setObjectName(name);
    return control;
}

TDBCalcEdit* numberEdit(int decimals, const QString& format, QWidget* panel)
{
    auto* edit = new TDBCalcEdit(panel);
    edit->setDecimalPlaces(decimals);
    edit->setDisplayFormat(format);
    edit->setFormatOnEditing(true);
    return edit;
}

// Makes the two ends of a range filter on one column. The order of the returned list matters: the
// lower bound comes first, and placeFieldControls hands out the positions by index.
template <typename T>
QList<QWidget*> filterPair(const OzelAlanTanimi& t, QWidget* panel, const std::function<void(T*)>& setUp)
{
    auto* from = new T(panel);
    auto* to = new T(panel);
    from->setF_FilterType(dftBuyukEsit);
    to->setF_FilterType(dftKucukEsit);
    for (T* c : {from, to}) {
        c->setF_FieldName(t.kolonAdi());
        // Runs once per end, so both get the same group, decimals and starting value.
        setUp(c);
    }
    return {from, to};
}

} // namespace

// The base class keeps the text as a std::string; m_text keeps the QString, so text() needs no
// conversion back.
OzelAlanAssertion::OzelAlanAssertion(const QString& text) : std::logic_error(text.toStdString()), m_text(text)
{
}

// ---------------------------------------------------------------- component

TVNOzelAlan::TVNOzelAlan(QWidget* parent) : QTabWidget(parent), m_ayarButton(new TVnWinButton(this))
{
    m_ayarButton->setObjectName(QStringLiteral("AyarButton"));
    m_ayarButton->setText(QStringLiteral("Ayar"));
    m_ayarButton->setColor(toQColor(colors::clBtnFace, palette()));
    m_ayarButton->setFontColor(Qt::black);
    m_ayarButton->setOverCol(Qt::black);
    m_ayarButton->setVisible(m_ayarButonVisible);
    connect(m_ayarButton, &QAbstractButton::clicked, this, [this] { OpenFieldSettings(); });
    placeButton();
}

TVNOzelAlan::~TVNOzelAlan()
{
    // The data set can outlive this component, so its own beforeOpen handler is put back.
    unwatchDataSet();
}

// Chains ReloadDefinitions onto the data set's beforeOpen. At most one data set is watched at a
// time, and passing null just ends the watch.
void TVNOzelAlan::watchDataSet(AbstractDataSet* ds)
{
    // A rebuild started from inside the hook arrives here again with the same data set. Returning
    // at once keeps the handler that is still running from being replaced under itself.
    if (ds == m_watched)
        return;
    unwatchDataSet();
    if (!ds)
        return;
    m_watched = ds;
    m_previousBeforeOpen = ds->beforeOpen;
    QPointer<TVNOzelAlan> self(this);
    ds->beforeOpen = [self, previous = m_previousBeforeOpen](AbstractDataSet& d) {
        // The handler that was there before runs first, so whatever it sets up is in place when
        // the definitions are read.
        if (previous)
            previous(d);
        // The hook holds a guarded pointer, since an open may come after the component is gone.
        if (self)
            self->ReloadDefinitions();
    };
}

void TVNOzelAlan::unwatchDataSet()
{
    // When the data set was destroyed first, m_watched has become null and just the saved handler
    // is dropped.
    if (m_watched)
        m_watched->beforeOpen = std::move(m_previousBeforeOpen);
    m_watched = nullptr;
    m_previousBeforeOpen = nullptr;
}

void TVNOzelAlan::refreshQueries()
{
    for (AbstractDataSet* q : {m_queryGrup.data(), m_queryAlan.data()})
        if (q) {
            // An open query keeps the rows it has; closing and opening it runs the select again.
            q->close();
            q->open();
        }
}

bool TVNOzelAlan::ReloadDefinitions()
{
    // Runs from the beforeOpen hook on each open, so the usual case of unchanged definitions must
    // stop before the rebuild. Before the first build there is nothing to compare, and it returns
    // false without touching the queries.
    AbstractDataSet* ds = m_dataSource ? m_dataSource->dataSet() : nullptr;
    if (!m_built || isDataSetEditing(ds))
        return false;
    refreshQueries();
    // Lists compare element by element, so a changed order counts as a change too. No module code
    // is applied here, so a change under another module can also cause a rebuild.
    if (gruplar(m_queryGrup) == m_builtGroups && tanimlar(m_queryAlan) == m_builtDefinitions)
        return false;
    removePages();
    // BuildFieldPages returns at once while this is true.
    m_built = false;
    BuildFieldPages();
    emit OnDBYenilendi(this);
    return true;
}

void TVNOzelAlan::SetAyarButonVisible(bool visible)
{
    if (visible == m_ayarButonVisible)
        return;
    m_ayarButonVisible = visible;
    m_ayarButton->setVisible(visible);
}

// Deactivating keeps the pages, so activating again shows them without a new build; what it does
// change is GetSQLCode, which is empty while inactive. The signal comes after the build, so its
// receivers find the pages ready.
void TVNOzelAlan::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    if (active) {
        // What another installation changed since the queries were opened shows at once.
        if (!m_built)
            refreshQueries();
        BuildFieldPages();
    }
    emit OnActiveChange(this);
}

void TVNOzelAlan::resizeEvent(QResizeEvent* event)
{
    // The base class lays out the tab widget first; the two placements then work from the new
    // size.
    QTabWidget::resizeEvent(event);
    placeButton();
    placeFieldControls();
}

void TVNOzelAlan::placeButton()
{
    // At 400 by 300 the button gets y = 275 and spans the full width. Raising it keeps it above
    // the pages, which share this parent's area.
    m_ayarButton->setGeometry(0, height() - kAyarButonYuksekligi, width(), kAyarButonYuksekligi);
    m_ayarButton->raise();
}

QString TVNOzelAlan::YesNoGetText(const QString& text) const
{
    // Exactly "1" is yes; "0", an empty text and anything else are no. The translation hook
    // receives the unaccented word, while the untranslated answer carries the accent.
    const bool evet = text == QLatin1String("1");
    if (OnTranslateText)
        return OnTranslateText(evet ? QStringLiteral("Evet") : QStringLiteral("Hayir"));
    return evet ? QStringLiteral("Evet") : QString::fromUtf8("Hayır");
}

QString TVNOzelAlan::GetSQLCode() const
{
    if (!m_active)
        return {};
    QString code;
    // The search is recursive, so filters on every page count, not just those on the visible one.
    // The conditions are joined with nothing between them, so any joining word has to come from
    // GetFilterCode itself.
    for (QObject* o : findChildren<QObject*>()) {
        if (auto* edit = qobject_cast<TVnFiltreEdit*>(o))
            code += edit->GetFilterCode();
        else if (auto* calc = qobject_cast<TVnFiltreCalcEdit*>(o))
            code += calc->GetFilterCode();
        else if (auto* date = qobject_cast<TVnFiltreDateEdit*>(o))
            code += date->GetFilterCode();
        else if (auto* time = qobject_cast<TVnFiltreTimeEdit*>(o))
            code += time->GetFilterCode();
        else if (auto* check = qobject_cast<TVnFiltreCheckBox*>(o))
            code += check->GetFilterCode();
        else if (auto* combo = qobject_cast<TVnFiltreComboBox*>(o))
            code += combo->GetFilterCode();
    }
    return code;
}

// Asks the style for the area inside the tab frame instead of measuring a page, because a page
// that has not been shown may not have its size yet.
QSize TVNOzelAlan::pageSize()
{
    QStyleOptionTabWidgetFrame option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, this).size();
}

void TVNOzelAlan::BuildFieldPages()
{
    if (m_built)
        return;
    AbstractDataSet* ds = m_dataSource ? m_dataSource->dataSet() : nullptr;
    // Old custom fields go first: AddCustomFields skips a column that already has a field, so a
    // text field whose length went from 20 to 50 would otherwise stay at 20.
    ResetCustomFields(ds, m_modulKodu);
    if (ds) {
        // This handler is stored in the data set's fields and may be called after the component is
        // gone; it then answers with the untranslated words.
        QPointer<TVNOzelAlan> self(this);
        const FieldTextHandler yesNo = [self](const Field&, const QVariant& value) {
            const QString text = value.toString();
            if (self)
                return self->YesNoGetText(text);
            return text == QLatin1String("1") ? QStringLiteral("Evet") : QString::fromUtf8("Hayır");
        };
        AddCustomFields({ds}, m_modulKodu, yesNo, m_tip, m_queryAlan, m_queryGrup);
    }
    if (m_createDBComp) {
        // All definitions are read once; BuildFieldControls picks out each group's own.
        const QList<OzelAlanTanimi> hepsi = tanimlar(m_queryAlan);
        for (const OzelAlanGrubu& g : AktifGruplar(gruplar(m_queryGrup), m_modulKodu)) {
            const QString n = QString::number(g.blkodu);
            auto* page = named(new QWidget, QStringLiteral("TabSheet_") + n);
            addTab(page, g.baslik);
            auto* scroll = named(new QScrollArea(page), QStringLiteral("ScrollBox_") + n);
            scroll->setFrameShape(QFrame::NoFrame);
            scroll->viewport()->setBackgroundRole(QPalette::Window);
            auto* fill = new QVBoxLayout(page);
            fill->setContentsMargins(0, 0, 0, 0);
            fill->addWidget(scroll);
            // The layout sizes the scroll area later; until then this gives it the size the page
            // is going to have.
            scroll->setGeometry(QRect(QPoint(0, 0), pageSize()));
            auto* panel = named(new QWidget, QStringLiteral("GPanel_") + n);
            BuildFieldControls(g, hepsi, panel);
            // The scroll area takes ownership of the panel here, so deleting the page later also
            // deletes the controls.
            scroll->setWidget(panel);
        }
        // The new panels have never been placed, so the remembered height is made invalid;
        // otherwise an unchanged page height would skip them.
        m_placedHeight = -1;
        placeFieldControls();
    }
    // ResetCustomFields swallows a missing key, but here OzelAlanAssertion reaches the caller.
    if (m_tip == aotKayit)
        if (auto* dataSet = qobject_cast<DataSet*>(ds))
            BuildUpdateSqls(*dataSet, m_modulKodu);
    BuildGridColumns();
    // ReloadDefinitions compares the queries with these two lists.
    m_builtGroups = gruplar(m_queryGrup);
    m_builtDefinitions = tanimlar(m_queryAlan);
    m_built = true;
    watchDataSet(ds);
}

// Adds one entry to m_fieldPanels whose two lists run in step: veriTipleri[i] is the kind of the
// field whose widgets are in parts[i]. Positions are not set here but in placeFieldControls.
void TVNOzelAlan::BuildFieldControls(const OzelAlanGrubu& grup, const QList<OzelAlanTanimi>& hepsi,
                                     QWidget* panel)
{
    FieldPanel fields{panel, {}, {}};
    for (const OzelAlanTanimi& t : GrubunTanimlari(hepsi, grup.blkodu, m_tip)) {
        auto* label = new QLabel(t.baslik, panel);
        // Keeps the whole title readable when the label's place is too narrow for it.
        label->setToolTip(t.baslik);
        QList<QWidget*> parts{label};
        parts += m_tip == aotKayit ? QList<QWidget*>{entryControl(t, panel)} : filterControls(t, panel);
        fields.veriTipleri.append(t.veriTipi);
        fields.parts.append(parts);
    }
    m_fieldPanels.append(fields);
}

// A card builds its pages before its layout gives the component its size,
// so the fields stand where the page's height puts them only once it has it.
void TVNOzelAlan::placeFieldControls()
{
    const QSize kutu = pageSize();
    // Only the height decides the layout, so a change of width alone moves nothing.
    if (kutu.height() == m_placedHeight)
        return;
    m_placedHeight = kutu.height();
    for (const FieldPanel& fields : std::as_const(m_fieldPanels))
        placeFieldControls(fields, kutu);
}

void TVNOzelAlan::placeFieldControls(const FieldPanel& fields, QSize kutu)
{
    // The panel pointer turns null when its page is deleted.
    if (!fields.panel)
        return;
    const OzelAlanSayfaYerlesimi yer = OzelAlanYerlesimi(m_tip, fields.veriTipleri, kutu);
    for (int i = 0; i < fields.parts.size(); ++i) {
        // For a range filter the parts are label, from, to: k = 1 takes control place 0 and k = 2
        // takes place 1. Asking with value() gives an empty rectangle when the layout has no such
        // place.
        const QList<QWidget*>& parts = fields.parts[i];
        parts[0]->setGeometry(yer.alanlar[i].etiket);
        for (int k = 1; k < parts.size(); ++k)
            parts[k]->setGeometry(yer.alanlar[i].kontroller.value(k - 1));
    }
    // The scroll area does not resize its widget by itself, so the panel's own size decides how
    // far it scrolls.
    fields.panel->resize(yer.panel);
}

QWidget* TVNOzelAlan::entryControl(const OzelAlanTanimi& t, QWidget* panel)
{
    QWidget* control = nullptr;
    // Generic because the binding setters belong to the concrete edit classes, not to QWidget;
    // control then keeps the common base.
    auto bind = [&](auto* c) {
        c->setDataSource(m_dataSource);
        c->setDataField(t.kolonAdi());
        control = c;
    };
    switch (t.veriTipi) {
    case vtTamsayi:
        bind(numberEdit(0, QStringLiteral("################"), panel));
        break;
    case vtOndalikliSayi:
        bind(numberEdit(6, QStringLiteral(",0.######"), panel));
        break;
    case vtTarih:
        bind(new TDBDateEdit(panel));
        break;
    case vtSaat:
        bind(new TVnDBTimeEdit(panel));
        break;
    case vtVarYok: {
        auto* box = new TDBCheckBox(panel);
        // These must stay the values that YesNoGetText and the filter's "=1" condition expect.
        box->setValueChecked(QStringLiteral("1"));
        box->setValueUnchecked(QStringLiteral("0"));
        bind(box);
        break;
    }
    case vtCoktanSecmeli: {
        auto* combo = new TDBComboBox(panel);
        combo->addItems(t.secenekler);
        bind(combo);
        break;
    }
    default:
        bind(new TDBEdit(panel));
        break;
    }
    // Lets code that holds just the widget find the definition it was made from.
    control->setProperty("Tag", t.blkodu);
    return control;
}

// Numbers, dates and times get a from/to pair; the other kinds get a single control. The returned
// order is the order in which they are placed.
QList<QWidget*> TVNOzelAlan::filterControls(const OzelAlanTanimi& t, QWidget* panel)
{
    const QString group = m_filtreGrubu;
    QList<QWidget*> controls;
    switch (t.veriTipi) {
    case vtTamsayi:
    case vtOndalikliSayi: {
        // The same number of decimals as the entry editors use.
        const int decimals = t.veriTipi == vtTamsayi ? 0 : 6;
        controls = filterPair<TVnFiltreCalcEdit>(t, panel, [&](TVnFiltreCalcEdit* c) {
            c->setDecimals(decimals);
            c->setF_FiltreGrubu(group);
            c->setValue(0);
        });
        break;
    }
    case vtTarih:
        controls = filterPair<TVnFiltreDateEdit>(t, panel, [&](TVnFiltreDateEdit* c) {
            c->setF_FiltreGrubu(group);
            c->SetDate(QDate());
        });
        break;
    case vtSaat:
        controls = filterPair<TVnFiltreTimeEdit>(t, panel, [&](TVnFiltreTimeEdit* c) {
            c->setF_FiltreGrubu(group);
            c->SetTimeValue(kBosZaman);
        });
        break;
    case vtVarYok: {
        auto* box = new TVnFiltreCheckBox(panel);
        // The box carries its whole condition: for a column X it is "X=1".
        box->setF_CheckedSQL(t.kolonAdi() + QStringLiteral("=1"));
        box->setF_FiltreGrubu(group);
        box->setText(QString());
        controls = {box};
        break;
    }
    case vtCoktanSecmeli: {
        auto* combo = named(new TVnFiltreComboBox(panel), QStringLiteral("VnFiltrComboBox_") + t.kolonAdi());
        // The empty entry first: picking it takes the filter off again.
        combo->addItem(QString());
        combo->addItems(t.secenekler);
        combo->setF_FieldName(t.kolonAdi());
        combo->setF_Customized(true);
        combo->setF_FiltreGrubu(group);
        combo->setCurrentIndex(0);
        controls = {combo};
        break;
    }
    default: {
        auto* edit = named(new TVnFiltreEdit(panel), QStringLiteral("VnFiltreEdit_") + t.kolonAdi());
        edit->setF_FieldName(t.kolonAdi());
        edit->setF_FieldType(FtString);
        edit->setF_FilterType(ftLike1);
        edit->setF_Customized(true);
        edit->setF_FiltreGrubu(group);
        edit->clear();
        controls = {edit};
        break;
    }
    }
    return controls;
}

// Finds the grid through the shared data source, so this component needs no pointer to it. When
// several grids in the window use that source, the last one found is taken.
void TVNOzelAlan::BuildGridColumns()
{
    QWidget* owner = window();
    // With no parent window, window() returns this component itself and there is no form to
    // search.
    if (!owner || owner == this || !m_dataSource)
        return;
    TVNRXDBGrid* grid = nullptr;
    for (TVNRXDBGrid* g : owner->findChildren<TVNRXDBGrid*>())
        if (g->DataSource() == m_dataSource)
            grid = g;
    if (!grid)
        return;
    AbstractDataSet* ds = m_dataSource->dataSet();
    TVNRXDBGridColumns& columns = grid->Columns();
    // No return may come between this and EndUpdate.
    columns.BeginUpdate();
    // Runs backwards because a deletion shifts the columns after it: deleting 2 leaves 1 and 0
    // where they were.
    for (int i = columns.Count() - 1; i >= 0; --i) {
        const QString name = columns[i]->FieldName();
        // Without a data set all columns go. A data set that has no fields yet proves nothing
        // about a name, so then just the custom columns are removed, to be added again below in
        // their current order.
        const bool missing = !ds || (ds->fieldCount() > 0 && !ds->findField(name));
        if (missing || name.contains(kOzelAlanOnEki))
            columns.Delete(i);
    }
    for (const OzelAlanTanimi& t :
         SecilenTanimlar(gruplar(m_queryGrup), tanimlar(m_queryAlan), m_modulKodu, m_tip)) {
        TVNRXDBGridColumn* column = columns.Add(t.kolonAdi(), t.baslik);
        // Only a choice field offers its options, and only while entering.
        if (m_tip == aotKayit && t.veriTipi == vtCoktanSecmeli)
            column->setPickList(t.secenekler);
    }
    columns.EndUpdate();
}

void TVNOzelAlan::removePages()
{
    // The entries hold plain pointers to labels and controls that die with the pages, so they go
    // first.
    m_fieldPanels.clear();
    while (count() > 0) {
        QWidget* page = widget(0);
        // removeTab only takes the page out of the tab widget; it still has to be deleted.
        removeTab(0);
        delete page;
    }
}

void TVNOzelAlan::OpenFieldSettings()
{
    AbstractDataSet* ds = m_dataSource ? m_dataSource->dataSet() : nullptr;
    // The steps below close the data set, which cannot be done in the middle of an edit.
    if (isDataSetEditing(ds)) {
        platform::ui::MessageRequest box;
        box.caption = OnTranslateText ? OnTranslateText(QStringLiteral("Bilgi")) : QStringLiteral("Bilgi");
        box.text = OnTranslateText ? OnTranslateText(QStringLiteral("Oncelikle kaydi tamamlayiniz."))
                                   : QString::fromUtf8("Öncelikle kaydı tamamlayınız.");
        box.icon = platform::ui::MessageIcon::Information;
        platform::ui::dialogPresenter().message(box);
        return;
    }
    auto* dataSet = qobject_cast<DataSet*>(ds);
    if (!dataSet || !dataSet->transaction())
        return;
    // The select, parameters and open state are saved before the form and a rebuild touch the data
    // set, and put back at the end.
    const bool wasOpen = dataSet->isActive();
    const QStringList select = dataSet->sql();
    QVariantMap params = dataSet->params();
    try {
        // A holder of a record's own key takes the current record's key.
        const QStringList names = dataSet->paramNames();
        // Has to happen while the data set is still on its record, before the close below. With a
        // first parameter of 0 and a current BLKODU of 57, the data set opens again with 57. If
        // the reading throws, the saved parameters are used as they are.
        if (!names.isEmpty() && params.value(names.first()).toInt() <= 0 &&
            dataSet->findField(QStringLiteral("BLKODU")))
            params[names.first()] = dataSet->fieldValue(QStringLiteral("BLKODU"));
    } catch (const std::exception&) {
    }
    dataSet->close();

    TOzelAlanAyarF form(window());
    form.setTransaction(*dataSet->transaction());
    form.ModulKodu = m_modulKodu;
    form.OnTranslateForm = OnTranslateForm;
    form.OnTranslateText = OnTranslateText;
    form.ModulDs = dataSet;
    form.Collate = m_collate;
    form.Goster();
    // Same sequence as in ReloadDefinitions, but with no comparison, because the form itself
    // reports the change.
    if (form.Degisti()) {
        refreshQueries();
        removePages();
        m_built = false;
        BuildFieldPages();
        emit OnDBYenilendi(this);
    }

    dataSet->setSql(select);
    // The parameters follow the select text that names them.
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        dataSet->setParam(it.key(), it.value());
    // This open runs the beforeOpen hook; after a rebuild just above, it finds the same
    // definitions and leaves the pages alone.
    if (wasOpen)
        dataSet->open();
    update();
}

// ---------------------------------------------------------------- routines

void ResetCustomFields(AbstractDataSet* dataSet, const QString& modulKodu)
{
    if (!dataSet)
        return;
    // Covers the key search too: FindKeyFieldName throws when there is no key, and a caller that
    // merely wants the fields removed should not fail for that.
    try {
        dataSet->close();
        // Backwards, since removing a field moves the later ones down.
        for (int i = dataSet->fieldCount() - 1; i >= 0; --i) {
            const QString name = dataSet->fieldAt(i)->fieldName();
            if (name.left(kOzelAlanOnEki.size()).compare(kOzelAlanOnEki, Qt::CaseInsensitive) == 0)
                dataSet->removeField(name);
        }
        if (auto* ds = qobject_cast<DataSet*>(dataSet))
            BuildUpdateSqls(*ds, modulKodu);
    } catch (...) {
        // Leaving the fields as they are is all that can be done here.
    }
}

void AddCustomFields(const QList<AbstractDataSet*>& dataSets, const QString& modulKodu,
                     const FieldTextHandler& yesNoText, TVnOzelAlanTip tip, AbstractDataSet* queryAlan,
                     AbstractDataSet* queryGrup)
{
    // The selection depends on module and page type, not on the data set, so it is made once for
    // all of them.
    const QList<OzelAlanTanimi> secilen =
        SecilenTanimlar(gruplar(queryGrup), tanimlar(queryAlan), modulKodu, tip);
    for (AbstractDataSet* ds : dataSets) {
        if (!ds)
            continue;
        // Fields are added to a closed data set, and it is left closed: opening it again is up to
        // the caller.
        ds->close();
        forgetSelect(*ds);
        // A column dropped on another installation before its definition went.
        const std::optional<QSet<QString>> kolonlar = tableColumns(*ds, modulKodu);
        for (const OzelAlanTanimi& t : secilen) {
            // Skips a column that already has a field, so calling twice adds nothing twice. The
            // column check applies only when the table's columns could be read.
            if (ds->findField(t.kolonAdi()) || (kolonlar && !kolonlar->contains(t.kolonAdi().toUpper())))
                continue;
            Field* f = persistentField(*ds, t);
            f->setOrigin(modulKodu + u'.' + t.kolonAdi());
            f->setDisplayLabel(t.baslik);
            // Entry pages show these values in a check box, so the text handler is set for filter
            // pages alone.
            if (t.veriTipi == vtVarYok && tip == aotFiltre && yesNoText)
                f->onGetText = yesNoText;
        }
        prepareAllFields(*ds);
    }
}

// Only the first field is looked at, and it must be both numeric and required; an optional number
// in first place leads to the data set's own keyField. A key of nothing but blanks counts as none
// and raises OzelAlanAssertion.
QString FindKeyFieldName(const AbstractDataSet& dataSet)
{
    QString name;
    if (const Field* first = dataSet.fieldCount() > 0 ? dataSet.fieldAt(0) : nullptr) {
        switch (first->dataType()) {
        case FieldType::Float:
        case FieldType::Integer:
        case FieldType::SmallInt:
        case FieldType::AutoInc:
            if (first->isRequired())
                name = first->fieldName();
            break;
        default:
            break;
        }
    }
    if (name.isEmpty())
        if (const auto* ds = qobject_cast<const DataSet*>(&dataSet))
            name = ds->keyField();
    if (name.trimmed().isEmpty())
        throw OzelAlanAssertion(
            QStringLiteral("\r\n\"%1\" Dataset PrimaryKey field is \"ProviderFlags\" not in pfInKey\r\n")
                .arg(dataSet.objectName()) +
            QString::fromUtf8("Lütfen yetkili satıcınıza başvurunuz ! (VnOzelAlan, line 720)"));
    return name;
}

void BuildUpdateSqls(DataSet& dataSet, const QString& table)
{
    // Found before anything is set, so a missing key throws with the data set unchanged.
    const QString key = FindKeyFieldName(dataSet);
    // A table name already set is kept; `table` fills in only when there is none.
    if (dataSet.tableName().isEmpty())
        dataSet.setTableName(table);
    dataSet.setKeyField(key);
    // A save writes only what changed: a whole row would put back what another
    // installation saved meanwhile, and name columns dropped there since.
    dataSet.setModifySql({});
    dataSet.setInsertSql({});
    dataSet.setRefreshSql(OzelAlanYenilemeCumlesi(table, key));
}

void UpdateReportFieldList(QStringList& fieldList, const QString& modulKodu, const QStringList& groups,
                           const QStringList& datasets, AbstractDataSet* queryGrup,
                           AbstractDataSet* queryAlan)
{
    // Reads both queries into lists and passes them to the overload that works on lists; a null
    // query counts as empty.
    UpdateReportFieldList(fieldList, modulKodu, groups, datasets, gruplar(queryGrup), tanimlar(queryAlan));
}

} // namespace kurs::components
