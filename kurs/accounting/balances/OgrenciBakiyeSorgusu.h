#pragma once
// The student balance list's queries, built from the filter values alone (no
// widget). One select lists the students with their movement sums: the
// students the filters choose, joined to the sums of their own movement rows
// (KARTTIPI 'KURSIYER', so an account with the same key never mixes in) and
// of their invoices, kept when the chosen balance passes the size and side
// tests. The footer sums the rows of that same select, so the totals shown
// are always those of the rows listed.
#include <array>
#include <QDate>
#include <QString>
#include <QStringList>

namespace kurs::accounting::balances {

// "Bakiye", in item order.
enum class BakiyeTuru { Taksit = 0, Fatura = 1, Genel = 2 };
// "Bakiye Türü", in item order.
enum class BakiyeYonuSecimi { Borc = 0, Alacak = 1, Sifir = 2, Hepsi = 3 };
// "Durumu", in item order.
enum class IslemDurumu { Bitti = 0, Bitmedi = 1, Hepsi = 2 };

struct OgrenciBakiyeFiltresi {
    // --- the student
    QString bilKoduBas, bilKoduSon; // "Bil Kodu" ... "ile"
    QString adi, soyadi, babaAdi, isyeri, cepTel;
    std::array<QString, 3> ozelKod;
    QString tcKimlik;
    QString bolumu, sinifi, kursTuru;
    qint64 donem = 0;  // the term's key; 0: any term
    QString grubu;     // part of a lesson group's name
    IslemDurumu durum = IslemDurumu::Bitmedi;
    QDate kayitBas, kayitSon;
    bool kaydiSilinenler = false;
    // The login name of a user who sees only the students he saved or
    // edited; empty for a user with the right to see all.
    QString kisitliKullanici;
    // --- the balance
    BakiyeTuru bakiye = BakiyeTuru::Genel;
    BakiyeYonuSecimi yon = BakiyeYonuSecimi::Hepsi;
    double enAz = 0, enCok = 0; // 0: no limit
    bool bakiyesiOlanlar = false; // only balances other than zero, whatever the side
    // --- the movements counted
    QDate islemBas, islemSon, vadeBas, vadeSon;
    // --- the order: the sort boxes' "ORDER BY ..." line, empty for none
    QString siralama;
    int ondalik = 2; // the money decimals
};

// The date clauses of the movements counted: " AND TARIH >= '...'" and so on.
QStringList HareketTarihKosullari(const OgrenciBakiyeFiltresi& f);
// The movement sums of every student: BLCARIKODU, TAKSITBORC, TAKSITALACAK,
// GENELBORC, GENELALACAK, each rounded at the money decimals.
QStringList HareketToplamSorgusu(const OgrenciBakiyeFiltresi& f);
// The conditions on OGRENCI, each line " AND ...".
QStringList OgrenciKosullari(const OgrenciBakiyeFiltresi& f);
// The chosen balance of a listed row as an expression over the sums.
QString BakiyeIfadesi(BakiyeTuru tur, int ondalik);
// The size and side tests of the chosen balance, each line " AND ...".
QStringList BakiyeKosullari(const OgrenciBakiyeFiltresi& f);
// The list: one row per student chosen, with the fields of the result table.
QStringList OgrenciBakiyeListeSorgusu(const OgrenciBakiyeFiltresi& f);
// The footer: one row with the sums of the listed rows and their balances.
QStringList OgrenciBakiyeAltToplamSorgusu(const OgrenciBakiyeFiltresi& f);

} // namespace kurs::accounting::balances
