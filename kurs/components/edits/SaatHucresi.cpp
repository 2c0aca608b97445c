#include "kurs/components/edits/SaatHucresi.h"

#include <QKeyEvent>
#include <QRegularExpressionValidator>

#include "platform/uicore/DialogPresenter.h"

namespace kurs::components {

TSaatHucresi::TSaatHucresi(QWidget* parent) : QLineEdit(parent)
{
    setObjectName(QStringLiteral("SaatHucresi"));
    setFrame(false);
    setMaxLength(8);
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9:.]*")), this));
}

void TSaatHucresi::setSaat(const QTime& saat)
{
    setText(saatMetni(saat));
    m_soylenen.clear();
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
    platform::ui::BalloonRequest r;
    r.control = this;
    r.title = QStringLiteral("Bilgi");
    r.text = okuma().sonuc == YaziSonucu::Eksik ? kEksikSaatMesaji : gecersizSaatMesaji(text());
    r.icon = platform::ui::MessageIcon::Warning;
    platform::ui::dialogPresenter().balloon(r);
    return true;
}

void TSaatHucresi::keyPressEvent(QKeyEvent* event)
{
    const QString t = event->text();
    const bool saatKarakteri = t.size() == 1 &&
                               (t.front().isDigit() || t.front() == u':' || t.front() == u'.') &&
                               !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (saatKarakteri && hasSelectedText() && !isReadOnly())
        clear(); // a new time, not a part of the old one
    QLineEdit::keyPressEvent(event);
}

} // namespace kurs::components
