#pragma once
// The student's own filter boxes that every student list form carries: key
// range, names, TC number, workplace, special codes and the class, department
// and course-kind combos with their captions. The forms spell the boxes' names
// in one of two ways and lay them out themselves; what they read, clear and
// fill is this one piece.
#include <array>
#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <type_traits>

#include "kurs/lists/OgrenciKosulYazici.h"

class QHBoxLayout;
class QLabel;
class QWidget;

namespace kurs::lists {

struct OgrenciKutuAdlari {
    QString bilKodu1, bilKodu2, adi, soyadi, babaAdi, tcKimlik, isyeri;
    std::array<QString, 3> ozelKod;
    QString bolumu, sinifi, kursTuru;
    QString bolumuEtiketi, sinifiEtiketi, kursTuruEtiketi; // empty: the caption has no name
};
// "EditADI", "ComboBOLUMU", "LabelBOLUMU", "LabelKURS_TURU" ...
OgrenciKutuAdlari buyukHarfliKutuAdlari();
// "EditAdi", "ComboBolumu", "LabelBolumu", "LabelKurs" ...
OgrenciKutuAdlari karisikKutuAdlari();

struct OgrenciKutulari {
    QLineEdit* bilKodu1 = nullptr;
    QLineEdit* bilKodu2 = nullptr;
    QLineEdit* adi = nullptr;
    QLineEdit* soyadi = nullptr;
    QLineEdit* babaAdi = nullptr;
    QLineEdit* tcKimlik = nullptr;
    QLineEdit* isyeri = nullptr;
    std::array<QLineEdit*, 3> ozelKod{};
    QComboBox* bolumu = nullptr;
    QComboBox* sinifi = nullptr;
    QComboBox* kursTuru = nullptr;
    QLabel* bolumuEtiketi = nullptr;
    QLabel* sinifiEtiketi = nullptr;
    QLabel* kursTuruEtiketi = nullptr;

    // Every box made on `sahip` (the form's layouts may move them to another
    // page); the combos at least `comboGenisligi` wide when it is given.
    void kur(QWidget* sahip, const OgrenciKutuAdlari& adlar, int comboGenisligi = 0);
    // "Bil Kodu": the two key edits with "ile" between them.
    QHBoxLayout* bilKoduAraligi(QWidget* sahip) const;
    // The edits emptied, no combo item chosen; with `yaziDahil` the combos'
    // typed texts go too.
    void temizle(bool yaziDahil = false) const;
    // The class, department and course-kind names into their combos (through
    // the list services), none chosen.
    void kombolariDoldur() const;

    // The typed values into a list's filter, whatever spelling its fields take.
    template <typename Filtre> void oku(Filtre& f) const
    {
        f.bilKoduBas = bilKodu1->text();
        f.bilKoduSon = bilKodu2->text();
        f.adi = adi->text();
        f.soyadi = soyadi->text();
        f.babaAdi = babaAdi->text();
        f.tcKimlik = tcKimlik->text();
        f.isyeri = isyeri->text();
        if constexpr (requires { f.ozelKod1; }) {
            f.ozelKod1 = ozelKod[0]->text();
            f.ozelKod2 = ozelKod[1]->text();
            f.ozelKod3 = ozelKod[2]->text();
        } else {
            for (std::size_t i = 0; i < ozelKod.size(); ++i)
                f.ozelKod[i] = ozelKod[i]->text();
        }
        f.bolumu = bolumu->currentText();
        f.sinifi = sinifi->currentText();
        f.kursTuru = kursTuru->currentText();
    }
};

// The boxes under the names the student list, the student-and-lesson list and
// the attendance entry give them (routines and tests find them so).
struct BuyukHarfliOgrenciKutulari {
    OgrenciKutulari Ogrenci;
    QLineEdit*& EditBLOGRKODU1 = Ogrenci.bilKodu1;
    QLineEdit*& EditBLOGRKODU2 = Ogrenci.bilKodu2;
    QLineEdit*& EditADI = Ogrenci.adi;
    QLineEdit*& EditSOYADI = Ogrenci.soyadi;
    QLineEdit*& EditBABAADI = Ogrenci.babaAdi;
    QLineEdit*& EditVATRAPONO = Ogrenci.tcKimlik;
    QLineEdit*& EditISYERI = Ogrenci.isyeri;
    std::array<QLineEdit*, 3>& EditOZELKOD = Ogrenci.ozelKod;
    QComboBox*& ComboBOLUMU = Ogrenci.bolumu;
    QComboBox*& ComboSINIFI = Ogrenci.sinifi;
    QComboBox*& ComboKURSTURU = Ogrenci.kursTuru;
    QLabel*& LabelBOLUMU = Ogrenci.bolumuEtiketi;
    QLabel*& LabelSINIFI = Ogrenci.sinifiEtiketi;
    QLabel*& LabelKURS_TURU = Ogrenci.kursTuruEtiketi;
};

// The same boxes as the attendance lists and the money lists name them.
struct KarisikOgrenciKutulari {
    OgrenciKutulari Ogrenci;
    QLineEdit*& EditBLOGRKODU1 = Ogrenci.bilKodu1;
    QLineEdit*& EditBLOGRKODU2 = Ogrenci.bilKodu2;
    QLineEdit*& EditAdi = Ogrenci.adi;
    QLineEdit*& EditSoyadi = Ogrenci.soyadi;
    QLineEdit*& EditBabaAdi = Ogrenci.babaAdi;
    QLineEdit*& EditVatrapo = Ogrenci.tcKimlik;
    QLineEdit*& EditIsyeri = Ogrenci.isyeri;
    QComboBox*& ComboBolumu = Ogrenci.bolumu;
    QComboBox*& ComboSinifi = Ogrenci.sinifi;
    QComboBox*& ComboKurs = Ogrenci.kursTuru;
    QLineEdit*& EditOzelKod1 = Ogrenci.ozelKod[0];
    QLineEdit*& EditOzelKod2 = Ogrenci.ozelKod[1];
    QLineEdit*& EditOzelKod3 = Ogrenci.ozelKod[2];
    QLabel*& LabelBolumu = Ogrenci.bolumuEtiketi;
    QLabel*& LabelSinifi = Ogrenci.sinifiEtiketi;
    QLabel*& LabelKurs = Ogrenci.kursTuruEtiketi;
};

} // namespace kurs::lists
