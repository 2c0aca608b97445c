#pragma once
// The login component: everything about the current login (the typed account,
// administrator or staff user, server or client installation, the database
// account the program connects with) and the remembered values of the last
// login in "KPassword.ini". A remembered password is kept in the desktop's
// key store only, never in the file. Its dialog is kurs/ui's TVnKPasswordGirisi.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>

#include "kurs/data/schema/SchemaUpgradeItems.h"

namespace kurs::data {

class DatabaseConnection;

// One login's values, as the dialog shows them and hands them to OnOk.
class TKPasswordVarsayilan {
  public:
    QString KullaniciAdi;
    QString KullaniciSifresi;
    bool SifremiHatirla = false;
    QString ServerIp;   // address of the server machine (empty: this machine)
    QString ServerPort; // TCP port of the login server
    bool ServerCalisma = true;
    QStringList ServerIpList; // addresses typed so far, newest last
};

// The longest user name and password any edit of the program takes, so that
// what the staff card stores can always be typed into the login box again:
// the user name is as wide as PERSONEL.USERNAME.
inline constexpr int kKullaniciAdiUzunlugu = 20;
inline constexpr int kSifreUzunlugu = 31;

// The key filter of the user-name edit: Turkish letters fold to their plain
// capitals, a to z become capitals, the apostrophe is dropped (a null QChar).
QChar FoldTurkishUpper(QChar key);

// The stored-password form: a byte-wise Vigenère cipher over the code page 1254
// bytes of the text, with every CR written as "|^13|" and every LF as "|^10|"
// so that the value stays on its ini line, and a blank or tab at either end as
// "|^32|" or "|^9|" so that the ini reader does not trim it. An empty key
// yields an empty text.
QString scrambleText(const QString& text, const QByteArray& key);
QString unscrambleText(const QString& stored, const QByteArray& key);

class TVnKPassword : public QObject {
    Q_OBJECT
  public:
    explicit TVnKPassword(QObject* parent = nullptr);
    ~TVnKPassword() override;

    // --- set by the owner
    // The dialog was cancelled or closed before a login was accepted.
    std::function<void()> OnCancel;
    // The user confirmed the dialog. It accepts the login with AcceptLogin;
    // an exception leaves the dialog open (SilentAbort after its own message).
    std::function<void(TKPasswordVarsayilan& KPasswordData)> OnOk;
    // Where an error of OnOk other than the silent abort goes (the application's
    // error handler); without one the error propagates out of Confirm.
    std::function<void(std::exception_ptr)> OnError;
    QList<SchemaUpgradeItem> StrUpdateSql;
    QList<SchemaUpgradeItem> StrUpdateProc; // whole statements run after an upgrade that ran something
    TKPasswordVarsayilan VarsayilanAyarlar;
    QString ProgramAdi;
    QString DatabaseSifresi;
    QString DatabaseKullaniciAdi;
    QString IniFileName;
    // Key of the stored-password form, a setting of the installation (18 bytes).
    QByteArray CipherKey;

    // --- state of the current login
    bool IsAdmin = true;
    bool AdminOnServer = true;
    bool AdminOnClient = false;
    bool UserOnServer = false;
    bool UserOnClient = false;
    bool ServerMode = true;
    QString ServerAddress;
    QString Collation = QStringLiteral("PXW_TURK"); // set from outside through SetCollation
    QString CharSet = QStringLiteral("WIN1254");
    QString DatabaseFolder; // with a trailing separator
    QString UserFirstName;
    QString UserLastName;
    QString PersonnelKey;
    QString ServerVersion;
    QString LoginError;
    QString ServerMissingText = QString::fromUtf8(
        "Server bilgisayarda %s programı \"Server\" olarak çalışmıyor veya gerekli ayarları yapılmamış.");
    QString VersionMismatchText = QString::fromUtf8(
        "Problem : ^MServer-Client sürüm uyuşmazlığı^MServer Bilgisayarda kullanılan sürüm \"%s\"^MClient "
        "Bilgisayarda kullanılan sürüm \"%s\"^MÇözüm : ^MBilgisayarınıza serverda kurulu olan program "
        "sürümünü yükleyiniz...");
    TKPasswordVarsayilan* LoginData = nullptr; // valid only during the OnOk call
    bool LoginAccepted = false;
    bool AcceptedOnce = false;

    // The login was accepted (OnOk calls it): the dialog closes.
    void AcceptLogin();

    // Takes a collation that comes from outside (the login server's reply):
    // it enters SQL as a name, so only a plain identifier of letters, digits
    // and "_" is kept, anything else gives "PXW_TURK".
    void SetCollation(const QString& name);

    // The login's values to the file; a remembered password to the key store.
    // False when a password was to be remembered and the key store did not take it.
    bool SaveSettings(const TKPasswordVarsayilan& data);
    // The last login's values, its password from the key store when it was
    // remembered. A password an older version kept in the file is wiped.
    void LoadSettings();
    // The desktop has a key store: "Şifremi Hatırla" can keep a password.
    bool SifreHatirlanabilir() const;
    QString ScrambleSetting(const QString& text) const { return scrambleText(text, CipherKey); }
    QString UnscrambleSetting(const QString& text) const { return unscrambleText(text, CipherKey); }

    // (Re)connects the connection to the named database with the login's
    // database account and character set; connection errors propagate.
    void ConnectDatabase(DatabaseConnection& db, const QString& databaseName, bool connect);
    // Brings the main database up to the program's level; true when at least
    // one statement succeeded. The log "SqlQuery.Log.txt" goes to logFolder.
    bool RunSchemaUpgrade(DatabaseConnection& db, const QString& logFolder, const QString& collation);

    // --- the dialog's actions
    // "Tamam" with the values the dialog holds: the login's state is set from
    // them, OnOk runs, an accepted login's values are saved. Nothing else
    // starts meanwhile (Confirming).
    void ConfirmWith(TKPasswordVarsayilan& data);
    void Cancelled(); // "Vazgeç", Esc or the window's close button; nothing while confirming
    // A confirmation is running (OnOk has not returned yet).
    bool Confirming() const { return m_confirming; }

  protected:
    // Closes the dialog of an accepted login; the dialog belongs to kurs/ui.
    virtual void acceptDialog() {}

  private:
    // The key store entry of that login's password.
    QString hatirlananSifreAnahtari(const QString& kullanici, bool sunucu, const QString& sunucuAdresi) const;

    bool m_confirming = false;
};

} // namespace kurs::data
