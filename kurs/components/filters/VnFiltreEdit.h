/*
 * Eight Qt input widgets that turn user input into SQL conditions. A form first fills in the
 * settings, most of which go straight into the m_ayar struct of the widget, and later calls
 * GetFilterCode, which joins them with the content at that moment. A setting changed between two
 * calls therefore counts from the next call on. Some widgets work in pairs: a text edit can mirror
 * its text into another, and a date and a time edit can be linked. The multi-select edit alone
 * builds its content in steps, from items and values through a check list to the checked values.
 */
#pragma once
// The filter controls of the list forms. Each keeps its settings in the
// struct of FiltreKodu.h, where its SQL fragment is built; the widgets only
// hand over their current content. `GetFilterCode` and the settings that the
// filter routines of the data layer read are reachable through the
// meta-object system, so those routines need no include of this library.
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>

#include "kurs/components/edits/DropDownForm.h"
#include "kurs/components/edits/VnDateEdit.h"
#include "kurs/components/edits/VnEdit.h"
#include "kurs/components/filters/FiltreKodu.h"
#include "kurs/components/filters/VnFiltreLangCombo.h"

// Used below through pointers only, so the full Qt headers are needed in the source file and not
// here.
class QButtonGroup;
class QListWidget;
class QListWidgetItem;
class QTimer;

namespace platform::db {
// VN_ItemsYukle takes both by reference, so this header itself includes no database header.
class AbstractDataSet;
class Statement;
} // namespace platform::db

namespace kurs::components {

// A text box whose typed text becomes a condition. F_FieldType also steers the keyboard: with
// ftInteger, keyPressEvent lets only digits and a few control keys through. The field type, filter
// type, separator, upper-case mode, label and linked edit are not declared as properties, so they
// can be reached through the C++ accessors only.
class TVnFiltreEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString About READ About WRITE setAbout)
    Q_PROPERTY(QString F_FieldName READ F_FieldName WRITE setF_FieldName)
    Q_PROPERTY(QString F_Collate READ F_Collate WRITE setF_Collate)
    Q_PROPERTY(QString F_SQLCode READ F_SQLCode WRITE setF_SQLCode)
    Q_PROPERTY(QString F_FiltreGrubu READ F_FiltreGrubu WRITE setF_FiltreGrubu)
    Q_PROPERTY(bool F_Customized READ F_Customized WRITE setF_Customized)

  public:
    explicit TVnFiltreEdit(QWidget* parent = nullptr);

    QString About() const { return QStringLiteral("s1.03"); }
    // Does nothing, so the fixed text of About stays the same even when the property is written.
    void setAbout(const QString&) {}
    Q_INVOKABLE QString GetTanim() const;

    QString F_FieldName() const { return m_ayar.F_FieldName; }
    void setF_FieldName(const QString& v) { m_ayar.F_FieldName = v; }
    TFieldType F_FieldType() const { return m_ayar.F_FieldType; }
    void setF_FieldType(TFieldType v) { m_ayar.F_FieldType = v; }
    TFilterType F_FilterType() const { return m_ayar.F_FilterType; }
    void setF_FilterType(TFilterType v) { m_ayar.F_FilterType = v; }
    bool F_Customized() const { return m_ayar.F_Customized; }
    void setF_Customized(bool v) { m_ayar.F_Customized = v; }
    QChar F_Ayirac() const { return m_ayar.F_Ayirac; }
    void setF_Ayirac(QChar v) { m_ayar.F_Ayirac = v; }
    QLabel* F_Label() const { return m_label; }
    // Not owned. The QPointer turns null when the label is destroyed.
    void setF_Label(QLabel* label) { m_label = label; }
    QString F_Collate() const { return m_ayar.F_Collate; }
    void setF_Collate(const QString& v) { m_ayar.F_Collate = v; }
    QString F_SQLCode() const { return m_ayar.F_SQLCode; }
    void setF_SQLCode(const QString& v) { m_ayar.F_SQLCode = v; }
    TVNFSQLUpperType F_UpperType() const { return m_ayar.F_UpperType; }
    void setF_UpperType(TVNFSQLUpperType v) { m_ayar.F_UpperType = v; }
    QString F_FiltreGrubu() const { return m_ayar.F_FiltreGrubu; }
    void setF_FiltreGrubu(const QString& v) { m_ayar.F_FiltreGrubu = v; }
    TVnFiltreEdit* SyncEdit() const { return m_syncEdit; }
    // Links one way: changes here are copied to the other edit, not back. For both directions each
    // edit must be given the other. Setting the link copies nothing by itself; the next text
    // change does. Null ends the mirroring.
    void setSyncEdit(TVnFiltreEdit* edit) { m_syncEdit = edit; }
    // Read access to all settings at once. The reference is to the member itself, so it shows
    // later changes and is valid only as long as the widget.
    const FiltreEditAyar& ayar() const { return m_ayar; }

    // The default arguments count for calls by name too: the meta-object system registers a form
    // for each shorter argument list, so it can be invoked with none, one or both names.
    Q_INVOKABLE QString GetFilterCode(const QString& fieldName = QString(),
                                      const QString& group = QString()) const;

  protected:
    // Filters keys for integer fields and handles the paste key itself; the remaining keys reach
    // QLineEdit.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    FiltreEditAyar m_ayar;
    QPointer<QLabel> m_label;
    // A guarded pointer, so destroying the linked edit ends the mirroring without any call here.
    QPointer<TVnFiltreEdit> m_syncEdit;
};

