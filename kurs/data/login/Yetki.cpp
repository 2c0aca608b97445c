/*
 * Decides what the logged-in user may do: YetkiVarMi lets an administrator through and otherwise
 * looks the key up in the context's KullaniciYetkileri, and YetkiKontrol adds the message of a
 * refusal. The login is reached through the context's VnKPassword1; while that is null nobody is
 * administrator and the names in the messages stay empty. Once kullaniciYetkiKontrolunuKur has
 * run, rightsChecker() leads to these same routines.
 */
#include "kurs/data/login/Yetki.h"

#include "kurs/data/login/VnKPassword.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/routines/GenelMesajlar.h"

namespace kurs::data {

bool YoneticiMi()
{
    const TVnKPassword* giris = appContext().VnKPassword1;
    // IsAdmin starts out true, so it counts only together with an accepted login or while OnOk
    // runs, when LoginData is set.
    return giris && giris->IsAdmin && (giris->LoginAccepted || giris->LoginData);
}

bool YetkiVarMi(const QString& yetki)
{
    if (YoneticiMi())
        return true;
    return appContext().KullaniciYetkileri.contains(yetki, Qt::CaseInsensitive);
}

QString YetkiRetMetni(int tur, const QString& adi, const QString& soyadi)
{
    QString neden;
    switch (tur) {
    case YetkiEkle:
        neden = QString::fromUtf8("Kayıt eklemek için yetkiniz yok.");
        break;
    case YetkiSil:
        neden = QString::fromUtf8("Kayıt silmek için yetkiniz yok.");
        break;
    case YetkiDuzenle:
        neden = QString::fromUtf8("Kayıt düzenlemek için yetkiniz yok.");
        break;
    default:
        return {};
    }
    return QString::fromUtf8("Kullanıcı : ") + adi + u' ' + soyadi + QStringLiteral("\r\n") + neden;
}

QString YetkiYokMesaji()
{
    const TVnKPassword* giris = appContext().VnKPassword1;
    const QString adi = giris ? giris->UserFirstName : QString();
    const QString soyadi = giris ? giris->UserLastName : QString();
    return QStringLiteral("Kullanıcı : ") + adi + u' ' + soyadi +
           QStringLiteral(" Bu islemi yapmak için yetkiniz yok !");
}

bool YetkiKontrol(int tur, const QString& yetki)
{
    if (YetkiVarMi(yetki))
        return true;
    const TVnKPassword* giris = appContext().VnKPassword1;
    const QString metin = giris ? YetkiRetMetni(tur, giris->UserFirstName, giris->UserLastName)
                                : YetkiRetMetni(tur, QString(), QString());
    if (!metin.isEmpty())
        BilgiMesaji(metin);
    return false;
}

void kullaniciYetkiKontrolunuKur()
{
    // Static, because setRightsChecker keeps only the pointer and the object must still exist
    // whenever a rule asks.
    static KullaniciYetkiKontrolu kontrol;
    setRightsChecker(&kontrol);
}

} // namespace kurs::data
