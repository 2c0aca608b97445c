#pragma once
// What the student card decides without a window: its stored captions, the
// late-documents text and the look-up editor's title and name length.
#include <array>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "kurs/data/ListeRutinleri.h"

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

} // namespace kurs::students
