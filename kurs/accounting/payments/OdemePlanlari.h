#pragma once
// The single instalment payment and the bulk payment as movement plans. Pure:
// they take what the forms read off their controls and the card's rows, and
// return the rows to edit and add, or the refusal to tell the user; the forms
// write a plan with HareketPlaniniUygula.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "kurs/accounting/core/HareketPlani.h"
#include "kurs/accounting/core/KasaFormu.h"

namespace kurs::accounting {

inline const QString kKalanVadesiYokMesaji = QStringLiteral(
    "Eksik ödeme yapıldı. Kalan tutarın vadesini giriniz ya da \ntaksit hareketini tekrar düzenleyiniz");
inline const QString kKalanAciklamasi = QStringLiteral("Eksik ödenen taksitten kalan miktar");
inline const QString kTopluVadeYokMesaji = QStringLiteral("Eksik ödeme için lütfen vadeyi girin");
inline const QString kTopluTurYokMesaji = QStringLiteral("Lütfen işlem türünü girin");
inline const QString kTopluFazlaMesaji = QStringLiteral("Ödenmemiş taksit tutarından fazla giriş yaptınız");
inline const QString kTopluTutarYokMesaji = QStringLiteral("İşleme devam etmek için lütfen tutarı girin");

// A dated note for ACIKLAMA: a blank, "(", the date in double quotation marks
// and the phrase (which begins with a blank and ends with ")").
QString TarihliNot(const QDate& bugun, const QString& ifade);

// What happens to the part paid over the instalment.
enum class FazlaOdeme {
    Yok,                 // no choice: the instalment takes the whole amount
    SecilenTaksittenDus, // taken off another open instalment
    AlacakOlarakBirak,   // kept as a credit row
};

struct TaksitOdemesi {
    // The instalment paid.
    qint64 anahtar = 0;
    double tutar = 0; // T
    // What was paid (P), when, and the due date of a rest ("Vadesi", null: none).
    double odenen = 0;
    QDate odemeTarihi;
    QDate kalanVadesi;
    QString islemTuru;
    QString kasaAdi;
    // The excess choice with the instalment chosen for it.
    FazlaOdeme fazla = FazlaOdeme::Yok;
    qint64 secilenAnahtar = 0;
    double secilenTutar = 0; // Tc
    QDate bugun;
    int ondalik = 2;
};

// The excess of a payment over its instalment (0 when there is none), rounded.
double FazlaTutar(double taksit, double odenen, int ondalik);

struct AcikTaksitSatiri {
    qint64 anahtar = 0;
    double tutar = 0;
};

// A plan, or the refusal that stops the action (nothing written).
struct OdemePlaniYaniti {
    HareketPlani plan;
    // Bulk payment: each instalment paid with the amount paid on it, in order.
    QList<AcikTaksitSatiri> odenenler;
    QString ret;
    // Bulk payment: the control the refusal points at.
    enum class Odak { Yok, Vade, Tur, Tutar, Kasa } odak = Odak::Yok;
    bool reddedildi() const { return !ret.isEmpty(); }
};

// The single payment. The first row it adds is the payment row (the one the
// receipt is for).
OdemePlaniYaniti TaksitOdemePlani(const TaksitOdemesi& o);

// The student's other open instalments that can take an excess, with the
// student's key, the paid row's key and the excess bound as :BLCARIKODU,
// :BLODEMEKODU and :FAZLA.
QStringList FazlaOdemeSorgusu();

struct TopluOdeme {
    // The open instalments in the card's list order.
    QList<AcikTaksitSatiri> taksitler;
    double tutar = 0;  // A
    QDate kalanVadesi; // "Vadesi" (null: none)
    QString islemTuru;
    QString kasaAdi;
    QDate bugun;
    double kalanTaksitToplami = 0;
    int ondalik = 2;
};

OdemePlaniYaniti TopluOdemePlani(const TopluOdeme& o);

} // namespace kurs::accounting
