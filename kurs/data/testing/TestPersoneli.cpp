/*
 * Gives a test a staff user who can really log in. The constructor commits a PERSONEL row, then
 * has personelSunucuHesabiniKur make the server user and its rights; baglanti and modulAc log in
 * with that account. The destructor deletes the server user but leaves the row.
 */
#include "kurs/data/testing/TestPersoneli.h"

#include <QCoreApplication>

#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/schema/SchemaUpgrader.h"
#include "kurs/data/staff/PersonelSunucu.h"
#include "platform/db/Services.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace kurs::data::testing {

TestPersoneli::TestPersoneli(const platform::db::ConnectionParams& yonetici, const QString& adi,
                             const QString& soyadi)
    : m_yonetici(yonetici), m_sifre(QStringLiteral("PERSONEL1"))
{
    // Server users outlive the test database: each one gets a name of its own.
    static int sayac = 0;
    // The process id separates programs running side by side, the counter the users within one:
    // process 4711 makes TP4711_1, then TP4711_2. The form also satisfies kullaniciAdiGecerliMi.
    m_kullanici = QStringLiteral("TP%1_%2").arg(QCoreApplication::applicationPid()).arg(++sayac);
    platform::db::Database db;
    db.attach(m_yonetici);
    platform::db::Transaction tr(db);
    tr.start();
    // The next key after the rows the test has put there itself.
    platform::db::Statement son(tr);
    // An empty table gives 0 + 1 = 1; a highest key of 7 gives 8.
    son.setSql(QStringLiteral("SELECT COALESCE(MAX(BLPERKODU), 0) + 1 FROM PERSONEL"));
    son.execute();
    son.fetch();
    const qint64 kodu = son.value(0).toLongLong();
    platform::db::Statement ekle(tr);
    ekle.setParamCheck(true);
    ekle.setSql(QStringLiteral("INSERT INTO PERSONEL (BLPERKODU, USERNAME, ADI, SOYADI, YETKILER) "
                               "VALUES (:BLPERKODU, :USERNAME, :ADI, :SOYADI, 'KURS')"));
    ekle.setParam(QStringLiteral("BLPERKODU"), kodu);
    ekle.setParam(QStringLiteral("USERNAME"), m_kullanici);
    ekle.setParam(QStringLiteral("ADI"), adi);
    ekle.setParam(QStringLiteral("SOYADI"), soyadi);
    ekle.execute();
    // The row stays even if making the account fails below.
    tr.commitRetaining();
    platform::db::ServiceConnection servis;
    servis.attach(platform::db::serviceParamsOf(m_yonetici));
    platform::db::Statement st(tr);
    personelSunucuHesabiniKur(servis, m_kullanici, m_sifre, st, nullptr);
    tr.commit();
}

TestPersoneli::~TestPersoneli()
{
    // An exception leaving a destructor would end the test program.
    try {
        platform::db::ServiceConnection servis;
        servis.attach(platform::db::serviceParamsOf(m_yonetici));
        sunucuKullanicisiniSil(servis, m_kullanici);
    } catch (const std::exception&) {
        // the server is gone; its users with it
    }
}

platform::db::ConnectionParams TestPersoneli::baglanti() const
{
    platform::db::ConnectionParams p = m_yonetici;
    p.user = m_kullanici;
    p.password = m_sifre;
    return p;
}

std::unique_ptr<TD_Genel> TestPersoneli::modulAc() const
{
    D_Genel = nullptr;
    auto modul = std::make_unique<TD_Genel>();
    ConnectDatabase(modul->Kurs_DB, m_yonetici.database, true,
                    DatabaseAccount{m_kullanici, m_sifre, QStringLiteral("WIN1254")});
    // Set only once the connection stands. The global does not own the module: the caller must
    // hold the returned pointer as long as code uses D_Genel.
    D_Genel = modul.get();
    appContext().GirisKullaniciAdi = m_kullanici;
    return modul;
}

} // namespace kurs::data::testing
