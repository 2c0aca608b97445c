#pragma once
// Edits with an embedded button for fields filled by picking from a list,
// and the masked time edit whose empty state is the value 1.0.
#include "kurs/components/buttons/VnWinButton.h"

#include <QLineEdit>

namespace kurs::components {

// ---- rules of the edits, kept apart from the widgets ----

struct SingleLinePaste {
    QString text;
    int caret = 0;
    bool operator==(const SingleLinePaste&) const = default;
};
QString RemoveLineBreaks(const QString& text);
// The text before the selection, the clipboard text without CR and LF, and the
// text after the selection; the caret right after the inserted text.
SingleLinePaste pasteSingleLine(const QString& text, int selectionStart, int selectionLength,
                                const QString& clipboard);
// Pastes the clipboard into the edit on one line; false, and nothing pasted,
// when the edit is read-only.
bool pasteOnOneLine(QLineEdit* edit);

enum TVnTimeFormat { VtfSSDD, VtfSSDDSS };

// The empty time: one whole day.
inline constexpr double kEmptyTime = 1.0;

// The edit mask as forms store it: "!99:99;1;_" with the defaults.
QString timeEditMask(QChar separator, QChar maskChar, TVnTimeFormat format);
// Completes the parts of a time text (hours at 1-2, minutes at 4-5, seconds at
// 7-8, a blank for an unfilled place) and joins them with the separator.
QString normalizeTimeText(const QString& text, QChar separator, TVnTimeFormat format);
// 1.0 for blank hours; otherwise the time of day as a fraction of a day. A part
// that is no number counts 0, and so does one out of range (hours above 23,
// minutes or seconds above 59), which the normalisation would have cleared.
double timeValueFromText(const QString& text);
// Two-digit parts joined by the separator; 1.0 gives blanks.
QString timeTextFromValue(double value, QChar separator, TVnTimeFormat format);
// Only these typed characters reach a time edit: digits, ":", ".", backspace, Enter.
bool timeEditAcceptsChar(QChar c);

// ---- widgets ----

enum class TGlyphKind { gkCustom, gkDefault };

// The button inside the button edits.
class TVnEditButton : public TVnWinButton {
    Q_OBJECT
  public:
    explicit TVnEditButton(QWidget* parent = nullptr);
    TGlyphKind GlyphKind() const { return m_glyphKind; }
    // gkDefault gives the library's folder picture; gkCustom keeps the glyph.
    void setGlyphKind(TGlyphKind kind);

  private:
    TGlyphKind m_glyphKind = TGlyphKind::gkCustom;
};

// Lays an edit button into the right edge of a line edit and keeps the text
// out from under it; shared by the plain and the data-aware button edits.
class EditButtonHost {
  public:
    explicit EditButtonHost(QLineEdit* edit);
    TVnEditButton* button() const { return m_button; }
    int buttonWidth() const { return m_width; }
    // The button shows only when wider than 1 pixel.
    void setButtonWidth(int width);
    void relayout();

  private:
    QLineEdit* m_edit;
    TVnEditButton* m_button;
    int m_width = 21;
};

// Line breaks never enter its text, whichever way the text comes.
class TVnBtnEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString About READ About)
    Q_PROPERTY(int ButtonWidht READ ButtonWidht WRITE setButtonWidht)

  public:
    explicit TVnBtnEdit(QWidget* parent = nullptr);
    ~TVnBtnEdit() override;

    QString About() const { return QStringLiteral("s1.04"); }
    TVnEditButton* VnWinButton() const { return m_host.button(); }
    int ButtonWidht() const { return m_host.buttonWidth(); }
    void setButtonWidht(int width) { m_host.setButtonWidth(width); }
    // What a click on the embedded button does; the filter edits replace it.
    virtual void ButtonClick();

  signals:
    void OnBtnClick(QObject* sender);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    EditButtonHost m_host;
};

class TVnTimeEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QChar TimeSeperator READ TimeSeperator WRITE setTimeSeperator)
    Q_PROPERTY(QChar MaskChar READ MaskChar WRITE setMaskChar)
    Q_PROPERTY(int TimeFormat READ TimeFormat WRITE setTimeFormat)
    Q_PROPERTY(QString About READ About)
    Q_PROPERTY(double TimeValue READ GetTimeValue WRITE SetTimeValue)

  public:
    explicit TVnTimeEdit(QWidget* parent = nullptr);

    QChar TimeSeperator() const { return m_separator; }
    void setTimeSeperator(QChar separator);
    QChar MaskChar() const { return m_maskChar; }
    void setMaskChar(QChar maskChar);
    int TimeFormat() const { return m_format; }
    void setTimeFormat(int format);
    QString About() const { return QStringLiteral("s1.03"); }
    // The mask in the stored form ("!99:99;1;_").
    QString EditMask() const { return timeEditMask(m_separator, m_maskChar, TVnTimeFormat(m_format)); }

    double GetTimeValue() const;
    void SetTimeValue(double value);
    // The text with a blank for every unfilled place, at fixed positions.
    QString timeText() const;
    void setTimeText(const QString& text);
    void NormalizeTimeText();

  protected:
    void UpdateTimeMask();
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    QChar m_separator = QLatin1Char(':');
    QChar m_maskChar = QLatin1Char('_');
    int m_format = VtfSSDD;
};

} // namespace kurs::components
