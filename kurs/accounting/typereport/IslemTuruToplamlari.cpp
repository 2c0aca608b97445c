/*
 * Copies the rows of the opened sum query into one memory table, rounding the amounts and adding a
 * balance, and keeps a single row of running totals in a second one. IslemTuruTablolariniKur has
 * to define the fields first, because the filling writes them by name. The type rows and the
 * totals row both go through bakiyeYaz, so their balances follow the same rule.
 */
#include "kurs/accounting/typereport/IslemTuruToplamlari.h"

#include <cmath>

#include "kurs/accounting/core/HareketPlani.h"
#include "kurs/data/routines/VeriMetinleri.h"
#include "platform/db/Field.h"
#include "platform/db/MemoryTable.h"
#include "platform/text/Utf8.h"

namespace kurs::accounting::typereport {

using platform::db::FieldType;

namespace {

using platform::text::U;

double tutar(platform::db::AbstractDataSet& ds, const char* alan, int ondalik)
{
    // An empty sum (no row of that side) counts as 0.
    return ParaYuvarla(ds.field(QLatin1String(alan))->asFloat(), ondalik);
}

// BAKIYE and BTR of a row from its BORC and ALACAK.
void bakiyeYaz(platform::db::MemoryTable& t, double borc, double alacak, int ondalik)
{
    t.setFieldValue(QStringLiteral("BORC"), borc);
    t.setFieldValue(QStringLiteral("ALACAK"), alacak);
    // The balance has no sign; the side it leans to is told by BTR alone. With BORC 65.5 and
    // ALACAK 100 it is 34.5 and BTR reads Alacak.
    t.setFieldValue(QStringLiteral("BAKIYE"), ParaYuvarla(std::fabs(borc - alacak), ondalik));
    t.setFieldValue(QStringLiteral("BTR"),
                    kurs::data::FarkMetni(U("Borç"), QStringLiteral("Alacak"), borc, alacak));
}

void tutarAlanlari(platform::db::MemoryTable& t)
{
    t.addField(QStringLiteral("BORC"), FieldType::Float);
    t.addField(QStringLiteral("ALACAK"), FieldType::Float);
    t.addField(QStringLiteral("BAKIYE"), FieldType::Float);
    t.addField(QStringLiteral("BTR"), FieldType::String, 6);
}

} // namespace

void IslemTuruTablolariniKur(platform::db::MemoryTable& mIslem, platform::db::MemoryTable& mToplam)
{
    mIslem.close();
    mIslem.clearFields();
    mIslem.addField(QStringLiteral("ISLEM_TURU"), FieldType::String, 20);
    tutarAlanlari(mIslem);
    mToplam.close();
    mToplam.clearFields();
    tutarAlanlari(mToplam);
}

void IslemTuruToplamlariniDoldur(platform::db::AbstractDataSet& arama, platform::db::MemoryTable& mIslem,
                                 platform::db::MemoryTable& mToplam, int ondalik)
{
    for (platform::db::MemoryTable* t : {&mIslem, &mToplam}) {
        if (!t->isActive())
            t->open();
        // Without this a second run would add to the rows of the first. When no row is listed,
        // mToplam stays empty.
        t->emptyTable();
    }
    double toplamBorc = 0, toplamAlacak = 0;
    for (arama.first(); !arama.eof(); arama.next()) {
        const double borc = tutar(arama, "BORC", ondalik);
        const double alacak = tutar(arama, "ALACAK", ondalik);
        // Tested on the rounded amounts, so a type whose two sides both round to 0 is left out of
        // the list and of the totals.
        if (!(borc + alacak > 0))
            continue;
        mIslem.append();
        mIslem.setFieldValue(QStringLiteral("ISLEM_TURU"),
                             arama.field(QStringLiteral("ISLEMTURU"))->asString());
        bakiyeYaz(mIslem, borc, alacak, ondalik);
        mIslem.post();
        // The totals are the sums of the listed rows, rounded as each was.
        toplamBorc = ParaYuvarla(toplamBorc + borc, ondalik);
        toplamAlacak = ParaYuvarla(toplamAlacak + alacak, ondalik);
        // The first listed row creates the totals row; later ones overwrite it with the new
        // running sums.
        if (mToplam.isEmpty())
            mToplam.append();
        else
            mToplam.edit();
        bakiyeYaz(mToplam, toplamBorc, toplamAlacak, ondalik);
        mToplam.post();
    }
    mIslem.first();
}

} // namespace kurs::accounting::typereport
