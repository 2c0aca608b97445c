/*
 * Holds the text rules of the single-line edits and the time edit as free functions, and the
 * widgets that apply them. A time text has two-character parts at fixed places 0, 3 and 6, a blank
 * standing for an unfilled place; normalising, reading a value and writing one rely on those
 * places, whatever the separator is. The time edit turns its masked display into that form, runs
 * the rules and writes the result back. The button edit strips line breaks in its validator and
 * leaves the button's placing to its host.
 */
#include "kurs/components/edits/VnEdit.h"

#include "kurs/components/paint/Glyphs.h"

#include <cmath>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPainter>
#include <QTime>
#include <QValidator>

namespace kurs::components {

// ---- rules ----

QString RemoveLineBreaks(const QString& text)
{
    QString result = text;
    result.remove(QLatin1Char('\r'));
    result.remove(QLatin1Char('\n'));
    return result;
}

// With the text "12345", start 1, length 2 and a clipboard of "a", LF, "b", the result is "1ab45"
// with the caret at 3.
SingleLinePaste pasteSingleLine(const QString& text, int selectionStart, int selectionLength,
                                const QString& clipboard)
{
    // The start is clamped first because the length's limit depends on it. A negative or too large
    // selection thus shrinks to what the text holds.
    selectionStart = qBound(0, selectionStart, int(text.size()));
    selectionLength = qBound(0, selectionLength, int(text.size()) - selectionStart);
    const QString inserted = RemoveLineBreaks(clipboard);
    SingleLinePaste result;
    result.text = text.left(selectionStart) + inserted + text.mid(selectionStart + selectionLength);
    result.caret = selectionStart + int(inserted.size());
    return result;
}

bool pasteOnOneLine(QLineEdit* edit)
{
    if (edit->isReadOnly())
        return false;
    // Without a selection selectionStart() is -1, so the caret serves as an empty selection.
    const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const int length = edit->hasSelectedText() ? int(edit->selectedText().size()) : 0;
    const SingleLinePaste pasted =
        pasteSingleLine(edit->text(), start, length, QGuiApplication::clipboard()->text());
    // setText moves the caret to the end, so the caret is placed afterwards. It emits textChanged
    // but not textEdited.
    edit->setText(pasted.text);
    edit->setCursorPosition(pasted.caret);
    return true;
}

// This is the stored form only; the mask the widget works with is built in UpdateTimeMask.
QString timeEditMask(QChar separator, QChar maskChar, TVnTimeFormat format)
{
    QString mask = QStringLiteral("!99") + separator + QStringLiteral("99");
    if (format == VtfSSDDSS)
        mask += separator + QStringLiteral("99");
    return mask + QStringLiteral(";1;") + maskChar;
}

namespace {

// Pads with blanks to two characters, even when start lies past the end, because completed() reads
// both places unchecked.
QString part(const QString& text, int start)
{
    QString result = text.mid(start, 2);
    while (result.size() < 2)
        result += QLatin1Char(' ');
    return result;
}

bool isBlank(const QString& twoChars)
{
    return twoChars == QLatin1String("  ");
}

// A digit and a blank, or a blank and a digit, are completed with "0".
QString completed(QString twoChars)
{
    // "1 " becomes "10" and " 7" becomes "07"; two digits or two blanks pass unchanged.
    if (twoChars.at(0).isDigit() && twoChars.at(1) == QLatin1Char(' '))
        twoChars[1] = QLatin1Char('0');
    else if (twoChars.at(0) == QLatin1Char(' ') && twoChars.at(1).isDigit())
        twoChars[0] = QLatin1Char('0');
    return twoChars;
}

int numberOrZero(const QString& twoChars, int highest)
{
    bool ok = false;
    const int value = twoChars.trimmed().toInt(&ok);
    return ok && value >= 0 && value <= highest ? value : 0;
}

} // namespace

QString normalizeTimeText(const QString& text, QChar separator, TVnTimeFormat format)
{
    QString hours = completed(part(text, 0));
    // Comparing as text works because both sides have two characters: "24" sorts after "23" and
    // gives "00", while blanks sort before digits and stay.
    if (hours > QLatin1String("23"))
        hours = QStringLiteral("00");
    QString minutes = QStringLiteral("  ");
    QString seconds = QStringLiteral("  ");
    // Blank hours empty the whole time: "  :30" gives "  :  ". With hours present, blank minutes
    // become zeros: " 8:  " gives "08:00".
    if (!isBlank(hours)) {
        minutes = completed(part(text, 3));
        if (isBlank(minutes) || minutes > QLatin1String("59"))
            minutes = QStringLiteral("00");
        if (format == VtfSSDDSS) {
            seconds = completed(part(text, 6));
            if (isBlank(seconds) || seconds > QLatin1String("59"))
                seconds = QStringLiteral("00");
        }
    }
    QString result = hours + separator + minutes;
    if (format == VtfSSDDSS)
        result += separator + seconds;
    return result;
}

double timeValueFromText(const QString& text)
{
    // The hours alone decide emptiness. A filled time ends at 86399/86400, so it never equals the
    // empty value 1.0; "06:00" gives 0.25.
    if (isBlank(part(text, 0)))
        return kEmptyTime;
    const int h = numberOrZero(part(text, 0), 23);
    const int m = numberOrZero(part(text, 3), 59);
    const int s = text.size() > 6 ? numberOrZero(part(text, 6), 59) : 0;
    return (h * 3600 + m * 60 + s) / 86400.0;
}

QString timeTextFromValue(double value, QChar separator, TVnTimeFormat format)
{
    QString hours = QStringLiteral("  ");
    QString minutes = hours;
    QString seconds = hours;
    // Only exactly 1.0 or a non-finite value gives blanks. Otherwise whole days and the sign are
    // dropped, so 2.0 shows midnight and -1.25 shows 06:00.
    if (value != kEmptyTime && std::isfinite(value)) {
        double whole = 0;
        const double fraction = std::modf(std::fabs(value), &whole);
        // Rounding to milliseconds keeps a fraction just under a whole second from losing that
        // second. A fraction just under 1 can round up to a full day, which wraps to midnight
        // instead of giving hour 24.
        qint64 ms = qRound64(fraction * 86400000.0);
        if (ms >= 86400000)
            ms = 0;
        const qint64 totalSeconds = ms / 1000;
        hours = QStringLiteral("%1").arg(totalSeconds / 3600, 2, 10, QLatin1Char('0'));
        minutes = QStringLiteral("%1").arg(totalSeconds / 60 % 60, 2, 10, QLatin1Char('0'));
        seconds = QStringLiteral("%1").arg(totalSeconds % 60, 2, 10, QLatin1Char('0'));
    }
    QString result = hours + separator + minutes;
    if (format == VtfSSDDSS)
        result += separator + seconds;
    return result;
}

bool timeEditAcceptsChar(QChar c)
{
    // ":" directly follows "9" in the character codes, so one range covers the digits and the
    // colon.
    return c == QLatin1Char('\b') || c == QLatin1Char('\r') || c == QLatin1Char('.') ||
           (c >= QLatin1Char('0') && c <= QLatin1Char(':'));
}

// ---- edit button ----

TVnEditButton::TVnEditButton(QWidget* parent) : TVnWinButton(parent)
{
    setObjectName(QStringLiteral("EditButton"));
    setText(QString());
    // A click on the button leaves the focus in the edit.
    setFocusPolicy(Qt::NoFocus);
}

void TVnEditButton::setGlyphKind(TGlyphKind kind)
{
    m_glyphKind = kind;
    if (kind == TGlyphKind::gkDefault) {
        // Built once, when the default glyph is first asked for, and shared by all buttons.
        static const QPixmap folder = [] {
            // The glyph's lower-left pixel is its transparent colour: give the
            // folder a keyed background of its own.
            QPixmap keyed(16, 16);
            keyed.fill(QColor(0xFF, 0x00, 0xFF));
            QPainter painter(&keyed);
            painter.drawPixmap(0, 0, openFolderGlyph());
            return keyed;
        }();
        setGlpyh(folder);
    }
}

// The button is a child of the edit, which therefore deletes it; the host only keeps pointers and
// must not be used after the edit is gone.
EditButtonHost::EditButtonHost(QLineEdit* edit) : m_edit(edit), m_button(new TVnEditButton(edit))
{
    m_button->setColor(edit->palette().color(QPalette::Button));
    m_button->setCursor(Qt::ArrowCursor);
    relayout();
}

void EditButtonHost::setButtonWidth(int width)
{
    // Visibility is set before relayout(), which reads it to choose the text margin.
    m_button->setVisible(width > 1);
    if (width == m_width)
        return;
    m_width = width;
    relayout();
}

void EditButtonHost::relayout()
{
    // isVisibleTo() also answers for an edit not yet shown, where isVisible() would be false. An
    // edit 121 wide with a button of 21 puts it at 100 and keeps a right margin of 23.
    const int width = m_button->isVisibleTo(m_edit) ? m_width : 0;
    m_button->setGeometry(m_edit->width() - m_width, 0, m_width, m_edit->height());
    m_edit->setTextMargins(0, 0, width > 0 ? width + 2 : 0, 0);
}

// ---- button edit ----

namespace {

// Every change of the text passes here, set, typed, pasted or dropped: the
// line breaks go and the caret keeps its place among the other characters.
class SingleLineValidator : public QValidator {
  public:
    using QValidator::QValidator;
    State validate(QString& text, int& caret) const override
    {
        // The caret is counted from the text still holding its breaks, so this precedes the
        // replacement: caret 3 after "a", LF, "b" becomes 2.
        caret = int(RemoveLineBreaks(text.left(caret)).size());
        text = RemoveLineBreaks(text);
        return Acceptable;
    }
};

} // namespace

TVnBtnEdit::TVnBtnEdit(QWidget* parent) : QLineEdit(parent), m_host(this)
{
    // setValidator takes no ownership; the parent given here does.
    setValidator(new SingleLineValidator(this));
    // The lambda makes a virtual call, so an override of ButtonClick runs on a click.
    connect(m_host.button(), &QAbstractButton::clicked, this, [this] { ButtonClick(); });
    resize(121, 21);
    // A hidden widget gets its resize event only when it is shown, so the button is placed here as
    // well.
    m_host.relayout();
}

TVnBtnEdit::~TVnBtnEdit()
{
    disconnect(this, &TVnBtnEdit::OnBtnClick, nullptr, nullptr);
}

void TVnBtnEdit::ButtonClick()
{
    emit OnBtnClick(this);
}

void TVnBtnEdit::keyPressEvent(QKeyEvent* event)
{
    // For a read-only edit the paste helper answers false and the key goes on to QLineEdit.
    if (event->matches(QKeySequence::Paste) && pasteOnOneLine(this)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TVnBtnEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    m_host.relayout();
}

// ---- time edit ----

TVnTimeEdit::TVnTimeEdit(QWidget* parent) : QLineEdit(parent)
{
    resize(121, 21);
    UpdateTimeMask();
}

void TVnTimeEdit::setTimeSeperator(QChar separator)
{
    if (separator == m_separator)
        return;
    const double value = GetTimeValue();
    m_separator = separator;
    UpdateTimeMask();
    SetTimeValue(value);
}

void TVnTimeEdit::setMaskChar(QChar maskChar)
{
    if (maskChar == m_maskChar)
        return;
    // Must be read while the old mask character is still set, since timeText() turns that one into
    // blanks. UpdateTimeMask then sees the old "__:__" as filled and makes it "00:00"; writing the
    // kept text back restores the blanks.
    const QString kept = timeText();
    m_maskChar = maskChar;
    UpdateTimeMask();
    setTimeText(kept);
}

void TVnTimeEdit::setTimeFormat(int format)
{
    if (format == m_format || (format != VtfSSDD && format != VtfSSDDSS))
        return;
    // The time crosses the format change as a value: "08:15:30" becomes "08:15", and changing back
    // gives "08:15:00".
    const double value = GetTimeValue();
    m_format = format;
    UpdateTimeMask();
    SetTimeValue(value);
}

void TVnTimeEdit::UpdateTimeMask()
{
    // Qt's mask: optional digits, the separator as a literal, our blank char.
    auto literal = [](QChar c) {
        // Characters with a meaning in Qt's masks are escaped, so such a separator stands for
        // itself.
        static const QString special = QStringLiteral("AaNnXx90DdHhBb#><![]{}\\;");
        return special.contains(c) ? QStringLiteral("\\") + c : QString(c);
    };
    QString mask = QStringLiteral("00") + literal(m_separator) + QStringLiteral("00");
    if (m_format == VtfSSDDSS)
        mask += literal(m_separator) + QStringLiteral("00");
    // Read before the mask changes; normalising then joins the same parts with the current
    // separator and format.
    const QString kept = timeText();
    setInputMask(mask + QLatin1Char(';') + m_maskChar);
    setTimeText(normalizeTimeText(kept, m_separator, TVnTimeFormat(m_format)));
}

QString TVnTimeEdit::timeText() const
{
    // text() leaves out the unfilled places of a masked edit, which would shift the later parts;
    // displayText() keeps them.
    QString shown = displayText();
    if (inputMask().isEmpty())
        return shown;
    for (QChar& c : shown) {
        if (c == m_maskChar)
            c = QLatin1Char(' ');
    }
    return shown;
}

void TVnTimeEdit::setTimeText(const QString& text)
{
    // Blank places stay blank: the mask takes a blank as an empty place.
    QLineEdit::setText(text);
}

double TVnTimeEdit::GetTimeValue() const
{
    return timeValueFromText(timeText());
}

void TVnTimeEdit::SetTimeValue(double value)
{
    setTimeText(timeTextFromValue(value, m_separator, TVnTimeFormat(m_format)));
}

void TVnTimeEdit::NormalizeTimeText()
{
    const QString normal = normalizeTimeText(timeText(), m_separator, TVnTimeFormat(m_format));
    // A text already normal is not set again, so the caret stays where it is.
    if (normal != timeText())
        setTimeText(normal);
}

void TVnTimeEdit::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    // Swallows one printable character outside the accepted set. Ctrl shortcuts and keys without
    // text pass, and the mask still judges what gets through.
    if (typed.size() == 1 && typed.at(0).isPrint() && !timeEditAcceptsChar(typed.at(0)) &&
        !(event->modifiers() & Qt::ControlModifier)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TVnTimeEdit::focusOutEvent(QFocusEvent* event)
{
    // Done before the base handler, which can emit editingFinished, so its listeners find the
    // completed time.
    NormalizeTimeText();
    QLineEdit::focusOutEvent(event);
}

} // namespace kurs::components
