/*
 * Decides what the settings form accepts and stores, without a window. Key presses become
 * characters that the filters judge. Next numbers are read from a generator and compared with the
 * numbers stored, and exam captions and backup values are loaded and saved. Both number queries
 * find their table through kNumaraYerleri and read in a transaction of their own, while setting a
 * generator uses the data module's shared statement and transaction. numaraVeGeneratorAyarla
 * compares nothing itself, so the check against verilmisEnYuksekNumara has to come before it.
 */
#include "kurs/settings/PrgAyarKurallari.h"

#include <algorithm>
#include <QDir>

#include "kurs/data/modules/AyarSayaci.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/VeriMetinleri.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/files/IniFile.h"

namespace kurs::settings {

namespace {

const QChar kBackspace(0x08);
const QChar kEnter(0x0D);
// V is the 22nd letter and 0x16 is 22, so a paste shortcut and a plain Ctrl+V give the same
// character.
const QChar kCtrlV(0x16);

// QChar::isDigit would also take the digits of other scripts; here just the ASCII ones count.
bool rakam(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

const QString kBolum = QStringLiteral("K_PrgAyarF");

// Where the numbers of a settings column are stored, and the settings
// columns of their prefix and suffix.
struct NumaraYeri {
    const char* kolon;
    const char* tablo;
    const char* alan;
    const char* onEk;
    const char* sonEk;
};
// A new numbered column needs a row here, or the lookups treat it as having no numbers. The names
// go into the SQL text itself, since table and column names cannot be bound as parameters.
const NumaraYeri kNumaraYerleri[] = {{"CRNO", "OGRENCI", "NUMARA", "CRBASEK", "CRSONEK"},
                                     {"FTNO", "FATURA", "FATURANO", "FTBASEK", "FTSONEK"}};

} // namespace

std::optional<QChar> yazilanKarakter(int key, Qt::KeyboardModifiers modifiers, const QString& text,
                                     bool yapistirma)
{
    // Tested before the key, because a paste shortcut such as Shift+Insert has no letter to
    // compute Ctrl+V from.
    if (yapistirma)
        return kCtrlV;
    switch (key) {
    case Qt::Key_Backspace:
        return kBackspace;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return kEnter;
    // Qt can give these keys a text of their own, such as a tab character, which the text branch
    // below would hand to the filters.
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return std::nullopt;
    default:
        break;
    }
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool alt = modifiers & Qt::AltModifier;
    // Ctrl+C gives 3, as C is the third letter. Ctrl together with Alt is left out because Windows
    // reports AltGr that way, and AltGr types real characters that come in text.
    if (ctrl && !alt && key >= Qt::Key_A && key <= Qt::Key_Z)
        return QChar(char16_t(key - Qt::Key_A + 1));
    if (!text.isEmpty())
        return text.at(0);
    return std::nullopt;
}

TusKarari sayisalAlanTusu(QChar karakter, int metinUzunlugu)
{
    // The length is the one before the key: at 8 characters a ninth digit still goes in, at 9 the
    // next is dropped. Nine digits stay within an int.
    return rakam(karakter) && metinUzunlugu <= 8 ? TusKarari::Kabul : TusKarari::BirakVeSec;
}

bool otoNoTusuKabul(QChar karakter)
{
    return karakter == kBackspace || karakter == kEnter || rakam(karakter);
}

// Empty text, letters and values beyond an int give -1, but "-5" gives -5, so a caller has to
// refuse everything below 1 and not just -1.
int otoNoSayisi(const QString& metin)
{
    bool sayi = false;
    const int deger = metin.toInt(&sayi);
    return sayi ? deger : -1;
}

qint64 verilmeyeHazirNumara(kurs::data::TD_Genel& d, const QString& generator)
{
    platform::db::Transaction tr(d.Kurs_DB.database(), platform::db::TransactionParams::forReading());
    // Step 0 reads the generator without drawing from it: at 59 this returns 60, and the generator
    // stays at 59.
    return platform::db::generatorValue(tr, generator, 0) + 1;
}

std::optional<qint64> numaradakiSayi(const QString& numara, const QString& onEk, const QString& sonEk)
{
    const QString metin = kurs::data::TurkceBuyukHarf(numara.trimmed());
    const QString bas = kurs::data::TurkceBuyukHarf(onEk);
    const QString son = kurs::data::TurkceBuyukHarf(sonEk);
    // The length test demands at least one character between prefix and suffix and keeps the two
    // from overlapping. With prefix CR and no suffix, "cr00060" leaves "00060", which gives 60.
    if (metin.size() <= bas.size() + son.size() || !metin.startsWith(bas) || !metin.endsWith(son))
        return std::nullopt;
    const QString rakamlar = metin.mid(bas.size(), metin.size() - bas.size() - son.size());
    // toLongLong would accept a sign, so without this test "CR-5" would count as -5.
    if (!std::all_of(rakamlar.begin(), rakamlar.end(), rakam))
        return std::nullopt;
    bool sayi = false;
    const qint64 deger = rakamlar.toLongLong(&sayi);
    return sayi ? std::optional(deger) : std::nullopt;
}

// A column that is not in kNumaraYerleri gives 0, the same as a column without numbers.
qint64 kullanilanEnYuksekNumara(kurs::data::TD_Genel& d, const QString& kolon)
{
    const auto yer = std::find_if(std::begin(kNumaraYerleri), std::end(kNumaraYerleri),
                                  [&kolon](const NumaraYeri& y) { return kolon == QLatin1String(y.kolon); });
    if (yer == std::end(kNumaraYerleri))
        return 0;
    const platform::db::DataSet& ayar = d.Ayar_Ds;
    // Without an active settings row the prefix and suffix are empty, and then just the numbers
    // made of digits alone are counted.
    const bool ayarVar = ayar.isActive() && !ayar.isEmpty();
    const QString onEk = ayarVar ? ayar.field(QLatin1String(yer->onEk))->asString() : QString();
    const QString sonEk = ayarVar ? ayar.field(QLatin1String(yer->sonEk))->asString() : QString();

    platform::db::Transaction tr(d.Kurs_DB.database(), platform::db::TransactionParams::forReading());
    platform::db::Statement q(tr);
    // The maximum is taken after parsing, because MAX over text would put "CR9" above "CR10".
    q.setSql(QStringLiteral("SELECT %1 FROM %2 WHERE %1 IS NOT NULL")
                 .arg(QLatin1String(yer->alan), QLatin1String(yer->tablo)));
    q.execute();
    qint64 enYuksek = 0;
    while (q.fetch()) {
        if (const auto n = numaradakiSayi(q.value(0).toString(), onEk, sonEk))
            enYuksek = std::max(enYuksek, *n);
    }
    return enYuksek;
}

qint64 verilmisEnYuksekNumara(kurs::data::TD_Genel& d, const QString& kolon, const QString& generator)
{
    // Taking one off the next number gives the generator's present value. With 12 as the highest
    // stored invoice and the generator at 40, the result is 40.
    return std::max(kullanilanEnYuksekNumara(d, kolon), verilmeyeHazirNumara(d, generator) - 1);
}

QStringList birdenFazlaKullanilanNumaralar(kurs::data::TD_Genel& d, const QString& kolon)
{
    const auto yer = std::find_if(std::begin(kNumaraYerleri), std::end(kNumaraYerleri),
                                  [&kolon](const NumaraYeri& y) { return kolon == QLatin1String(y.kolon); });
    if (yer == std::end(kNumaraYerleri))
        return {};
    platform::db::Transaction tr(d.Kurs_DB.database(), platform::db::TransactionParams::forReading());
    platform::db::Statement q(tr);
    // Trimming makes "A00005" and "A00005 " one number. Blank and null numbers fail the WHERE
    // condition, so they are not reported as shared.
    q.setSql(QStringLiteral("SELECT TRIM(%1) FROM %2 WHERE TRIM(%1) <> '' GROUP BY TRIM(%1) "
                            "HAVING COUNT(*) > 1 ORDER BY 1")
                 .arg(QLatin1String(yer->alan), QLatin1String(yer->tablo)));
    q.execute();
    QStringList numaralar;
    while (q.fetch())
        numaralar << q.value(0).toString();
    return numaralar;
}

QString birdenFazlaKullanilanMesaji(const QStringList& numaralar)
{
    if (numaralar.isEmpty())
        return {};
    return QStringLiteral("Birden fazla kayıtta kullanılan numaralar var:\r\n%1\r\n"
                          "Bu kayıtların numaralarını düzeltiniz...")
        .arg(numaralar.join(QStringLiteral(", ")));
}

QString numaraKullanimdaMesaji(qint64 enYuksek)
{
    return QStringLiteral("Kullanımdaki en yüksek numara %1.\r\n"
                          "Verilmeye hazır numara olarak en az %2 değerini girebilirsiniz...")
        .arg(enYuksek)
        .arg(enYuksek + 1);
}

void numaraVeGeneratorAyarla(kurs::data::TD_Genel& d, const QString& kolon, const QString& generator,
                             int sayi)
{
    platform::db::Statement& sql = *d.Personel_SQL;
    sql.close();
    // For 100 the generator is set to 99 and its next draw is 100. The number is widened before
    // the subtraction, so that the smallest int does not overflow.
    sql.setSql(QStringLiteral("SET GENERATOR ") + generator + QStringLiteral(" TO ") +
               QString::number(qint64(sayi) - 1));
    try {
        sql.execute();
        // A retaining commit keeps the transaction context, so work open on Kurs_Tr can go on.
        d.Kurs_Tr.commitRetaining();
        sql.close();
    } catch (...) {
        sql.close();
        // Rethrowing here skips the write of the settings column, which therefore keeps its old
        // number.
        throw;
    }
    // The column follows the generator (the last number drawn or the next
    // one, as the column keeps it), written as every counter of the shared row is.
    kurs::data::AyarSayaciniYaz(d, kolon, generator);
}

kurs::components::TColor zorunluAlanSatirRengi(const QString& zorunluDrm)
{
    // The comparison is with the exact text "1", so an empty mark is white too.
    return zorunluDrm == QLatin1String("1") ? kurs::components::TColor(15903641)
                                            : kurs::components::colors::clWhite;
}

int zorunluDurumuTersi(int zorunluDrm)
{
    // Any value other than 1 becomes 1, so a row with an unexpected mark is switched on first.
    return zorunluDrm == 1 ? 0 : 1;
}

QString prgAyarDegerDosyasiAdi()
{
    return QStringLiteral("K_PrgAyarF.Degerler");
}

QString prgAyarDegerDosyasi()
{
    return kurs::data::IniDizini() + prgAyarDegerDosyasiAdi();
}

SinavBasliklari sinavBasliklariOku(const QString& dosya)
{
    const platform::files::IniFile ini(dosya);
    SinavBasliklari b;
    // The field's initial caption is passed as the fallback for its own key, which keeps the
    // defaults in SinavBasliklari alone.
    b.vize1 = ini.readString(kBolum, QStringLiteral("VIZE_1"), b.vize1);
    b.vize2 = ini.readString(kBolum, QStringLiteral("VIZE_2"), b.vize2);
    b.final = ini.readString(kBolum, QStringLiteral("FINAL"), b.final);
    return b;
}

bool sinavBasliklariYaz(const QString& dosya, const SinavBasliklari& basliklar)
{
    platform::files::IniFile ini(dosya);
    ini.writeString(kBolum, QStringLiteral("VIZE_1"), basliklar.vize1);
    ini.writeString(kBolum, QStringLiteral("VIZE_2"), basliklar.vize2);
    ini.writeString(kBolum, QStringLiteral("FINAL"), basliklar.final);
    return ini.save();
}

YedekAyarlari yedekAyarlariOku(const AnaFormDegerleri& depo)
{
    YedekAyarlari y;
    // isValid separates a missing value from a stored false, 0 or empty text, which are kept as
    // real settings.
    if (const QVariant v = depo.deger(QStringLiteral("OTOYEDEK")); v.isValid())
        y.otoYedek = v.toBool();
    if (const QVariant v = depo.deger(QStringLiteral("YEDEKTURU")); v.isValid())
        y.yedekTuru = v.toInt();
    if (const QVariant v = depo.deger(QStringLiteral("YEDEKDIZIN")); v.isValid())
        y.yedekDizin = v.toString();
    return y;
}

bool yedekAyarlariYaz(AnaFormDegerleri& depo, bool otoYedek, int yedekTuru, const QString& yedekDizin)
{
    depo.degerYaz(QStringLiteral("OTOYEDEK"), otoYedek);
    depo.degerYaz(QStringLiteral("YEDEKDIZIN"), yedekDizin);
    depo.degerYaz(QStringLiteral("YEDEKTURU"), yedekTuru);
    return depo.kaydet();
}

} // namespace kurs::settings
