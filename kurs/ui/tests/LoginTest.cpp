/*
 * Drives the login dialog and checks what reaches the callbacks, the settings file and the key
 * store. The fixture wires a login object to a temporary file, an in-memory key store and a
 * callback that accepts or refuses. A login runs from BeginLogin through the filled fields and the
 * click to that callback, and settings are saved only if it accepts. The tests close each dialog
 * with EndLogin before beginning another. The rest covers letter folding, the stored form of
 * passwords, the installation key, the administrator's hash and the accepted collation names.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "kurs/data/login/InstallationSettings.h"
#include "kurs/data/login/VnKPassword.h"
#include "kurs/ui/login/K_PasswordF.h"
#include "kurs/ui/login/VnKPasswordGirisi.h"
#include "platform/db/SilentAbort.h"
#include "platform/files/IniFile.h"
#include "platform/keystore/testing/MemoryKeyStore.h"
#include "platform/text/Cp1254.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/uicore/ScriptedDialogPresenter.h"

using kurs::data::FoldTurkishUpper;
using kurs::data::InstallationSettings;
using kurs::data::checkAdminPassword;
using kurs::data::hashAdminPassword;
using kurs::data::scrambleText;
using kurs::data::unscrambleText;
using kurs::ui::K_PasswordF;
using kurs::ui::TK_PasswordF;

namespace {

// Makes the QApplication that widgets need before the first test runs.
class QtEnvironment : public ::testing::Environment {
  public:
    void SetUp() override
    {
        // A process may hold only one application object, so an existing one is used.
        if (!QApplication::instance())
            app = new QApplication(argc, argv);
    }
    // Members and not locals, because QApplication keeps references to argc and argv, which must
    // stay valid for its whole life.
    int argc = 1;
    char arg0[8] = "tests";
    char* argv[2] = {arg0, nullptr};
    QApplication* app = nullptr;
};
// Runs during static initialisation, ahead of the tests. GoogleTest takes ownership of the
// environment, so it must not be deleted here.
[[maybe_unused]] const auto* const qtEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

// Seventeen letters and a closing 0x1A, the same shape as the key InstallationSettings makes: 18
// bytes with 0x1A last.
const QByteArray kKey = QByteArray("ABCDEFGHIJKLMNOPQ") + char(0x1A);

// Sends one key press per character, with its text but no key code, straight to the widget, so
// neither focus nor a shown window is needed. Unlike setText this passes through the key handling,
// where characters are folded or dropped.
void typeInto(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}

// Carries a key code and no text, for keys such as Enter that type nothing.
void pressKey(QWidget* w, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

class Login : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The temporary directory has no Ini folder yet; saving has to make it.
        kp.IniFileName = dir.filePath(QStringLiteral("Ini/KPassword.ini"));
        kp.CipherKey = kKey;
        kp.ProgramAdi = QStringLiteral("Zefturan");
        // Accepting is up to this callback: it records the data, then either calls AcceptLogin or
        // throws. The record comes first, so a refused attempt is still counted in received.
        kp.OnOk = [this](kurs::data::TKPasswordVarsayilan& d) {
            received.push_back(d);
            if (refuse)
                throw platform::db::SilentAbort();
            kp.AcceptLogin();
        };
        kp.OnCancel = [this] { ++cancels; };
    }
    // Closes a dialog that a test leaves open, while the key store is still in place.
    void TearDown() override { kp.EndLogin(); }

    // Fills the dialog as a user would and presses "Tamam".
    void login(const QString& user, const QString& password, bool remember, bool server = true,
               const QString& host = {})
    {
        TK_PasswordF* f = kp.BeginLogin();
        // Setters bypass the key handling, so the text arrives exactly as given, in whatever case.
        f->EditUser->setText(user);
        f->EditPass->setText(password);
        f->CheckBoxSHatirla->setChecked(remember);
        f->CheckBoxServer->setChecked(server);
        f->ComboHost->setEditText(host);
        f->IQGrap1->click();
        kp.EndLogin();
    }

    QTemporaryDir dir;
    platform::keystore::testing::MemoryKeyStore keyStore;
    // Declared ahead of the login object, so the in-memory store is in place when that object is
    // built and still there when it is destroyed.
    platform::keystore::ScopedKeyStore keyStoreInUse{keyStore};
    kurs::ui::TVnKPasswordGirisi kp;
    std::vector<kurs::data::TKPasswordVarsayilan> received;
    bool refuse = false;
    int cancels = 0;
};

} // namespace

TEST(FoldTurkishUpper, FoldsLettersDropsTheApostrophe)
{
    // Both i and ı fold to a plain I, unlike in the combo lists, where i becomes İ. Digits, signs
    // and a letter outside the Turkish set, such as é, pass unchanged.
    const struct {
        char16_t in;
        char16_t out;
    } cases[] = {
        {u'a', u'A'},      {u'z', u'Z'},      {u'i', u'I'},      {u'A', u'A'},      {u'\u00C7', u'C'},
        {u'\u00E7', u'C'}, {u'\u011E', u'G'}, {u'\u011F', u'G'}, {u'\u00D6', u'O'}, {u'\u00F6', u'O'},
        {u'\u00DC', u'U'}, {u'\u00FC', u'U'}, {u'\u0130', u'I'}, {u'\u0131', u'I'}, {u'\u015E', u'S'},
        {u'\u015F', u'S'}, {u'1', u'1'},      {u'.', u'.'},      {u'_', u'_'},      {u'\u00E9', u'\u00E9'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FoldTurkishUpper(QChar(c.in)), QChar(c.out)) << int(c.in);
    // A null character means that the key is dropped, which is how the apostrophe disappears from
    // a typed name.
    EXPECT_TRUE(FoldTurkishUpper(QChar(u'\'')).isNull());
}

TEST_F(Login, UserEditFoldsTypedKeysAndEnterMovesToThePassword)
{
    TK_PasswordF* f = kp.BeginLogin();
    f->EditUser->clear();
    // The first six letters fold to SYSDBA, the apostrophe is dropped, and çğış becomes CGIS.
    typeInto(f->EditUser, QString::fromUtf8("sysdba'çğış"));
    EXPECT_EQ(f->EditUser->text(), QStringLiteral("SYSDBACGIS"));
    // Typed blanks are dropped in the password and the port alike.
    typeInto(f->EditPass, QStringLiteral("a b"));
    typeInto(f->EditPort, QStringLiteral("30 55"));
    EXPECT_EQ(f->EditPass->text(), QStringLiteral("ab"));
    EXPECT_TRUE(f->EditPort->text().endsWith(QStringLiteral("3055"))); // typed after the default "3055"
    f->show();
    f->EditUser->setFocus();
    // Enter is sent first to the name and then to the password; only the second may reach OnOk, so
    // received grows from 0 to 1.
    pressKey(f->EditUser, Qt::Key_Return);
    EXPECT_TRUE(received.empty()); // Enter in the user name does not confirm
    pressKey(f->EditPass, Qt::Key_Return);
    EXPECT_EQ(received.size(), 1u); // Enter in the password does
}

TEST_F(Login, PastedLowerCaseNameIsStillTheAdministrator)
{
    login(QStringLiteral("sysdba"), QStringLiteral("pw"), false);
    ASSERT_EQ(received.size(), 1u);
    // The name was set without key folding and stays in lower case, so the comparison with the
    // administrator's name must ignore case, while the database user name is passed on as written.
    EXPECT_TRUE(kp.IsAdmin);
    EXPECT_TRUE(kp.AdminOnServer);
    EXPECT_EQ(kp.DatabaseKullaniciAdi, QStringLiteral("sysdba"));
    EXPECT_EQ(kp.DatabaseSifresi, QStringLiteral("pw"));
    EXPECT_EQ(kp.UserFirstName, QStringLiteral("Yetkili"));
    EXPECT_EQ(kp.PersonnelKey, QStringLiteral("0"));
    // This login runs on the same object, so it must also clear the administrator state left by
    // the first.
    login(QStringLiteral("AYSE"), QStringLiteral("pw"), false, false, QStringLiteral("10.0.0.5"));
    EXPECT_FALSE(kp.IsAdmin);
    EXPECT_TRUE(kp.UserOnClient);
    EXPECT_EQ(kp.ServerAddress, QStringLiteral("10.0.0.5"));
}

TEST(StoredPassword, RoundTripsEveryByteAndEscapesLineEnds)
{
    // 0xCC + 'A' and 0xC8 + 'B' wrap round to CR and LF.
    const QString password = QString::fromUtf8("\u00CC\u00C8şifre");
    // Each byte is added to its key character modulo 256: 0xCC + 0x41 is 0x10D, which leaves 0x0D.
    // A raw line end would cut the value short in an ini file, so it is written as its decimal
    // code between bars.
    const QString stored = scrambleText(password, kKey);
    EXPECT_TRUE(stored.startsWith(QStringLiteral("|^13||^10|")));
    EXPECT_FALSE(stored.contains(QLatin1Char('\r')) || stored.contains(QLatin1Char('\n')));
    EXPECT_EQ(unscrambleText(stored, kKey), password);
    // With no key both directions give an empty text, not the input unchanged.
    EXPECT_EQ(scrambleText(password, {}), QString());
    EXPECT_EQ(unscrambleText(stored, {}), QString());
}

TEST(StoredPassword, BlankOrTabAtAnEndIsWrittenAsItsCode)
{
    // "Ş" (0xDE) + 'B' wraps round to a blank, "Ş" + '+' to a tab.
    const QString blankLast = scrambleText(QString::fromUtf8("aŞ"), kKey);
    // The letter a uses up the key's A, so Ş meets B: 0xDE + 0x42 is 0x120, which leaves 0x20.
    EXPECT_TRUE(blankLast.endsWith(QStringLiteral("|^32|"))) << blankLast.toStdString();
    // This key starts with + so that Ş in first place gives 0xDE + 0x2B = 0x109, which leaves
    // 0x09: the leading end needs the code as well.
    const QString tabFirst =
        scrambleText(QString::fromUtf8("Şa"), QByteArray("+BCDEFGHIJKLMNOPQ") + char(0x1A));
    EXPECT_TRUE(tabFirst.startsWith(QStringLiteral("|^9|"))) << tabFirst.toStdString();
    // A stored form without the codes, as written before, reads as it always did:
    // 'p' + 'A' = 0xB1, 'w' + 'B' = 0xB9.
    EXPECT_EQ(unscrambleText(QString::fromUtf8("\u00B1\u00B9"), kKey), QStringLiteral("pw"));
}

TEST(StoredPassword, TurkishLetterAtEitherEndSurvivesAnIniFileUnderEveryKeyCharacter)
{
    QTemporaryDir dir;
    const QString iniFile = dir.filePath(QStringLiteral("Ayar.Ini"));
    const QString letters = QString::fromUtf8("çğıöşüÇĞİÖŞÜ");
    const QString plain = QStringLiteral("a");
    // 95 key characters, 12 letters and 2 places make 2280 round trips through a file, among them
    // the sums that fall on a blank, a tab or a line end.
    for (char k = 0x20; k <= 0x7E; ++k) {
        // Repeating one character over all seventeen places gives the letter the same sum whether
        // it stands first or second.
        const QByteArray key = QByteArray(17, k) + char(0x1A);
        for (const QChar letter : letters) {
            for (const QString& password : {letter + plain, plain + letter}) {
                platform::files::IniFile writer(iniFile);
                writer.writeString(QStringLiteral("AnaF"), QStringLiteral("APWD"), scrambleText(password, key));
                // Writing with one object and reading with another makes the text pass through the
                // file itself, where blanks at the ends of a value could be lost.
                ASSERT_TRUE(writer.save());
                const platform::files::IniFile reader(iniFile);
                EXPECT_EQ(unscrambleText(reader.readString(QStringLiteral("AnaF"), QStringLiteral("APWD")), key),
                          password)
                    << "key character " << k;
            }
        }
    }
}

namespace {

// What the file holds, as bytes: a password must appear in it in no form.
QByteArray fileBytes(const QString& path)
{
    // Read raw, because asking for one parsed value would miss a copy kept under another name. A
    // file that cannot be opened gives empty bytes.
    QFile raw(path);
    return raw.open(QIODevice::ReadOnly) ? raw.readAll() : QByteArray();
}

} // namespace

TEST_F(Login, SettingsRoundTripThroughTheFileAndTheKeyStore)
{
    // The first two characters scramble to line ends and the rest is a plain word, so both the
    // readable and the scrambled form can be searched for in the file.
    const QString password = QString::fromUtf8("\u00CC\u00C8gizli");
    login(QStringLiteral("SYSDBA"), password, true);
    ASSERT_TRUE(kp.LoginAccepted);

    const platform::files::IniFile ini(kp.IniFileName);
    EXPECT_EQ(ini.readString(QStringLiteral("FVasrasyilanAyar"), QStringLiteral("FKullaniciAdi")),
              QStringLiteral("SYSDBA"));
    // Switches are written as -1 for on and 0 for off.
    EXPECT_EQ(ini.readString(QStringLiteral("FVasrasyilanAyar"), QStringLiteral("FSifremiHatirla")),
              QStringLiteral("-1"));
    EXPECT_EQ(ini.readString(QStringLiteral("FVasrasyilanAyar"), QStringLiteral("FServerCalisma")),
              QStringLiteral("-1"));
    // The database account's password is not kept for later logins.
    EXPECT_FALSE(ini.valueExists(QStringLiteral("FSrvAyar"), QStringLiteral("DatabaseSifresi")));
    const QByteArray bytes = fileBytes(kp.IniFileName);
    // The password's entry stays, with nothing after the equals sign; either line ending is
    // accepted, so the check does not depend on the platform.
    EXPECT_TRUE(bytes.contains("FKullaniciSifresi=\r\n") || bytes.contains("FKullaniciSifresi=\n"));
    EXPECT_FALSE(bytes.contains("gizli"));
    EXPECT_FALSE(bytes.contains(platform::text::toCp1254(scrambleText(password, kKey))));
    EXPECT_EQ(keyStore.entries.size(), 1);
    const QFileDevice::Permissions others =
        QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    // Neither group nor others may read or write the file.
    EXPECT_EQ(QFile::permissions(kp.IniFileName) & others, QFileDevice::Permissions());

    // A second object with the same file and key plays the next start of the program: the name
    // must come from the file and the password from the key store, as nothing carries over in the
    // object.
    kurs::ui::TVnKPasswordGirisi other;
    other.IniFileName = kp.IniFileName;
    other.CipherKey = kKey;
    TK_PasswordF* f = other.BeginLogin();
    EXPECT_EQ(f->EditUser->text(), QStringLiteral("SYSDBA"));
    EXPECT_EQ(f->EditPass->text(), password);
    EXPECT_TRUE(f->CheckBoxSHatirla->isChecked());
    EXPECT_TRUE(f->CheckBoxSHatirla->isEnabled());
    EXPECT_TRUE(f->LabelSifreHatirlanmaz->isHidden());
    EXPECT_EQ(f->EditPort->text(), QStringLiteral("3055"));
    EXPECT_TRUE(other.DatabaseSifresi.isEmpty());
    other.EndLogin();
}

TEST_F(Login, RememberOffKeepsNoPassword)
{
    login(QStringLiteral("SYSDBA"), QStringLiteral("gizli"), true);
    // Makes sure there is something to remove; otherwise the empty store at the end would prove
    // nothing.
    ASSERT_EQ(keyStore.entries.size(), 1);
    login(QStringLiteral("SYSDBA"), QStringLiteral("gizli"), false);
    const platform::files::IniFile ini(kp.IniFileName);
    // The entry must exist and be empty: an absent one would also read as an empty text, so the
    // value alone does not tell them apart.
    EXPECT_TRUE(ini.valueExists(QStringLiteral("FVasrasyilanAyar"), QStringLiteral("FKullaniciSifresi")));
    EXPECT_EQ(ini.readString(QStringLiteral("FVasrasyilanAyar"), QStringLiteral("FKullaniciSifresi")),
              QString());
    EXPECT_EQ(ini.readString(QStringLiteral("FVasrasyilanAyar"), QStringLiteral("FSifremiHatirla")),
              QStringLiteral("0"));
    EXPECT_TRUE(keyStore.entries.isEmpty()); // the earlier remembered one is gone too
    TK_PasswordF* f = kp.BeginLogin();
    EXPECT_EQ(f->EditUser->text(), QStringLiteral("SYSDBA"));
    EXPECT_EQ(f->EditPass->text(), QString());
}

// Every remembered password, the administrator's and a staff user's, lives
// in the key store alone: the file could be deciphered with the key kept
// beside it. One is remembered at a time, and never the administrator's on
// a client installation.
TEST_F(Login, ARememberedPasswordIsKeptInTheKeyStoreOnly)
{
    // The rows run in order against one store, so each also depends on the password before it
    // being replaced. After the last row the store is empty, although AYSE's password was in it
    // until then.
    const struct {
        const char* user;
        bool server;
        const char* host;
        bool kept;
    } cases[] = {
        {"SYSDBA", true, "", true},
        {"AYSE", true, "", true},
        {"AYSE", false, "10.0.0.5", true},
        {"SYSDBA", false, "10.0.0.5", false},
    };
    for (const auto& c : cases) {
        // The password contains the user name, so one left over from the other user cannot pass
        // for the right one.
        const QString password = QStringLiteral("Gizli-") + QLatin1String(c.user);
        login(QLatin1String(c.user), password, true, c.server, QLatin1String(c.host));
        ASSERT_TRUE(kp.LoginAccepted) << c.user;
        const QByteArray bytes = fileBytes(kp.IniFileName);
        EXPECT_FALSE(bytes.contains("Gizli")) << c.user;
        EXPECT_FALSE(bytes.contains(platform::text::toCp1254(scrambleText(password, kKey)))) << c.user;
        const platform::files::IniFile ini(kp.IniFileName);
        EXPECT_EQ(ini.readString(QStringLiteral("FVasrasyilanAyar"), QStringLiteral("FKullaniciSifresi")),
                  QString())
            << c.user;
        // Comparing the whole list, rather than looking for one value, also catches a second
        // remembered password.
        EXPECT_EQ(keyStore.entries.values(), c.kept ? QStringList{password} : QStringList()) << c.user;

        kurs::ui::TVnKPasswordGirisi next;
        next.IniFileName = kp.IniFileName;
        next.CipherKey = kKey;
        TK_PasswordF* f = next.BeginLogin();
        EXPECT_EQ(f->EditPass->text(), c.kept ? password : QString()) << c.user;
        next.EndLogin();
    }
}

TEST_F(Login, WithoutAKeyStoreNoPasswordIsRememberedAndTheBoxSaysSo)
{
    // Plays a machine without a key store: the box must then be switched off and a label must
    // explain why.
    keyStore.present = false;
    TK_PasswordF* f = kp.BeginLogin();
    EXPECT_FALSE(f->CheckBoxSHatirla->isEnabled());
    EXPECT_FALSE(f->CheckBoxSHatirla->isChecked());
    // isHidden tells whether the label itself was hidden; isVisible would be false here in either
    // case, since the dialog is not shown.
    EXPECT_FALSE(f->LabelSifreHatirlanmaz->isHidden());
    EXPECT_EQ(f->LabelSifreHatirlanmaz->text(),
              QString::fromUtf8("Bu bilgisayarda parola deposu yok: parola hatırlanmaz."));
    kp.EndLogin();

    // Whatever the box says, the file gets no password.
    login(QStringLiteral("SYSDBA"), QStringLiteral("gizli"), true);
    // setChecked works on a disabled box too, so the helper did ask to remember the password; the
    // login must still succeed.
    ASSERT_TRUE(kp.LoginAccepted);
    EXPECT_FALSE(fileBytes(kp.IniFileName).contains(
        platform::text::toCp1254(scrambleText(QStringLiteral("gizli"), kKey))));
    const platform::files::IniFile ini(kp.IniFileName);
    EXPECT_EQ(ini.readString(QStringLiteral("FVasrasyilanAyar"), QStringLiteral("FKullaniciSifresi")), QString());
    f = kp.BeginLogin();
    // Only the password depends on the key store; the name still comes back from the file.
    EXPECT_EQ(f->EditUser->text(), QStringLiteral("SYSDBA"));
    EXPECT_EQ(f->EditPass->text(), QString());
    EXPECT_FALSE(f->CheckBoxSHatirla->isChecked());
}

// The key store is there but does not take the password (a locked or broken
// store): the user who ticked "Şifremi Hatırla" is told at once, and only then.
TEST_F(Login, APasswordTheKeyStoreDoesNotTakeIsToldAsNotRemembered)
{
    const QString told = QString::fromUtf8("Şifreniz hatırlanamadı: bu bilgisayarın parola deposu şifreyi "
                                           "kaydetmedi.\r\nProgramı bir sonraki açışınızda şifrenizi yeniden "
                                           "yazmanız gerekecek.");
    keyStore.refusesWrites = true;
    for (const bool remember : {true, false}) {
        SCOPED_TRACE(remember);
        // A new presenter for each round keeps the messages of the first out of the second.
        platform::ui::ScriptedDialogPresenter presenter;
        const platform::ui::ScopedDialogPresenter scoped(presenter);
        TK_PasswordF* f = kp.BeginLogin();
        f->show(); // clicks reach a laid-out window only
        QTest::keyClicks(f->EditUser, QStringLiteral("AYSE"));
        QTest::keyClicks(f->EditPass, QStringLiteral("gizli"));
        // The space key flips the box, so it is pressed only when the state differs; the second
        // round may start with what the first one saved.
        if (f->CheckBoxSHatirla->isChecked() != remember)
            QTest::keyClick(f->CheckBoxSHatirla, Qt::Key_Space);
        ASSERT_EQ(f->CheckBoxSHatirla->isChecked(), remember);
        QTest::mouseClick(f->IQGrap1, Qt::LeftButton);
        kp.EndLogin();
        // A password that could not be stored must not turn the login into a refused one.
        ASSERT_TRUE(kp.LoginAccepted);
        QStringList shown;
        for (const auto& m : presenter.shown(platform::ui::ScriptedDialogPresenter::Kind::Message))
            shown << m.text;
        EXPECT_EQ(shown, remember ? QStringList{told} : QStringList());
        EXPECT_TRUE(keyStore.entries.isEmpty());
    }
}

TEST_F(Login, ReaderAcceptsTrueFalseAndMinusOneAndWipesAnOldPasswordUnread)
{
    // This test writes the file itself, before a login has made its folder.
    QDir().mkpath(dir.filePath(QStringLiteral("Ini")));
    platform::files::IniFile ini(kp.IniFileName);
    ini.writeString(QStringLiteral("FVasrasyilanAyar"), QStringLiteral("FKullaniciAdi"), QStringLiteral("SYSDBA"));
    // The switches are words here, True and False, where saving a login writes -1 and 0; the
    // reader has to take both.
    ini.writeString(QStringLiteral("FVasrasyilanAyar"), QStringLiteral("FSifremiHatirla"),
                    QStringLiteral("True"));
    ini.writeString(QStringLiteral("FVasrasyilanAyar"), QStringLiteral("FServerCalisma"),
                    QStringLiteral("False"));
    // What an older version kept: the passwords in the deciphrable form.
    ini.writeString(QStringLiteral("FVasrasyilanAyar"), QStringLiteral("FKullaniciSifresi"),
                    scrambleText(QStringLiteral("gizli"), kKey));
    ini.writeString(QStringLiteral("FSrvAyar"), QStringLiteral("DatabaseSifresi"),
                    scrambleText(QStringLiteral("gizli"), kKey));
    ini.writeString(QStringLiteral("FSrvAyar"), QStringLiteral("DatabaseKullaniciAdi"), QStringLiteral("SYSDBA"));
    ASSERT_TRUE(ini.save());
    const QByteArray eski = platform::text::toCp1254(scrambleText(QStringLiteral("gizli"), kKey));
    // Confirms that the old form really is in the file, so that its absence later means it was
    // removed.
    ASSERT_TRUE(fileBytes(kp.IniFileName).contains(eski));

    // The dialog only shown and left: the old copy is gone already.
    TK_PasswordF* f = kp.BeginLogin();
    EXPECT_TRUE(f->CheckBoxSHatirla->isChecked());
    EXPECT_FALSE(f->CheckBoxServer->isChecked());
    EXPECT_EQ(f->EditUser->text(), QStringLiteral("SYSDBA"));
    // The old password is not carried into the field, even though the box is ticked; the user has
    // to type it again.
    EXPECT_EQ(f->EditPass->text(), QString());
    EXPECT_TRUE(kp.DatabaseSifresi.isEmpty());
    kp.EndLogin();
    EXPECT_FALSE(fileBytes(kp.IniFileName).contains(eski));
    const platform::files::IniFile after(kp.IniFileName);
    EXPECT_EQ(after.readString(QStringLiteral("FVasrasyilanAyar"), QStringLiteral("FKullaniciAdi")),
              QStringLiteral("SYSDBA"));
    // Only the passwords are taken out: the switch still reads True and was not rewritten as -1.
    EXPECT_EQ(after.readString(QStringLiteral("FVasrasyilanAyar"), QStringLiteral("FSifremiHatirla")),
              QStringLiteral("True"));
}

TEST_F(Login, ClientAddressJoinsTheHistoryOnceServerModeNever)
{
    login(QStringLiteral("SYSDBA"), QStringLiteral("pw"), false, true, QStringLiteral("10.0.0.1"));
    login(QStringLiteral("SYSDBA"), QStringLiteral("pw"), false, false, QStringLiteral("10.0.0.2"));
    login(QStringLiteral("SYSDBA"), QStringLiteral("pw"), false, false, QStringLiteral("10.0.0.2"));
    login(QStringLiteral("SYSDBA"), QStringLiteral("pw"), false, false, QStringLiteral("10.0.0.3"));
    ASSERT_EQ(received.size(), 4u);
    EXPECT_EQ(received.back().ServerIpList,
              QStringList({QStringLiteral("10.0.0.2"), QStringLiteral("10.0.0.3")}));
    const platform::files::IniFile ini(kp.IniFileName);
    // One value holds the whole history, joined with bars in the order of use.
    EXPECT_EQ(ini.readString(QStringLiteral("FVasrasyilanAyar"), QStringLiteral("ServerIpList")),
              QStringLiteral("10.0.0.2|10.0.0.3"));
    TK_PasswordF* f = kp.BeginLogin();
    EXPECT_EQ(f->ComboHost->count(), 2);
    // The dialog preselects the address of the latest client login, here the last one in the list.
    EXPECT_EQ(f->ComboHost->currentText(), QStringLiteral("10.0.0.3"));
}

TEST_F(Login, RefusedLoginSavesNothingAndKeepsTheDialog)
{
    refuse = true;
    TK_PasswordF* f = kp.BeginLogin();
    f->EditUser->setText(QStringLiteral("SYSDBA"));
    f->EditPass->setText(QStringLiteral("pw"));
    // OnOk throws during this click, yet the click has to return normally: the exception must end
    // inside the dialog's own handling.
    f->IQGrap1->click();
    EXPECT_EQ(received.size(), 1u);
    EXPECT_FALSE(kp.LoginAccepted);
    // The same dialog must still be there, with the global pointer on it, so the user can try
    // again.
    EXPECT_EQ(kp.GetLoginForm(), f);
    EXPECT_EQ(K_PasswordF, f);
    EXPECT_FALSE(QFile::exists(kp.IniFileName));
    f->VnSpeedButton4->click(); // "Vazgeç"
    EXPECT_EQ(cancels, 1);
    kp.EndLogin();
    EXPECT_EQ(kp.GetLoginForm(), nullptr);
    // Ending clears both pointers, so neither can outlive the dialog.
    EXPECT_EQ(K_PasswordF, nullptr);
}

TEST_F(Login, CancelAfterAcceptanceDoesNotEndTheProgram)
{
    TK_PasswordF* f = kp.BeginLogin();
    f->EditUser->setText(QStringLiteral("SYSDBA"));
    f->EditPass->setText(QStringLiteral("pw"));
    f->IQGrap1->click();
    EXPECT_TRUE(kp.LoginAccepted);
    EXPECT_TRUE(kp.AcceptedOnce);
    // Once a login is accepted, closing the window is an ordinary way out and must not reach
    // OnCancel.
    f->close();
    EXPECT_EQ(cancels, 0);
}

TEST_F(Login, AutomaticLoginTimerOnlyBeforeTheFirstAcceptedLogin)
{
    TK_PasswordF* f = kp.BeginLogin();
    f->show();
    // Showing the dialog starts the timer with half a second to run; the test looks at its state
    // at once and does not wait for it.
    EXPECT_TRUE(f->Timer1->isActive());
    EXPECT_EQ(f->Timer1->interval(), 500);
    EXPECT_EQ(f->Notebook1->currentIndex(), 0);
    kp.EndLogin();
    // Set by hand in place of a full login, so that the next dialog counts as a later one.
    kp.AcceptedOnce = true;
    f = kp.BeginLogin();
    f->show();
    EXPECT_FALSE(f->Timer1->isActive());
}

TEST_F(Login, UserCaptionNamesTheModeOfTheDialog)
{
    TK_PasswordF* f = kp.BeginLogin();
    // The caption is put together on each call from the names and the current state of the box, so
    // changing either needs no new dialog.
    kp.UserFirstName = QStringLiteral("Ayşe");
    kp.UserLastName = QStringLiteral("Kaya");
    f->CheckBoxServer->setChecked(true);
    EXPECT_EQ(kp.GetUserCaption(), QStringLiteral("Ayşe Kaya Server"));
    kp.UserFirstName = QStringLiteral("Yetkili");
    // An empty last name must not leave a second blank: Yetkili Client has just one.
    kp.UserLastName.clear();
    f->CheckBoxServer->setChecked(false);
    EXPECT_EQ(kp.GetUserCaption(), QStringLiteral("Yetkili Client"));
}

TEST(InstallationSettingsTest, KeyIsMadeOnceAndKeptPrivate)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Kurulum.Ini"));
    // The file does not exist yet, so this first load has to make the key and write it.
    const InstallationSettings first = InstallationSettings::load(path);
    EXPECT_EQ(first.cipherKey.size(), 18);
    EXPECT_EQ(first.cipherKey.back(), char(0x1A));
    EXPECT_EQ(first.engine, InstallationSettings::Engine::Embedded);
    // The file holds the key, so group and others may not read it.
    EXPECT_EQ(QFile::permissions(path) & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());
    // The second load must return the stored key; a new one would make texts scrambled with the
    // first unreadable.
    EXPECT_EQ(InstallationSettings::load(path).cipherKey, first.cipherKey);
}

TEST(InstallationSettingsTest, AdminPasswordHashChecksOnlyTheSamePassword)
{
    // 1000 is the number of PBKDF2 rounds. It is written into the text, so a later check can
    // repeat the same calculation without being told the number.
    const QString hash = hashAdminPassword(QStringLiteral("masterkey"), 1000);
    EXPECT_TRUE(hash.startsWith(QStringLiteral("pbkdf2-sha256$1000$")));
    EXPECT_FALSE(hash.contains(QStringLiteral("masterkey")));
    EXPECT_TRUE(checkAdminPassword(QStringLiteral("masterkey"), hash));
    EXPECT_FALSE(checkAdminPassword(QStringLiteral("masterkez"), hash));
    // An empty or malformed stored text means no match; the x in place of the round count below
    // must give false and not an exception.
    EXPECT_FALSE(checkAdminPassword(QStringLiteral("masterkey"), QString()));
    EXPECT_FALSE(checkAdminPassword(QStringLiteral("masterkey"), QStringLiteral("pbkdf2-sha256$x$00$00")));
    EXPECT_NE(hashAdminPassword(QStringLiteral("masterkey"), 1000), hash); // salted
}

TEST(LoginCollation, OnlyAPlainIdentifierIsKept)
{
    struct Case {
        const char* given;
        const char* kept;
    };
    // Blanks around a name are trimmed, so WIN_PTBR passes. A blank inside, a dollar sign, a
    // letter such as Ç or an empty text makes the name fail as a whole, and PXW_TURK takes its
    // place; no usable part is cut out.
    const Case cases[] = {
        {"UNICODE_CI_AI", "UNICODE_CI_AI"},
        {" WIN_PTBR ", "WIN_PTBR"},
        {"PXW_TURK); DROP TABLE OGRENCI; --", "PXW_TURK"},
        {"PXW TURK", "PXW_TURK"},
        {"X$Y", "PXW_TURK"},
        {"ÇÖL", "PXW_TURK"},
        {"", "PXW_TURK"},
    };
    for (const Case& c : cases) {
        kurs::ui::TVnKPasswordGirisi kp;
        kp.SetCollation(QStringLiteral("WIN1254")); // an earlier value never survives a refused one
        kp.SetCollation(QString::fromUtf8(c.given));
        EXPECT_EQ(kp.Collation, QString::fromUtf8(c.kept)) << c.given;
    }
}
