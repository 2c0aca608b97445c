/*
 * Makes the input controls of a filter page and the layouts around them. Each control gets a Qt
 * parent that owns it and an object name by which it can be found. An empty date is held inside
 * the edit as kBosTarih: tarihKutusu makes that the lowest date, tarihYaz writes it for a null
 * date and tarihDegeri turns it back into one.
 */
#include "kurs/lists/FiltreKutulari.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "kurs/components/edits/VnDateEdit.h"
#include "platform/text/Utf8.h"

namespace kurs::lists {

QLineEdit* satirKutusu(QWidget* sahip, const QString& ad, bool sadeceRakam, int enFazla)
{
    auto* e = new QLineEdit(sahip);
    e->setObjectName(ad);
    // The pattern also matches an empty text, so the box can be cleared. The edit owns the
    // validator.
    if (sadeceRakam)
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    if (enFazla > 0)
        e->setMaxLength(enFazla);
    return e;
}

QComboBox* yaziliKutu(QWidget* sahip, const QString& ad, int enAzGenislik)
{
    auto* c = new QComboBox(sahip);
    c->setObjectName(ad);
    c->setEditable(true);
    // Typed text stays in the edit and does not become a new item on Enter.
    c->setInsertPolicy(QComboBox::NoInsert);
    if (enAzGenislik > 0)
        c->setMinimumWidth(enAzGenislik);
    return c;
}

QDateEdit* tarihKutusu(QWidget* sahip, const QString& ad)
{
    auto* d = new kurs::components::TVnDateEdit(sahip);
    d->setObjectName(ad);
    d->setMinimumDate(kBosTarih);
    d->setTarih(QDate());
    return d;
}

QDate tarihDegeri(const QDateEdit* d)
{
    // 1 January 1900 therefore cannot be used as a real filter date.
    return d->date() == kBosTarih ? QDate() : d->date();
}

void tarihYaz(QDateEdit* d, const QDate& gun)
{
    d->setDate(gun.isValid() ? gun : kBosTarih);
}

QLabel* etiket(QWidget* sahip, const QString& metin, const QString& ad)
{
    auto* l = new QLabel(metin, sahip);
    l->setObjectName(ad);
    return l;
}

std::pair<QComboBox*, QComboBox*> yetkiliKutulariniKur(QWidget* sayfa, YetkiliDuzeni duzen, int genislik,
                                                       int enFazla)
{
    QComboBox* kaydeden = yaziliKutu(sayfa, QStringLiteral("ComboKAYDEDEN"), genislik);
    QComboBox* duzenleyen = yaziliKutu(sayfa, QStringLiteral("ComboDUZENLEYEN"), genislik);
    // lineEdit() is not null here because yaziliKutu makes its combos editable.
    if (enFazla > 0)
        for (QComboBox* c : {kaydeden, duzenleyen})
            c->lineEdit()->setMaxLength(enFazla);
    const QString duzenleyenBasligi = platform::text::U("Düzenleyen");
    // Either branch installs a layout on the page, so the page must come without one.
    if (duzen == YetkiliDuzeni::FormSatirlari) {
        auto* l = new QFormLayout(sayfa);
        l->addRow(QStringLiteral("Kaydeden"), kaydeden);
        l->addRow(duzenleyenBasligi, duzenleyen);
        return {kaydeden, duzenleyen};
    }
    auto* g = new QGridLayout(sayfa);
    g->addWidget(etiket(sayfa, QStringLiteral("Kaydeden")), 0, 0);
    g->addWidget(kaydeden, 0, 1);
    g->addWidget(etiket(sayfa, duzenleyenBasligi), 1, 0);
    g->addWidget(duzenleyen, 1, 1);
    // Column 2 and row 2 hold no widgets and take the spare room.
    g->setColumnStretch(2, 1);
    g->setRowStretch(2, 1);
    return {kaydeden, duzenleyen};
}

void odakSirasiniKur(std::initializer_list<QWidget*> kontroller)
{
    QWidget* onceki = nullptr;
    for (QWidget* kontrol : kontroller) {
        // For A, B, C this links A to B, then B to C; the first has nothing before it.
        if (onceki)
            QWidget::setTabOrder(onceki, kontrol);
        onceki = kontrol;
    }
}

QGroupBox* tarihAraligiKutusu(QWidget* sahip, const QString& baslik, QDateEdit* bas, QDateEdit* son)
{
    auto* kutu = new QGroupBox(baslik, sahip);
    auto* l = new QGridLayout(kutu);
    l->addWidget(etiket(kutu, QStringLiteral("Tarihinden")), 0, 0);
    // The layout belongs to the box, so the edits become children of the box, whatever parent they
    // had.
    l->addWidget(bas, 0, 1);
    l->addWidget(etiket(kutu, QStringLiteral("Tarihine")), 1, 0);
    l->addWidget(son, 1, 1);
    return kutu;
}

QFormLayout* tarihAraligiSatirlari(QWidget* sahip, const QString& baslik, QDateEdit* bas, QDateEdit* son)
{
    // Made without a parent: the caller has to put it into a layout or on a widget.
    auto* l = new QFormLayout;
    l->addRow(new QLabel(baslik, sahip));
    l->addRow(QStringLiteral("Tarihinden"), bas);
    l->addRow(QStringLiteral("Tarihine"), son);
    return l;
}

} // namespace kurs::lists
