#pragma once
// The designer's property inspector: a painted two-column list of row
// captions and values for the selected components, with one editor laid over
// the current row's value. A change is applied to every selected component;
// the designer hears of it through `changed` and refreshes its stage. An
// empty selection clears the inspector.
#include <QPixmap>
#include <QStringList>
#include <QWidget>

#include <vector>

#include "kurs/reports/designer/properties/FieldCatalogue.h"
#include "kurs/reports/designer/properties/PropertyRows.h"
#include "kurs/reports/designer/properties/RowValues.h"

class QComboBox;
class QLineEdit;

namespace kurs::components {
class TParaEdit;
class TVnBtnEdit;
}

namespace kurs::reports::designer {

class TDizaynInspector : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kRowHeight = 20;
    // The caption column: 100 pixels, wider where a caption needs it so none is cut.
    static constexpr int kCaptionWidth = 100;

    explicit TDizaynInspector(QWidget* parent = nullptr);

    // The design, its kind and its current graphic page; invoice designs get "Fatura Ayarlari".
    void setContext(const InspectorContext& context, bool isInvoice);
    // The report service's field catalogue and parameter lines.
    void setFieldList(const QStringList& lines) { m_fieldList = lines; }
    void setParametreList(const QStringList& lines) { m_parameters = lines; }
    // The selected components in selection order; an empty selection clears the inspector.
    void setSelection(const std::vector<Component*>& selection);
    const std::vector<Component*>& selection() const { return m_selection; }

    // Paints the rows and lays the row's editor over its value (clamped to the rows).
    void SatirSec(int row);
    void DrawInspector();
    // Applies the current editor's value to every selected component.
    void PropEditorChange();
    // Opens the current row's dialog and applies what it returns.
    void BtnEditBtnClick();

    int currentRow() const { return m_row; }
    int rowCount() const { return int(m_rows.size()); }
    const std::vector<InspectorRow>& rows() const { return m_rows; }
    // The editor over the current row; null without rows.
    QWidget* currentEditor() const { return m_editor; }

    QLineEdit* TextEditor;
    kurs::components::TParaEdit* WholeEditor;
    kurs::components::TParaEdit* DecimalEditor;
    QComboBox* ListEditor;
    kurs::components::TVnBtnEdit* BtnEdit;

  signals:
    // After every applied change: what the designer must refresh.
    void changed(const kurs::reports::designer::ApplyResult& result);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    int m_captionWidth = kCaptionWidth;
    QWidget* editorFor(const InspectorRow& row);
    void fillEditor(const InspectorRow& row);
    void apply(const QVariant& value);
    void applyHint(const ApplyResult& result);
    void openDataChooser(ChooserMode mode);

    InspectorContext m_context;
    bool m_invoice = false;
    QStringList m_fieldList, m_parameters;
    CatalogueCache m_catalogue;
    std::vector<Component*> m_selection;
    std::vector<InspectorRow> m_rows;
    int m_row = 1;
    int m_lastMouseY = 0;
    bool m_filling = false;
    QWidget* m_editor = nullptr;
    QPixmap m_picture;
};

} // namespace kurs::reports::designer
