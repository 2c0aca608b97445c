#pragma once
// What the student rules ask of the open student card ("K_OgrenciF").
#include <QString>

class QObject;

namespace kurs::data {

// The card's choices above its enrolments: class code, group and lesson
// (blank: no filter).
struct OgrenciDersSuzgeci {
    QString sinif;
    QString grup;
    QString ders;
};

class OgrenciKarti {
  public:
    virtual ~OgrenciKarti() = default;
    // The card's "Kaydı Silindi" box is ticked.
    virtual bool kaydiSilindiIsaretli() const = 0;
    // The card's navigator, which a refused save points at; null without one.
    virtual QObject* gezgin() = 0;
    virtual OgrenciDersSuzgeci dersSuzgeci() const = 0;
    // Works out the balance figures the card shows.
    virtual void BakiyeHesapla() = 0;
    // Prepares the receipt values of the current movement (none for a debit).
    virtual void MakbuzHazirla() = 0;
    // Prints the student's receipt report (after a down payment).
    virtual void OzryazClick() = 0;
};

} // namespace kurs::data
