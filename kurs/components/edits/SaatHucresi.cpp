#include "kurs/components/edits/SaatHucresi.h"

#include <QKeyEvent>

#include "kurs/components/edits/AyrilisBalonu.h"

namespace kurs::components {

TSaatHucresi::TSaatHucresi(QWidget* parent) : QLineEdit(parent)
{
    setObjectName(QStringLiteral("SaatHucresi"));
    setFrame(false);
    setMaxLength(32);
    // A paste by the mouse or the context menu is the user's change too.
    connect(this, &QLineEdit::textEdited, this, [this] { m_duzenlendi = true; });
}

void TSaatHucresi::setSaat(const QTime& saat)
{
    setText(saatMetni(saat));
    m_soylenen.clear();
    m_duzenlendi = false;
}

bool TSaatHucresi::yazilabilir() const
{
    const YaziSonucu s = okuma().sonuc;
    return s == YaziSonucu::Bos || s == YaziSonucu::Tamam;
}

bool TSaatHucresi::yazilamazsaSoyle()
{
    if (yazilabilir())
        return false;
    if (m_soylenen == text())
        return true;
    m_soylenen = text();
    reddiBalondaSoyle(this, QStringLiteral("Bilgi"),
                      okuma().sonuc == YaziSonucu::Eksik ? kEksikSaatMesaji : gecersizSaatMesaji(text().trimmed()));
    return true;
}

void TSaatHucresi::keyPressEvent(QKeyEvent* event)
{
    const QString t = event->text();
    const bool karakter =
        t.size() == 1 && t.front().isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    const bool degistirir = karakter || event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete ||
                            event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut);
    if (degistirir && !isReadOnly() && !m_duzenlendi) {
        // Entering edit may show the stored time again: the text, its
        // selection and caret are put back as the user had them.
        const QString metin = text();
        const int secimBasi = selectionStart();
        const int secimBoyu = int(selectedText().size());
        const int imlec = cursorPosition();
        if (duzenlemeIstegi && !duzenlemeIstegi()) {
            event->accept();
            return;
        }
        setText(metin);
        if (secimBoyu > 0)
            setSelection(secimBasi, secimBoyu);
        else
            setCursorPosition(imlec);
        if (karakter && hasSelectedText())
            clear(); // a new time, not a part of the old one
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace kurs::components
