#pragma once
// The selects of the account search dialog and of the account card list,
// each a pure function of the values the user chose, and the account's
// balance from its movements.
#include <QList>
#include <QString>
#include <QStringList>

#include "kurs/data/rules/BakiyeHesap.h"

namespace kurs::accounting {

// The search dialog's criteria, in the order of its choices.
enum class CariAramaKriteri { Ad, Soyad, Grubu };

QStringList CariAramaSorgusu(CariAramaKriteri kriter, const QString& aramaMetni);

// The filter of the account card list as the controls stand.
struct CariListeFiltresi {
    QString kodBaslangic; // "Bil Kodu"
    QString kodBitis;     // "ile"
    QString adi;
    QString soyadi;
    QString ozelKod;
    QString ticariUnvan;
    QString grup;       // a combo: empty or a single blank is no filter
    QString kaydeden;   // a combo, as the group
    QString duzenleyen; // a combo, as the group
    int siralama = 0;   // "Bil. Cari Kodu", "Adı", "Soyadı", "Tic. Ünvanı", "Grubu"
    bool tersSiralama = false;
};

QStringList CariListeSorgusu(const CariListeFiltresi& filtre);

// The general figures of an account: debit over TUTARTURU "1", credit over
// "0", the balance and its side word; the other figures stay zero.
kurs::data::BakiyeRakamlari CariBakiyesi(const QList<kurs::data::HareketOzeti>& hareketler, int ondalik);

} // namespace kurs::accounting
