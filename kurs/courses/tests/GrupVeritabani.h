/*
 * Gives each test a newly created main database, a data module connected to it and a scripted
 * presenter that answers dialogs. SetUp resets the shared application context, creates the schema,
 * lets go of the creating connection and then connects the module; TearDown drops the module while
 * the scratch database still stands. The helpers do not use the module's connection: each call
 * attaches one of its own, so calistir has to commit before the module or deger can see its rows.
 */
#pragma once
// A scratch main database with the main data module connected to it, and
// small writers of students, groups and enrolments for the group form's tests.
#include <gtest/gtest.h>

#include <memory>
#include <QStringList>

#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/schema/MainDatabase.h"
#include "kurs/data/testing/TestMainDatabase.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/text/Utf8.h"
#include "platform/ui/testing/TestApplication.h"
#include "platform/uicore/ScriptedDialogPresenter.h"

namespace kurs::courses::testing {

using platform::text::U;

// A null pointer and an empty text both give the bare word NULL, while "10:00" gives '10:00' with
// its quotes. The callers' SQL therefore leaves the hour places unquoted.
inline QString saatLiterali(const char* hhmm)
{
    return hhmm && *hhmm ? QStringLiteral("'%1'").arg(QLatin1String(hhmm)) : QStringLiteral("NULL");
}

class GrupVeritabani : public ::testing::Test {
  protected:
    GrupVeritabani() = default;
    explicit GrupVeritabani(platform::db::testing::Engine engine) : scratch{engine, QStringLiteral("KURS")} {}

    void SetUp() override
    {
        platform::ui::testing::testApplication();
        // The context is shared by the whole process, so rights and names set by an earlier test
        // must go before the user name is written.
        kurs::data::resetAppContext();
        kurs::data::appContext().GirisKullaniciAdi = QStringLiteral("ahmet");
        kurs::data::testing::createTestMainDatabase(scratch);
        scratch.db().detach();
        modul = std::make_unique<kurs::data::TD_Genel>();
        const platform::db::ConnectionParams p = scratch.params();
        kurs::data::ConnectDatabase(
            modul->Kurs_DB, p.database, true,
            kurs::data::DatabaseAccount{p.user, p.password, QStringLiteral("WIN1254")});
    }
    void TearDown() override { modul.reset(); }

    // One connection and one transaction serve the whole list, in the order given, and commit is
    // reached only when each statement has run.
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

    // Returns the first column of the first row. Without a row the QVariant is invalid, which sayi
    // turns into 0 and metin into an empty text.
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
    int sayi(const char* sql) { return deger(QString::fromUtf8(sql)).toInt(); }
    QString metin(const char* sql) { return deger(QString::fromUtf8(sql)).toString(); }

    // A student "<ad> Soyad"; kaydiSilindi null leaves the mark empty.
    void ogrenci(int anahtar, const char* ad, const char* kaydiSilindi)
    {
        calistir({QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI, KAYDISILINDI) "
                                 "VALUES (%1, '%2', 'Soyad', %3)")
                      .arg(anahtar)
                      .arg(U(ad), kaydiSilindi ? QStringLiteral("'%1'").arg(QLatin1String(kaydiSilindi))
                                               : QStringLiteral("NULL"))});
    }

    // A group of lesson 1 (or the lesson given) with its date, hours and quota.
    // Names go in with their apostrophes doubled, as typed names would.
    void grup(int anahtar, const char* grupAdi, const char* dersAdi, const char* tarih, const char* bas,
              const char* bit, int kontenjan, int dersKodu = 1)
    {
        const auto q = [](const char* s) {
            return QStringLiteral("'%1'").arg(U(s).replace(QLatin1Char('\''), QStringLiteral("''")));
        };
        // Each arg call fills the lowest-numbered places still open, so the calls must follow the
        // numbering: key %1, five texts %2 to %6, then quota, lesson and teacher.
        calistir({QStringLiteral("INSERT INTO GRUP (BLGRUPKODU, GRUPADI, DERSADI, DERS_TARIHI, BASLAMASAATI, "
                                 "BITISSAATI, KONTENJAN, BLDERSKODU, OGRETMEN, GUNU) "
                                 "VALUES (%1, %2, %3, '%4', %5, %6, %7, %8, %9, 0)")
                      .arg(anahtar)
                      .arg(q(grupAdi), q(dersAdi), QLatin1String(tarih), saatLiterali(bas), saatLiterali(bit))
                      .arg(kontenjan)
                      .arg(dersKodu)
                      .arg(U("'Öğretmen'"))});
    }

    // Leaves class code, lesson code and group name unset; a test that filters on them has to fill
    // them in itself.
    void dersKaydi(int anahtar, int ogrenciKodu, int grupKodu, const char* tarih, const char* bas,
                   const char* bit)
    {
        calistir(
            {QStringLiteral("INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, BLGRUPKODU, DERS_TARIHI, "
                            "BASLAMASAATI, BITISSAATI) VALUES (%1, %2, %3, '%4', %5, %6)")
                 .arg(anahtar)
                 .arg(ogrenciKodu)
                 .arg(grupKodu)
                 .arg(QLatin1String(tarih), saatLiterali(bas), saatLiterali(bit))});
    }

    // Declaration order counts: modul, the last member, is destroyed before the scratch database
    // it is connected to.
    platform::db::testing::ScratchDatabase scratch{platform::db::testing::Engine::Embedded,
                                                   QStringLiteral("KURS")};
    platform::ui::ScriptedDialogPresenter presenter;
    platform::ui::ScopedDialogPresenter presenterKapsami{presenter};
    std::unique_ptr<kurs::data::TD_Genel> modul;
};

} // namespace kurs::courses::testing
