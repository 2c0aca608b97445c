/*
 * Shows the calculator in a dialog and opens that dialog on request. Buttons and keyboard input
 * are both turned into a Tus and meet in tus(), which replaces m_durum with the state returned by
 * tusaBas, carries out its clipboard, warning and close requests, and redraws through ciz().
 * Execute keeps at most one window per TVnCalc, tracked by a QPointer that becomes null when the
 * window is destroyed.
 */
#include "kurs/components/calc/VnCalc.h"

#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/uicore/DialogPresenter.h"

namespace kurs::components::calc {

TVnCalcMainF::TVnCalcMainF(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("VnCalcMainF"));
    auto* kutu = new QVBoxLayout(this);
    Serit = new QPlainTextEdit(this);
    Serit->setReadOnly(true);
    Serit->setFocusPolicy(Qt::NoFocus);
    Baslik = new QLabel(this);
    HafizaGostergesi = new QLabel(this);
    Ekran = new QLabel(this);
    Ekran->setObjectName(QStringLiteral("Ekran"));
    Ekran->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Ekran->setFont(QFont(QStringLiteral("Arial"), 19));
    for (QLabel* l : {Baslik, HafizaGostergesi})
        l->setStyleSheet(QStringLiteral("color: red"));
    kutu->addWidget(Serit);
    kutu->addWidget(Baslik);
    kutu->addWidget(HafizaGostergesi);
    kutu->addWidget(Ekran);
    auto* izgara = new QGridLayout;
    kutu->addLayout(izgara);
    const QString dugmeler = QStringLiteral("789/456*123-0,=+");
    for (int i = 0; i < dugmeler.size(); ++i) {
        Tus t{};
        tusCoz(dugmeler.at(i), t);
        auto* d = new QPushButton(dugmeler.at(i), this);
        // Buttons take no focus, so after a click the keys still reach keyPressEvent of the
        // dialog.
        d->setFocusPolicy(Qt::NoFocus);
        connect(d, &QPushButton::clicked, this, [this, t] { tus(t); });
        // Four characters make a row: '*' at index 7 lands in row 1, column 3.
        izgara->addWidget(d, i / 4, i % 4);
    }
    const struct {
        const char* yazi;
        const char* ipucu;
        QChar karakter;
    } ekler[] = {{"%", "Yüzde (%)", QLatin1Char('%')},
                 {"√", "Karekökü (AltGr+@)", QLatin1Char('@')},
                 {"←", "Geri Tuşu (BackSpace)", QLatin1Char('<')},
                 {"C", "Hepsini sıfırla (Shift+Delete)", QLatin1Char('E')}};
    int sutun = 0;
    for (const auto& e : ekler) {
        Tus t{};
        tusCoz(e.karakter, t);
        // 'E' decodes to Esc, which would close the window on "0"; the C button must only clear,
        // so its key is replaced.
        if (e.karakter == QLatin1Char('E'))
            t = {HesapTusu::HepsiniSil, {}};
        auto* d = new QPushButton(QString::fromUtf8(e.yazi), this);
        d->setToolTip(QString::fromUtf8(e.ipucu));
        d->setFocusPolicy(Qt::NoFocus);
        connect(d, &QPushButton::clicked, this, [this, t] { tus(t); });
        izgara->addWidget(d, 4, sutun++);
    }
    setCalcCaption({});
    ciz();
}

void TVnCalcMainF::setCalcCaption(const QString& caption)
{
    const QString c = caption.isEmpty() ? QStringLiteral("Hesap Makinesi") : caption;
    Baslik->setText(c);
    setWindowTitle(c);
}

// Handles one key, whether clicked or typed, from the new state to its visible effects.
void TVnCalcMainF::tus(Tus t)
{
    m_durum = tusaBas(std::move(m_durum), t, ClipBoardCopy);
    if (!m_durum.panoya.isEmpty()) {
        if (QClipboard* pano = QGuiApplication::clipboard())
            pano->setText(m_durum.panoya);
        // tusaBas does not empty this field, so without the reset the next digit would copy the
        // old number again.
        m_durum.panoya.clear();
    }
    // Drawn before the message, so that after a division by zero the dividend is already back on
    // the display.
    ciz();
    if (!m_durum.uyari.isEmpty())
        platform::ui::showInformation(this, m_durum.uyari);
    if (m_durum.kapat)
        close();
}

void TVnCalcMainF::ciz()
{
    Ekran->setText(m_durum.ekran);
    HafizaGostergesi->setText(m_durum.hafizaDegisti ? QStringLiteral("Memory") : QString());
    Serit->setPlainText(m_durum.serit.join(QLatin1Char('\n')));
}

void TVnCalcMainF::keyPressEvent(QKeyEvent* event)
{
    const auto mod = event->modifiers();
    const bool ctrl = mod & Qt::ControlModifier;
    // Special keys and Ctrl combinations are tested before plain characters: Ctrl with plus or
    // minus must reach the memory, not the arithmetic. Taking Esc and Enter here also keeps
    // QDialog from closing the window or pressing a default button.
    Tus t{};
    if (event->key() == Qt::Key_Escape)
        t = {HesapTusu::Esc, {}};
    else if (event->key() == Qt::Key_Delete)
        t = {(mod & Qt::ShiftModifier) ? HesapTusu::HepsiniSil : HesapTusu::Sil, {}};
    else if (ctrl && event->key() == Qt::Key_Plus)
        t = {HesapTusu::HafizaEkle, {}};
    else if (ctrl && event->key() == Qt::Key_Minus)
        t = {HesapTusu::HafizaCikar, {}};
    else if (ctrl && event->key() == Qt::Key_G)
        t = {HesapTusu::HafizaGoster, {}};
    else if (ctrl && event->key() == Qt::Key_D)
        t = {HesapTusu::HafizaSifirla, {}};
    else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        t = {HesapTusu::Toplam, QLatin1Char('\r')};
    else if (event->key() == Qt::Key_Backspace)
        t = {HesapTusu::Geri, {}};
    else if (event->text().size() != 1 || !QStringLiteral("0123456789,+-*/%@").contains(event->text()) ||
             !tusCoz(event->text().at(0), t)) {
        // Reached by text that is not one listed character. The list is narrower than what tusCoz
        // accepts, so typing "E" does not act as Esc.
        QDialog::keyPressEvent(event);
        return;
    }
    tus(t);
}

void TVnCalc::Execute(QWidget* sahip)
{
    if (m_pencere) {
        if (NewWindow) {
            m_pencere->show();
            m_pencere->raise();
            m_pencere->activateWindow();
        }
        // Without NewWindow, a call made while the window is open does nothing.
        return;
    }
    auto* p = new TVnCalcMainF(sahip);
    // Settings are copied once; changing them on the component later does not affect the open
    // window.
    p->ClipBoardCopy = ClipBoardCopy;
    p->setCalcCaption(CalcCaption);
    m_pencere = p;
    if (NewWindow) {
        // Closing deletes the window and clears m_pencere, so the next call starts with a new
        // state, memory included.
        p->setAttribute(Qt::WA_DeleteOnClose);
        p->show();
        return;
    }
    p->exec();
    // exec() returns after closing without deleting the dialog, so this branch frees it itself.
    delete p;
}

TVnCalc& programHesapMakinesi()
{
    // Created on the first call and shared by all callers, which is what makes the single-window
    // check work across forms.
    static TVnCalc hesapMakinesi;
    return hesapMakinesi;
}

} // namespace kurs::components::calc
