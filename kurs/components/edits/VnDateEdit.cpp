#include "kurs/components/edits/VnDateEdit.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

#include "kurs/components/edits/AyrilisBalonu.h"
#include "kurs/components/edits/TarihYazimi.h"

namespace kurs::components {

namespace {

// A key that types a character into the text.
bool karakter(const QKeyEvent* event)
{
    const QString t = event->text();
    return t.size() == 1 && t.front().isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

// A key that changes the text: a character, an erasing key, a paste, a cut,
// an undo. Keys that only move the caret or select are not among them.
bool metniDegistirir(const QKeyEvent* event)
{
    if (karakter(event))
        return true;
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)
        return true;
    return event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut) ||
           event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo) ||
           event->matches(QKeySequence::DeleteStartOfWord) || event->matches(QKeySequence::DeleteEndOfWord);
}

// A key that ends the typing before it acts: it steps the date or opens the calendar.
bool tarihiKullanir(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_F4:
        return true;
    default:
        return false;
    }
}

} // namespace

TVnDateEdit::TVnDateEdit(QWidget* parent) : QDateEdit(parent)
{
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    setMinimumDate(kBosTarih);
    setSpecialValueText(QStringLiteral(" "));
    setDate(kBosTarih);
    // The text is read when the user leaves, never while it is typed.
    setKeyboardTracking(false);
    connect(lineEdit(), &QLineEdit::textEdited, this, &TVnDateEdit::kullaniciDegistirdi);
}

QDate TVnDateEdit::tarih() const
{
    const QDate d = yaziliyor() ? m_onceki : date();
    return d > minimumDate() ? d : QDate();
}

void TVnDateEdit::setTarih(const QDate& date)
{
    m_yaziliyor = false;
    setDate(date.isValid() && date > minimumDate() ? date : minimumDate());
}

bool TVnDateEdit::yaziliyor() const
{
    // A date set from outside meanwhile has ended the typing.
    return yaziKaldi() && lineEdit()->text() == m_yazi;
}

// While a text is typed the spin box holds its empty date, unheard: it shows
// the special text as its own and leaves the caret and the text alone.
bool TVnDateEdit::yaziKaldi() const
{
    return m_yaziliyor && date() == minimumDate();
}

QDate TVnDateEdit::okunacakTarih() const
{
    if (!yaziliyor())
        return tarih();
    const TarihOkumasi okuma = metniOku(lineEdit()->text());
    return okuma.sonuc == YaziSonucu::Tamam ? okuma.tarih : QDate();
}

// The text read by tarihOku; a date outside the edit's range is no date for it.
TarihOkumasi TVnDateEdit::metniOku(const QString& metin) const
{
    TarihOkumasi okuma = tarihOku(metin, QDate::currentDate().year());
    if (okuma.sonuc == YaziSonucu::Tamam && !(okuma.tarih > minimumDate() && okuma.tarih <= maximumDate()))
        okuma = {YaziSonucu::Gecersiz, {}};
    return okuma;
}

bool TVnDateEdit::oku(bool soylensin)
{
    if (!yaziliyor()) {
        m_yaziliyor = false;
        return true;
    }
    if (m_okunuyor)
        return false; // a question about this text is open
    const QString metin = lineEdit()->text();
    const TarihOkumasi okuma = metniOku(metin);
    if (okuma.sonuc == YaziSonucu::Bos) {
        m_yaziliyor = false;
        sessizce(m_onceki);
        setDate(minimumDate()); // all of it erased: empty, and told as a change
        return true;
    }
    if (okuma.sonuc == YaziSonucu::Tamam) {
        if (m_onay) {
            m_okunuyor = true;
            const bool alinsin = m_onay(okuma.tarih);
            m_okunuyor = false;
            if (!alinsin) {
                m_bildirilen = metin;
                if (yaziliyor() && isVisible() && isEnabled()) {
                    setFocus(Qt::OtherFocusReason);
                    reddiGoster();
                }
                return false;
            }
        }
        m_yaziliyor = false;
        setDate(okuma.tarih);
        return true;
    }
    if (soylensin && m_bildirilen != metin) {
        m_bildirilen = metin;
        soyle(reddinSozu(okuma, metin));
    }
    return false;
}

