#pragma once
// The transaction-type report's sum query as a pure function of its filter
// values: every type that occurs in ODEME, with the filtered sum of each side.
#include <QDate>
#include <QString>
#include <QStringList>

namespace kurs::accounting::typereport {

// "Ödeme Grubu".
enum class OdemeGrubu { CariKartlar, Ogrenciler, Kasa, Hepsi };

struct IslemTuruFiltresi {
    QString kod1, kod2;       // the owner key range as typed
    QString ozelKod;          // the special code's start; empty or a single blank: none
    QString evrakNo;          // the document number's start
    QString kasaAdi;          // empty or a single blank: none
    QStringList islemTurleri; // the checked types' values
    QDate tarih1, tarih2;     // null: none
    OdemeGrubu grup = OdemeGrubu::Hepsi;
};

// The conditions of the two sums, each part followed by CR LF.
QString IslemTuruKosulu(const IslemTuruFiltresi& filtre);

// The four lines of the select: the type upper-cased, BORC the sum of the
// "0" side, ALACAK of the "1" side, both under the conditions, grouped by type.
QStringList IslemTuruSorgusu(const IslemTuruFiltresi& filtre);

} // namespace kurs::accounting::typereport
