/*
 * Turns the filter values of the two attendance lists into SQL, kept as string lists with one
 * piece of the statement per entry. Both query builders begin with a head and a WHERE term, so the
 * helpers can append conditions that start with AND without asking which comes first. The student
 * conditions shared by both lists go through one helper that takes the table prefix, and an
 * unfilled value appends nothing. The entry order is the statement order, so the sort has to be
 * appended last.
 */
#include "kurs/attendance/lists/DevamListeSorgulari.h"

#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/VeriMetinleri.h"
#include "platform/text/Utf8.h"

namespace kurs::attendance {

namespace {

using platform::text::U;

// Builds the quoted LIKE pattern. The text is upper-cased because the name columns are wrapped in
// UPPERTR, and the percent signs go in before quoting so that they end up inside the literal. With
// `basta` true, "kaya" becomes %KAYA% and matches anywhere; with false it becomes KAYA% and
// matches only at the start.
QString desen(const QString& metin, bool basta)
{
    const QString buyuk = kurs::data::TurkceBuyukHarf(metin);
    return kurs::data::Tirnakla((basta ? QStringLiteral("%") : QString()) + buyuk + QLatin1Char('%'), false);
}

QString tarih(const QDate& gun)
{
    return kurs::data::Tirnakla(kurs::data::SqlTarihMetni(gun), false);
}

// "<on>(<pattern>)" when the text holds a value.
void benzerEkle(QStringList& s, const QString& on, const QString& metin, bool icerir = true)
{
    // Trimming only decides whether the box counts as filled; the pattern gets the text as typed.
    // The closing bracket pairs with the one `on` leaves open after LIKE.
    if (!metin.trimmed().isEmpty())
        s << on + desen(metin, icerir) + QLatin1Char(')');
}

void benzerEkle(QStringList& s, const char* on, const QString& metin, bool icerir = true)
{
    benzerEkle(s, QString::fromLatin1(on), metin, icerir);
}

// The condition prints the parsed number and not the typed text, because it stands unquoted in the
// SQL. " 0042 " gives 42, while "12a" adds no condition.
void anahtarEkle(QStringList& s, const QString& on, const QString& metin)
{
    if (const auto anahtar = TamSayi(metin))
        s << on + QString::number(*anahtar);
}

void tarihEkle(QStringList& s, const char* on, const QDate& gun)
{
    // An invalid date adds nothing, so a range with one end filled stays open at the other.
    if (gun.isValid())
        s << QLatin1String(on) + tarih(gun);
}

QString bayrak(bool acik)
{
    return acik ? QStringLiteral("'1'") : QStringLiteral("'0'");
}

// The student's own conditions, on the student table's columns named with
// `tablo` ("OGRENCI." in a join, empty on the table alone).
void ogrenciKosullariEkle(QStringList& s, const OgrenciKosullari& f, const QString& tablo)
{
    // Puts the table prefix directly before the column name. With "OGRENCI." and ADI it gives "
    // AND UPPERTR(OGRENCI.ADI) LIKE(", with an empty prefix " AND UPPERTR(ADI) LIKE(".
    const auto on = [&tablo](const char* bas, const char* sutun, const char* son) {
        return QLatin1String(bas) + tablo + QLatin1String(sutun) + QLatin1String(son);
    };
    // The radio index runs against the flag: item 0 asks for '1' and item 1 for '0'. "Hepsi" (2)
    // and no choice (-1) add no condition.
    if (f.islemDurumu == 0 || f.islemDurumu == 1)
        s << on(" AND ", "ISLEMLERIBITTI", "=") + bayrak(f.islemDurumu == 0);
    if (f.isDurumu == 0 || f.isDurumu == 1)
        s << on(" AND ", "CALISIYOR", "=") + bayrak(f.isDurumu == 0);
    // The two bounds are independent and inclusive; the same number in both picks one student.
    anahtarEkle(s, on(" AND ", "BLOGRKODU", ">="), f.bilKoduBas);
    anahtarEkle(s, on(" AND ", "BLOGRKODU", "<="), f.bilKoduSon);
    benzerEkle(s, on(" AND UPPERTR(", "ADI", ") LIKE("), f.adi);
    benzerEkle(s, on(" AND UPPERTR(", "SOYADI", ") LIKE("), f.soyadi);
    benzerEkle(s, on(" AND UPPERTR(", "BABAADI", ") LIKE("), f.babaAdi);
    benzerEkle(s, on(" AND ", "VATRAPONO", " LIKE("), f.tcKimlik);
    benzerEkle(s, on(" AND UPPERTR(", "OZELKOD1", ") LIKE("), f.ozelKod[0]);
    benzerEkle(s, on(" AND UPPERTR(", "OZELKOD2", ") LIKE("), f.ozelKod[1]);
    benzerEkle(s, on(" AND UPPERTR(", "OZELKOD3", ") LIKE("), f.ozelKod[2]);
    benzerEkle(s, on(" AND UPPERTR(", "ISYERIADI", ") LIKE("), f.isyeri);
    benzerEkle(s, on(" AND UPPERTR(", "BOLUMU", ") LIKE("), f.bolumu);
    benzerEkle(s, on(" AND UPPERTR(", "SINIFI", ") LIKE("), f.sinifi);
    benzerEkle(s, on(" AND UPPERTR(", "KURSTURU", ") LIKE("), f.kursTuru);
}

} // namespace

std::optional<qint64> TamSayi(const QString& metin)
{
    const QString t = metin.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // isDigit also accepts the digits of other scripts, so the upper limit '9' narrows it to 0..9.
    // Signs, decimal points and inner blanks are refused here too.
    for (QChar c : t)
        if (!c.isDigit() || c.unicode() > '9')
            return std::nullopt;
    bool sayi = false;
    // Digits alone can still be too large: 9223372036854775807 is the last value accepted, and one
    // more gives nothing.
    const qint64 deger = t.toLongLong(&sayi);
    return sayi ? std::optional<qint64>(deger) : std::nullopt;
}

QStringList DersDevamSiralamaBasliklari()
{
    // The position of a caption is the sort index, so this order must match kSiralar in
    // DersDevamSorgusu: "Soyadı" is item 2 and picks ORDER BY OGRENCI.SOYADI.
    return {U("Bil. Öğr Kodu"), U("Adı"),      U("Soyadı"),
            U("Sınıf Kodu"),    U("Bölümü"),   U("Dado Türü"),
            U("Ders Adı"),      U("Grubu, Sınıf Kodu ve Ders Adı"), U("Ders Tarihi ve Saati")};
}

QStringList DersDevamSorgusu(const QStringList& bas, const DersDevamFiltresi& f)
{
    QStringList s = bas;
    // The select in `bas` carries no WHERE of its own; this term opens it for the AND lines below.
    s << QStringLiteral("WHERE DEVAMSIZLIK.BLDEVAMKODU>0");
    QStringList dersler;
    for (const QString& d : f.dersler)
        if (d != kTumu)
            dersler << kurs::data::Tirnakla(d, false);
    // The names are quoted one by one before the join, so a comma inside a name does not split it.
    // With only "Tümü" chosen the list is empty and the lessons are not limited.
    if (!dersler.isEmpty())
        s << QStringLiteral(" AND UPPERTR(OGRENCIDERS.DERSADI) IN (") +
                 kurs::data::TurkceBuyukHarf(dersler.join(QLatin1Char(','))) + QLatin1Char(')');
    if (f.devamDurumu >= 0 && f.devamDurumu <= 3)
        s << QStringLiteral(" AND DEVAMSIZLIK.DEVAM_DURUMU=") + QString::number(f.devamDurumu);
    ogrenciKosullariEkle(s, f, QStringLiteral("OGRENCI."));
    tarihEkle(s, " AND DEVAMSIZLIK.DERSTARIHI>=", f.dersTarihiBas);
    tarihEkle(s, " AND DEVAMSIZLIK.DERSTARIHI<=", f.dersTarihiSon);
    benzerEkle(s, " AND UPPERTR(OGRENCIDERS.SINIFKODU) LIKE(", f.sinif, false);
    benzerEkle(s, " AND UPPERTR(OGRENCIDERS.DERSADI) LIKE(", f.ders, false);
    benzerEkle(s, " AND UPPERTR(OGRENCIDERS.GRUPADI) LIKE(", f.grup, false);
    // The weekday is compared as quoted text, so 3 gives '3'. The blank item (0) and an unselected
    // combo (-1) fall outside the range.
    if (f.gun >= 1 && f.gun <= 7)
        s << QStringLiteral("AND OGRENCIDERS.GUNU =") + QStringLiteral("'%1'").arg(f.gun);
    // This condition has no "both" setting: the list shows either the deleted records or the
    // others.
    s << QStringLiteral("AND OGRENCI.KAYDISILINDI=") + bayrak(f.kaydiSilinenler);
    static const char* const kSonuclar[] = {"'Geçti'", "'Kaldı'", "'Bütünleme'"};
    if (f.dersDurumu >= 0 && f.dersDurumu <= 2)
        s << QStringLiteral("AND OGRENCIDERS.SONUC=") + U(kSonuclar[f.dersDurumu]);
    static const char* const kSiralar[] = {
        "ORDER BY OGRENCI.BLOGRKODU",
        "ORDER BY OGRENCI.ADI",
        "ORDER BY OGRENCI.SOYADI",
        "ORDER BY OGRENCIDERS.SINIFKODU",
        "ORDER BY OGRENCI.BOLUMU",
        "ORDER BY OGRENCI.KURSTURU",
        "ORDER BY OGRENCIDERS.DERSADI",
        "ORDER BY OGRENCIDERS.GRUPADI,OGRENCIDERS.SINIFKODU,OGRENCIDERS.DERSADI",
        "ORDER BY DEVAMSIZLIK.DERSTARIHI DESC,DEVAMSIZLIK.DERSSAATI"};
    // An index outside 0..8 falls back to 8, the newest lesson date first, so this list is never
    // left unsorted.
    s << QLatin1String(kSiralar[f.siralama >= 0 && f.siralama <= 8 ? f.siralama : 8]);
    if (f.tersSiralama)
        s << QStringLiteral(" DESC");
    return s;
}

QStringList OgrenciDevamSiralamaBasliklari()
{
    return {U("Bil. Öğr Kodu"), U("Adı"), U("Soyadı"), U("Sınıfı"), U("Bölümü"), U("Dado Türü")};
}

QStringList OgrenciDevamSorgusu(const OgrenciDevamFiltresi& f)
{
    QStringList s{QStringLiteral("SELECT * FROM OGRENCI"), QStringLiteral("WHERE BLOGRKODU>0")};
    ogrenciKosullariEkle(s, f, QString());
    benzerEkle(s, " AND UPPERTR(KAYDEDEN) LIKE(", f.kaydeden);
    benzerEkle(s, " AND UPPERTR(DUZENLEYEN) LIKE(", f.duzenleyen);
    tarihEkle(s, " AND KAYITTARIHI>=", f.kayitBas);
    tarihEkle(s, " AND KAYITTARIHI<=", f.kayitSon);
    s << QStringLiteral("AND KAYDISILINDI=") + bayrak(f.kaydiSilinenler);
    if (f.sertifika == 0)
        s << QStringLiteral("AND SERTIFIKA_HAK=") + bayrak(true);
    else if (f.sertifika == 1)
        s << QStringLiteral("AND SERTIFIKA_ALDI=") + bayrak(true);
    static const char* const kSiralar[] = {"ORDER BY BLOGRKODU", "ORDER BY ADI",   "ORDER BY SOYADI",
                                           "ORDER BY SINIFI",    "ORDER BY BOLUMU", "ORDER BY KURSTURU"};
    // Unlike the lesson list there is no default sort. DESC stays inside this block because it
    // would be invalid SQL without an ORDER BY before it.
    if (f.siralama >= 0 && f.siralama <= 5) {
        s << QLatin1String(kSiralar[f.siralama]);
        if (f.tersSiralama)
            s << QStringLiteral(" DESC");
    }
    return s;
}

// Returns the bare condition; the caller puts WHERE in front. A key of 0 is a valid argument and
// stands for "no current student".
QString OgrenciDevamKosulu(qint64 ogrenci, const QDate& bas, const QDate& son)
{
    QString k = QStringLiteral("DEVAMSIZLIK.BLOGRKODU = ") + QString::number(ogrenci);
    if (bas.isValid())
        k += QStringLiteral(" AND DEVAMSIZLIK.DERSTARIHI >= ") + tarih(bas);
    if (son.isValid())
        k += QStringLiteral(" AND DEVAMSIZLIK.DERSTARIHI <= ") + tarih(son);
    return k;
}

} // namespace kurs::attendance
