#pragma once
// The record navigator of the card forms: ten buttons (first, prior, next,
// last, insert, delete, edit, post, cancel, refresh) on a data source,
// mirrored for right-to-left reading, with settable glyphs and eight
// keyboard actions that move, insert, delete, post and cancel records.
#include "platform/db/DataSource.h"

#include <array>
#include <QAction>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QToolButton>
#include <QWidget>

namespace kurs::components {

enum TNavigateBtn {
    nbFirst,
    nbPrior,
    nbNext,
    nbLast,
    nbInsert,
    nbDelete,
    nbEdit,
    nbPost,
    nbCancel,
    nbRefresh
};
inline constexpr int kNavigatorButtonCount = 10;

// The eight keyboard actions, in the order they are made.
enum TNavigatorAction { naFirst, naPrior, naNext, naLast, naInsert, naDelete, naPost, naCancel };
inline constexpr int kNavigatorActionCount = 8;
// "Ctrl+PgUp", "PgUp", "PgDn", "Ctrl+PgDn", "Ctrl+F2", "Ctrl+F3", "Alt+F2", "F3".
QKeySequence navigatorShortcut(TNavigatorAction action);

// Which button or action a data set allows now.
bool navigatorButtonEnabled(TNavigateBtn button, const platform::db::AbstractDataSet* dataSet);
bool navigatorActionEnabled(TNavigatorAction action, const platform::db::AbstractDataSet* dataSet);
// Runs an action on a data set (nothing when it is not allowed now).
void runNavigatorAction(TNavigatorAction action, platform::db::AbstractDataSet* dataSet);

class TBiDiDBNavigator : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QPixmap GlyphFirst READ GlyphFirst WRITE setGlyphFirst)
    Q_PROPERTY(QPixmap GlyphPrior READ GlyphPrior WRITE setGlyphPrior)
    Q_PROPERTY(QPixmap GlyphNext READ GlyphNext WRITE setGlyphNext)
    Q_PROPERTY(QPixmap GlyphLast READ GlyphLast WRITE setGlyphLast)
    Q_PROPERTY(QPixmap GlyphInsert READ GlyphInsert WRITE setGlyphInsert)
    Q_PROPERTY(QPixmap GlyphDelete READ GlyphDelete WRITE setGlyphDelete)
    Q_PROPERTY(QPixmap GlyphEdit READ GlyphEdit WRITE setGlyphEdit)
    Q_PROPERTY(QPixmap GlyphPost READ GlyphPost WRITE setGlyphPost)
    Q_PROPERTY(QPixmap GlyphCancel READ GlyphCancel WRITE setGlyphCancel)
    Q_PROPERTY(QPixmap GlyphRefresh READ GlyphRefresh WRITE setGlyphRefresh)
    Q_PROPERTY(bool OldCreator READ OldCreator WRITE setOldCreator)
    Q_PROPERTY(bool ConfirmDelete READ ConfirmDelete WRITE setConfirmDelete)

  public:
    explicit TBiDiDBNavigator(QWidget* parent = nullptr);
    ~TBiDiDBNavigator() override;

    // The source the buttons act on.
    platform::db::DataSource* DataSource() const { return m_dataSource; }
    void setDataSource(platform::db::DataSource* source);
    // The source of the keyboard actions.
    platform::db::DataSource* DataSourceAct() const { return m_dataSourceAct; }
    void setDataSourceAct(platform::db::DataSource* source);
    // The widget whose window the actions serve (their "action list"); the
    // navigator itself when none is set.
    QWidget* ActionList() const { return m_actionList; }
    void setActionList(QWidget* list);
    // False leaves the actions without data source and list (their shortcuts
    // then serve the window's other navigator); True binds them again.
    bool OldCreator() const { return m_oldCreator; }
    void setOldCreator(bool oldCreator);
    bool ConfirmDelete() const { return m_confirmDelete; }
    void setConfirmDelete(bool confirm) { m_confirmDelete = confirm; }

    QPixmap Glyph(int index) const;
    void setGlyph(int index, const QPixmap& glyph);
    QPixmap GlyphFirst() const { return Glyph(nbFirst); }
    void setGlyphFirst(const QPixmap& g) { setGlyph(nbFirst, g); }
    QPixmap GlyphPrior() const { return Glyph(nbPrior); }
    void setGlyphPrior(const QPixmap& g) { setGlyph(nbPrior, g); }
    QPixmap GlyphNext() const { return Glyph(nbNext); }
    void setGlyphNext(const QPixmap& g) { setGlyph(nbNext, g); }
    QPixmap GlyphLast() const { return Glyph(nbLast); }
    void setGlyphLast(const QPixmap& g) { setGlyph(nbLast, g); }
    QPixmap GlyphInsert() const { return Glyph(nbInsert); }
    void setGlyphInsert(const QPixmap& g) { setGlyph(nbInsert, g); }
    QPixmap GlyphDelete() const { return Glyph(nbDelete); }
    void setGlyphDelete(const QPixmap& g) { setGlyph(nbDelete, g); }
    QPixmap GlyphEdit() const { return Glyph(nbEdit); }
    void setGlyphEdit(const QPixmap& g) { setGlyph(nbEdit, g); }
    QPixmap GlyphPost() const { return Glyph(nbPost); }
    void setGlyphPost(const QPixmap& g) { setGlyph(nbPost, g); }
    QPixmap GlyphCancel() const { return Glyph(nbCancel); }
    void setGlyphCancel(const QPixmap& g) { setGlyph(nbCancel, g); }
    QPixmap GlyphRefresh() const { return Glyph(nbRefresh); }
    void setGlyphRefresh(const QPixmap& g) { setGlyph(nbRefresh, g); }

    QToolButton* button(TNavigateBtn which) const { return m_buttons[which]; }
    void setButtonVisible(TNavigateBtn which, bool visible);
    QAction* action(TNavigatorAction which) const { return m_actions[which]; }

    // Right-to-left reading: the visible buttons change places pairwise and
    // the arrows point the reading way.
    Qt::LayoutDirection BiDiMode() const { return m_biDiMode; }
    void setBiDiMode(Qt::LayoutDirection direction);
    bool IsMirrored() const;

    // What a button press does (also used by the tests).
    void BtnClick(TNavigateBtn which);
    // Rebinds the actions to DataSourceAct and ActionList.
    void BindActions();

    QSize sizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void focusBoundGrid();
    QList<QMetaObject::Connection> watch(platform::db::DataSource* source,
                                         void (TBiDiDBNavigator::*update)());
    void unwatch(QList<QMetaObject::Connection>& connections);
    void unbindActions();
    void layoutButtons();
    void updateButtons();
    void updateActions();
    void SwapArrowGlyphs();

    std::array<QToolButton*, kNavigatorButtonCount> m_buttons{};
    std::array<QPixmap, kNavigatorButtonCount> m_glyphs;
    std::array<QAction*, kNavigatorActionCount> m_actions{};
    QPointer<platform::db::DataSource> m_dataSource;
    QPointer<platform::db::DataSource> m_dataSourceAct;
    QPointer<platform::db::DataSource> m_boundSource;
    QList<QMetaObject::Connection> m_buttonConnections;
    QList<QMetaObject::Connection> m_actionConnections;
    QPointer<QWidget> m_actionList;
    QPointer<QWidget> m_boundList;
    bool m_oldCreator = true;
    bool m_confirmDelete = true;
    Qt::LayoutDirection m_biDiMode = Qt::LeftToRight;
};

} // namespace kurs::components