// A combo box that hands over both its text and its index. The two can disagree in an editable
// box, where typed text need not belong to the current item; the index is -1 when no item is
// current.
class TVnFiltreComboBox : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(QString About READ About WRITE setAbout)
    Q_PROPERTY(QString F_FieldName READ F_FieldName WRITE setF_FieldName)
    Q_PROPERTY(QString F_Collate READ F_Collate WRITE setF_Collate)
    Q_PROPERTY(bool F_SQLCode READ F_SQLCode WRITE setF_SQLCode)
    Q_PROPERTY(QStringList Values READ Values WRITE setValues)
    Q_PROPERTY(QString F_FiltreGrubu READ F_FiltreGrubu WRITE setF_FiltreGrubu)
    Q_PROPERTY(bool F_Customized READ F_Customized WRITE setF_Customized)

  public:
    explicit TVnFiltreComboBox(QWidget* parent = nullptr);

    QString About() const { return QStringLiteral("s1.03"); }
    void setAbout(const QString&) {}
    Q_INVOKABLE QString GetTanim() const;

    QString F_FieldName() const { return m_ayar.F_FieldName; }
    void setF_FieldName(const QString& v) { m_ayar.F_FieldName = v; }
    TFilterType F_FilterType() const { return m_ayar.F_FilterType; }
    void setF_FilterType(TFilterType v) { m_ayar.F_FilterType = v; }
    bool F_Customized() const { return m_ayar.F_Customized; }
    void setF_Customized(bool v) { m_ayar.F_Customized = v; }
    QChar F_Ayirac() const { return m_ayar.F_Ayirac; }
    void setF_Ayirac(QChar v) { m_ayar.F_Ayirac = v; }
    QLabel* F_Label() const { return m_label; }
    void setF_Label(QLabel* label) { m_label = label; }
    QString F_Collate() const { return m_ayar.F_Collate; }
    void setF_Collate(const QString& v) { m_ayar.F_Collate = v; }
    // A flag here, whereas the property of the same name on TVnFiltreEdit is a string. Code that
    // reads F_SQLCode by name has to expect both types.
    bool F_SQLCode() const { return m_ayar.F_SQLCode; }
    void setF_SQLCode(bool v) { m_ayar.F_SQLCode = v; }
    QStringList Values() const { return m_ayar.Values; }
    // Replaces the stored list only; the items shown in the box are not touched, so both have to
    // be kept in step by the caller.
    void setValues(const QStringList& v) { m_ayar.Values = v; }
    TVNFSQLUpperType F_UpperType() const { return m_ayar.F_UpperType; }
    void setF_UpperType(TVNFSQLUpperType v) { m_ayar.F_UpperType = v; }
    QString F_FiltreGrubu() const { return m_ayar.F_FiltreGrubu; }
    void setF_FiltreGrubu(const QString& v) { m_ayar.F_FiltreGrubu = v; }
    const FiltreComboAyar& ayar() const { return m_ayar; }

    // Takes the field name first and the group second, as the text edit does.
    Q_INVOKABLE QString GetFilterCode(const QString& fieldName = QString(),
                                      const QString& group = QString()) const;

  private:
    FiltreComboAyar m_ayar;
    QPointer<QLabel> m_label;
};

