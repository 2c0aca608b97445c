/*
 * Gives each test a scratch database of its own and the objects that the student module would
 * hold. SetUp commits the student row first, then builds two transactions: one for the module's
 * data set and the definitions form, the other for the group and definition queries. A test makes
 * the form with ayarFormu, adds rows through grupEkle and alanEkle, and asks the server with
 * kolonTipi what became of the column that kolon names. SetUp leaves its data sets closed, so a
 * test has to open those it reads.
 */
#pragma once
// A main database with one student, the module's data set over OGRENCI as
// the student card has it, and the group and definition queries as the data
// module has them, for the custom-field tests on real Firebird.
#include <memory>

#include <gtest/gtest.h>

#include "kurs/components/customfields/OzelAlanAyarF.h"
#include "kurs/data/schema/MainDatabase.h"
#include "kurs/data/testing/TestMainDatabase.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Statement.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/db/Transaction.h"
#include "platform/uicore/ScriptedDialogPresenter.h"

namespace ozelalan_test {

using platform::db::testing::Engine;

// Works in a transaction of its own and commits it, so the change is visible to transactions
// started later.
inline void run(platform::db::Database& db, const QString& sql)
{
    platform::db::Transaction tr(db);
    platform::db::Statement q(tr);
    q.setSql(sql);
    q.execute();
    tr.commit();
}

// Gives the first column of the first row, or an invalid QVariant when there is no row. Nothing is
// committed, so it is meant for queries.
inline QVariant scalar(platform::db::Database& db, const QString& sql)
{
    platform::db::Transaction tr(db);
    platform::db::Statement q(tr);
    q.setSql(sql);
    q.execute();
    return q.fetch() ? q.value(0) : QVariant();
}

// The column of OGRENCI as the server describes it: "VARCHAR(40) PXW_TURK",
// "INTEGER" ...; empty when there is none.
inline QString kolonTipi(platform::db::Database& db, const QString& column)
{
    platform::db::Transaction tr(db);
    platform::db::Statement q(tr);
    // The left join keeps columns without a collation, such as INTEGER. A collation set on the
    // column goes before that of its domain. Collation numbers are unique only within a character
    // set, hence the second join condition.
    q.setSql(QStringList{
        QStringLiteral("SELECT F.RDB$FIELD_TYPE, F.RDB$CHARACTER_LENGTH, C.RDB$COLLATION_NAME"),
        QStringLiteral(
            "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE"),
        QStringLiteral("LEFT JOIN RDB$COLLATIONS C ON C.RDB$COLLATION_ID = COALESCE(RF.RDB$COLLATION_ID, "
                       "F.RDB$COLLATION_ID) AND C.RDB$CHARACTER_SET_ID = F.RDB$CHARACTER_SET_ID"),
        QStringLiteral("WHERE RF.RDB$RELATION_NAME = 'OGRENCI' AND RF.RDB$FIELD_NAME = ?")});
    // System tables store unquoted names in capitals, so the name has to be passed that way.
    q.setParam(0, column);
    q.execute();
    if (!q.fetch())
        return {};
    // Firebird's own type codes. The length is in characters, not bytes, and the collation name is
    // trimmed because the server pads it with blanks.
    switch (q.value(0).toInt()) {
    case 37:
        return QStringLiteral("VARCHAR(%1) %2").arg(q.value(1).toInt()).arg(q.value(2).toString().trimmed());
    case 8:
        return QStringLiteral("INTEGER");
    case 27:
        return QStringLiteral("DOUBLE PRECISION");
    case 12:
        return QStringLiteral("DATE");
    case 13:
        return QStringLiteral("TIME");
    // Puts an unexpected code into the result, so a failed comparison shows it: 35 gives "type
    // 35".
    default:
        return QStringLiteral("type %1").arg(q.value(0).toInt());
    }
}

class OzelAlanVeritabani : public ::testing::TestWithParam<Engine> {
  protected:
    void SetUp() override
    {
        // Asked for only when the test runs on the server engine, and before any database is made.
        if (GetParam() == Engine::Server)
            KURS_REQUIRE_SERVER();
        scratch = std::make_unique<platform::db::testing::ScratchDatabase>(GetParam());
        kurs::data::testing::createTestMainDatabase(*scratch);
        // Committed before the two transactions below exist, so both can see the student.
        run(db(),
            QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI) VALUES (1, 'Ayşe', 'Yılmaz')"));
        ogrenciTr = std::make_unique<platform::db::Transaction>(db());
        kursTr = std::make_unique<platform::db::Transaction>(db());
        Ogrenci_Ds = std::make_unique<platform::db::DataSet>(*ogrenciTr);
        Ogrenci_Ds->setObjectName(QStringLiteral("Ogrenci_Ds"));
        Ogrenci_Ds->setSql(QStringLiteral("select * from OGRENCI"));
        Ogrenci_Ds->setTableName(QStringLiteral("OGRENCI"));
        Ogrenci_Ds->setKeyField(QStringLiteral("BLOGRKODU"));
        // Commits each posted row but keeps the transaction going, so the data set can go on
        // working in it.
        Ogrenci_Ds->afterPost = [this](platform::db::AbstractDataSet&) { ogrenciTr->commitRetaining(); };
        Ogrenci_S = std::make_unique<platform::db::DataSource>(Ogrenci_Ds.get());
        OzelGrup_Q = std::make_unique<platform::db::DataSet>(*kursTr);
        OzelGrup_Q->setSql(
            QStringList{QStringLiteral("SELECT * FROM OZELALANGRUP"), QStringLiteral("ORDER BY SIRALAMA")});
        OzelAlan_Q = std::make_unique<platform::db::DataSet>(*kursTr);
        OzelAlan_Q->setSql(
            QStringList{QStringLiteral("SELECT * FROM OZELALANTANIM"), QStringLiteral("ORDER BY SIRALAMA")});
    }

