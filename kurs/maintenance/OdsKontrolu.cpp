/*
 * Compares the structure version of a database file with the required one, turns the result into
 * what the login has to do, and supplies the Turkish texts. A file that could be attached is
 * judged by its version numbers; one refused at the attach is recognised by the error code alone.
 */
#include "kurs/maintenance/OdsKontrolu.h"

#include "platform/db/DbError.h"

namespace kurs::maintenance {

bool odsEskiMi(OdsSurumu surum, OdsSurumu gerekli)
{
    // The minor counts only when the majors are equal: against 12.0, 11.2 is older, while 12.0 and
    // 13.0 are not.
    return surum.major < gerekli.major || (surum.major == gerekli.major && surum.minor < gerekli.minor);
}

OdsDurumu odsDurumu(OdsSurumu surum, bool adminOnServer, OdsSurumu gerekli)
{
    if (!odsEskiMi(surum, gerekli))
        return OdsDurumu::Uygun;
    return adminOnServer ? OdsDurumu::SunucudaBakim : OdsDurumu::IstemcideBakim;
}

bool odsUyumsuzMu(const std::exception& hata)
{
    // The pointer form of the cast gives null for an exception of another type, so callers may
    // pass whatever they caught.
    const auto* db = dynamic_cast<const platform::db::DbError*>(&hata);
    return db && db->hasCode(kIscWrongOds);
}

QString odsUyumsuzMesaji(const QString& dosya)
{
    // Each arg call replaces all places of the lowest marker left: the path fills both %1, then 12
    // and 0 fill %2 and %3.
    return QString::fromUtf8(
               "\"%1\" veritabanı dosyası bu programın veritabanı sunucusuyla (Firebird 3, "
               "dosya yapısı %2.%3) açılamıyor: dosya eski bir sunucu sürümüyle oluşturulmuş.\r\n"
               "Dosyayı dönüştürmek için:\r\n"
               "1. Dosyayı oluşturan eski sunucunun gbak programıyla yedek alınız "
               "(gbak -b -user SYSDBA -password ... %1 KURS.FBK).\r\n"
               "2. Yedeği Firebird 3'ün gbak programıyla yeni bir dosyaya geri yükleyiniz "
               "(gbak -c -user SYSDBA -password ... KURS.FBK YENI.FDB).\r\n"
               "3. Programı kapatıp yeni dosyayı eski dosyanın adıyla veritabanı klasörüne koyunuz.")
        .arg(dosya)
        .arg(kGerekliOds.major)
        .arg(kGerekliOds.minor);
}

QString odsIstemciMesaji()
{
    return QString::fromUtf8("Dikkat : Kullanmakta olduğunuz veritabanına bakım yapılması gerekiyor.\r\n"
                             "Programa \"Yetkili\" olarak oturum açınız.\r\n"
                             "Otomatik olarak veritabanı bakım sistemi devreye girecektir.");
}

QString odsSunucuMesaji()
{
    return QString::fromUtf8("Dikkat : Kullanmakta olduğunuz veritabanına bakım yapılması gerekiyor.\r\n"
                             "Şimdi veritabanı bakım sistemi çalışacaktır.\r\n"
                             "Lütfen diğer kullanıcıların bağlı olmadıklarından emin olunuz.");
}

} // namespace kurs::maintenance