// A framed group of radio buttons, one condition per item.
class TVnFiltreRadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(QString About READ About WRITE setAbout)
    Q_PROPERTY(int F_DefaultIndex READ F_DefaultIndex WRITE setF_DefaultIndex)
    Q_PROPERTY(QStringList F_SQLValues READ F_SQLValues WRITE setF_SQLValues)
    Q_PROPERTY(QString F_FiltreGrubu READ F_FiltreGrubu WRITE setF_FiltreGrubu)
    Q_PROPERTY(QStringList Items READ Items WRITE setItems)
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE setItemIndex)

  public:
    explicit TVnFiltreRadioGroup(QWidget* parent = nullptr);

    QString About() const { return QStringLiteral("s1.01"); }
    void setAbout(const QString&) {}
    Q_INVOKABLE QString GetTanim() const;

    int F_DefaultIndex() const { return m_ayar.F_DefaultIndex; }
    // Goes into the settings only and checks no button; the visible choice is made with
    // setItemIndex.
    void setF_DefaultIndex(int v) { m_ayar.F_DefaultIndex = v; }
    QStringList F_SQLValues() const { return m_ayar.F_SQLValues; }
    void setF_SQLValues(const QStringList& v) { m_ayar.F_SQLValues = v; }
    QString F_FiltreGrubu() const { return m_ayar.F_FiltreGrubu; }
    void setF_FiltreGrubu(const QString& v) { m_ayar.F_FiltreGrubu = v; }
    const FiltreRadioAyar& ayar() const { return m_ayar; }

    QStringList Items() const { return m_items; }
    // Deletes the old buttons and creates new ones, so pointers to earlier buttons become invalid.
    // The chosen index is kept if the new list still has it.
    void setItems(const QStringList& items);
    // -1 when no item is chosen.
    int ItemIndex() const;
    // An index outside the items, such as -1, clears the choice.
    void setItemIndex(int index);

    // The only argument is the group. A caller that treats all filter widgets alike must not pass
    // a field name first here.
    Q_INVOKABLE QString GetFilterCode(const QString& group = QString()) const;

  private:
    FiltreRadioAyar m_ayar;
    // The captions as last set, kept so that Items need not read them back from the buttons.
    QStringList m_items;
    // Created in the constructor as a child of this widget. It holds each button under its item
    // index and keeps at most one checked.
    QButtonGroup* m_buttons;
};

// A check box with a separate SQL text for each state. It has no field name setting, as
// GetFilterCode passes on just the settings, the state and the group.
class TVnFiltreCheckBox : public QCheckBox {
    Q_OBJECT
    Q_PROPERTY(QString About READ About WRITE setAbout)
    Q_PROPERTY(bool F_DefaultState READ F_DefaultState WRITE setF_DefaultState)
    Q_PROPERTY(QString F_CheckedSQL READ F_CheckedSQL WRITE setF_CheckedSQL)
    Q_PROPERTY(QString F_UnCheckedSQL READ F_UnCheckedSQL WRITE setF_UnCheckedSQL)
    Q_PROPERTY(QString F_FiltreGrubu READ F_FiltreGrubu WRITE setF_FiltreGrubu)

  public:
    explicit TVnFiltreCheckBox(QWidget* parent = nullptr);

    QString About() const { return QStringLiteral("s1.01"); }
    void setAbout(const QString&) {}
    Q_INVOKABLE QString GetTanim() const;

    bool F_DefaultState() const { return m_ayar.F_DefaultState; }
    // Stored for the condition only; the box itself is not checked or cleared by it.
    void setF_DefaultState(bool v) { m_ayar.F_DefaultState = v; }
    QString F_CheckedSQL() const { return m_ayar.F_CheckedSQL; }
    void setF_CheckedSQL(const QString& v) { m_ayar.F_CheckedSQL = v; }
    QString F_UnCheckedSQL() const { return m_ayar.F_UnCheckedSQL; }
    void setF_UnCheckedSQL(const QString& v) { m_ayar.F_UnCheckedSQL = v; }
    QString F_FiltreGrubu() const { return m_ayar.F_FiltreGrubu; }
    void setF_FiltreGrubu(const QString& v) { m_ayar.F_FiltreGrubu = v; }
    const FiltreCheckAyar& ayar() const { return m_ayar; }

    // As with the radio group, the first argument is the group and not a field name.
    Q_INVOKABLE QString GetFilterCode(const QString& group = QString()) const;

  private:
    FiltreCheckAyar m_ayar;
};

// The date edit and the time edit refer to each other, so one of them has to be declared ahead.
class TVnFiltreTimeEdit;