QString TVnDateEdit::reddinSozu(const TarihOkumasi& okuma, const QString& metin)
{
    return okuma.sonuc == YaziSonucu::Eksik ? kEksikTarihMesaji : gecersizTarihMesaji(metin.trimmed());
}

bool TVnDateEdit::yaziyiOku()
{
    return oku(false);
}

void TVnDateEdit::yaziyiBitir()
{
    oku(true);
}

bool TVnDateEdit::kayitIcinBitir()
{
    m_bildirilen.clear(); // told again: the save stops here
    if (oku(true))
        return true;
    if (isVisible() && isEnabled()) {
        setFocus(Qt::OtherFocusReason);
        reddiGoster();
    }
    return false;
}

void TVnDateEdit::reddiYenidenSoyle()
{
    if (!yaziliyor())
        return;
    m_bildirilen.clear();
    if (!oku(true) && hasFocus())
        reddiGoster();
}

// A refused text in the edit with the focus: a date half typed with the caret
// after it, to be finished; any other text selected whole, to be typed over.
void TVnDateEdit::reddiGoster()
{
    if (metniOku(lineEdit()->text()).sonuc == YaziSonucu::Eksik)
        lineEdit()->setCursorPosition(int(lineEdit()->text().size()));
    else
        lineEdit()->selectAll();
}

void TVnDateEdit::soyle(const QString& metin)
{
    reddiBalondaSoyle(this, QStringLiteral("Bilgi"), metin);
}

void TVnDateEdit::yazidanVazgec()
{
    if (yaziliyor())
        sessizce(m_onceki);
    m_yaziliyor = false;
}

// The first change of a date that was not being typed: the text (empty for
// an empty edit), its selection and caret are kept as the user had them, and
// the edit holds its empty date while the text is the user's.
bool TVnDateEdit::yaziyaGec(const QString& metin, int secimBasi, int secimBoyu, int imlec)
{
    if (!duzenlemeyeBasla()) {
        QApplication::beep();
        sessizce(date()); // the date shown again
        return false;
    }
    m_onceki = date();
    m_bildirilen.clear();
    sessizce(minimumDate());
    m_yaziliyor = true;
    m_yazi = metin;
    metniGoster(metin);
    if (secimBoyu > 0)
        lineEdit()->setSelection(secimBasi, secimBoyu);
    else
        lineEdit()->setCursorPosition(qBound(0, imlec, int(metin.size())));
    return true;
}

// Every change the user makes, by key, paste, drop or the context menu.
void TVnDateEdit::kullaniciDegistirdi(const QString& metin)
{
    if (!yaziKaldi() && !yaziyaGec(metin, -1, 0, lineEdit()->cursorPosition()))
        return;
    m_yazi = metin;
    emit yaziDegisti();
}

void TVnDateEdit::yaziyiGoster()
{
    metniGoster(m_yazi);
}

void TVnDateEdit::metniGoster(const QString& metin)
{
    // Past the spin box: the text is the user's, not a date for it to read.
    QLineEdit* e = lineEdit();
    const QSignalBlocker blocker(e);
    e->setText(metin);
    e->setCursorPosition(int(metin.size()));
}

void TVnDateEdit::sessizce(const QDate& date)
{
    const QSignalBlocker blocker(this);
    setDate(date);
}

QValidator::State TVnDateEdit::validate(QString& input, int& pos) const
{
    // Whatever the user types or pastes stands; it is read when they leave.
    if (!yaziKaldi() && input == textFromDateTime(dateTime()))
        return QDateEdit::validate(input, pos);
    return QValidator::Intermediate;
}

void TVnDateEdit::fixup(QString& input) const
{
    if (!yaziKaldi())
        QDateEdit::fixup(input);
}

