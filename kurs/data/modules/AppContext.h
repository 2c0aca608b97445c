#pragma once
// The values that forms and routines hand each other, under the names the
// rest of the system knows them by. One object for the whole program instead
// of free globals; tests reset it with `resetAppContext()`.
#include <QString>
#include <QStringList>

namespace kurs::data {

class TVnKPassword;

struct AppContext {
    // --- main form (start-up, login)
    bool IlkAcilis = true;        // the first-activation work is still due
    bool GeriYuklemeModu = false; // restore mode ("-g")
    QString GirisKullaniciAdi;    // user name of the current login as typed
    QString GirisSifresi;         // password of the current login as typed
    QStringList KullaniciYetkileri; // right keys of the logged-in staff user
    QStringList OzelRaporDegerleri; // NAME=VALUE lines of "OzelRapor.ini"
    QString SunucuAdresi = QStringLiteral("127.0.0.1");
    QString SunucuPortu;
    QString KursDbAdi = QStringLiteral("KURS.FDB");
    QString DosyaDbAdi = QStringLiteral("DOSYA.FDB");
    QString ResimDbAdi = QStringLiteral("RESIM.FDB");
    bool SunucuCevapGeldi = false;
    short SonCevap = 0;           // button code of the last question answered
    QString ListeTuru;
    QString SaklananListeTuru;

    // The main form's login component; the right checks and the filter
    // routines read its user, administrator flag and collation (null: no login).
    TVnKPassword* VnKPassword1 = nullptr;

    // Further values are added here by the parts that own them, each with a
    // comment naming its reader.
};

AppContext& appContext();
void resetAppContext();

} // namespace kurs::data
