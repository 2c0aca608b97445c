/*
 * Turns a staff user's name into an account on the database server and into the SQL that grants or
 * revokes its rights. A rights call checks the name, reads the objects concerned from the system
 * tables, builds one statement for each and runs it through the caller's Statement, committing as
 * it goes. Server users go another way, through the ServiceConnection. personelSunucuHesabiniKur
 * joins both, and the server user has to come first there. Nothing is kept between calls: the
 * transaction and the connections belong to the caller.
 */
#include "kurs/data/staff/PersonelSunucu.h"

#include <QRegularExpression>

#include "platform/db/DbError.h"
#include "platform/db/Services.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/WriteStatements.h"

namespace kurs::data {

using platform::db::Statement;

namespace {

const QString kPersonelTablosu = QStringLiteral("PERSONEL");

// Commits after each statement, so a failure halfway through a series leaves the earlier grants or
// revokes in force. The retaining commit keeps the transaction open for the next one.
void calistir(Statement& st, const QString& metin)
{
    st.close();
    // The texts run here are complete and carry no parameters. The setting stays off on the
    // caller's statement afterwards.
    st.setParamCheck(false);
    st.setSql(metin);
    st.execute();
    st.transaction().commitRetaining();
}

// Reads the whole list before returning, so callers can run and commit statements while looping
// over it. A transaction started here is left active for them.
QStringList adlar(platform::db::Transaction& tr, const QString& sorgu)
{
    if (!tr.isActive())
        tr.start();
    Statement q(tr);
    q.setSql(sorgu);
    q.execute();
    QStringList sonuc;
    // System tables pad names with blanks; untrimmed, "PERSONEL" would not match in
    // personelTablolari and the quoted names would be wrong.
    while (q.fetch())
        sonuc << q.value(0).toString().trimmed();
    return sonuc;
}

struct NesneTuru {
    // The name has to be the first column, the one adlar reads.
    const char* sorgu;
    const char* hak;    // what a staff user may do with it
    const char* nesne;  // its kind in GRANT and REVOKE
};
// Granting and revoking both walk this table, so a kind added here is covered by both. Functions
// and procedures inside a package are left out, since Firebird grants EXECUTE on the package as a
// whole.
const NesneTuru kNesneler[] = {
    {"SELECT RDB$GENERATOR_NAME FROM RDB$GENERATORS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
     "ORDER BY RDB$GENERATOR_NAME",
     "USAGE", "GENERATOR"},
    {"SELECT RDB$FUNCTION_NAME FROM RDB$FUNCTIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
     "AND RDB$PACKAGE_NAME IS NULL ORDER BY RDB$FUNCTION_NAME",
     "EXECUTE", "FUNCTION"},
    {"SELECT RDB$PROCEDURE_NAME FROM RDB$PROCEDURES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
     "AND RDB$PACKAGE_NAME IS NULL ORDER BY RDB$PROCEDURE_NAME",
     "EXECUTE", "PROCEDURE"},
};

// Called before any text is built, so a refused name throws without a statement having run.
void gecerliOlmali(const QString& kullanici)
{
    if (!kullaniciAdiGecerliMi(kullanici))
        throw std::invalid_argument(kGecersizKullaniciAdiMesaji.toStdString());
}

} // namespace

// Nothing is folded to upper case first: "ALI_2" passes, "ali" does not.
bool kullaniciAdiGecerliMi(const QString& ad)
{
    static const QRegularExpression gecerli(QStringLiteral("^[A-Z0-9_]{1,31}$"));
    return gecerli.match(ad).hasMatch();
}

// Other characters are dropped, not replaced: "ALI-2" gives "ALI2", and a name in small letters
// gives an empty text. The explicit ranges keep out Turkish letters, which isLetter would accept.
QString kullaniciDosyaAdi(const QString& ad)
{
    QString sonuc;
    for (QChar c : ad)
        if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
            c == QLatin1Char('_'))
            sonuc += c;
    return sonuc;
}

// Example: AB"C becomes "AB""C". Inner quotes are doubled before the outer pair is added, or the
// outer ones would be doubled too.
QString kullaniciTanitici(const QString& ad)
{
    QString q = ad;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

QString yetkiVerMetni(const TabloHaklari& haklar, const QString& kullanici, const QString& tablo)
{
    QString liste;
    const std::pair<bool, const char*> sira[] = {
        {haklar.select, "SELECT"}, {haklar.insert, "INSERT"}, {haklar.del, "DELETE"}, {haklar.update, "UPDATE"}};
    // Each right adds a blank, its word and a comma: select and update alone give " SELECT,
    // UPDATE,".
    for (const auto& [var, ad] : sira)
        if (var)
            liste += QLatin1Char(' ') + QLatin1String(ad) + QLatin1Char(',');
    // Has to come before back(), which needs a text that is not empty.
    if (liste.isEmpty())
        return {};
    liste.back() = QLatin1Char(' ');
    return QStringLiteral("GRANT") + liste + QStringLiteral(" ON ") + platform::db::sqlIdentifier(tablo) +
           QStringLiteral(" TO ") + kullaniciTanitici(kullanici);
}

// Names all four rights whatever the user holds, so the caller need not know what was granted
// before.
QString yetkiKaldirMetni(const QString& kullanici, const QString& tablo)
{
    return QStringLiteral("REVOKE SELECT,DELETE,INSERT,UPDATE ON ") + platform::db::sqlIdentifier(tablo) +
           QStringLiteral(" FROM ") + kullaniciTanitici(kullanici);
}

QStringList personelTablolari(platform::db::Transaction& tr)
{
    QStringList t = adlar(tr, QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS "
                                             "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL "
                                             "ORDER BY RDB$RELATION_NAME"));
    // Taking the staff table out here keeps it from both the grants and the revokes that walk this
    // list.
    t.removeAll(kPersonelTablosu);
    return t;
}

