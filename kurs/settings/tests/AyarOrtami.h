#pragma once
// A main database at the current level with the data module connected to it
// and its settings row written, as after a login; the settings form's tests
// build the form on it.
#include <gtest/gtest.h>

#include <memory>
#include <QTemporaryDir>

#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/schema/MainDatabase.h"
#include "kurs/data/schema/SchemaUpgrader.h"
#include "kurs/data/testing/TestMainDatabase.h"
#include "kurs/settings/PrgAyarKurallari.h"
#include "platform/db/Statement.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/db/Transaction.h"
#include "platform/files/InstallRoot.h"
#include "platform/ui/testing/TestApplication.h"
#include "platform/uicore/ScriptedDialogPresenter.h"

namespace kurs::settings::testing {

// The main form's store as the form sees it, in memory.
struct BellekDeposu : AnaFormDegerleri {
    QVariantMap degerler;
    int kayitSayisi = 0;
    QVariant deger(const QString& ad) const override { return degerler.value(ad); }
    void degerYaz(const QString& ad, const QVariant& d) override { degerler[ad] = d; }
    bool kaydet() override
    {
        ++kayitSayisi;
        return true;
    }
};

class AyarOrtami {
  public:
    explicit AyarOrtami(platform::db::testing::Engine engine) : scratch{engine, QStringLiteral("KURS")} {}

    void kur()
    {
        platform::ui::testing::testApplication();
        kurs::data::resetAppContext();
        kurs::data::appContext().GirisKullaniciAdi = QStringLiteral("AHMET");
        kurs::data::setKurulumKoku(platform::files::InstallRoot(kok.path()));
        kurs::data::testing::createTestMainDatabase(scratch);
        scratch.db().detach();
        modul = std::make_unique<kurs::data::TD_Genel>();
        const platform::db::ConnectionParams p = scratch.params();
        kurs::data::ConnectDatabase(
            modul->Kurs_DB, p.database, true,
            kurs::data::DatabaseAccount{p.user, p.password, QStringLiteral("WIN1254")});
        kurs::data::D_Genel = modul.get();
        modul->Varsayilan();
    }

    void birak()
    {
        kurs::data::D_Genel = nullptr;
        modul.reset();
    }

    // Statements committed on a connection of its own: another desk's work.
    void calistir(const QStringList& statements)
    {
        platform::db::Database db;
        db.attach(scratch.params());
        platform::db::Transaction tr(db);
        for (const QString& sql : statements) {
            platform::db::Statement q(tr);
            q.setSql(sql);
            q.execute();
        }
        tr.commit();
    }

    // A value read on a connection of its own.
    QVariant deger(const QString& sql)
    {
        platform::db::Database db;
        db.attach(scratch.params());
        platform::db::Transaction tr(db, platform::db::TransactionParams::forReading());
        platform::db::Statement q(tr);
        q.setSql(sql);
        q.execute();
        return q.fetch() ? q.value(0) : QVariant();
    }

    QTemporaryDir kok;
    platform::db::testing::ScratchDatabase scratch;
    platform::ui::ScriptedDialogPresenter presenter;
    platform::ui::ScopedDialogPresenter presenterKapsami{presenter};
    std::unique_ptr<kurs::data::TD_Genel> modul;
    BellekDeposu depo;
};

} // namespace kurs::settings::testing
