#pragma once
// What the money rules ask of the open money forms: the account card
// ("K_CariF"), the payment and cash movement forms ("K_OdemeF", "K_KasaF"),
// the invoice form ("K_FaturaF") and the bulk invoice form ("K_TopluFaturaF").
#include <optional>
#include <QString>

class QObject;

namespace platform::db {
class AbstractDataSet;
}

namespace kurs::data {

class CariKarti {
  public:
    virtual ~CariKarti() = default;
    // The account's group was chosen: the card takes what follows from it.
    virtual void grupSecildi() = 0;
};

// A form that enters a movement's amount.
class HareketFormu {
  public:
    virtual ~HareketFormu() = default;
    // The amount's control, which a refused amount points at; null without one.
    virtual QObject* tutarKontrolu() = 0;
    // The cash box's control, which a cash row without a box points at.
    virtual QObject* kasaKontrolu() { return nullptr; }
};

class OdemeFormu {
  public:
    virtual ~OdemeFormu() = default;
    // Whether the movement's date may be changed (a right of the user).
    virtual void islemTarihiDuzenlenebilir(bool evet) = 0;
};

class FaturaFormu {
  public:
    virtual ~FaturaFormu() = default;
    // The texts of the form's VAT-rate and discount-rate edits; nothing when
    // the form has no such edit (the line's own value counts then).
    virtual std::optional<QString> kdvOraniMetni() const = 0;
    virtual std::optional<QString> iskontoOraniMetni() const = 0;
    // Loads the invoice's own values again after a save, a cancel or a delete.
    virtual void OzelDegerYukle() = 0;
};

class TopluFaturaFormu {
  public:
    virtual ~TopluFaturaFormu() = default;
    // The form's student rows (with BLOGRKODU); null when it has none.
    virtual const platform::db::AbstractDataSet* ogrenciler() const = 0;
    // The "Kesilmesi Gereken" amount of the chosen student, the unit price of
    // a line added to the student's invoice; nothing without a chosen student.
    virtual std::optional<double> kesilmesiGereken() const = 0;
};

} // namespace kurs::data
