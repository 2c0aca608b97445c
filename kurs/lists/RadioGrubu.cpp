/*
 * Builds radio groups whose buttons are numbered by their place in the item list, and the
 * ready-made groups of the student lists. The constructor gives each button its index as id in a
 * QButtonGroup; ItemIndex and setItemIndex work on that id, and ucluSecim turns it into the
 * three-way choice. The order of the captions therefore decides what a choice means.
 */
#include "kurs/lists/RadioGrubu.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/text/Utf8.h"

namespace kurs::lists {

using platform::text::U;

TRadioGrubu::TRadioGrubu(const QString& ad, const QString& baslik, const QStringList& ogeler, int varsayilan,
                         QWidget* parent)
    : QGroupBox(baslik, parent), m_grup(new QButtonGroup(this))
{
    setObjectName(ad);
    auto* l = new QVBoxLayout(this);
    for (int i = 0; i < ogeler.size(); ++i) {
        auto* r = new QRadioButton(ogeler[i], this);
        r->setObjectName(ad + QString::number(i));
        // The id is given explicitly because QButtonGroup would otherwise hand out negative ids,
        // and ItemIndex could not return the position.
        m_grup->addButton(r, i);
        l->addWidget(r);
    }
    setItemIndex(varsayilan);
}

int TRadioGrubu::ItemIndex() const
{
    // checkedId is -1 when no button is checked, and ucluSecim reads that as Hepsi.
    return m_grup->checkedId();
}

void TRadioGrubu::setItemIndex(int indeks)
{
    // An index without a button changes nothing, so -1 does not clear the choice, and a default
    // outside the items leaves a new group unchecked.
    if (QAbstractButton* b = m_grup->button(indeks))
        b->setChecked(true);
}

UcluSecim ucluSecim(const TRadioGrubu* grup)
{
    return ucluSecim(grup->ItemIndex());
}

TRadioGrubu* islemDurumuGrubu(QWidget* sahip, const QString& ad, const QString& baslik)
{
    // Item 1 maps to Ikinci, which is also the default of islemDurumu in OgrenciSecimleri.
    return new TRadioGrubu(
        ad, baslik, {U("Tüm İşlemleri Bitti"), U("İşlemleri Bitmedi"), QStringLiteral("Hepsi")}, 1, sahip);
}

TRadioGrubu* isDurumuGrubu(QWidget* sahip, const QString& ad, const QString& baslik)
{
    return new TRadioGrubu(ad, baslik, {U("Çalışıyor"), U("Çalışmıyor"), QStringLiteral("Hepsi")}, 2, sahip);
}

TRadioGrubu* sertifikaDurumuGrubu(QWidget* sahip)
{
    return new TRadioGrubu(QStringLiteral("RadioSERTIFIKA"), QStringLiteral("Sertifika Durumu"),
                           {QStringLiteral("Sertifika Hakedenler"), QStringLiteral("Sertifika Alanlar"),
                            QStringLiteral("Hepsi")},
                           2, sahip);
}

std::pair<TRadioGrubu*, QCheckBox*> siralamaKutulariniKur(QWidget* sayfa, const QString& grupAdi,
                                                          const QStringList& basliklar, int varsayilan,
                                                          const QString& tersAdi)
{
    auto* siralama = new TRadioGrubu(grupAdi, U("Sıralama"), basliklar, varsayilan, sayfa);
    auto* ters = new QCheckBox(U("Sıralamayı Ters Çevir"), sayfa);
    ters->setObjectName(tersAdi);
    // The layout is set on the page itself, so the page must not have one already; Qt would refuse
    // a second.
    auto* l = new QHBoxLayout(sayfa);
    l->addWidget(siralama);
    l->addWidget(ters, 0, Qt::AlignTop);
    l->addStretch(1);
    return {siralama, ters};
}

} // namespace kurs::lists