    void TearDown() override
    {
        // Users go before what they refer to: data sets before their transactions, and those
        // before the database. GoogleTest calls this even after a failed SetUp, and resetting an
        // empty pointer does nothing.
        OzelAlan_Q.reset();
        OzelGrup_Q.reset();
        Ogrenci_S.reset();
        Ogrenci_Ds.reset();
        kursTr.reset();
        ogrenciTr.reset();
        scratch.reset();
    }

    platform::db::Database& db() { return scratch->db(); }

    // The definitions form on the module's transaction, its groups open.
    std::unique_ptr<kurs::components::TOzelAlanAyarF> ayarFormu(const QString& collate = {})
    {
        auto form = std::make_unique<kurs::components::TOzelAlanAyarF>();
        // Transaction, module, data set and collation have to be in place before FormShow. The
        // form keeps referring to the fixture's objects, so it must be destroyed before TearDown.
        form->setTransaction(*ogrenciTr);
        form->ModulKodu = QStringLiteral("OGRENCI");
        form->ModulDs = Ogrenci_Ds.get();
        form->Collate = collate;
        form->FormShow();
        return form;
    }

    static void grupEkle(kurs::components::TOzelAlanAyarF& form, const QString& baslik)
    {
        form.OzelAlanGrup_Ds.append();
        form.OzelAlanGrup_Ds.setFieldValue(QStringLiteral("BASLIK"), baslik);
        form.OzelAlanGrup_Ds.post();
    }

    // Appends a field row and posts it; returns its key.
    static qint64 alanEkle(kurs::components::TOzelAlanAyarF& form, const QString& baslik, int veriTipi,
                           int uzunluk = 30)
    {
        platform::db::DataSet& t = form.OzelAlanTanim_Ds;
        t.append();
        t.setFieldValue(QStringLiteral("BASLIK"), baslik);
        t.setFieldValue(QStringLiteral("VERITIPI"), veriTipi);
        t.setFieldValue(QStringLiteral("UZUNLUK"), uzunluk);
        // Read between append and post, so the key must already be filled in when the row is
        // appended.
        const qint64 key = t.field(QStringLiteral("BLKODU"))->asLargeInt();
        t.post();
        return key;
    }

    // Must build the same name as the table changes do: key 21 gives OZELALANTANIM_21.
    static QString kolon(qint64 key) { return QStringLiteral("OZELALANTANIM_%1").arg(key); }

    std::unique_ptr<platform::db::testing::ScratchDatabase> scratch;
    std::unique_ptr<platform::db::Transaction> ogrenciTr;
    std::unique_ptr<platform::db::Transaction> kursTr;
    std::unique_ptr<platform::db::DataSet> Ogrenci_Ds;
    std::unique_ptr<platform::db::DataSource> Ogrenci_S;
    std::unique_ptr<platform::db::DataSet> OzelGrup_Q;
    std::unique_ptr<platform::db::DataSet> OzelAlan_Q;
    platform::ui::ScriptedDialogPresenter presenter;
    // Declared after the presenter it refers to, so it is built later and destroyed earlier.
    platform::ui::ScopedDialogPresenter scoped{presenter};
};

} // namespace ozelalan_test
