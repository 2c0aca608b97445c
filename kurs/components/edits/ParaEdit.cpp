#include "kurs/components/edits/ParaEdit.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <QRegularExpressionValidator>

#include "platform/text/DecimalRounding.h"
#include "platform/text/FloatFormat.h"

namespace kurs::components {

namespace {

QString sifirlar(int ondalik)
{
    return ondalik > 0 ? QStringLiteral(".") + QString(ondalik, u'0') : QString();
}

} // namespace

TParaEdit::TParaEdit(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The amount follows the typing while the text reads whole (a total
    // shown beside it); a text that does not keeps the amount before it.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& metin) {
        if (!m_yaziliyor) {
            m_yaziliyor = true;
            m_onceki = m_deger;
        }
        const SayiOkumasi okuma = sayiOku(metin, kural());
        degeriKoy(okuma.sonuc == YaziSonucu::Gecersiz ? m_onceki : okuma.deger);
    });
    goster();
}

void TParaEdit::setDeger(double deger)
{
    m_yaziliyor = false;
    m_deger = yuvarla(deger);
    goster();
    emit degerDegisti();
}

void TParaEdit::setOndalik(int ondalik)
{
    m_ondalik = qBound(0, ondalik, 5);
    if (!m_yaziliyor)
        setDeger(m_deger);
}

void TParaEdit::setAzamiUzunluk(int uzunluk)
{
    delete validator();
    // Checks typing only, so the amount shown at rest is never cut.
    setValidator(uzunluk > 0 ? new QRegularExpressionValidator(
                                   QRegularExpression(QStringLiteral("^.{0,%1}$").arg(uzunluk)), this)
                             : nullptr);
}

double TParaEdit::yuvarla(double deger) const
{
    // The decimal as typed or shown, not its binary neighbour: 1,005 is 1,01.
    return platform::text::roundDecimal(deger, m_ondalik);
}

void TParaEdit::degeriKoy(double deger)
{
    deger = yuvarla(deger);
    if (deger == m_deger)
        return;
    m_deger = deger;
    emit degerDegisti();
}

QString TParaEdit::oku()
{
    if (!m_yaziliyor)
        return {};
    const SayiOkumasi okuma = sayiOku(text(), kural());
    if (okuma.sonuc == YaziSonucu::Gecersiz) {
        degeriKoy(m_onceki);
        return okuma.red;
    }
    m_yaziliyor = false;
    degeriKoy(okuma.deger);
    goster();
    return {};
}

bool TParaEdit::okunamazsaSoyle()
{
    const QString red = oku();
    if (red.isEmpty())
        return false;
    if (isVisible() && isEnabled())
        setFocus(Qt::OtherFocusReason);
    sayiReddiniSoyle(this, red);
    return true;
}

bool TParaEdit::okunamayanVarsaSoyle(QWidget* kap)
{
    for (TParaEdit* e : kap->findChildren<TParaEdit*>())
        if (e->isVisibleTo(kap) && e->okunamazsaSoyle())
            return true;
    return false;
}

void TParaEdit::focusInEvent(QFocusEvent* event)
{
    if (!m_yaziliyor)
        goster();
    QLineEdit::focusInEvent(event);
    // The amount, or a text refused before, is typed over however the edit was reached.
    selectAll();
    m_tiklaSecer = event->reason() == Qt::MouseFocusReason;
}

void TParaEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    m_tiklaSecer = false;
    // A menu opened over the edit (the one that pastes) does not end the typing.
    if (event->reason() == Qt::PopupFocusReason)
        return;
    if (const QString red = oku(); !red.isEmpty())
        ayrilirkenReddiSoyle(this, red);
    else
        goster();
}

void TParaEdit::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    if (m_tiklaSecer) {
        m_tiklaSecer = false;
        selectAll();
    }
}

void TParaEdit::goster()
{
    // At rest grouped ("1.250,50"), while typed bare ("1250,50").
    const QString bicim = (hasFocus() ? QStringLiteral("0") : QStringLiteral(",0")) + sifirlar(m_ondalik);
    setText(platform::text::formatFloat(bicim, m_deger));
}

} // namespace kurs::components