// A date edit that may stand empty ("no date"): its lowest date is shown blank.
class TVnFiltreDateEdit : public TVnDateEdit {
    Q_OBJECT
    Q_PROPERTY(QString About READ About WRITE setAbout)
    Q_PROPERTY(QString F_FieldName READ F_FieldName WRITE setF_FieldName)
    Q_PROPERTY(QString F_FiltreGrubu READ F_FiltreGrubu WRITE setF_FiltreGrubu)
    Q_PROPERTY(bool F_Customized READ F_Customized WRITE setF_Customized)
    Q_PROPERTY(QDate Date READ Date WRITE SetDate)

  public:
    explicit TVnFiltreDateEdit(QWidget* parent = nullptr);

    QString About() const { return QStringLiteral("s1.02"); }
    void setAbout(const QString&) {}
    Q_INVOKABLE QString GetTanim() const;

    QString F_FieldName() const { return m_ayar.F_FieldName; }
    void setF_FieldName(const QString& v) { m_ayar.F_FieldName = v; }
    TDateFilterType F_FilterType() const { return m_ayar.F_FilterType; }
    void setF_FilterType(TDateFilterType v) { m_ayar.F_FilterType = v; }
    bool F_Customized() const { return m_ayar.F_Customized; }
    void setF_Customized(bool v) { m_ayar.F_Customized = v; }
    TVnFiltreTimeEdit* F_VnFltTimeEdit() const { return m_timeEdit; }
    // Sets this side of the link only. The time edit learns of the date edit through its own
    // setF_VnFltDateEdit, so a pair needs both calls. With the link set, GetFilterCode passes the
    // time and its field name on together with the date.
    void setF_VnFltTimeEdit(TVnFiltreTimeEdit* edit) { m_timeEdit = edit; }
    QString F_FiltreGrubu() const { return m_ayar.F_FiltreGrubu; }
    void setF_FiltreGrubu(const QString& v) { m_ayar.F_FiltreGrubu = v; }
    const FiltreTarihAyar& ayar() const { return m_ayar; }

    // The date, invalid for an empty edit.
    QDate Date() const;
    // An invalid date empties the edit, which is also its state after construction.
    void SetDate(const QDate& date);

    // The group comes third here because the time field's name stands between. A call by name with
    // two arguments gives the date field and the time field, not the group.
    Q_INVOKABLE QString GetFilterCode(const QString& fieldName = QString(),
                                      const QString& timeFieldName = QString(),
                                      const QString& group = QString()) const;

  private:
    FiltreTarihAyar m_ayar;
    // Not owned; once the time edit is destroyed, the filter is built from the date alone.
    QPointer<TVnFiltreTimeEdit> m_timeEdit;
};

// The number filter; 0 sets no condition.
class TVnFiltreCalcEdit : public QDoubleSpinBox {
    Q_OBJECT
    Q_PROPERTY(QString About READ About WRITE setAbout)
    Q_PROPERTY(QString F_FieldName READ F_FieldName WRITE setF_FieldName)
    Q_PROPERTY(QString F_FiltreGrubu READ F_FiltreGrubu WRITE setF_FiltreGrubu)
    Q_PROPERTY(bool F_Customized READ F_Customized WRITE setF_Customized)
    Q_PROPERTY(double Value READ value WRITE setValue)

  public:
    // Sets a range of plus or minus 1e15, two decimals and no arrow buttons.
    explicit TVnFiltreCalcEdit(QWidget* parent = nullptr);

    QString About() const { return QStringLiteral("s1.02"); }
    void setAbout(const QString&) {}
    Q_INVOKABLE QString GetTanim() const;

    QString F_FieldName() const { return m_ayar.F_FieldName; }
    void setF_FieldName(const QString& v) { m_ayar.F_FieldName = v; }
    TDateFilterType F_FilterType() const { return m_ayar.F_FilterType; }
    // Uses the date filter's enumeration; there is no separate one for numbers.
    void setF_FilterType(TDateFilterType v) { m_ayar.F_FilterType = v; }
    bool F_Customized() const { return m_ayar.F_Customized; }
    void setF_Customized(bool v) { m_ayar.F_Customized = v; }
    QString F_FiltreGrubu() const { return m_ayar.F_FiltreGrubu; }
    void setF_FiltreGrubu(const QString& v) { m_ayar.F_FiltreGrubu = v; }
    const FiltreSayiAyar& ayar() const { return m_ayar; }

