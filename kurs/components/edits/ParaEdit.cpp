#include "kurs/components/edits/ParaEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include "kurs/components/edits/DBKontroller.h"
#include "kurs/components/edits/SayiTuslari.h"
#include "platform/text/DecimalRounding.h"
#include "platform/text/FloatFormat.h"

namespace kurs::components {

namespace {

// Digits, points and commas, no sign: points and commas pass at any
// decimals, since they also group thousands.
constexpr SayiKurali kParaKurali{true, false};

QString sifirlar(int ondalik)
{
    return ondalik > 0 ? QStringLiteral(".") + QString(ondalik, u'0') : QString();
}

} // namespace

TParaEdit::TParaEdit(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_yaziDenetimi = new QRegularExpressionValidator(SayiYaziKurali(kParaKurali), this);
    setValidator(m_yaziDenetimi);
    connect(this, &QLineEdit::textEdited, this, [this](const QString& metin) {
        m_deger = yuvarla(TDBCalcEdit::parseNumber(metin));
        emit degerDegisti();
    });
    goster();
}

void TParaEdit::setDeger(double deger)
{
    m_deger = yuvarla(deger);
    goster();
    emit degerDegisti();
}

void TParaEdit::setOndalik(int ondalik)
{
    m_ondalik = qBound(0, ondalik, 5);
    setDeger(m_deger);
}

void TParaEdit::setAzamiUzunluk(int uzunluk)
{
    // The validator checks typing only, so the amount shown at rest is never cut.
    m_yaziDenetimi->setRegularExpression(SayiYaziKurali(kParaKurali, uzunluk));
}

double TParaEdit::yuvarla(double deger) const
{
    // The decimal as typed or shown, not its binary neighbour: 1,005 is 1,01.
    return platform::text::roundDecimal(deger, m_ondalik);
}

void TParaEdit::keyPressEvent(QKeyEvent* event)
{
    if (SayiTusunuDenetle(this, *event, kParaKurali)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TParaEdit::focusInEvent(QFocusEvent* event)
{
    goster();
    QLineEdit::focusInEvent(event);
    // The amount is typed over, however the edit was reached.
    selectAll();
    m_tiklaSecer = event->reason() == Qt::MouseFocusReason;
}

void TParaEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    m_tiklaSecer = false;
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
