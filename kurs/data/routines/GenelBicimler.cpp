/*
 * Shared helpers for folders, money, amounts in Turkish words, text checks and small SQL pieces.
 * Two values live for the whole process without locking: the installation root, which every folder
 * path is built from, and the money format, which OndalikBicimAyarla sets and the Para functions
 * read. An amount in words passes from TutarYaziyla through sabitSayiMetni and olcekliKesirMetni,
 * which yield plain digits, to SayiYaziyla, which words them three at a time through
 * UcHaneYaziyla.
 */
#include "kurs/data/routines/GenelBicimler.h"

#include <cmath>
#include <optional>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/data/routines/GenelRutinler.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/DecimalRounding.h"
#include "platform/text/FloatFormat.h"
#include "platform/text/SqlLiteral.h"
#include "platform/text/TurkishCase.h"
#include "platform/uicore/FileOpener.h"

namespace kurs::data {

using platform::files::InstallRoot;

namespace {

// Empty until setKurulumKoku is called or kurulumKoku is first asked.
std::optional<InstallRoot>& kok()
{
    static std::optional<InstallRoot> root;
    return root;
}

// The trailing slash is part of the contract: callers append a file name directly, as geciciKlasor
// does with TempDizini.
QString klasor(InstallRoot::Folder folder)
{
    return kurulumKoku().path(folder) + QLatin1Char('/');
}

// The starting values equal what OndalikBicimAyarla(0) builds, so amounts show without decimals
// until it is called.
struct ParaDurumu {
    int ondalik = 0;
    QString bicim = QStringLiteral(",0.;-,0.");
    QString duz = QStringLiteral("0.;-0.");
};

ParaDurumu& para()
{
    static ParaDurumu state;
    return state;
}

// Entry 0 is empty so that a zero digit adds no word; the same holds for kOnlar.
const QString kBirler[10] = {QString(),
                             QStringLiteral("bir"),
                             QStringLiteral("iki"),
                             QStringLiteral("üç"),
                             QStringLiteral("dört"),
                             QStringLiteral("beş"),
                             QStringLiteral("altı"),
                             QStringLiteral("yedi"),
                             QStringLiteral("sekiz"),
                             QStringLiteral("dokuz")};
const QString kOnlar[10] = {QString(),
                            QStringLiteral("on"),
                            QStringLiteral("yirmi"),
                            QStringLiteral("otuz"),
                            QStringLiteral("kırk"),
                            QStringLiteral("elli"),
                            QStringLiteral("altmış"),
                            QStringLiteral("yetmiş"),
                            QStringLiteral("seksen"),
                            QStringLiteral("doksan")};

// Accepts only ASCII digits, where QChar::isDigit would take those of other scripts too. Blanks
// and signs give -1, which the callers use to skip or refuse.
int rakam(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ? c.unicode() - '0' : -1;
}

} // namespace

// --- folders

void setKurulumKoku(const InstallRoot& root)
{
    kok() = root;
}

const InstallRoot& kurulumKoku()
{
    // The fallback is worked out once and kept, though a later setKurulumKoku still replaces it.
    // applicationDirPath needs an application object, so without one the current folder serves.
    if (!kok()) {
        const QString dir =
            QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
        kok() = InstallRoot(dir);
    }
    return *kok();
}

QString ProgramDizini()
{
    return klasor(InstallRoot::Folder::Root);
}

QString DataDizini()
{
    return klasor(InstallRoot::Folder::Data);
}

QString IniDizini()
{
    // Made on demand, since a fresh installation may lack it; mkpath leaves an existing folder
    // alone.
    QDir().mkpath(kurulumKoku().path(InstallRoot::Folder::Ini));
    return klasor(InstallRoot::Folder::Ini);
}

QString TempDizini()
{
    QDir().mkpath(kurulumKoku().path(InstallRoot::Folder::Temp));
    return klasor(InstallRoot::Folder::Temp);
}

QString RaporDizini()
{
    return klasor(InstallRoot::Folder::Reports);
}

QString DizaynDizini()
{
    return klasor(InstallRoot::Folder::DefaultDesigns);
}

QString ProgramAdiAl()
{
    if (!QCoreApplication::instance())
        return {};
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot in first place does not start an extension, so such a name stays whole; "a.1.exe"
    // gives "a.1".
    return dot > 0 ? name.left(dot) : name;
}

// For a file that exists tur plays no part. For a missing one it picks the hint under the message,
// and a value outside 1 to 3 keeps the call silent.
void DosyaAc(int tur, const QString& dosyaAdi)
{
    if (!dosyaAdi.isEmpty() && QFileInfo::exists(dosyaAdi)) {
        platform::ui::fileOpener().open(dosyaAdi);
        return;
    }
    QString ipucu;
    switch (tur) {
    case 1:
        ipucu = QStringLiteral("Bu programı internet sitemizdeki Araçlar bölümünden veya\r\n"
                               "VORTELAN CD sindeki VN_ARAC klasöründen kurabilirsiniz...");
        break;
    case 2:
        ipucu = QStringLiteral("Yolun doğruluğunu kontrol edip yeniden deneyiniz..");
        break;
    case 3:
        ipucu = QStringLiteral("Yetkili satıcınızla irtibat kurunuz...");
        break;
    default:
        return;
    }
    BilgiMesaji(dosyaAdi + QStringLiteral(" dosyası bulunamadı...") + QStringLiteral("\r\n") + ipucu);
}

// --- money

double Yuvarla(int tur, double deger, int ondalik)
{
    // Written as a negation so that NaN gives 0 as well. Negative amounts also give 0 in every
    // mode, so a caller with a signed amount must round its absolute value.
    if (!(deger > 0))
        return 0;
    // On the decimal the user typed or sees, not its binary neighbour: 1,005
    // is 1,01. Halves away from zero, as on a commercial document: 2,500.50 at
    // no decimals is 2,501. An amount already exact at the decimals stays.
    using platform::text::DecimalRounding;
    // 2.341 at two decimals gives 2.34 in modes 0 and 1 and 2.35 in mode 2; any other mode returns
    // the amount unrounded.
    switch (tur) {
    case 0:
        return platform::text::roundDecimal(deger, ondalik, DecimalRounding::HalfAwayFromZero);
    case 1:
        return platform::text::roundDecimal(deger, ondalik, DecimalRounding::TowardZero);
    case 2:
        return platform::text::roundDecimal(deger, ondalik, DecimalRounding::AwayFromZero);
    default:
        return deger;
    }
}

void OndalikBicimAyarla(int ondalik)
{
    ParaDurumu& p = para();
    p.ondalik = ondalik;
    // The number of zeros is held between 0 and 5. Two decimals give ",0.00;-,0.00" with thousands
    // separators and "0.00;-0.00" without, the part after the semicolon being for negative
    // amounts.
    const QString sifirlar = QStringLiteral("00000").left(qBound(0, ondalik, 5));
    p.bicim = QStringLiteral(",0.") + sifirlar + QStringLiteral(";-,0.") + sifirlar;
    p.duz = QStringLiteral("0.") + sifirlar + QStringLiteral(";-0.") + sifirlar;
}

int ParaOndalik()
{
    return para().ondalik;
}

QString ParaBicimi()
{
    return para().bicim;
}

QString ParaBicimiDuz()
{
    return para().duz;
}

// --- amounts in words

QString UcHaneYaziyla(const QString& ucHane)
{
    // Always three places: "7" becomes two blanks and a 7, and a longer text keeps its last three
    // characters. Blanks add no words.
    const QString h = ucHane.rightJustified(3, QLatin1Char(' ')).right(3);
    QString sonuc;
    const int yuzler = rakam(h.at(0));
    // One hundred is "yüz", not "biryüz": "125" gives "yüzyirmibeş".
    if (yuzler > 0)
        sonuc += (yuzler == 1 ? QString() : kBirler[yuzler]) + QStringLiteral("yüz");
    if (const int onlar = rakam(h.at(1)); onlar >= 0)
        sonuc += kOnlar[onlar];
    if (const int birler = rakam(h.at(2)); birler >= 0)
        sonuc += kBirler[birler];
    return sonuc;
}

QString SayiYaziyla(const QString& sayiMetni)
{
    static const QString kGruplar[6] = {QStringLiteral("katrilyon"), QStringLiteral("trilyon"),
                                        QStringLiteral("milyar"),    QStringLiteral("milyon"),
                                        QStringLiteral("bin"),       QString()};
    if (sayiMetni.isEmpty())
        return {};
    // Six groups of three digits make 18 places; of a longer text only the last 18 characters are
    // worded. "12345" fills the last two groups and gives "Onikibin üçyüzkırkbeş .", with a blank
    // before the full stop.
    const QString metin =
        sayiMetni.size() > 18 ? sayiMetni.right(18) : sayiMetni.rightJustified(18, QLatin1Char(' '));
    QString sonuc;
    for (int i = 0; i < 6; ++i) {
        QString sozler = UcHaneYaziyla(metin.mid(i * 3, 3));
        // A group of zeros drops its name too: 1000000 is "Birmilyon", with no "bin" after it.
        if (sozler.isEmpty())
            continue;
        // One thousand is "bin", not "birbin"; "birmilyon" keeps its "bir".
        if (i == 4 && sozler == QStringLiteral("bir"))
            sozler.clear();
        sonuc += sozler + kGruplar[i] + QLatin1Char(' ');
    }
    // Zero has no words here; pozitifTutarSozleri reads the empty result as a part to leave out.
    if (sonuc.isEmpty())
        return {};
    // By the Turkish rules: İkibin, Üç.
    sonuc[0] = TurkishUpperChar(sonuc.at(0));
    return sonuc + QLatin1Char('.');
}

QString SifirTutarYazisi(const QString& paraAdi)
{
    // The blank before the full stop matches the form SayiYaziyla gives other amounts.
    return QStringLiteral("Sıfır . ") + paraAdi + QLatin1Char(' ');
}

namespace {

// The words of an amount of 0 or more; empty when it has none at the digits.
QString pozitifTutarSozleri(const QString& paraAdi, const QString& altBirimAdi, int ondalik, double tutar)
{
    const QString s = detail::sabitSayiMetni(tutar);
    const qsizetype virgul = s.indexOf(QLatin1Char(','));
    QString tamMetin = s;
    QString kesirMetin;
    if (virgul >= 0) {
        tamMetin = s.left(virgul);
        // For 12,5 at two decimals the whole part is "12" and ",5" scales to "50", so both get
        // words. Further digits are cut, not rounded: 12,999 is worded as 12 and 99, so an amount
        // should be rounded beforehand.
        kesirMetin = detail::olcekliKesirMetni(s.mid(virgul), ondalik);
        // The scaled text can still hold a comma: ",055" at two decimals is 5,5, cut to "5,", and
        // only "5" may reach SayiYaziyla.
        const qsizetype v2 = kesirMetin.indexOf(QLatin1Char(','));
        if (v2 >= 0)
            kesirMetin.truncate(v2);
    }
    const QString tamSoz = SayiYaziyla(tamMetin);
    const QString kesirSoz = SayiYaziyla(kesirMetin);
    QString sonuc;
    if (!tamSoz.isEmpty() && tamSoz != QStringLiteral("."))
        sonuc = tamSoz + QLatin1Char(' ') + paraAdi + QLatin1Char(' ');
    if (!kesirSoz.isEmpty() && kesirSoz != QStringLiteral("."))
        sonuc += kesirSoz + QLatin1Char(' ') + altBirimAdi;
    return sonuc;
}

} // namespace

QString TutarYaziyla(const QString& paraAdi, const QString& altBirimAdi, int ondalik, double tutar)
{
    // A document's amount always has words: nothing at the digits is "Sıfır".
    const QString sozler = pozitifTutarSozleri(paraAdi, altBirimAdi, ondalik, std::fabs(tutar));
    // Tested before the sign, so -0,001 at two decimals is plain "Sıfır" without "Eksi".
    if (sozler.isEmpty())
        return SifirTutarYazisi(paraAdi);
    return tutar < 0 ? QStringLiteral("Eksi ") + sozler : sozler;
}

// --- checks and forms of texts

bool KimlikNoGecerliMi(const QString& kimlikNo)
{
    // Exactly eleven digits: a sign, blanks or a decimal comma would otherwise
    // slip into the digit sums.
    if (kimlikNo.size() != 11)
        return false;
    int d[11];
    for (int i = 0; i < 11; ++i) {
        d[i] = rakam(kimlikNo.at(i));
        if (d[i] < 0)
            return false;
    }
    // The tenth digit is checked from the sums over alternate places, the eleventh from the sum of
    // the first ten. For 123456789 the sums are 25 and 20, 7 * 25 - 20 = 155 gives 5, and 45 + 5 =
    // 50 gives 0.
    const int tek = d[0] + d[2] + d[4] + d[6] + d[8];
    const int cift = d[1] + d[3] + d[5] + d[7];
    // The remainder keeps the sign of the difference; a negative one matches no digit.
    if (d[9] != (7 * tek - cift) % 10)
        return false;
    int toplam = 0;
    for (int i = 0; i < 10; ++i)
        toplam += d[i];
    return d[10] == toplam % 10;
}

// Walks the text once: optional sign, digits with at most one decimal comma, optional exponent.
// Outer blanks are ignored.
bool SayiMi(const QString& metin)
{
    const QString s = metin.trimmed();
    qsizetype i = 0;
    const qsizetype n = s.size();
    if (i < n && (s.at(i) == QLatin1Char('+') || s.at(i) == QLatin1Char('-')))
        ++i;
    int basamak = 0;
    while (i < n && rakam(s.at(i)) >= 0) {
        ++i;
        ++basamak;
    }
    if (i < n && s.at(i) == QLatin1Char(',')) {
        ++i;
        while (i < n && rakam(s.at(i)) >= 0) {
            ++i;
            ++basamak;
        }
    }
    // Digits on either side of the comma suffice: "12," and ",5" pass, a lone "," or "-" does not.
    if (basamak == 0)
        return false;
    if (i < n && (s.at(i) == QLatin1Char('E') || s.at(i) == QLatin1Char('e'))) {
        ++i;
        if (i < n && (s.at(i) == QLatin1Char('+') || s.at(i) == QLatin1Char('-')))
            ++i;
        int us = 0;
        while (i < n && rakam(s.at(i)) >= 0) {
            ++i;
            ++us;
        }
        if (us == 0)
            return false;
    }
    // Whatever is left over refuses the text, so "1.5", "1.234,5" and "12 TL" are not numbers
    // here.
    return i == n;
}

QString CepTelefonuBicimle(const QString& telefon)
{
    // Also the answer for a number that does not fit, so callers get this mark rather than an
    // empty text.
    const QString bos = QStringLiteral("????????????");
    if (telefon.trimmed().isEmpty())
        return bos;
    QString s;
    for (const QChar c : telefon)
        if (rakam(c) >= 0)
            s += c;
    // Adds the missing trunk zero, so a number typed without it takes the same path as one typed
    // with it.
    if (s.size() > 5 && s.startsWith(QLatin1Char('5')))
        s.prepend(QLatin1Char('0'));
    if (s.size() == 11 && s.startsWith(QStringLiteral("05"))) {
        // The later dash goes in first, so the earlier position still holds. 05001112233 becomes
        // 0-500-1112233 and, with the 9 in front, 90-500-1112233, the same form the 12-digit
        // branch gives.
        s.insert(4, QLatin1Char('-'));
        s.insert(1, QLatin1Char('-'));
        return QLatin1Char('9') + s;
    }
    if (s.size() == 12 && s.startsWith(QStringLiteral("905"))) {
        s.insert(5, QLatin1Char('-'));
        s.insert(2, QLatin1Char('-'));
        return s;
    }
    return bos;
}

QString SmsMetniTemizle(const QString& metin)
{
    if (metin.isEmpty())
        return {};
    static const QString boslukOlanlar = QStringLiteral("\t\"'<>");
    QString s = platform::text::turkishToAscii(metin);
    for (QChar& c : s)
        if (boslukOlanlar.contains(c))
            c = u' ';
    // The pair is replaced as a unit, so a line break becomes one blank and not two.
    return s.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
}

// --- SQL texts

QString Tirnakla(const QString& metin, bool onceKirp)
{
    // An empty text comes back empty, without quotes, which a caller building SQL must allow for.
    // The test precedes the trimming, so a text of blanks still goes to sqlQuoted.
    if (metin.isEmpty())
        return {};
    return platform::text::sqlQuoted(onceKirp ? metin.trimmed() : metin);
}

QString EsittirParcasi(const QString& metin, int parca)
{
    const QStringList parcalar = metin.split(QLatin1Char('='));
    // Parts count from 1: of "ALAN = 5" part 1 is "ALAN" and part 2 is "5". A part that does not
    // exist is empty.
    if (parca < 1 || parca > parcalar.size())
        return {};
    return parcalar.at(parca - 1).trimmed();
}

QString TarihMetni(const QDate& tarih)
{
    return platform::text::sqlDateLiteral(tarih);
}

QString SqlTarihMetni(const QDate& tarih)
{
    return platform::text::sqlDateLiteral(tarih);
}

QVariant SqlDegerAl(platform::db::Transaction& tr, const QString& sql, bool kapat, bool onayla,
                    const QVariant& varsayilan)
{
    // Three outcomes: the value of the first column, varsayilan when there is no row or it is
    // null, and this "-1" when reading the value throws. Errors of the execution or the commit
    // reach the caller.
    QVariant sonuc = QStringLiteral("-1");
    platform::db::Statement st(tr);
    st.setSql(sql);
    st.execute();
    const bool satirVar = st.isSelect() && st.fetch();
    // Commits whatever else is pending in the transaction too, not just this statement, and comes
    // before the value is read.
    if (onayla)
        tr.commitRetaining();
    try {
        if (!satirVar || st.isNull(0))
            sonuc = varsayilan;
        else
            sonuc = st.value(0);
    } catch (const std::exception&) {
        // An unreadable value leaves "-1".
    }
    if (kapat)
        st.close();
    return sonuc;
}

namespace detail {

// No range check: the digit must lie between 0 and 9, here and in onlarSozu.
const QString& birlerSozu(int rakam)
{
    return kBirler[rakam];
}

const QString& onlarSozu(int rakam)
{
    return kOnlar[rakam];
}

// Gives the number without an exponent, because the wording code splits it at the comma and reads
// plain digits. Texts without an exponent, and values that are not finite, pass unchanged.
QString sabitSayiMetni(double deger)
{
    const QString s = platform::text::floatToStr(deger);
    const qsizetype e = s.indexOf(QLatin1Char('E'));
    if (e < 0 || !std::isfinite(deger))
        return s;
    if (std::fabs(deger) >= 1)
        return QString::number(std::trunc(deger), 'f', 0);
    // Below 0.00001: the same significant digits after the leading zeros.
    const bool eksi = s.startsWith(QLatin1Char('-'));
    // "1,25E-7" leaves the digits 125 and the power -7; six zeros after the comma make
    // "0,000000125".
    const QString rakamlar = s.mid(eksi ? 1 : 0, e - (eksi ? 1 : 0)).remove(QLatin1Char(','));
    const int kuvvet = s.mid(e + 1).toInt();
    return (eksi ? QStringLiteral("-0,") : QStringLiteral("0,")) + QString(-kuvvet - 1, QLatin1Char('0')) +
           rakamlar;
}

QString olcekliKesirMetni(const QString& kesirMetni, int ondalik)
{
    const long double kesir =
        QString(kesirMetni).replace(QLatin1Char(','), QLatin1Char('.')).prepend(QLatin1Char('0')).toDouble();
    // Powers of ten up to 10^10 are exact in a float, so no error enters here for usual decimal
    // counts.
    const float carpan = static_cast<float>(std::pow(10.0, ondalik));
    const double olcekli = static_cast<double>(kesir * static_cast<long double>(carpan));
    // The comma counts as a character in the cut: ",125" at two decimals is 12,5 and gives "12".
    // At no decimals the result is empty, so no subunit is worded.
    return platform::text::floatToStr(olcekli).left(qMax(0, ondalik));
}

} // namespace detail

} // namespace kurs::data
