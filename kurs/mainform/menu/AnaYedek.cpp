// The main form's backup and restore: the menu items and the start-up's
// automatic backup.
#include <algorithm>
#include <chrono>
#include <QDateTime>
#include <QDir>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTimer>

#include "kurs/backup/IstemciDegisimi.h"
#include "kurs/backup/SunucuBeklemeF.h"
#include "kurs/backup/SunucuBeklemesi.h"
#include "kurs/backup/VNIBYedek.h"
#include "kurs/backup/YedekIsi.h"
#include "kurs/backup/YedekSeti.h"
#include "kurs/backup/YedekZamani.h"
#include "kurs/data/login/InstallationSettings.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/data/schema/SchemaUpgrader.h"
#include "kurs/mainform/form/AnaF.h"
#include "kurs/mainform/form/BaglantiBeklemesi.h"
#include "kurs/mainform/menu/AnaMenu.h"
#include "kurs/mainform/errors/ErrorLog.h"
#include "kurs/loginserver/GirisProtokolu.h"
#include "kurs/loginserver/GirisSunucusu.h"
#include "kurs/loginserver/GirisSunucusuDegisimi.h"
#include "kurs/ui/login/VnKPasswordGirisi.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Services.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/uicore/DialogPresenter.h"

namespace kurs::mainform {

using kurs::data::appContext;
using platform::files::InstallRoot;

void TAnaF::yedekBileseniniAyarla()
{
    kurs::backup::TVNIBYedek& y = *VNIBYedek1;
    // The databases are those the login connected to: this installation's
    // own folder, or on a client the server's folder (a path on the server's
    // disk, which its service manager reads and writes). That folder is what
    // is backed up and the only place a restore writes to. The databases are
    // named, not looked for: a client cannot list the server's folder.
    const QString dbKlasoru = VnKPassword1->DatabaseFolder.trimmed();
    y.KaynakDizin = QDir::cleanPath(dbKlasoru.isEmpty() ? m_root.path(InstallRoot::Folder::Database) : dbKlasoru);
    y.YedeklemeTuru = kurs::backup::TYedeklemeTuru::ytSecilenDosyalar;
    y.DosyaListesi = {QDir(y.KaynakDizin).filePath(appContext().KursDbAdi),
                      QDir(y.KaynakDizin).filePath(appContext().DosyaDbAdi)};
    const QString kendiKlasoru = QDir::cleanPath(m_root.path(InstallRoot::Folder::Database));
    const bool istemci = !kurs::backup::ayniKlasor(y.KaynakDizin, kendiKlasoru);
    const bool embedded = m_kurulum.engine == kurs::data::InstallationSettings::Engine::Embedded;
    // A client may run on another machine, which cannot reach the server's
    // disk: its sets are its own, the backups streamed through the server's
    // service connection. On the server machine too the database server may
    // run as another system user, who cannot write into the owner-only set
    // folders: through a server every set file is written by this program.
    y.AkisIle = istemci || !embedded;
    y.HedefDizin = FSAyar.text(QStringLiteral("YEDEKDIZIN")).trimmed();
    // No folder chosen yet: beside this installation's database folder, never
    // wherever the program was started.
    if (y.HedefDizin.isEmpty())
        y.HedefDizin = QDir::cleanPath(QDir(istemci ? kendiKlasoru : y.KaynakDizin).filePath(QStringLiteral("../Yedek")));
    y.Caption = windowTitle();
    y.YedekBilgiDizini = QDir(m_root.path(InstallRoot::Folder::Data)).filePath(QStringLiteral("BACKUPINF"));
    // The account of the login: the administrator's, or a staff user's own on a server.
    y.Params = {QStringLiteral("user_name=") + VnKPassword1->DatabaseKullaniciAdi,
                QStringLiteral("password=") + VnKPassword1->DatabaseSifresi};
    const QString sunucu = appContext().SunucuAdresi;
    const QString port = m_kurulum.databasePort;
    y.ServisYoneticisi = embedded ? QStringLiteral("service_mgr") : platform::db::serviceManagerName(sunucu, port);
    y.BaglantiAdi = [embedded, sunucu, port](const QString& yol) {
        return embedded ? yol : platform::db::remoteDatabaseName(sunucu, port, yol);
    };
    // Only the server's machine can rename the server's files.
    y.SunucuDegisimi = istemci ? std::make_shared<kurs::loginserver::GirisSunucusuDegisimi>(sunucu, appContext().SunucuPortu.toUShort())
                               : nullptr;
}

bool TAnaF::yoneticiHesabiniSor()
{
    kurs::backup::TVNIBYedek& y = *VNIBYedek1;
    if (VnKPassword1->DatabaseKullaniciAdi.compare(kYoneticiKullanici, Qt::CaseInsensitive) == 0)
        return true;
    // Only the server's administrator may back up and restore its databases;
    // a staff user works on his own account, so the administrator's password
    // is asked for this once and kept nowhere.
    platform::ui::InputRequest r;
    r.caption = windowTitle();
    r.prompt = QString::fromUtf8("Yedekleme ve geri yükleme veritabanı sunucusunun yöneticisi (SYSDBA) ile "
                                 "yapılır.\r\nYönetici parolasını giriniz:");
    r.masked = true;
    r.maxLength = kurs::data::kSifreUzunlugu;
    r.parent = this;
    const std::optional<QString> sifre = platform::ui::dialogPresenter().inputText(r);
    if (!sifre || sifre->isEmpty())
        return false;
    y.Params = {QStringLiteral("user_name=") + kYoneticiKullanici, QStringLiteral("password=") + *sifre};
    return true;
}

void TAnaF::YedeklemeClick()
{
    yedekBileseniniAyarla();
    if (!yoneticiHesabiniSor())
        return;
    VNIBYedek1->Yedek();
}

bool TAnaF::GeriYukleClick()
{
    yedekBileseniniAyarla();
    if (!yoneticiHesabiniSor())
        return false;
    const QScopedValueRollback suruyor(m_geriYuklemeSuruyor, true);
    if (const auto sonu = baglantilariBeklemeyleBirak()) {
        kurs::data::BilgiMesaji(birakilamadiMesaji(*sonu));
        return false;
    }
    const bool sonuc = VNIBYedek1->GeriYukle([this] { baglantilariBeklemeyleBirak(); });
    if (const auto sonu = baglantilariYenile()) {
        kurs::data::BilgiMesaji(kurulamadiMesaji(*sonu));
        return false;
    }
    return sonuc;
}

platform::db::ServiceParams TAnaF::sunucuHesabi()
{
    return platform::db::serviceParamsOf(mainConnection().connectionParams());
}

std::optional<BeklemeSonu> TAnaF::baglantilariBeklemeyleBirak(std::chrono::milliseconds sinir)
{
    if (!mainConnection().connected() && !fileConnection().connected())
        return std::nullopt;
    kurs::backup::SunucuBeklemeF bekleme(QString::fromUtf8("Veritabanı bağlantıları kapatılıyor..."), this);
    platform::db::ServiceParams servis = bekleme.izlenen(sunucuHesabi());
    servis.silencePatience = std::min(servis.silencePatience, sinir);
    if (baglantilariBirak({&mainConnection(), &fileConnection()}, servis))
        return std::nullopt;
    return beklemeSonu(servis);
}

void TAnaF::kapanistaBaglantilariBirak()
{
    // Nobody may be at the desk to press "İptal" (a stop signal, a shut-down machine).
    if (baglantilariBeklemeyleBirak(kKapanisBeklemesi))
        disconnectDatabases(true, true); // cut already: closing waits on nothing
}

void TAnaF::sunucuYanitVeriyorMu(const platform::db::ConnectionParams& hesap)
{
    if (!platform::db::isRemoteDatabaseName(hesap.database))
        return; // this machine's own engine
    kurs::backup::SunucuBeklemeF bekleme(QString::fromUtf8("Veritabanı sunucusuna bağlanılıyor..."), this);
    platform::db::ServiceParams servis = bekleme.izlenen(platform::db::serviceParamsOf(hesap));
    servis.silencePatience = kGirisBeklemesi;
    try {
        // A refusal is the server's answer, told by the connection that follows.
        kurs::backup::sunucuyaSor<bool>(servis, [hesap] {
            try {
                platform::db::Database db;
                db.attach(hesap);
                db.detach();
            } catch (const platform::db::DbError&) {
            }
            return true;
        });
    } catch (const platform::db::DbError&) {
        kurs::data::BilgiVerVeDur(true, girisYapilamadiMesaji(beklemeSonu(servis)));
    }
}

std::optional<BeklemeSonu> TAnaF::baglantilariYenile()
{
    kurs::ui::TVnKPasswordGirisi& kp = *VnKPassword1;
    const auto& ctx = appContext();
    kurs::data::DatabaseConnection& ana = mainConnection();
    kurs::data::DatabaseConnection& dosya = fileConnection();
    kp.ConnectDatabase(ana, databaseName(ctx.KursDbAdi), false);
    kp.ConnectDatabase(dosya, databaseName(ctx.DosyaDbAdi), false);
    kurs::backup::SunucuBeklemeF bekleme(QString::fromUtf8("Veritabanı bağlantıları yeniden kuruluyor..."), this);
    const platform::db::ServiceParams servis = bekleme.izlenen(sunucuHesabi());
    // Each attachment is made on a worker; what this thread then waits on the
    // server for (afterConnect, the data sets) has the connections cut after the limit.
    KesmeBekcisi bekci(pencereBeklemeSiniri(servis));
    bool baglandi = true;
    try {
        for (kurs::data::DatabaseConnection* c : {&ana, &dosya})
            if (!(baglandi = bekleyerekBaglan(*c, servis, bekci)))
                break;
        if (kurs::data::TD_Genel* g = kurs::data::D_Genel; baglandi && g) {
            for (platform::db::DataSet* ds : {&g->Personel_Ds, &g->Ogrenci_Ds, &g->Cari_Ds, &g->Ogretmen_Ds,
                                              &g->CariGrup_Ds, &g->Grup_Ds, &g->GenelKayit_Ds, &g->SinifKodu_Ds})
                if (!ds->isActive())
                    ds->open();
            g->Varsayilan();
        }
    } catch (const std::exception&) {
        if (!bekci.kesti())
            throw;
    }
    if (baglandi && !bekci.kesti()) {
        degisimAnahtariniBirak();
        return std::nullopt;
    }
    bekci.hepsiniKes(); // given up on: nothing of them may wait on the server
    disconnectDatabases(true, true);
    return bekci.kesti() ? BeklemeSonu::YanitYok : beklemeSonu(servis);
}

kurs::loginserver::DegisimBileti TAnaF::istemciyeDegisimBileti(const QString& bilet)
{
    if (!m_degisimBiletleri)
        m_degisimBiletleri = std::make_unique<kurs::backup::DegisimBiletleri>();
    kurs::loginserver::DegisimBileti b;
    if (m_degisimBiletleri->kaydet(bilet))
        b.bilet = bilet;
    else
        b.hata = QString::fromUtf8("Geçersiz geri yükleme bileti");
    return b;
}

void TAnaF::degisimAnahtariniBirak()
{
    if (!WSocketServer1->dinliyor())
        return;
    // The client reads it, and which attachments are this program's own (it lets
    // them go for the switch), through its administrator's attachment.
    for (kurs::data::DatabaseConnection* c : {&mainConnection(), &fileConnection()}) {
        if (!c->connected())
            continue;
        try {
            kurs::backup::degisimAnahtariniBirak(c->database(), WSocketServer1->degisimAnahtari());
        } catch (const std::exception& e) {
            qWarning("login server key: %s", e.what());
        }
    }
}

kurs::loginserver::DegisimCevabi TAnaF::istemciGeriYuklemesiniYerineKoy(const QString& bilet)
{
    kurs::loginserver::DegisimCevabi cevap;
    // The request comes in while this program waits on something itself (a
    // restore of its own, or another client's switch in its last look): the
    // switch is not made inside that wait.
    if (m_geriYuklemeSuruyor) {
        cevap.hata = QString::fromUtf8("Sunucu bilgisayarındaki Dado'da şu anda bir geri yükleme sürüyor; "
                                       "geri yüklenen veritabanı yerine konmadı. O bittikten sonra yeniden deneyiniz");
        cevap.canliDokunulmadi = true;
        return cevap;
    }
    if (!m_degisimBiletleri || !m_degisimBiletleri->kullan(bilet)) {
        cevap.hata = QString::fromUtf8("Geri yükleme bileti geçersiz ya da süresi dolmuş");
        return cevap;
    }
    // Until the connections are made again (after the reply) no other restore or switch begins here.
    m_geriYuklemeSuruyor = true;
    bool yenilemeSonra = false;
    const auto suruyor = qScopeGuard([&] {
        if (!yenilemeSonra)
            m_geriYuklemeSuruyor = false;
    });
    kurs::ui::TVnKPasswordGirisi& kp = *VnKPassword1;
    const auto& ctx = appContext();
    const platform::db::ConnectionParams hesap = mainConnection().connectionParams();
    // Every question to the server below runs on a worker under one watch,
    // while this window shows what it waits for and offers "İptal".
    kurs::backup::SunucuBeklemeF bekleme(
        QString::fromUtf8("Bir istemci bilgisayardan geri yüklenen veritabanı yerine konuyor..."), this);
    platform::db::ServiceParams servis = bekleme.izlenen(sunucuHesabi());
    // The client waits for the reply under a limit of its own: a silent server
    // is given up here first, so that the reply tells what was done.
    servis.silencePatience = std::min<std::chrono::milliseconds>(
        servis.silencePatience, std::chrono::milliseconds(kurs::loginserver::kDegisimYanitiMs / 2));
    const auto kopyaKusuru = [&](const QString& kopya) -> QString {
        platform::db::ConnectionParams p = hesap;
        p.database = platform::db::remoteDatabaseName(ctx.SunucuAdresi, m_kurulum.databasePort, kopya);
        try {
            return kurs::backup::sunucuyaSor<QString>(servis, [p] { return kurs::backup::istemciKopyasiKusuru(p); });
        } catch (const std::exception& e) {
            return QString::fromUtf8("kopya denetlenemedi (%1)").arg(QString::fromUtf8(e.what()));
        }
    };
    // The client looked for other desks a round trip ago; the last look is made here, right before the renames.
    const auto kullanimda = [&]() -> QString {
        for (const QString& ad : {ctx.KursDbAdi, ctx.DosyaDbAdi}) {
            platform::db::ConnectionParams p = hesap;
            p.database = platform::db::remoteDatabaseName(ctx.SunucuAdresi, m_kurulum.databasePort,
                                                          QDir(kp.DatabaseFolder).filePath(ad));
            try {
                if (kurs::backup::sunucuyaSor<int>(servis, [p] { return kurs::backup::digerBaglantiSayisi(p); }) > 0)
                    return kurs::backup::kullanimdaMesaji(ad);
            } catch (const std::exception& e) {
                // No look, no switch: the old set stays.
                return QString::fromUtf8("%1 veritabanına başka bağlantı olup olmadığına bakılamadı (%2)")
                    .arg(ad, QString::fromUtf8(e.what()));
            }
        }
        return {};
    };
    bool birakildi = false;
    bool sunucuBirakildi = false;
    const kurs::backup::DegisimSonucu r = kurs::backup::istemciIcinDegistir(
        kp.DatabaseFolder, {ctx.KursDbAdi, ctx.DosyaDbAdi}, bilet, kopyaKusuru,
        [&] {
            sunucuBirakildi = !baglantilariBirak({&mainConnection(), &fileConnection()}, servis);
            birakildi = true;
        },
        kullanimda);
    cevap.tamam = r.basarili;
    cevap.canliDokunulmadi = r.canliDokunulmadi;
    cevap.hata = r.hata;
    if (!birakildi)
        return cevap;
    // The connections are made again, and the staff told, once this switch's
    // outcome is kept for the client to ask for: the client is not kept
    // waiting by this window.
    yenilemeSonra = true;
    const std::optional<BeklemeSonu> birakmaSonu =
        sunucuBirakildi ? std::optional<BeklemeSonu>(beklemeSonu(servis)) : std::nullopt;
    QTimer::singleShot(0, this, [this, r, birakmaSonu] {
        std::optional<BeklemeSonu> kurulamadi = birakmaSonu;
        QString hata; // the server's own answer, when it refused
        if (!kurulamadi) {
            try {
                kurulamadi = baglantilariYenile();
            } catch (const std::exception& e) {
                hata = QString::fromUtf8(e.what());
            }
        }
        m_geriYuklemeSuruyor = false;
        QString mesaj = r.basarili
                            ? QString::fromUtf8("Bir istemci bilgisayardan geri yüklenen veritabanı yerine kondu.")
                            : QString::fromUtf8("Bir istemci bilgisayardan geri yüklenen veritabanı yerine "
                                                "konamadı: %1")
                                  .arg(r.hata);
        if (kurulamadi)
            mesaj += QStringLiteral("\r\n") + kurulamadiMesaji(*kurulamadi);
        else if (!hata.isEmpty())
            mesaj += QString::fromUtf8("\r\nBu bilgisayarın veritabanı bağlantıları yeniden kurulamadı: %1\r\n"
                                       "Programı kapatıp yeniden açınız.")
                         .arg(hata);
        else
            mesaj += QString::fromUtf8("\r\nBu bilgisayarın veritabanı bağlantıları yenilendi.");
        kurs::data::BilgiMesaji(mesaj);
    });
    return cevap;
}

void TAnaF::yarimKalanKopyalariTemizle()
{
    // A switch under way renames the copies it takes; nothing is removed meanwhile.
    if (m_geriYuklemeSuruyor || !WSocketServer1->dinliyor())
        return;
    const QString silinen = kurs::backup::yarimKalanKopyalariSil(VnKPassword1->DatabaseFolder);
    if (silinen.isEmpty())
        return;
    writeErrorLog(QDir(m_root.path(InstallRoot::Folder::Ini)).filePath(kErrorLogFile),
                  errorLogLine(QDateTime::currentDateTime(), silinen));
    kurs::data::BilgiMesaji(silinen);
}

void TAnaF::YedekKontrol()
{
    const QString durum = m_root.filePath(InstallRoot::Folder::Ini, kurs::backup::kYedekDurumDosyasi);
    const auto sonuc = kurs::backup::otomatikYedekKontrol(
        FSAyar.flag(QStringLiteral("OTOYEDEK")), FSAyar.value(QStringLiteral("YEDEKTURU")).toInt(), durum,
        QDateTime::currentDateTime(), [this] {
            yedekBileseniniAyarla();
            return VNIBYedek1->OtoYedek();
        });
    if (!sonuc || sonuc->basarili)
        return;
    const QString mesaj = QString::fromUtf8("Otomatik yedekleme yapılamadı: ") + sonuc->mesaj;
    writeErrorLog(QDir(m_root.path(InstallRoot::Folder::Ini)).filePath(kErrorLogFile),
                  errorLogLine(QDateTime::currentDateTime(), mesaj));
    kurs::data::BilgiMesaji(mesaj);
}

} // namespace kurs::mainform
