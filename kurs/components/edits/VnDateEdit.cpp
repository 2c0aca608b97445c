#include "kurs/components/edits/VnDateEdit.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStringList>

#include "kurs/components/edits/TarihYazimi.h"
#include "platform/uicore/DialogPresenter.h"

namespace kurs::components {

namespace {

// A character that goes into a typed date.
bool tarihKarakteri(const QKeyEvent* event)
{
    const QString t = event->text();
    return t.size() == 1 && (t.front().isDigit() || t.front() == u'.') &&
           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

// As long as a whole date is: eight digits, or a four-digit year after two dots.
bool tamBoyda(const QString& metin)
{
    const QStringList parcalar = metin.split(u'.');
    return parcalar.size() == 1 ? metin.size() == 8 : parcalar.size() == 3 && parcalar[2].size() == 4;
}

} // namespace

TVnDateEdit::TVnDateEdit(QWidget* parent) : QDateEdit(parent)
{
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    setMinimumDate(kBosTarih);
    setSpecialValueText(QStringLiteral(" "));
    setDate(kBosTarih);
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
    return m_yaziliyor && date() == minimumDate() && lineEdit()->text() == gosterilen();
}

QString TVnDateEdit::gosterilen() const
{
    return m_yazilan.isEmpty() ? specialValueText() : m_yazilan;
}

bool TVnDateEdit::yaziyiOku()
{
    if (!yaziliyor()) {
        m_yaziliyor = false;
        return true;
    }
    const TarihOkumasi okuma = tarihOku(m_yazilan, QDate::currentDate().year());
    if (okuma.sonuc == YaziSonucu::Bos) {
        m_yaziliyor = false;
        sessizce(m_onceki);
        setDate(minimumDate()); // all of it erased: empty, and told as a change
        return true;
    }
    if (okuma.sonuc == YaziSonucu::Tamam && okuma.tarih > minimumDate() && okuma.tarih <= maximumDate()) {
        m_yaziliyor = false;
        setDate(okuma.tarih);
        return true;
    }
    return false;
}

void TVnDateEdit::yaziyiBitir()
{
    if (yaziyiOku())
        return;
    // Not a whole date: what was typed stays in view to be finished, the
    // date before it stays the value, and the person is told what is wrong.
    if (m_bildirilen == m_yazilan)
        return;
    m_bildirilen = m_yazilan;
    const bool eksik = tarihOku(m_yazilan, QDate::currentDate().year()).sonuc == YaziSonucu::Eksik;
    soyle(eksik ? kEksikTarihMesaji : gecersizTarihMesaji(m_yazilan));
}

bool TVnDateEdit::kayitIcinBitir()
{
    m_bildirilen.clear(); // told again: the save stops here
    yaziyiBitir();
    if (!yaziliyor())
        return true;
    if (isVisible() && isEnabled())
        setFocus(Qt::OtherFocusReason);
    return false;
}

void TVnDateEdit::soyle(const QString& metin)
{
    platform::ui::BalloonRequest r;
    r.control = this;
    r.title = QStringLiteral("Bilgi");
    r.text = metin;
    r.icon = platform::ui::MessageIcon::Warning;
    platform::ui::dialogPresenter().balloon(r);
}

bool TVnDateEdit::yaziKaldi() const
{
    return m_yaziliyor && date() == minimumDate();
}

void TVnDateEdit::yazidanVazgec()
{
    if (yaziliyor())
        sessizce(m_onceki);
    m_yaziliyor = false;
}

// A new date is typed into an empty edit, over a date with any part of it
// selected (all of it as the focus came in, the year picked by a double
// click), or from its start; a key at the caret elsewhere edits that part.
bool TVnDateEdit::yaziBaslar(const QString& key) const
{
    if (tarihYazimi(key).durum == TarihYazimDurumu::Gecersiz)
        return false;
    const QLineEdit* e = lineEdit();
    return bos() || e->hasSelectedText() || e->cursorPosition() == 0;
}

void TVnDateEdit::yaziyaBasla()
{
    m_onceki = date();
    m_yazilan.clear();
    m_bildirilen.clear();
    // The edit holds its empty date while the typing shows; nobody is told.
    sessizce(minimumDate());
    m_yaziliyor = true;
}

void TVnDateEdit::yaz(const QString& key)
{
    const QString aday = m_yazilan + key;
    const TarihYazimi y = tarihYazimi(aday);
    const bool yerinde = y.durum != TarihYazimDurumu::Tamam || (y.tarih > minimumDate() && y.tarih <= maximumDate());
    if (y.durum == TarihYazimDurumu::Gecersiz || !yerinde) {
        QApplication::beep();
        // A date typed to its last digit that names no day is told; a key
        // that cannot begin a date only beeps.
        if (tamBoyda(aday))
            soyle(gecersizTarihMesaji(aday));
        return;
    }
    m_yazilan = aday;
    if (y.durum == TarihYazimDurumu::Eksik) {
        yaziyiGoster();
        return;
    }
    m_yaziliyor = false;
    setDate(y.tarih);
    // The caret after the year, so Tab leaves the edit as after a year typed in place.
    lineEdit()->setCursorPosition(int(lineEdit()->text().size()));
}

void TVnDateEdit::yaziyiGoster()
{
    metniGoster(gosterilen());
}

void TVnDateEdit::metniGoster(const QString& metin)
{
    // Past the spin box and its validator: the typed text is no date yet for
    // them to read or to pad ("1.2." would become "1.02.").
    QLineEdit* e = lineEdit();
    const QSignalBlocker blocker(e);
    const QValidator* validator = e->validator();
    e->setValidator(nullptr);
    e->setText(metin);
    e->setValidator(validator);
    e->setCursorPosition(int(metin.size()));
}

void TVnDateEdit::sessizce(const QDate& date)
{
    const QSignalBlocker blocker(this);
    setDate(date);
}

bool TVnDateEdit::tumuSecili() const
{
    const QLineEdit* e = lineEdit();
    return e->hasSelectedText() && e->selectedText() == e->text();
}

void TVnDateEdit::keyPressEvent(QKeyEvent* event)
{
    if (!isReadOnly() && tarihKarakteri(event)) {
        if (yaziliyor()) {
            yaz(event->text());
            event->accept();
            return;
        }
        if (yaziBaslar(event->text())) {
            yaziyaBasla();
            yaz(event->text());
            event->accept();
            return;
        }
    }
    if (yaziliyor()) {
        switch (event->key()) {
        case Qt::Key_Backspace:
            m_yazilan.chop(1);
            yaziyiGoster();
            event->accept();
            return;
        case Qt::Key_Delete:
            m_yazilan.clear();
            yaziyiGoster();
            event->accept();
            return;
        case Qt::Key_Escape:
            yazidanVazgec();
            event->accept();
            return;
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
            event->accept(); // the caret stays after what is typed
            return;
        default:
            yaziyiBitir(); // Enter, the arrows up and down: what was typed first
            if (yaziliyor()) {
                event->accept(); // left unfinished: the key must not step or reset the date
                return;
            }
            break;
        }
    } else if (!isReadOnly() && (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) &&
               (bos() || tumuSecili())) {
        // Erasing the whole date empties the edit.
        setDate(minimumDate());
        event->accept();
        return;
    }
    QDateEdit::keyPressEvent(event);
}

void TVnDateEdit::focusOutEvent(QFocusEvent* event)
{
    yaziyiBitir();
    QDateEdit::focusOutEvent(event);
    // The spin box shows its value again as the focus leaves; an unfinished
    // date stays in view instead.
    if (yaziKaldi())
        yaziyiGoster();
}

void TVnDateEdit::focusInEvent(QFocusEvent* event)
{
    // The spin box would read the unfinished text as a date as the focus
    // comes in; it sees the empty edit and the typing goes on after it.
    const bool kaldi = yaziKaldi();
    if (kaldi)
        metniGoster(specialValueText());
    QDateEdit::focusInEvent(event);
    if (kaldi)
        yaziyiGoster();
}

bool TVnDateEdit::focusNextPrevChild(bool next)
{
    yaziyiBitir();
    return QDateEdit::focusNextPrevChild(next);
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
