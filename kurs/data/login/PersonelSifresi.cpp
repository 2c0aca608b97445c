/*
 * Checks staff logins against PERSONEL and reads the row of a logged-in user. The login fetches
 * the stored values for a user name and passes them to personelSifresiDogruMu, which chooses
 * between the hash check and the plain comparison by the form of the value. personelYetkileri
 * takes its list from the row that personelOturumu reads. Each query runs in a reading transaction
 * of its own.
 */
#include "kurs/data/login/PersonelSifresi.h"

#include "kurs/data/login/InstallationSettings.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace kurs::data {

namespace {
const QString kOnEk = QStringLiteral("pbkdf2-sha256$");

bool zamandaEsit(const QString& a, const QString& b)
{
    const QByteArray x = a.toUtf8();
    const QByteArray y = b.toUtf8();
    if (x.size() != y.size())
        return false;
    unsigned char fark = 0;
    for (qsizetype i = 0; i < x.size(); ++i)
        fark |= static_cast<unsigned char>(x[i] ^ y[i]);
    return fark == 0;
}
} // namespace

QString personelSifreOzeti(const QString& sifre)
{
    return hashAdminPassword(sifre);
}

bool sifreOzetiMi(const QString& saklanan)
{
    // The three "$" part the four fields that checkAdminPassword expects; a value with the prefix
    // but another count is compared as clear text.
    return saklanan.startsWith(kOnEk) && saklanan.count(QLatin1Char('$')) == 3;
}

bool personelSifresiDogruMu(const QString& yazilan, const QString& saklanan)
{
    if (saklanan.isEmpty() || yazilan.isEmpty())
        return false;
    if (sifreOzetiMi(saklanan))
        return checkAdminPassword(yazilan, saklanan);
    return zamandaEsit(yazilan, saklanan);
}

bool personelGirisiDogruMu(platform::db::Database& db, const QString& kullanici, const QString& sifre)
{
    platform::db::Transaction tr(db, platform::db::TransactionParams::forReading());
    platform::db::Statement q(tr);
    q.setParamCheck(true);
    q.setSql(QStringLiteral("SELECT USERPWD FROM PERSONEL WHERE UPPER(USERNAME) = UPPER(:KULLANICI)"));
    q.setParam(QStringLiteral("KULLANICI"), kullanici);
    q.execute();
    bool dogru = false;
    // The name is matched without letter case, so more than one row may answer. One match is
    // enough; later rows are still fetched but no longer checked.
    while (q.fetch())
        dogru = dogru || personelSifresiDogruMu(sifre, q.value(0).toString());
    return dogru;
}

QStringList personelYetkileri(platform::db::Database& db, const QString& kullanici, bool kendiHesabi)
{
    const std::optional<PersonelOturumu> oturum = personelOturumu(db, kullanici, kendiHesabi);
    // A missing row gives the same empty list as a user without rights.
    return oturum ? oturum->yetkiler : QStringList();
}

std::optional<PersonelOturumu> personelOturumu(platform::db::Database& db, const QString& kullanici,
                                               bool kendiHesabi)
{
    platform::db::Transaction tr(db, platform::db::TransactionParams::forReading());
    platform::db::Statement q(tr);
    if (kendiHesabi) {
        // The user name plays no part on this path: the query has no condition and its first row
        // is taken.
        q.setSql(QStringLiteral("SELECT BLPERKODU, ADI, SOYADI, YETKILER FROM PERSONEL_BILGIM"));
    } else {
        q.setParamCheck(true);
        q.setSql(QStringLiteral("SELECT BLPERKODU, ADI, SOYADI, YETKILER FROM PERSONEL "
                                "WHERE UPPER(USERNAME) = UPPER(:KULLANICI)"));
        q.setParam(QStringLiteral("KULLANICI"), kullanici);
    }
    q.execute();
    if (!q.fetch())
        return std::nullopt;
    PersonelOturumu oturum;
    oturum.kodu = QString::number(q.value(0).toLongLong());
    oturum.adi = q.value(1).toString();
    oturum.soyadi = q.value(2).toString();
    QString metin = q.value(3).toString();
    // Without this, keys from text with Windows line ends would keep a trailing carriage return.
    // "A\r\nB\r\n" becomes A and B, the empty last piece being dropped.
    metin.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    oturum.yetkiler = metin.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return oturum;
}

} // namespace kurs::data