void TVnDateEdit::stepBy(int steps)
{
    yaziyiBitir();
    if (!yaziliyor())
        QDateEdit::stepBy(steps);
}

void TVnDateEdit::keyPressEvent(QKeyEvent* event)
{
    if (isReadOnly()) {
        QDateEdit::keyPressEvent(event);
        return;
    }
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || tarihiKullanir(event)) {
        yaziyiBitir();
        if (yaziliyor()) {
            event->accept(); // refused: the text stays to be mended
            return;
        }
        QDateEdit::keyPressEvent(event);
        return;
    }
    if (key == Qt::Key_Escape) {
        if (yaziliyor()) {
            yazidanVazgec();
            event->accept();
            return;
        }
        QDateEdit::keyPressEvent(event);
        return;
    }
    if (metniDegistirir(event) && !yaziliyor()) {
        // A character typed over any part of the date shown selected (all of
        // it as the focus came in, the year under a double click) starts a
        // new date; other changes edit the date shown.
        const QLineEdit* e = lineEdit();
        const bool yeniTarih = bos() || (e->hasSelectedText() && (karakter(event) || event->matches(QKeySequence::Paste)));
        const QString metin = yeniTarih ? QString() : e->text();
        const int secimBoyu = yeniTarih ? 0 : int(e->selectedText().size());
        if (!yaziyaGec(metin, e->selectionStart(), secimBoyu, yeniTarih ? 0 : e->cursorPosition())) {
            event->accept();
            return;
        }
    }
    // Straight to the line edit, past the date edit's parts: a dot is a
    // character of the text, not a jump to the next part.
    QAbstractSpinBox::keyPressEvent(event);
}

void TVnDateEdit::focusOutEvent(QFocusEvent* event)
{
    // A refusal is said once the move is over: said during it, the move
    // itself takes the balloon down.
    // The focus that a question about the text takes away is no leaving.
    if (!m_okunuyor && !oku(false) && m_bildirilen != lineEdit()->text()) {
        m_bildirilen = lineEdit()->text();
        ayrilinincaSoyle(this, event->reason() == Qt::MouseFocusReason, [this, metin = m_bildirilen] {
            const TarihOkumasi okuma = metniOku(metin);
            if (yaziliyor() && lineEdit()->text() == metin && okuma.sonuc != YaziSonucu::Tamam)
                soyle(reddinSozu(okuma, metin));
        });
    }
    QDateEdit::focusOutEvent(event);
    // The spin box shows its value again as the focus leaves; a text that is
    // no date stays in view instead.
    if (yaziKaldi())
        yaziyiGoster();
}

void TVnDateEdit::focusInEvent(QFocusEvent* event)
{
    // The spin box would read the text as the focus comes in; it sees the
    // empty edit and the text is put back after it.
    const bool kaldi = yaziKaldi();
    if (kaldi)
        metniGoster(specialValueText());
    QDateEdit::focusInEvent(event);
    if (kaldi)
        yaziyiGoster();
    // Come in from the keyboard, the whole text is selected: what is typed
    // replaces it, not one part of the date.
    switch (event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
        lineEdit()->selectAll();
        break;
    default:
        break;
    }
}

bool TVnDateEdit::focusNextPrevChild(bool next)
{
    yaziyiBitir();
    if (yaziliyor()) {
        reddiGoster(); // refused: the text stays here to be mended
        return true;
    }
    // Tab leaves the edit; it does not walk the parts of the date.
    return QWidget::focusNextPrevChild(next);
}

void TVnDateEdit::mousePressEvent(QMouseEvent* event)
{
    yaziyiBitir();
    QDateEdit::mousePressEvent(event);
    // The popup shows the edit's date; an empty edit's is no day to start from.
    auto* takvim = findChild<QCalendarWidget*>();
    if (!bos() || !takvim || !takvim->isVisible())
        return;
    const QSignalBlocker blocker(takvim);
    const QDate bugun = QDate::currentDate();
    takvim->setSelectedDate(bugun);
    takvim->setCurrentPage(bugun.year(), bugun.month());
}

} // namespace kurs::components
