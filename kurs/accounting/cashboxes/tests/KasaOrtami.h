#pragma once
// The fixture of the cash-box tests: a main database on the test server with
// boxes and movements of every owner kind, the main data module connected to
// it, a scripted presenter and rights the test takes away.
#include <gtest/gtest.h>

#include <memory>
#include <QStringList>

#include "kurs/data/login/RightsChecker.h"
#include "kurs/data/login/VnKPassword.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/schema/SchemaUpgrader.h"
#include "kurs/data/testing/TestMainDatabase.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/text/Utf8.h"
#include "platform/ui/testing/TestApplication.h"
#include "platform/uicore/ScriptedDialogPresenter.h"

namespace kurs::accounting::testing {

using platform::text::U;

struct AlinanYetkiler : kurs::data::RightsChecker {
    QStringList reddedilen;
    bool YetkiVarMi(const QString& key) override { return !reddedilen.contains(key); }
    bool YetkiKontrol(int, const QString& key) override { return !reddedilen.contains(key); }
};

// Boxes "Ali'nin Kasası" (1) and "Merkez" (2). Movements 1-3 name the first
// box for a student, an account and the box itself; 4 keeps its name in upper
// case; 5 names "ALI'NIN KASASI" with a dotless I, another name in Turkish;
// 6 names "Merkez"; 7 a box deleted since; 8 no box.
inline const QStringList kKasaSatirlari = {
    U("INSERT INTO KASA (BLKODU, KASA_ADI, YETKILI, ACIKLAMA) VALUES (1, 'Ali''nin Kasası', 'ALİ', 'Ön "
      "büro')"),
    U("INSERT INTO KASA (BLKODU, KASA_ADI) VALUES (2, 'Merkez')"),
    U("SET GENERATOR KASA_GEN TO 10"),
    U("INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, KASA_ADI) VALUES (1, 7, 'KURSIYER', 'Ali''nin "
      "Kasası')"),
    U("INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, KASA_ADI) VALUES (2, 8, 'CARI', 'Ali''nin "
      "Kasası')"),
    U("INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, KASA_ADI) VALUES (3, -1, 'KASA', 'Ali''nin "
      "Kasası')"),
    U("INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, KASA_ADI) VALUES (4, 9, 'KURSIYER', 'ALİ''NİN "
      "KASASI')"),
    U("INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, KASA_ADI) VALUES (5, 9, 'CARI', 'ALI''NIN "
      "KASASI')"),
    U("INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, KASA_ADI) VALUES (6, 7, 'KURSIYER', 'Merkez')"),
    U("INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, KASA_ADI) VALUES (7, 8, 'CARI', 'Eski Şube')"),
    U("INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, KASA_ADI) VALUES (8, 7, 'KURSIYER', NULL)"),
};

class KasaOrtami : public ::testing::Test {
  protected:
    KasaOrtami() : scratch{platform::db::testing::Engine::Server, QStringLiteral("KURS")}
    {
        platform::ui::testing::testApplication();
    }
    void SetUp() override
    {
        KURS_REQUIRE_SERVER();
        kurs::data::resetAppContext();
        kurs::data::appContext().GirisKullaniciAdi = QStringLiteral("ayse");
        giris.UserFirstName = U("Ayşe");
        giris.UserLastName = QStringLiteral("Kaya");
        kurs::data::appContext().VnKPassword1 = &giris;
        onceki = kurs::data::setRightsChecker(&yetkiler);
        yetkiKuruldu = true;
        kurs::data::testing::createTestMainDatabase(scratch);
        scratch.db().detach();
        platform::db::testing::runCommitted(scratch.params(), kKasaSatirlari);
        modul = std::make_unique<kurs::data::TD_Genel>();
        const platform::db::ConnectionParams p = scratch.params();
        kurs::data::ConnectDatabase(
            modul->Kurs_DB, p.database, true,
            kurs::data::DatabaseAccount{p.user, p.password, QStringLiteral("WIN1254")});
        kurs::data::D_Genel = modul.get();
    }
    void TearDown() override
    {
        kurs::data::D_Genel = nullptr;
        modul.reset();
        if (yetkiKuruldu)
            kurs::data::setRightsChecker(onceki);
        kurs::data::appContext().VnKPassword1 = nullptr;
    }

    // "key=box" of every movement, by key, as another connection sees them.
    QString kasalar()
    {
        QStringList satirlar;
        for (int kod = 1; kod <= 8; ++kod)
            satirlar << QString::number(kod) + QLatin1Char('=') +
                            platform::db::testing::valueSeen(
                                scratch.params(),
                                QStringLiteral("SELECT KASA_ADI FROM ODEME WHERE BLODEMEKODU=%1").arg(kod))
                                .toString();
        return satirlar.join(QLatin1Char(' '));
    }
    int sayi(const QString& sql) { return platform::db::testing::valueSeen(scratch.params(), sql).toInt(); }

    platform::db::testing::ScratchDatabase scratch;
    platform::ui::ScriptedDialogPresenter presenter;
    platform::ui::ScopedDialogPresenter presenterKapsami{presenter};
    AlinanYetkiler yetkiler;
    kurs::data::RightsChecker* onceki = nullptr;
    bool yetkiKuruldu = false;
    kurs::data::TVnKPassword giris;
    std::unique_ptr<kurs::data::TD_Genel> modul;
};

// The movements as the fixture writes them.
inline const QString kIlkKasalar = U("1=Ali'nin Kasası 2=Ali'nin Kasası 3=Ali'nin Kasası 4=ALİ'NİN KASASI "
                                     "5=ALI'NIN KASASI 6=Merkez 7=Eski Şube 8=");

} // namespace kurs::accounting::testing
