#include "kurs/forms/OdakFiltresi.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>

namespace kurs::forms {

QColor odakArkaRengi()
{
    return QColor(Qt::yellow);
}

QColor odakYaziRengi()
{
    return QColor(Qt::black);
}

namespace {

bool kendisiVeriGirisKontrolu(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w);
}

bool istenenPencerede(const QWidget* w)
{
    return w->window()->property(kOdakRengiOzelligi).toBool();
}

// A grid's cell editors keep the grid's keys and colours: Enter in them
// belongs to the grid.
bool izgaraIcinde(const QWidget* w)
{
    for (const QWidget* ust = w->parentWidget(); ust; ust = ust->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(ust))
            return true;
    return false;
}

// A button that acts when pressed; check boxes and radio buttons are fields.
bool basilanDugme(const QWidget* w)
{
    return qobject_cast<const QAbstractButton*>(w) && !qobject_cast<const QCheckBox*>(w) &&
           !qobject_cast<const QRadioButton*>(w);
}

// Moves the focus on from the window's focused control as Tab does, past the
// buttons: Enter walks the fields, and a button it stopped on would be pressed
// by the next Enter. The window itself moves the focus: a date edit or a memo
// would take a Tab of its own as a section step or text.
void sonrakiAlana(QWidget* pencere)
{
    QWidget* baslangic = pencere->focusWidget();
    // More steps than the window has widgets would mean the chain holds only buttons.
    const qsizetype enFazla = pencere->findChildren<QWidget*>().size();
    for (qsizetype adim = 0; adim < enFazla; ++adim) {
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(pencere, &tab);
        QWidget* simdi = pencere->focusWidget();
        if (!simdi || simdi == baslangic || !basilanDugme(simdi))
            return;
    }
}

} // namespace

QWidget* veriGirisKontrolu(QObject* nesne)
{
    auto* w = qobject_cast<QWidget*>(nesne);
    if (!w)
        return nullptr;
    // The edit inside a combo box or a date edit stands for its owner.
    if (QWidget* sahip = w->parentWidget();
        sahip && (qobject_cast<QComboBox*>(sahip) || qobject_cast<QAbstractSpinBox*>(sahip)))
        return sahip;
    // A memo's text area is its viewport's parent.
    if (QWidget* sahip = w->parentWidget(); sahip && (qobject_cast<QPlainTextEdit*>(sahip->parentWidget()) ||
                                                      qobject_cast<QTextEdit*>(sahip->parentWidget())))
        return sahip->parentWidget();
    return kendisiVeriGirisKontrolu(w) ? w : nullptr;
}

bool TOdakFiltresi::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type tur = event->type();
    if (tur != QEvent::FocusIn && tur != QEvent::FocusOut && tur != QEvent::KeyPress)
        return false;
    QWidget* kontrol = veriGirisKontrolu(watched);
    if (!kontrol || !istenenPencerede(kontrol) || izgaraIcinde(kontrol))
        return false;
    if (tur == QEvent::FocusIn) {
        odakAldi(kontrol);
        return false;
    }
    if (tur == QEvent::FocusOut) {
        // An opening drop-down list leaves the control in charge.
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason &&
            veriGirisKontrolu(QApplication::focusWidget()) != kontrol)
            odakBirakti(kontrol);
        return false;
    }
    const auto* tus = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers degistiriciler = tus->modifiers() & ~Qt::KeypadModifier;
    if ((tus->key() != Qt::Key_Return && tus->key() != Qt::Key_Enter) || degistiriciler != Qt::NoModifier)
        return false;
    return enterBasildi(kontrol);
}

void TOdakFiltresi::odakAldi(QWidget* kontrol)
{
    if (m_odak == kontrol)
        return;
    if (m_odak)
        odakBirakti(m_odak);
    m_odak = kontrol;
    m_eskiPalet = kontrol->palette();
    m_kendiPaleti = kontrol->testAttribute(Qt::WA_SetPalette);
    QPalette p = m_eskiPalet;
    for (QPalette::ColorRole rol : {QPalette::Base, QPalette::Button})
        p.setColor(rol, odakArkaRengi());
    for (QPalette::ColorRole rol : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
        p.setColor(rol, odakYaziRengi());
    kontrol->setPalette(p);
}

void TOdakFiltresi::odakBirakti(QWidget* kontrol)
{
    if (m_odak != kontrol)
        return;
    // An empty palette gives the control back to its parent's colours.
    kontrol->setPalette(m_kendiPaleti ? m_eskiPalet : QPalette());
    m_odak = nullptr;
}

bool TOdakFiltresi::enterBasildi(QWidget* kontrol)
{
    // Once the key is done with.
    QWidget* pencere = kontrol->window();
    QMetaObject::invokeMethod(pencere, [pencere] { sonrakiAlana(pencere); }, Qt::QueuedConnection);
    // A list-style combo box keeps the key as well; edits, memos, date edits
    // and typing combos swallow it.
    const auto* combo = qobject_cast<QComboBox*>(kontrol);
    return !(combo && !combo->isEditable());
}

void odakFiltresiniKur()
{
    static QPointer<TOdakFiltresi> filtre;
    if (filtre || !qApp)
        return;
    filtre = new TOdakFiltresi(qApp);
    qApp->installEventFilter(filtre);
}

} // namespace kurs::forms
