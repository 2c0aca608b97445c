#pragma once
// What the student card decides without a window: its stored captions, the
// late-documents text and the look-up editor's title and name length.
#include <array>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "kurs/data/routines/ListeRutinleri.h"
#include "kurs/data/rules/BakiyeHesap.h"

namespace kurs::students {

// The card's own stored captions: the ten extra-field labels and the four
// exam labels.
struct KartBasliklari {
    std::array<QString, 10> tanim;
    QString ara1 = QStringLiteral("Ara Sınav-1");
    QString ara2 = QStringLiteral("Ara Sınav-2");
    QString final = QStringLiteral("Final");
    QString but = QStringLiteral("Bütünleme");
    KartBasliklari();
};
// The card's values file in the settings folder (not ".ini": grid layouts
// clear such names).
QString kartDegerDosyasi();
KartBasliklari kartBasliklariOku(const QString& dosya);
// False when the file could not be written.
bool kartBasliklariYaz(const QString& dosya, const KartBasliklari& basliklar);

// The late documents of a student: "Geciken Evraklar : " and a line break,
// then, line by line, each named document (a settings name that is not null)
// whose mark in the student row is not "X". Empty when none is late.
// Both lists hold the ten documents in order.
QString gecikenEvraklarMetni(const QList<QVariant>& evrakAdlari, const QList<QVariant>& isaretler);

// The look-up editor: the title of a list kind (a stored caption for the
// classification kinds) and the longest name it takes.
QString genelKayitBasligi(const QString& tur, const kurs::data::KullaniciBasliklari& basliklar);
int genelKayitAdUzunlugu(const QString& tur);

// The refusal of a card button's right: "Kullanıcı : ", the user's first name
// and surname, then the right's own phrase.
QString kartYetkiRetMesaji(const QString& adi, const QString& soyadi, const QString& ifade);

// --- lessons page
// Which of the four exam panels (mid-term 1, mid-term 2, final, make-up)
// show: each mid-term by its own weight, final and make-up by the final's.
std::array<bool, 4> sinavPanelleriGorunur(double vizeOran, double vize2Oran, double finalOran);

// The student columns a renewal leaves to the new row's insert and save
// rules: the key, the number, the photo link, who created and edited it,
// the dates, the book set and the state flags.
QStringList yenilemedeKopyalanmayanlar();
QString yenilemeSorusu(const QString& adiSoyadi);
QString yenilendiMesaji(const QString& adiSoyadi);

// --- payments page
// Whether the current movement may be paid as an instalment.
enum class TaksitOdemeDurumu { Odenebilir, TaksitDegil, AlacakTutari, OdenmisGorunuyor };
TaksitOdemeDurumu taksitOdemeDurumu(const kurs::data::HareketOzeti& hareket);
// The refusal text of the first two states; the question of the third.
QString taksitOdemeMesaji(TaksitOdemeDurumu durum);
// The question asked before the bulk payment form; empty when an unpaid
// debit instalment is due and the form opens at once (credit rows booked as
// instalments are never due).
QString topluOdemeSorusu(const QList<kurs::data::HareketOzeti>& hareketler);

} // namespace kurs::students
