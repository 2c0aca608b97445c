#pragma once
// The property panel "Nesneler": the item list above 28 rows, of which the
// selection shows some; one editor of each kind moves into the row opened.
#include <QList>
#include <QWidget>

#include "plandeks/DesignSession.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace plandeks {

class TInspectorF : public QWidget {
    Q_OBJECT
  public:
    explicit TInspectorF(DesignSession& session, QWidget* parent = nullptr);

    // Opens a row (1 to 28) and puts its editor into it.
    void openRow(int row);
    int openedRow() const { return m_openedRow; }
    QFrame* row(int number) const { return m_rows[number - 1]; }
    QLabel* valueLabel(int number) const { return m_values[number - 1]; }
    // The editor of the opened row (the box, for font and colour rows).
    QWidget* openedEditor() const;
    // The main window lets the property panel close when the program ends.
    void allowClose() { m_mayClose = true; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void buildRows();
    void buildEditors();
    void refresh();
    void syncEditors();
    void hideEditors();
    void tellRefusal(const QString& refusal);
    void applyTextBox();
    void applyChoice(QComboBox* editor);
    void chooseFont();
    void chooseColour();
    void chooseInItemList(int index);
    bool editorKey(QWidget* editor, int key);
    void placeEditors();

    DesignSession& m_session;
    QComboBox* m_itemList = nullptr;
    QList<QFrame*> m_rows;
    QList<QLabel*> m_values;
    int m_openedRow = 1;
    bool m_syncing = false;
    bool m_mayClose = false;

    QLineEdit* m_edit = nullptr;
    QComboBox* m_combo = nullptr;
    QComboBox* m_comboTable = nullptr;
    QComboBox* m_comboVeri = nullptr;
    QComboBox* m_comboHizalama = nullptr;
    QComboBox* m_comboKagit = nullptr;
    QLineEdit* m_editFont = nullptr;
    QPushButton* m_butonFont = nullptr;
    QLineEdit* m_editRenk = nullptr;
    QPushButton* m_butonRenk = nullptr;
};

} // namespace plandeks
