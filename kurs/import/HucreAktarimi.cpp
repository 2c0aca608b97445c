/*
 * Converts one sheet cell into the value of one database field, choosing the path by the cell's
 * kind first and the field's type second. Where the two agree the value is set directly; most
 * other pairs are turned into text and sent through metinAktar. That function tries a number, then
 * a short-year date, then refuses texts the column cannot hold unchanged, and leaves the rest to
 * the field's own conversion.
 */
#include "kurs/import/HucreAktarimi.h"

#include <QRegularExpression>

#include "kurs/components/edits/MetinSiniri.h"
#include "kurs/components/edits/TarihYazimi.h"
#include "kurs/components/services/VnExcel.h"
#include "platform/sheet/SheetFile.h"
#include "platform/text/Cp1254.h"

namespace kurs::import {

namespace sheet = platform::sheet;
using platform::db::FieldType;

namespace {

bool tarihAlani(FieldType t)
{
    return t == FieldType::Date || t == FieldType::DateTime;
}

// Digits with a sign, blanks and the two separators: a number typed with
// either "," or "." as its decimal point, read as the component reads it.
bool sayiMetni(const QString& metin)
{
    // After blanks and a sign the first character must be a digit: "-1.250,50" passes, while ".5"
    // and "12 TL" do not and fall through to setAsString below.
    static const QRegularExpression desen(QStringLiteral("^\\s*[-+]?[0-9][0-9., ]*$"));
    return desen.match(metin).hasMatch();
}

void metinAktar(platform::db::Field& alan, const QString& metin, const QDate& bugun)
{
    if (platform::db::isNumericType(alan.dataType()) && sayiMetni(metin)) {
        alan.setValue(kurs::components::numberFromCellText(metin));
        return;
    }
    const QString kirpilmis = metin.trimmed();
    if (tarihAlani(alan.dataType())) {
        // "1.2.37" is the year a date box would read for "37".
        const QDate kisaYilli = kurs::components::ikiHaneliYilliTarih(kirpilmis, bugun.year());
        if (kisaYilli.isValid()) {
            // The value has to fit the field's type, so a DateTime field gets the day at midnight.
            alan.setValue(alan.dataType() == FieldType::Date ? QVariant(kisaYilli)
                                                             : QVariant(QDateTime(kisaYilli, QTime(0, 0))));
            return;
        }
    }
    // The database would store the character as '?' without a word.
    const bool metinAlani = alan.dataType() == FieldType::String || alan.dataType() == FieldType::Memo;
    // Number, date and truth fields skip this test. It comes before the length test, so a text
    // failing both is reported for its character. Length is counted after trimming: with a size of
    // 10, twelve letters raise, but ten letters and two trailing blanks pass.
    const QString karakter = metinAlani ? platform::text::firstCharacterNotInCp1254(kirpilmis) : QString();
    if (!karakter.isEmpty())
        throw KarakterKullanilamaz(
            (kurs::components::kullanilamazKarakterMesaji(karakter) + QStringLiteral(" (%1)").arg(kirpilmis))
                .toStdString());
    // The field would cut it without a word.
    if (alan.dataType() == FieldType::String && alan.size() > 0 && kirpilmis.size() > alan.size())
        throw MetinSigmiyor(QStringLiteral("Metin sütuna sığmıyor (en çok %1 karakter, yazılan %2) : %3")
                                .arg(alan.size())
                                .arg(kirpilmis.size())
                                .arg(kirpilmis)
                                .toStdString());
    // Also reached by texts for number and date fields that neither branch above recognised.
    alan.setAsString(kirpilmis);
}

} // namespace

// Zero and a false truth value count as content; only a missing value or a blank text is empty.
bool HucreBos(const sheet::Cell& hucre)
{
    return hucre.kind == sheet::CellKind::Empty ||
           (hucre.kind == sheet::CellKind::Text && hucre.text.trimmed().isEmpty());
}

void HucreAktar(platform::db::Field& alan, const sheet::Cell& hucre, const QDate& bugun)
{
    const FieldType tur = alan.dataType();
    switch (hucre.kind) {
    case sheet::CellKind::Empty:
        alan.clear();
        return;
    case sheet::CellKind::Number:
        if (platform::db::isNumericType(tur))
            alan.setValue(hucre.number);
        else if (tarihAlani(tur))
            alan.setValue(sheet::serialToDate(hucre.number));
        else
            metinAktar(alan, sheet::displayText(hucre), bugun);
        return;
    case sheet::CellKind::Date:
        // A Date field drops the cell's time of day, a DateTime field keeps it.
        if (tarihAlani(tur))
            alan.setValue(tur == FieldType::Date ? QVariant(hucre.date.date()) : QVariant(hucre.date));
        else
            metinAktar(alan, sheet::displayText(hucre), bugun);
        return;
    case sheet::CellKind::Boolean:
        // The truth value is carried in the cell's number. Fields of other types get "1" or "0"
        // directly, without passing through metinAktar.
        if (tur == FieldType::Boolean)
            alan.setValue(hucre.number != 0);
        else
            alan.setAsString(hucre.number != 0 ? QStringLiteral("1") : QStringLiteral("0"));
        return;
    case sheet::CellKind::Text:
        metinAktar(alan, hucre.text, bugun);
        return;
    }
}

} // namespace kurs::import
