/*
 * Turns the flat rows of a group query into a wide in-memory table, where lessons that share a row
 * stand side by side in numbered places. dersProgramiOlustur builds the SQL text from the filters,
 * opens it and passes the rows to programiDoldur, which gives them one by one to programaEkle. The
 * state they share is the table's current record: the search for a row leaves the cursor on its
 * find, and the writes that follow go there. The table needs its fields from programTablosunuKur
 * before it can be filled.
 */
#include "kurs/courses/program/DersProgrami.h"

#include <QStringList>

#include "kurs/data/routines/VeriMetinleri.h"
#include "kurs/data/rules/ZamanAraliklari.h"
#include "platform/db/DataSet.h"
#include "platform/db/MemoryTable.h"
#include "platform/text/SqlLiteral.h"

namespace kurs::courses::program {

using platform::db::AbstractDataSet;
using platform::db::FieldType;
using platform::db::MemoryTable;

QString girisAlani(int yer)
{
    return QStringLiteral("G-%1").arg(yer);
}

QString cikisAlani(int yer)
{
    // Reading and writing a place both go through this function, which keeps the exception in one
    // spot: places 1, 2 and 3 give "C-1", "C2" and "C-3".
    return yer == 2 ? QStringLiteral("C2") : QStringLiteral("C-%1").arg(yer);
}

QString dersAlani(int yer)
{
    return QStringLiteral("DERS-%1").arg(yer);
}

void programTablosunuKur(MemoryTable& tablo)
{
    tablo.clearFields();
    tablo.addField(QStringLiteral("SINIF_KODU"), FieldType::String, 20);
    tablo.addField(QStringLiteral("GRUP"), FieldType::String, 15);
    tablo.addField(QStringLiteral("GUNSTR"), FieldType::String, 10);
    for (int yer = 1; yer <= kDersYeriSayisi; ++yer) {
        // The narrower eighth field still holds a full time, since "hh:mm:ss" takes exactly 8
        // characters.
        tablo.addField(girisAlani(yer), FieldType::String, yer == 8 ? 8 : 10);
        tablo.addField(cikisAlani(yer), FieldType::String, 10);
        tablo.addField(dersAlani(yer), FieldType::String, 20);
    }
    tablo.addField(QStringLiteral("GUN"), FieldType::Integer);
    tablo.addField(QStringLiteral("DersTarihi"), FieldType::Date);
    tablo.addField(QStringLiteral("OGRETMEN"), FieldType::String, 50);
}

namespace {

QString saatMetni(const QVariant& deger)
{
    const QTime saat = kurs::data::SaatDegeri(deger);
    return saat.isValid() ? saat.toString(QStringLiteral("hh:mm:ss")) : QString();
}

bool yerBos(const MemoryTable& program, int yer)
{
    // One filled field is enough to make the place taken, so a lesson without valid times still
    // holds its place through its name.
    for (const QString& alan : {girisAlani(yer), cikisAlani(yer), dersAlani(yer)})
        if (!program.fieldValue(alan).toString().isEmpty())
            return false;
    return true;
}

int bosYer(const MemoryTable& program)
{
    // Places count from 1, which leaves 0 free to mean that the row is full. Scanning upwards
    // fills a row from left to right in the order the lessons arrive.
    for (int yer = 1; yer <= kDersYeriSayisi; ++yer)
        if (yerBos(program, yer))
            return yer;
    return 0;
}

bool ayniSatir(const MemoryTable& program, const ProgramDersi& ders, const QDate& tarih)
{
    // Texts must match exactly, including case. Two invalid QDates compare equal, so lessons
    // without a date can share a row as well.
    return program.fieldValue(QStringLiteral("SINIF_KODU")).toString() == ders.sinifKodu &&
           program.fieldValue(QStringLiteral("GRUP")).toString() == ders.grup &&
           kurs::data::TarihDegeri(program.fieldValue(QStringLiteral("DersTarihi"))) == tarih;
}

// The row of the lesson's class code, group and date that has a free place.
int satirBul(MemoryTable& program, const ProgramDersi& ders, const QDate& tarih)
{
    // Returning from inside the loop leaves the cursor on the row found, which programaEkle then
    // edits. A full row is passed over and the search goes on: the 11th lesson of a key finds no
    // place and gets a new row, and the 12th skips the first row and takes place 2 of the second.
    for (program.first(); !program.eof(); program.next())
        if (ayniSatir(program, ders, tarih)) {
            if (const int yer = bosYer(program))
                return yer;
        }
    return 0;
}

void satirAc(MemoryTable& program, const ProgramDersi& ders, const QDate& tarih)
{
    // Leaves the new record unposted; programaEkle fills its first place and posts it.
    program.append();
    program.setFieldValue(QStringLiteral("SINIF_KODU"), ders.sinifKodu);
    program.setFieldValue(QStringLiteral("GRUP"), ders.grup);
    program.setFieldValue(QStringLiteral("DersTarihi"), tarih.isValid() ? QVariant(tarih) : QVariant());
    // Trimming serves only the test: a name of blanks is stored as empty, any other name as it
    // came. The row's teacher and day come from the lesson that opened it.
    program.setFieldValue(QStringLiteral("OGRETMEN"),
                          ders.ogretmen.trimmed().isEmpty() ? QString() : ders.ogretmen);
    program.setFieldValue(QStringLiteral("GUNSTR"),
                          kurs::data::GunAdi(kurs::data::DersGunu(ders.dersTarihi, ders.gunu)));
    // Counts from 1 for Monday to 7 for Sunday by the date alone, and is 0 without a valid date;
    // GUNSTR is also given the stored weekday.
    program.setFieldValue(QStringLiteral("GUN"), tarih.isValid() ? tarih.dayOfWeek() : 0);
}

} // namespace

void programaEkle(MemoryTable& program, const ProgramDersi& ders)
{
    const QDate tarih = kurs::data::TarihDegeri(ders.dersTarihi);
    int yer = satirBul(program, ders, tarih);
    // Both branches leave an open record, by edit or by append, so the single post at the end
    // serves both.
    if (yer) {
        program.edit();
    } else {
        satirAc(program, ders, tarih);
        yer = 1;
    }
    program.setFieldValue(girisAlani(yer), saatMetni(ders.baslama));
    program.setFieldValue(cikisAlani(yer), saatMetni(ders.bitis));
    program.setFieldValue(dersAlani(yer), ders.dersAdi);
    program.post();
}

namespace {

bool bos(const QString& metin)
{
    return metin.trimmed().isEmpty();
}

QString buyukAlinti(const QString& metin, const QString& bas, const QString& son)
{
    // The wildcards are added before quoting, so they end up inside the literal. The capitals
    // match the UPPERTR put around the column on the other side of the comparison.
    return platform::text::sqlQuoted(bas + kurs::data::TurkceBuyukHarf(metin) + son);
}

} // namespace

QString programSorgusu(const ProgramFiltresi& f)
{
    // The fixed WHERE condition lets each filter simply append its own " AND". The pieces are
    // joined without a separator, so each later one must begin with a space.
    QStringList s{
        QStringLiteral("SELECT SINIFKODU.SKODU, GRUP.GRUPADI, GRUP.GUNU, GRUP.DERS_TARIHI, GRUP.OGRETMEN,"),
        QStringLiteral(" GRUP.BASLAMASAATI, GRUP.BITISSAATI, DERSLER.DERSADI FROM SINIFKODU"),
        QStringLiteral(" JOIN DERSLER ON (DERSLER.BLSKKODU = SINIFKODU.BLSKKODU)"),
        QStringLiteral(" JOIN GRUP ON (GRUP.BLDERSKODU = DERSLER.BLDERSKODU)"),
        QStringLiteral(" WHERE GRUP.BLGRUPKODU > 0"),
    };
    // The filters differ in how they match: class code anywhere in the text, group and lesson name
    // from the beginning, teacher as a whole.
    if (!bos(f.sinif))
        s << QStringLiteral(" AND UPPERTR(SINIFKODU.SKODU) LIKE ") +
                 buyukAlinti(f.sinif, QStringLiteral("%"), QStringLiteral("%"));
    if (!bos(f.grup))
        s << QStringLiteral(" AND UPPERTR(GRUP.GRUPADI) LIKE ") +
                 buyukAlinti(f.grup, {}, QStringLiteral("%"));
    if (f.gunu >= 1 && f.gunu <= 7)
        s << QStringLiteral(" AND COALESCE(GRUP.GUNU,0) = %1").arg(f.gunu);
    if (!bos(f.ders))
        s << QStringLiteral(" AND UPPERTR(GRUP.DERSADI) LIKE ") +
                 buyukAlinti(f.ders, {}, QStringLiteral("%"));
    if (!bos(f.ogretmen))
        s << QStringLiteral(" AND UPPERTR(GRUP.OGRETMEN) = ") + buyukAlinti(f.ogretmen, {}, {});
    // Both bounds are inclusive and independent, so one alone gives an open range. Either one
    // drops groups without a date, because a comparison with null is not true.
    if (f.tarih1.isValid())
        s << QStringLiteral(" AND GRUP.DERS_TARIHI >= ") +
                 platform::text::sqlQuoted(platform::text::sqlDateLiteral(f.tarih1));
    if (f.tarih2.isValid())
        s << QStringLiteral(" AND GRUP.DERS_TARIHI <= ") +
                 platform::text::sqlQuoted(platform::text::sqlDateLiteral(f.tarih2));
    // programaEkle fills places in order of arrival, so the end time as last key is what sets the
    // order of lessons within a row.
    s << QStringLiteral(" ORDER BY SINIFKODU.BLSKKODU, GRUP.GRUPADI, GRUP.DERS_TARIHI, GRUP.BITISSAATI");
    return s.join(QString());
}

void programiDoldur(AbstractDataSet& gruplar, MemoryTable& program)
{
    if (!program.isActive())
        program.open();
    program.emptyTable();
    // Attached controls stay off while rows are added, and come back only after the cursor is on
    // the first row.
    program.disableControls();
    for (gruplar.first(); !gruplar.eof(); gruplar.next()) {
        ProgramDersi d;
        d.sinifKodu = gruplar.fieldValue(QStringLiteral("SKODU")).toString();
        d.grup = gruplar.fieldValue(QStringLiteral("GRUPADI")).toString();
        d.dersTarihi = gruplar.fieldValue(QStringLiteral("DERS_TARIHI"));
        d.gunu = gruplar.fieldValue(QStringLiteral("GUNU")).toInt();
        d.ogretmen = gruplar.fieldValue(QStringLiteral("OGRETMEN")).toString();
        d.baslama = gruplar.fieldValue(QStringLiteral("BASLAMASAATI"));
        d.bitis = gruplar.fieldValue(QStringLiteral("BITISSAATI"));
        d.dersAdi = gruplar.fieldValue(QStringLiteral("DERSADI")).toString();
        programaEkle(program, d);
    }
    program.first();
    program.enableControls();
}

void dersProgramiOlustur(platform::db::Transaction& tr, const ProgramFiltresi& filtre, MemoryTable& program)
{
    // This data set is needed only until programiDoldur returns, as the values are written into
    // the programme table.
    platform::db::DataSet gruplar(tr);
    gruplar.setSql(programSorgusu(filtre));
    gruplar.open();
    programiDoldur(gruplar, program);
}

} // namespace kurs::courses::program