// The name is checked even when no right is set; in that case nothing is run or committed.
void YetkiVer(const TabloHaklari& haklar, const QString& kullanici, const QString& tablo, Statement& st)
{
    gecerliOlmali(kullanici);
    const QString metin = yetkiVerMetni(haklar, kullanici, tablo);
    if (!metin.isEmpty())
        calistir(st, metin);
}

void YetkiKaldir(const QString& kullanici, const QString& tablo, Statement& st)
{
    gecerliOlmali(kullanici);
    calistir(st, yetkiKaldirMetni(kullanici, tablo));
}

// haklar limits the tables only; USAGE and EXECUTE are granted whatever it says.
void TumuneYetkiVer(const TabloHaklari& haklar, const QString& kullanici, Statement& st)
{
    gecerliOlmali(kullanici);
    for (const QString& tablo : personelTablolari(st.transaction()))
        YetkiVer(haklar, kullanici, tablo, st);
    for (const NesneTuru& n : kNesneler)
        for (const QString& ad : adlar(st.transaction(), QLatin1String(n.sorgu)))
            calistir(st, QStringLiteral("GRANT %1 ON %2 %3 TO %4")
                             .arg(QLatin1String(n.hak), QLatin1String(n.nesne), platform::db::sqlIdentifier(ad),
                                  kullaniciTanitici(kullanici)));
}

void TumYetkileriKaldir(const QString& kullanici, Statement& st)
{
    gecerliOlmali(kullanici);
    for (const QString& tablo : personelTablolari(st.transaction()))
        YetkiKaldir(kullanici, tablo, st);
    for (const NesneTuru& n : kNesneler)
        for (const QString& ad : adlar(st.transaction(), QLatin1String(n.sorgu)))
            calistir(st, QStringLiteral("REVOKE %1 ON %2 %3 FROM %4")
                             .arg(QLatin1String(n.hak), QLatin1String(n.nesne), platform::db::sqlIdentifier(ad),
                                  kullaniciTanitici(kullanici)));
}

// Blanks around the name and letter case do not count: " sysdba " is the administrator too.
bool sunucuYoneticisiAdiMi(const QString& ad)
{
    return ad.trimmed().compare(kSunucuYoneticisi, Qt::CaseInsensitive) == 0;
}

QString sunucudaVarMesaji(const QString& ad)
{
    return ad + QString::fromUtf8(" adında bir kullanıcı veritabanı sunucusunda zaten var; başka bir kullanıcı adı "
                                  "seçiniz.");
}

void sunucuKullanicisiniYaz(platform::db::ServiceConnection& servis, const QString& kullanici,
                            const std::optional<QString>& sifre)
{
    gecerliOlmali(kullanici);
    if (platform::db::hasUser(servis, kullanici)) {
        // An existing user with no password given is left untouched.
        if (!sifre)
            return;
        platform::db::ServerUserChange degisiklik;
        degisiklik.userName = kullanici;
        degisiklik.password = *sifre;
        platform::db::modifyUser(servis, degisiklik);
        return;
    }
    // A new user needs a password, so a missing and an empty one are both refused before the
    // server is asked to add anything.
    if (!sifre || sifre->isEmpty())
        throw std::invalid_argument(kSifresizKullaniciMesaji.toStdString());
    platform::db::ServerUser yeni;
    yeni.userName = kullanici;
    platform::db::addUser(servis, yeni, *sifre);
}

void sunucuKullanicisiniSil(platform::db::ServiceConnection& servis, const QString& kullanici)
{
    try {
        platform::db::deleteUser(servis, kullanici);
    } catch (const std::exception&) {
        // The row goes all the same: a server user that is already gone is no loss.
    }
}

void personelSunucuHesabiniKur(platform::db::ServiceConnection& servis, const QString& kullanici,
                               const std::optional<QString>& sifre, Statement& anaVeritabani,
                               Statement* dosyaVeritabani)
{
    // Throws when a new user lacks a password, before any right has been touched.
    sunucuKullanicisiniYaz(servis, kullanici, sifre);
    TumYetkileriKaldir(kullanici, anaVeritabani);
    // The empty braces are a default TabloHaklari, in which all four rights are true: this grants
    // everything, not nothing.
    TumuneYetkiVer({}, kullanici, anaVeritabani);
    if (dosyaVeritabani)
        TumuneYetkiVer({}, kullanici, *dosyaVeritabani);
}

} // namespace kurs::data
