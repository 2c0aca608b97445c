#pragma once
// The student card's print values table Rx_OgrTop, which report designs read
// as OGRENCITOPLAM: the card's photo, the receipt's date and amount, the
// amount in words and the ten balance figures.
#include <QDate>
#include <QString>

#include "kurs/data/rules/BakiyeHesap.h"

namespace platform::db {
class MemoryTable;
}

namespace kurs::students {

// Defines the fields of the table (closed, without fields).
void OgrTopAlanlariniKur(platform::db::MemoryTable& t);

// The values a preparation writes into the table's row; the receipt's date
// and amount only for a receipt.
struct YazdirmaDegerleri {
    bool makbuz = false;
    QDate makbuzTarihi;
    double makbuzTutari = 0;
    kurs::data::BakiyeRakamlari bakiye;
    QString tutarYazisi;
};

// Writes them into the table's row (made when it has none) and posts it.
void OgrTopYaz(platform::db::MemoryTable& t, const YazdirmaDegerleri& d);

} // namespace kurs::students
