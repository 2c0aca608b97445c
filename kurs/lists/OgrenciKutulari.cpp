/*
 * Creates the student filter boxes, clears them and fills their combos, with the widget names
 * passed in as a set. The two name functions give the two spellings, and kur makes the boxes from
 * one of them and stores their pointers. It must run before the other methods, because they use
 * those pointers without a null check.
 */
#include "kurs/lists/OgrenciKutulari.h"

#include <QHBoxLayout>
#include <QLabel>

#include "kurs/lists/FiltreKutulari.h"
#include "kurs/lists/ListeHizmetleri.h"
#include "platform/text/Utf8.h"

namespace kurs::lists {

using platform::text::U;

OgrenciKutuAdlari buyukHarfliKutuAdlari()
{
    // The values are matched to the fields of OgrenciKutuAdlari by position alone. Nearly all are
    // plain strings, so two swapped lines would still compile and give the boxes each other's
    // names.
    return {QStringLiteral("EditBLOGRKODU1"),
            QStringLiteral("EditBLOGRKODU2"),
            QStringLiteral("EditADI"),
            QStringLiteral("EditSOYADI"),
            QStringLiteral("EditBABAADI"),
            QStringLiteral("EditVATRAPONO"),
            QStringLiteral("EditISYERI"),
            {QStringLiteral("EditOZELKOD1"), QStringLiteral("EditOZELKOD2"), QStringLiteral("EditOZELKOD3")},
            QStringLiteral("ComboBOLUMU"),
            QStringLiteral("ComboSINIFI"),
            QStringLiteral("ComboKURSTURU"),
            QStringLiteral("LabelBOLUMU"),
            QStringLiteral("LabelSINIFI"),
            QStringLiteral("LabelKURS_TURU")};
}

OgrenciKutuAdlari karisikKutuAdlari()
{
    // Same field order as above. Beyond the letter case, the course kind differs: ComboKurs and
    // LabelKurs here, against ComboKURSTURU and LabelKURS_TURU there.
    return {QStringLiteral("EditBLOGRKODU1"),
            QStringLiteral("EditBLOGRKODU2"),
            QStringLiteral("EditAdi"),
            QStringLiteral("EditSoyadi"),
            QStringLiteral("EditBabaAdi"),
            QStringLiteral("EditVatrapo"),
            QStringLiteral("EditIsyeri"),
            {QStringLiteral("EditOzelKod1"), QStringLiteral("EditOzelKod2"), QStringLiteral("EditOzelKod3")},
            QStringLiteral("ComboBolumu"),
            QStringLiteral("ComboSinifi"),
            QStringLiteral("ComboKurs"),
            QStringLiteral("LabelBolumu"),
            QStringLiteral("LabelSinifi"),
            QStringLiteral("LabelKurs")};
}

void OgrenciKutulari::kur(QWidget* sahip, const OgrenciKutuAdlari& adlar, int comboGenisligi)
{
    bilKodu1 = satirKutusu(sahip, adlar.bilKodu1, true);
    bilKodu2 = satirKutusu(sahip, adlar.bilKodu2, true);
    adi = satirKutusu(sahip, adlar.adi);
    soyadi = satirKutusu(sahip, adlar.soyadi);
    babaAdi = satirKutusu(sahip, adlar.babaAdi);
    // 11 is the same limit that ogrenciKosullari puts on the digits of this value.
    tcKimlik = satirKutusu(sahip, adlar.tcKimlik, true, 11);
    isyeri = satirKutusu(sahip, adlar.isyeri);
    for (std::size_t i = 0; i < ozelKod.size(); ++i)
        ozelKod[i] = satirKutusu(sahip, adlar.ozelKod[i]);
    bolumu = yaziliKutu(sahip, adlar.bolumu, comboGenisligi);
    sinifi = yaziliKutu(sahip, adlar.sinifi, comboGenisligi);
    kursTuru = yaziliKutu(sahip, adlar.kursTuru, comboGenisligi);
    bolumuEtiketi = etiket(sahip, U("Bölümü"), adlar.bolumuEtiketi);
    sinifiEtiketi = etiket(sahip, U("Sınıfı"), adlar.sinifiEtiketi);
    kursTuruEtiketi = etiket(sahip, U("Dado Türü"), adlar.kursTuruEtiketi);
}

QHBoxLayout* OgrenciKutulari::bilKoduAraligi(QWidget* sahip) const
{
    // The layout has no parent yet, so the caller must add it to a form's layout, which then takes
    // it over. A second call would make another "ile" label and move the same two edits.
    auto* l = new QHBoxLayout;
    l->addWidget(bilKodu1);
    l->addWidget(etiket(sahip, QStringLiteral("ile")));
    l->addWidget(bilKodu2);
    return l;
}

void OgrenciKutulari::temizle(bool yaziDahil) const
{
    for (QLineEdit* e : {bilKodu1, bilKodu2, adi, soyadi, babaAdi, tcKimlik, isyeri})
        e->clear();
    for (QLineEdit* e : ozelKod)
        e->clear();
    for (QComboBox* c : {bolumu, sinifi, kursTuru}) {
        // Index -1 means that no item is chosen. The reading side takes currentText and not the
        // index, which is why the typed text of an editable combo matters as well.
        c->setCurrentIndex(-1);
        if (yaziDahil)
            c->setEditText(QString());
    }
}

void OgrenciKutulari::kombolariDoldur() const
{
    // An empty std::function tests false, so without an installed routine the combos keep the
    // items they have.
    if (const auto& comboAktar = listeHizmetleri().comboAktar) {
        comboAktar(sinifi, QStringLiteral("S"));
        comboAktar(bolumu, QStringLiteral("B"));
        comboAktar(kursTuru, QStringLiteral("K"));
    }
    // Qt selects the first item when an empty combo gets its items, and that item would then act
    // as a filter nobody chose. The reset also runs when no routine is installed.
    for (QComboBox* c : {sinifi, bolumu, kursTuru})
        c->setCurrentIndex(-1);
}

} // namespace kurs::lists
