#pragma once
// The custom fields of one module's table as a page control: one tab page
// per active group of the module, on it one labelled control per active
// field. Entry pages hold data-aware editors on the module's current record;
// filter pages hold filter controls whose conditions the list form adds to
// its query (the data layer finds them by this class's name). Either way the
// module's data set gets persistent fields and its grid columns for the
// custom columns; its generated statements store them with the rest of the
// row, only the columns that changed. The settings button opens the
// definitions form. Definitions changed on another installation are read
// again each time the module's data set opens, and the pages follow them.
#include <functional>
#include <QPointer>
#include <QStringList>
#include <QTabWidget>
#include <stdexcept>

#include "kurs/components/customfields/OzelAlanKurallari.h"
#include "kurs/components/services/MessageRoutines.h"
#include "platform/db/DataSource.h"

namespace platform::db {
class DataSet;
class Field;
} // namespace platform::db

namespace kurs::components {

class TVnWinButton;

// Gives the display text of a field's value.
using FieldTextHandler = std::function<QString(const platform::db::Field&, const QVariant&)>;

// Raised when a module's data set has no key field to write by.
class OzelAlanAssertion : public std::logic_error {
  public:
    explicit OzelAlanAssertion(const QString& text);
    const QString& text() const { return m_text; }

  private:
    QString m_text;
};

class TVNOzelAlan : public QTabWidget {
    Q_OBJECT
    Q_PROPERTY(QString ModulKodu READ ModulKodu WRITE setModulKodu)
    Q_PROPERTY(bool AyarButonVisible READ AyarButonVisible WRITE SetAyarButonVisible)
    Q_PROPERTY(int OzelAlanTipi READ ozelAlanTipiInt WRITE setOzelAlanTipiInt)
    Q_PROPERTY(bool CreateDBComp READ CreateDBComp WRITE setCreateDBComp)
    Q_PROPERTY(QString Collate READ Collate WRITE setCollate)
    Q_PROPERTY(QString FiltreGrubu READ FiltreGrubu WRITE setFiltreGrubu)
    Q_PROPERTY(bool Active READ Active WRITE setActive)

  public:
    explicit TVNOzelAlan(QWidget* parent = nullptr);
    ~TVNOzelAlan() override;

    platform::db::DataSource* DataSource() const { return m_dataSource; }
    void setDataSource(platform::db::DataSource* source) { m_dataSource = source; }
    QString ModulKodu() const { return m_modulKodu; }
    void setModulKodu(const QString& code) { m_modulKodu = code; }
    bool AyarButonVisible() const { return m_ayarButonVisible; }
    void SetAyarButonVisible(bool visible);
    TVnOzelAlanTip OzelAlanTipi() const { return m_tip; }
    void setOzelAlanTipi(TVnOzelAlanTip tip) { m_tip = tip; }
    TVnWinButton* VnWinButton() const { return m_ayarButton; }
    // Every group and every definition, each ordered by SIRALAMA.
    platform::db::AbstractDataSet* QueryGrup() const { return m_queryGrup; }
    void setQueryGrup(platform::db::AbstractDataSet* query) { m_queryGrup = query; }
    platform::db::AbstractDataSet* QueryAlan() const { return m_queryAlan; }
    void setQueryAlan(platform::db::AbstractDataSet* query) { m_queryAlan = query; }
    bool CreateDBComp() const { return m_createDBComp; }
    void setCreateDBComp(bool on) { m_createDBComp = on; }
    QString Collate() const { return m_collate; }
    void setCollate(const QString& collate) { m_collate = collate; }
    QString FiltreGrubu() const { return m_filtreGrubu; }
    void setFiltreGrubu(const QString& group) { m_filtreGrubu = group; }
    // True the first time builds the pages; False leaves them.
    bool Active() const { return m_active; }
    void setActive(bool active);
    bool pagesBuilt() const { return m_built; }

    FormTranslateHook OnTranslateForm;
    TextTranslateHook OnTranslateText;

    // The conditions of the filter controls, one after the other; empty while inactive.
    Q_INVOKABLE QString GetSQLCode() const;