    // Reads the value of the spin box, which is already clamped to the range and rounded to two
    // decimals.
    Q_INVOKABLE QString GetFilterCode(const QString& fieldName = QString(),
                                      const QString& group = QString()) const;

  private:
    FiltreSayiAyar m_ayar;
};

// A time edit that can filter alone or as the partner of a date edit. When linked, its time also
// goes into the date edit's condition, and its own GetFilterCode reports the link to the builder.
class TVnFiltreTimeEdit : public TVnTimeEdit {
    Q_OBJECT
    Q_PROPERTY(QString About READ About WRITE setAbout)
    Q_PROPERTY(QString F_FieldName READ F_FieldName WRITE setF_FieldName)
    Q_PROPERTY(QString F_FiltreGrubu READ F_FiltreGrubu WRITE setF_FiltreGrubu)
    Q_PROPERTY(bool F_Customized READ F_Customized WRITE setF_Customized)

  public:
    explicit TVnFiltreTimeEdit(QWidget* parent = nullptr);

    QString About() const { return QStringLiteral("s1.02"); }
    void setAbout(const QString&) {}
    Q_INVOKABLE QString GetTanim() const;

    QString F_FieldName() const { return m_ayar.F_FieldName; }
    void setF_FieldName(const QString& v) { m_ayar.F_FieldName = v; }
    TDateFilterType F_FilterType() const { return m_ayar.F_FilterType; }
    void setF_FilterType(TDateFilterType v) { m_ayar.F_FilterType = v; }
    bool F_Customized() const { return m_ayar.F_Customized; }
    void setF_Customized(bool v) { m_ayar.F_Customized = v; }
    TVnFiltreDateEdit* F_VnFltDateEdit() const { return m_dateEdit; }
    // The counterpart of setF_VnFltTimeEdit. It does not set the link in the date edit.
    void setF_VnFltDateEdit(TVnFiltreDateEdit* edit) { m_dateEdit = edit; }
    QString F_FiltreGrubu() const { return m_ayar.F_FiltreGrubu; }
    void setF_FiltreGrubu(const QString& v) { m_ayar.F_FiltreGrubu = v; }
    const FiltreZamanAyar& ayar() const { return m_ayar; }

    Q_INVOKABLE QString GetFilterCode(const QString& fieldName = QString(),
                                      const QString& group = QString()) const;

  private:
    FiltreZamanAyar m_ayar;
    // Only tested for null in GetFilterCode; the date itself is not read from here.
    QPointer<TVnFiltreDateEdit> m_dateEdit;
};

// The multi-select filter edit: a check list drops down from its button; the
// checked values become one IN condition.
class TVnFiltreLangEdit : public TVnBtnEdit {
    Q_OBJECT
    Q_PROPERTY(QStringList VN_Items READ VN_Items WRITE setVN_Items)
    Q_PROPERTY(QStringList VN_Values READ VN_Values WRITE setVN_Values)
    Q_PROPERTY(QString VN_FieldName READ VN_FieldName WRITE setVN_FieldName)
    Q_PROPERTY(QString VN_FilterGroup READ VN_FilterGroup WRITE setVN_FilterGroup)
    Q_PROPERTY(bool VN_AnimationActive READ VN_AnimationActive WRITE setVN_AnimationActive)
    Q_PROPERTY(bool VN_AutoWidth READ VN_AutoWidth WRITE setVN_AutoWidth)
    Q_PROPERTY(bool VN_AutoHeight READ VN_AutoHeight WRITE setVN_AutoHeight)
    Q_PROPERTY(int VN_PopupMaxWidth READ VN_PopupMaxWidth WRITE setVN_PopupMaxWidth)
    Q_PROPERTY(int VN_PopupMaxHeight READ VN_PopupMaxHeight WRITE setVN_PopupMaxHeight)

  public:
    explicit TVnFiltreLangEdit(QWidget* parent = nullptr);
    ~TVnFiltreLangEdit() override;

    Q_INVOKABLE QString GetTanim() const;

