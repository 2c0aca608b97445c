#pragma once
// Turkish words as rows hold them and texts typed to find them, for the tests
// that run a search on real rows. What each text finds is written from
// Turkish case rules: i/İ and ı/I are two letters, â is the small Â.
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace kurs::data::testing {

// The row keys 1 to 4 hold these words, in this order.
inline QStringList turkceKelimeler()
{
    return {QStringLiteral("Lise"), QStringLiteral("İlkay"), QStringLiteral("Işık"), QStringLiteral("kâtip")};
}

// One student a word, keys 1 to 4, each word as the name, the surname and
// the father's name, with the flags a listed student has.
inline void turkceOgrencilerEkle(platform::db::Transaction& tr)
{
    const QStringList kelimeler = turkceKelimeler();
    for (int i = 0; i < kelimeler.size(); ++i) {
        platform::db::Statement ins(tr);
        ins.setSql(QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI, BABAADI, ISLEMLERIBITTI, "
                                  "KAYDISILINDI) VALUES (?, ?, ?, ?, '0', '0')"));
        ins.setParam(0, i + 1);
        for (int k = 1; k <= 3; ++k)
            ins.setParam(k, kelimeler[i]);
        ins.execute();
    }
}

struct TurkceArama {
    const char* yazilan;
    QList<int> bulunan; // the keys of the rows found
};

inline const QList<TurkceArama>& turkceAramalar()
{
    static const QList<TurkceArama> aramalar = {
        {"Lise", {1}},  {"lise", {1}},  {"LİSE", {1}},  {"LISE", {}},   {"İlkay", {2}},
        {"ilkay", {2}}, {"İLKAY", {2}}, {"ILKAY", {}},  {"Işık", {3}},  {"IŞIK", {3}},
        {"ışık", {3}},  {"işik", {}},   {"kâtip", {4}}, {"KÂTİP", {4}}, {"katip", {}},
    };
    return aramalar;
}

// The first column of every row the select gives, as numbers.
inline QList<int> anahtarlar(platform::db::Transaction& tr, const QStringList& sql)
{
    platform::db::Statement q(tr);
    q.setSql(sql);
    QList<int> out;
    for (q.execute(); q.fetch();)
        out << q.value(0).toInt();
    return out;
}

} // namespace kurs::data::testing