    void BuildFieldPages();
    void BuildGridColumns();
    // The settings button: the definitions form, then the pages again when it changed them.
    void OpenFieldSettings();
    // Reads the groups and definitions again; when they changed (on another
    // installation, say) the pages, the data set's fields and the grid
    // columns are built anew. Nothing while the data set is being edited.
    // True when they were rebuilt. The data set, when open, is closed.
    bool ReloadDefinitions();
    // "Evet" for "1", else "Hayır".
    QString YesNoGetText(const QString& text) const;

  signals:
    void OnDBYenilendi(QObject* sender);
    void OnActiveChange(QObject* sender);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    int ozelAlanTipiInt() const { return m_tip; }
    void setOzelAlanTipiInt(int tip) { m_tip = TVnOzelAlanTip(tip); }
    // The labels and controls of one group's panel, and the kinds that place them.
    struct FieldPanel {
        QPointer<QWidget> panel;
        QList<int> veriTipleri;
        QList<QList<QWidget*>> parts; // per field: its label, then its control or controls
    };
    void BuildFieldControls(const OzelAlanGrubu& grup, const QList<OzelAlanTanimi>& tanimlar, QWidget* panel);
    // Places every group's fields for the page's height, when it changed.
    void placeFieldControls();
    void placeFieldControls(const FieldPanel& fields, QSize kutu);
    QWidget* entryControl(const OzelAlanTanimi& tanim, QWidget* panel);
    QList<QWidget*> filterControls(const OzelAlanTanimi& tanim, QWidget* panel);
    void removePages();
    QSize pageSize();
    void placeButton();
    void refreshQueries();
    // The data set's open first reads the definitions again.
    void watchDataSet(platform::db::AbstractDataSet* ds);
    void unwatchDataSet();

    QPointer<platform::db::DataSource> m_dataSource;
    QPointer<platform::db::AbstractDataSet> m_queryGrup;
    QPointer<platform::db::AbstractDataSet> m_queryAlan;
    TVnWinButton* m_ayarButton;
    QString m_modulKodu;
    QString m_collate;
    QString m_filtreGrubu;
    TVnOzelAlanTip m_tip = aotKayit;
    bool m_ayarButonVisible = false;
    bool m_createDBComp = true;
    bool m_active = false;
    bool m_built = false;
    QList<FieldPanel> m_fieldPanels;
    int m_placedHeight = -1; // the page height the fields were placed for
    // What the pages were built from.
    QList<OzelAlanGrubu> m_builtGroups;
    QList<OzelAlanTanimi> m_builtDefinitions;
    QPointer<platform::db::AbstractDataSet> m_watched;
    std::function<void(platform::db::AbstractDataSet&)> m_previousBeforeOpen;
};

// --- routines of the unit

// Frees every field "OZELALANTANIM_..." of the data set (closing it), then
// rebuilds its write statements; errors are swallowed.
void ResetCustomFields(platform::db::AbstractDataSet* dataSet, const QString& modulKodu);
// Gives each data set (left closed) a persistent field per selected
// definition it lacks and whose column the module's table has; yes/no fields
// of filter pages show their text through the handler. A data set of the
// main database then knows all its columns.
void AddCustomFields(const QList<platform::db::AbstractDataSet*>& dataSets, const QString& modulKodu,
                     const FieldTextHandler& yesNoText, TVnOzelAlanTip tip,
                     platform::db::AbstractDataSet* queryAlan, platform::db::AbstractDataSet* queryGrup);
// Sets the data set up to write the table by its key (FindKeyFieldName) with
// its generated statements, which name only the columns that changed, and
// to read a row back whole.
void BuildUpdateSqls(platform::db::DataSet& dataSet, const QString& table);
// The key the statements write by: a required number as the first field,
// else the data set's key field; raises OzelAlanAssertion when there is none.
QString FindKeyFieldName(const platform::db::AbstractDataSet& dataSet);
// The report catalogue's custom-field lines from the group and definition queries.
void UpdateReportFieldList(QStringList& fieldList, const QString& modulKodu, const QStringList& groups,
                           const QStringList& datasets, platform::db::AbstractDataSet* queryGrup,
                           platform::db::AbstractDataSet* queryAlan);

} // namespace kurs::components