    QStringList VN_Items() const { return m_items; }
    // Also refills the check list if it exists, with all rows unchecked. Item i belongs to value i
    // of VN_Values, so both lists need the same order.
    void setVN_Items(const QStringList& items);
    QStringList VN_Values() const { return m_values; }
    // Stores the list without recomputing the checked values. If rows are already checked, call
    // RefreshCheckedText afterwards so that GetFilterCode sees the new values.
    void setVN_Values(const QStringList& values) { m_values = values; }
    QString VN_FieldName() const { return m_ayar.VN_FieldName; }
    void setVN_FieldName(const QString& v) { m_ayar.VN_FieldName = v; }
    QString VN_FilterGroup() const { return m_ayar.VN_FilterGroup; }
    void setVN_FilterGroup(const QString& v) { m_ayar.VN_FilterGroup = v; }
    bool VN_AnimationActive() const { return m_animationActive; }
    // Has to be set before the drop-down is first created, by ButtonClick or VN_SetCheckedValue,
    // because the scroll timer is made there or not at all.
    void setVN_AnimationActive(bool v) { m_animationActive = v; }
    bool VN_AutoWidth() const { return m_autoWidth; }
    void setVN_AutoWidth(bool v) { m_autoWidth = v; }
    bool VN_AutoHeight() const { return m_autoHeight; }
    void setVN_AutoHeight(bool v) { m_autoHeight = v; }
    int VN_PopupMaxWidth() const { return m_popupMaxWidth; }
    // In pixels, and used only with VN_AutoWidth on; 0 or less means no limit.
    void setVN_PopupMaxWidth(int v) { m_popupMaxWidth = v; }
    int VN_PopupMaxHeight() const { return m_popupMaxHeight; }
    // The same for the height, which depends on VN_AutoHeight.
    void setVN_PopupMaxHeight(int v) { m_popupMaxHeight = v; }

    // Works from the checked values and not from the visible text, which holds item captions and
    // may be scrolled.
    Q_INVOKABLE QString GetFilterCode(const QString& fieldName = QString(),
                                      const QString& group = QString()) const;

    // Items and values from the rows of an executed select, first to last.
    void VN_ItemsYukle(platform::db::Statement& rows, const QString& itemField, const QString& valueField);
    // The same from the data set's first row to its end (its position moves).
    void VN_ItemsYukle(platform::db::AbstractDataSet& rows, const QString& itemField,
                       const QString& valueField);
    // The values of the checked items joined by ",".
    QString VN_GetCheckedValue() const;
    // Checks exactly the items whose value is one of the comma-separated values.
    void VN_SetCheckedValue(const QString& text);
    // Unchecks all rows and empties the text; before the list exists it does nothing.
    void VN_CheckClearSelection();

    // Creates the drop-down if needed, sizes it to the items and shows it below the edit.
    void ButtonClick() override;
    // Runs after each change of a check mark. Code that changes many marks blocks the list's
    // signals and calls this once at the end.
    void RefreshCheckedText();
    // The drop-down and its check list, once created.
    TfmDropDown* dropDown() const { return m_dropDown; }
    // Null until the drop-down is created. Changing a row's check state through this pointer
    // updates the edit, since itemChanged is connected.
    QListWidget* checkList() const { return m_list; }

  signals:
    // Emitted from RefreshCheckedText while the drop-down is visible, with this edit as the
    // sender.
    void OnVN_ValuesChange(QObject* sender);

  private:
    // Does its work once; later calls return at once and keep the existing list.
    void createDropDown();
    void scrollStep();
    // The width left for text, in pixels: the contents less the button and a margin of 10. A
    // contents width of 200 with a button of 20 leaves 170.
    int availableWidth() const;

    FiltreCokluAyar m_ayar;
    QStringList m_items;
    QStringList m_values;
    bool m_animationActive = true;
    bool m_autoWidth = true;
    bool m_autoHeight = true;
    int m_popupMaxWidth = 0;
    int m_popupMaxHeight = 0;

    // These three stay null until createDropDown runs. The timer may stay null after that, but if
    // it is set, the list and the drop-down are set too, which scrollStep relies on.
    TfmDropDown* m_dropDown = nullptr;
    QListWidget* m_list = nullptr;
    QTimer* m_timer = nullptr;
    // The complete text of the checked items. Scrolling cuts its pieces from here, because the
    // edit itself may hold only a part.
    QString m_displayText;
    // Written by RefreshCheckedText alone, and read by GetFilterCode and VN_GetCheckedValue.
    QStringList m_checkedValues;
    // The first character shown, counted from 1. It can lag behind m_scrollPos, which runs on
    // after the rest of the text fits.
    int m_scrollStart = 1;
    int m_scrollPos = 1;
    // True while the text moves towards its end. It turns when the tail is empty and again when
    // the position is back at 0.
    bool m_scrollForward = true;
};

} // namespace kurs::components
