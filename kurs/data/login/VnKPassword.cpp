/*
 * Takes a login from the typed values to a remembered one: ConfirmWith derives the role and, for
 * an administrator, the database account, runs the owner's OnOk and saves the settings once that
 * has returned normally. Settings go to an ini file and the password to the key store, under an
 * entry name that LoadSettings must rebuild exactly as SaveSettings built it. SaveSettings also
 * reads the role that ConfirmWith set, so the state has to be in place before it runs. The free
 * functions beside the class fold typed letters and code a text so that it survives as one ini
 * value.
 */
#include "kurs/data/login/VnKPassword.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopedValueRollback>

#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/data/schema/SchemaUpgrader.h"
#include "platform/db/SilentAbort.h"
#include "platform/files/IniFile.h"
#include "platform/keystore/KeyStore.h"
#include "platform/text/Cp1254.h"

namespace kurs::data {

namespace {

const QString kSection = QStringLiteral("FVasrasyilanAyar");
const QString kSrvSection = QStringLiteral("FSrvAyar");
const QString kSysdba = QStringLiteral("SYSDBA");
const QString kSifreKey = QStringLiteral("FKullaniciSifresi");
const QString kSifreServisi = QString::fromUtf8("Dado Giriş");
const QString kSifreHatirlanamadi =
    QString::fromUtf8("Şifreniz hatırlanamadı: bu bilgisayarın parola deposu şifreyi kaydetmedi.\r\n"
                      "Programı bir sonraki açışınızda şifrenizi yeniden yazmanız gerekecek.");

// Only a to z change, so the result hangs on no language setting: "sysdba" gives "SYSDBA", while
// "ş" stays "ş".
QString asciiUpper(const QString& s)
{
    QString out = s;
    for (QChar& c : out)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    return out;
}

// The booleans of the file: "-1"/"0" written, "True"/"False" accepted as well.
bool readFlag(const platform::files::IniFile& ini, const QString& key, bool defaultValue)
{
    // A missing key reads as the default's own text, so it passes through the same tests as a
    // written value.
    const QString v =
        ini.readString(kSection, key, defaultValue ? QStringLiteral("True") : QStringLiteral("False"));
    if (v.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (v.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    // "-1" and "1" give true and "0" gives false; text that is no number, such as "evet", falls
    // back to the default.
    const int n = v.toInt(&ok);
    return ok ? n != 0 : defaultValue;
}

QString flagText(bool b)
{
    return b ? QStringLiteral("-1") : QStringLiteral("0");
}

} // namespace

// Turkish letters are matched in both cases, so "ğ" gives "G", and "İ" and "ı" both give "I"; a
// digit passes unchanged.
QChar FoldTurkishUpper(QChar key)
{
    switch (key.unicode()) {
    case u'\'':
        return QChar();
    case u'\u00C7':
    case u'\u00E7':
        return QLatin1Char('C'); // Ç ç
    case u'\u011E':
    case u'\u011F':
        return QLatin1Char('G'); // Ğ ğ
    case u'\u00D6':
    case u'\u00F6':
        return QLatin1Char('O'); // Ö ö
    case u'\u00DC':
    case u'\u00FC':
        return QLatin1Char('U'); // Ü ü
    case u'\u0130':
    case u'\u0131':
        return QLatin1Char('I'); // İ ı
    case u'\u015E':
    case u'\u015F':
        return QLatin1Char('S'); // Ş ş
    default:
        break;
    }
    if (key >= QLatin1Char('a') && key <= QLatin1Char('z'))
        return QChar(key.unicode() - 32);
    return key;
}

namespace {

// The ini reader trims blanks and tabs round a value, so the stored form
// writes one at either end as its code, the way it writes CR and LF anywhere.
struct EdgeCode {
    QChar ch;
    QString code;
};
const EdgeCode kEdgeCodes[] = {{QLatin1Char(' '), QStringLiteral("|^32|")},
                               {QLatin1Char('\t'), QStringLiteral("|^9|")}};

// The result points into the constant table, so it stays valid; null means the character needs no
// code.
const EdgeCode* edgeCodeOf(QChar c)
{
    for (const EdgeCode& e : kEdgeCodes)
        if (e.ch == c)
            return &e;
    return nullptr;
}

// The code that begins (or ends) the text, if any.
const EdgeCode* edgeCodeAt(const QString& s, bool atStart)
{
    for (const EdgeCode& e : kEdgeCodes)
        if (atStart ? s.startsWith(e.code) : s.endsWith(e.code))
            return &e;
    return nullptr;
}

// Codes the run of blanks and tabs at either end and leaves those inside alone: a blank, "a b" and
// a tab become "|^32|a b|^9|".
QString escapeEdgeBlanks(const QString& s)
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && edgeCodeOf(s[begin]))
        ++begin;
    // Stopping at begin keeps a text of nothing but blanks from being coded twice, since the first
    // loop has already taken it whole.
    while (end > begin && edgeCodeOf(s[end - 1]))
        --end;
    QString out;
    for (qsizetype i = 0; i < begin; ++i)
        out += edgeCodeOf(s[i])->code;
    out += QStringView(s).sliced(begin, end - begin);
    for (qsizetype i = end; i < s.size(); ++i)
        out += edgeCodeOf(s[i])->code;
    return out;
}

// Only codes at the ends are undone: a stored form written without them reads as before.
QString unescapeEdgeBlanks(QString s)
{
    QString head;
    while (const EdgeCode* e = edgeCodeAt(s, true)) {
        head += e->ch;
        s.remove(0, e->code.size());
    }
    QString tail;
    // Codes come off from the right, so each goes in front of those already taken: "a|^32||^9|"
    // gives up the tab first, then the blank, and the tail reads blank, tab.
    while (const EdgeCode* e = edgeCodeAt(s, false)) {
        tail.prepend(e->ch);
        s.chop(e->code.size());
    }
    return head + s + tail;
}

} // namespace

// Adds the key's bytes, repeated over the text, to the text's bytes modulo 256. With a key byte of
// 200, "A" (65) gives 265, which wraps to 9, a tab; standing at the end of the value it is then
// written as "|^9|".
QString scrambleText(const QString& text, const QByteArray& key)
{
    // The key index is taken modulo the key's length, so an empty key would divide by zero.
    if (key.isEmpty())
        return {};
    QByteArray bytes = platform::text::toCp1254(text);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char((quint8(bytes[i]) + quint8(key[i % key.size()])) & 0xFF);
    QString out = platform::text::fromCp1254(bytes);
    out.replace(QLatin1Char('\r'), QStringLiteral("|^13|"));
    out.replace(QLatin1Char('\n'), QStringLiteral("|^10|"));
    return escapeEdgeBlanks(out);
}

QString unscrambleText(const QString& stored, const QByteArray& key)
{
    if (key.isEmpty())
        return {};
    // The codes must be undone before the bytes are shifted back, because their characters are not
    // part of the shifted text and would also move the key's position. The subtraction then wraps
    // the other way: 9 - 200 = -191, which masks to 65, "A".
    QString s = unescapeEdgeBlanks(stored);
    s.replace(QStringLiteral("|^13|"), QStringLiteral("\r"));
    s.replace(QStringLiteral("|^10|"), QStringLiteral("\n"));
    QByteArray bytes = platform::text::toCp1254(s);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char((quint8(bytes[i]) - quint8(key[i % key.size()])) & 0xFF);
    return platform::text::fromCp1254(bytes);
}

TVnKPassword::TVnKPassword(QObject* parent) : QObject(parent) {}

TVnKPassword::~TVnKPassword() = default;

void TVnKPassword::AcceptLogin()
{
    // Set before the dialog closes, so that a Cancelled call arriving from the closing dialog does
    // not reach OnCancel.
    LoginAccepted = true;
    acceptDialog();
    AcceptedOnce = true;
}

void TVnKPassword::ConfirmWith(TKPasswordVarsayilan& data)
{
    // A second confirmation that arrives while OnOk still runs is dropped, as is one with no
    // handler to decide on it.
    if (!OnOk || m_confirming)
        return;
    // The guard resets the flag on every way out, the rethrow below included; otherwise the dialog
    // could be neither confirmed nor cancelled again.
    const QScopedValueRollback confirming(m_confirming, true);
    Collation = QStringLiteral("PXW_TURK");
    CharSet = QStringLiteral("WIN1254");
    UserFirstName = QStringLiteral("Yetkili");
    UserLastName.clear();
    PersonnelKey = QStringLiteral("0");
    LoginError.clear();
    // While this is set, YoneticiMi already counts an administrator as logged in, so OnOk can open
    // data sets before AcceptLogin is called.
    LoginData = &data;

    IsAdmin = asciiUpper(data.KullaniciAdi) == kSysdba;
    ServerMode = data.ServerCalisma;
    // Exactly one of these four flags is true: "sysdba" on a client installation sets
    // AdminOnClient and clears the other three.
    AdminOnServer = IsAdmin && ServerMode;
    AdminOnClient = IsAdmin && !ServerMode;
    UserOnServer = !IsAdmin && ServerMode;
    UserOnClient = !IsAdmin && !ServerMode;
    ServerAddress = ServerMode ? QString() : data.ServerIp;
    // An administrator connects to the database with the typed account; for a staff user the two
    // values stay as they were set elsewhere.
    if (IsAdmin) {
        DatabaseSifresi = data.KullaniciSifresi;
        DatabaseKullaniciAdi = data.KullaniciAdi;
    }

    try {
        OnOk(data);
        // Cleared before anything else runs, since data belongs to the caller; both handlers below
        // clear it too, so no path leaves the pointer behind.
        LoginData = nullptr;
        // The user ticked the box: a store that refused it is told now, not at the next start.
        if (!SaveSettings(data))
            BilgiMesaji(kSifreHatirlanamadi);
    } catch (const platform::db::SilentAbort&) {
        // When OnOk aborts, SaveSettings is passed over and the file keeps the values of the
        // earlier login.
        LoginData = nullptr;
    } catch (...) {
        LoginData = nullptr;
        if (!OnError)
            throw;
        OnError(std::current_exception());
    }
}

void TVnKPassword::Cancelled()
{
    // Closing after an accepted login is no cancel, and a cancel during OnOk would pull the dialog
    // from under the running handler.
    if (OnCancel && !LoginAccepted && !m_confirming)
        OnCancel();
}

void TVnKPassword::SetCollation(const QString& name)
{
    const QString trimmed = name.trimmed();
    Collation = isPlainCollationName(trimmed) ? trimmed : QStringLiteral("PXW_TURK");
}

// Blanks round the user and address and the case of a to z make no difference: " sysdba" in server
// mode gives "SYSDBA@bu bilgisayar|" followed by the absolute path of the settings file. Changing
// this form would leave passwords already stored out of reach.
QString TVnKPassword::hatirlananSifreAnahtari(const QString& kullanici, bool sunucu,
                                             const QString& sunucuAdresi) const
{
    // One entry per installation (its settings file), user and server.
    const QString yer = sunucu ? QStringLiteral("bu bilgisayar") : sunucuAdresi.trimmed();
    return asciiUpper(kullanici.trimmed()) + u'@' + yer + u'|' + QFileInfo(IniFileName).absoluteFilePath();
}

bool TVnKPassword::SifreHatirlanabilir() const
{
    return platform::keystore::keyStore().available();
}

bool TVnKPassword::SaveSettings(const TKPasswordVarsayilan& data)
{
    // Without a settings file nothing is kept, the password included; this counts as success, so
    // ConfirmWith shows no message.
    if (IniFileName.isEmpty())
        return true;
    platform::files::IniFile ini(IniFileName);
    platform::keystore::KeyStore& depo = platform::keystore::keyStore();
    // One password is remembered at a time: the previous login's goes when another's comes.
    if (ini.valueExists(kSection, QStringLiteral("FKullaniciAdi"))) {
        // The earlier login's entry name is built from the file's values, so this has to come
        // before they are overwritten below.
        const QString onceki = hatirlananSifreAnahtari(ini.readString(kSection, QStringLiteral("FKullaniciAdi")),
                                                       readFlag(ini, QStringLiteral("FServerCalisma"), true),
                                                       ini.readString(kSection, QStringLiteral("FServerIp")));
        // An unchanged name is left alone here, because the write below replaces that same entry.
        if (onceki != hatirlananSifreAnahtari(data.KullaniciAdi, data.ServerCalisma, data.ServerIp))
            depo.write(kSifreServisi, onceki, QString());
    }
    // The administrator's password is never kept on a client installation.
    const bool sifreKalir = data.SifremiHatirla && !(IsAdmin && !ServerMode);
    // Written even when no password is to stay: the empty text then takes the place of one
    // remembered earlier for this login.
    const bool yazildi =
        depo.write(kSifreServisi, hatirlananSifreAnahtari(data.KullaniciAdi, data.ServerCalisma, data.ServerIp),
                   sifreKalir ? data.KullaniciSifresi : QString());
    ini.writeString(kSection, QStringLiteral("FKullaniciAdi"), data.KullaniciAdi);
    // The file never holds a password: the key stays, empty, and what older versions kept there is wiped.
    ini.writeString(kSection, kSifreKey, QString());
    ini.writeString(kSection, QStringLiteral("FSifremiHatirla"), flagText(data.SifremiHatirla));
    ini.writeString(kSection, QStringLiteral("FServerIp"), data.ServerIp);
    ini.writeString(kSection, QStringLiteral("FServerPort"), data.ServerPort);
    ini.writeString(kSection, QStringLiteral("FServerCalisma"), flagText(data.ServerCalisma));
    ini.writeString(kSection, QStringLiteral("ServerIpList"), data.ServerIpList.join(QLatin1Char('|')));
    // Nor the administrator's database password: a staff user connects on
    // his own account.
    if (ini.valueExists(kSrvSection, QStringLiteral("DatabaseSifresi")))
        ini.writeString(kSrvSection, QStringLiteral("DatabaseSifresi"), QString());
    // The folder has to exist before the file can be saved into it.
    QDir().mkpath(QFileInfo(IniFileName).absolutePath());
    if (ini.save())
        QFile::setPermissions(IniFileName, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // A failed write matters only if a password was to be kept; with the box unticked the result
    // is true either way.
    return yazildi || !sifreKalir;
}

void TVnKPassword::LoadSettings()
{
    if (IniFileName.isEmpty())
        return;
    platform::files::IniFile ini(IniFileName);
    TKPasswordVarsayilan& v = VarsayilanAyarlar;
    v.SifremiHatirla = readFlag(ini, QStringLiteral("FSifremiHatirla"), false);
    v.ServerIp = ini.readString(kSection, QStringLiteral("FServerIp"), v.ServerIp);
    v.ServerPort = ini.readString(kSection, QStringLiteral("FServerPort"), v.ServerPort);
    v.ServerCalisma = readFlag(ini, QStringLiteral("FServerCalisma"), true);
    v.KullaniciAdi = ini.readString(kSection, QStringLiteral("FKullaniciAdi"), v.KullaniciAdi);
    if (ini.valueExists(kSection, QStringLiteral("ServerIpList"))) {
        const QString list = ini.readString(kSection, QStringLiteral("ServerIpList"));
        // Splitting an empty text would give a list of one empty address, so it is turned into an
        // empty list instead.
        v.ServerIpList = list.isEmpty() ? QStringList() : list.split(QLatin1Char('|'));
    }
    // The entry name is made of the user, mode and address, so these must be loaded before the
    // password is looked up.
    v.KullaniciSifresi = v.SifremiHatirla && !v.KullaniciAdi.trimmed().isEmpty()
                             ? platform::keystore::keyStore().read(
                                   kSifreServisi, hatirlananSifreAnahtari(v.KullaniciAdi, v.ServerCalisma, v.ServerIp))
                             : QString();
    // A password kept in the file by an older version could be deciphered with
    // the installation's key: it is wiped unread.
    bool eskiKopya = false;
    for (const auto& [bolum, anahtar] : {std::pair{kSection, kSifreKey},
                                        std::pair{kSrvSection, QStringLiteral("DatabaseSifresi")}})
        if (!ini.readString(bolum, anahtar).isEmpty()) {
            ini.writeString(bolum, anahtar, QString());
            eskiKopya = true;
        }
    // The file is saved only if something was wiped, so an ordinary start does not rewrite it.
    if (eskiKopya && ini.save())
        QFile::setPermissions(IniFileName, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void TVnKPassword::ConnectDatabase(DatabaseConnection& db, const QString& databaseName, bool connect)
{
    // The qualified name is needed: inside the class, ConnectDatabase alone would find this method
    // and not the free function.
    kurs::data::ConnectDatabase(db, databaseName, connect, {DatabaseKullaniciAdi, DatabaseSifresi, CharSet});
}

bool TVnKPassword::RunSchemaUpgrade(DatabaseConnection& db, const QString& logFolder,
                                    const QString& collation)
{
    // The owner must have filled both statement lists before this call, as they are copied into
    // the options here.
    SchemaUpgradeOptions options;
    options.StrUpdateSql = StrUpdateSql;
    options.StrUpdateProc = StrUpdateProc;
    return kurs::data::RunSchemaUpgrade(db, logFolder, collation, options);
}

} // namespace kurs::data
