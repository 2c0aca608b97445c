/*
 * Checks the three parts of moving a cash box's movements to another box: the text that refuses a
 * transfer, the list of source names and the transfer itself. The refusal test runs without a
 * database and needs just a signed-in user in the application context. The others use the
 * fixture's scratch database and read the movements back over separate connections, so they see
 * what was committed and not what the module still holds in a transaction.
 */
#include <gtest/gtest.h>

#include "kurs/accounting/cashboxes/KasaAktarimi.h"
#include "kurs/accounting/cashboxes/tests/KasaOrtami.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/testing/QtPrinters.h"

namespace kurs::accounting {
namespace {

using testing::KasaOrtami;
using testing::U;

TEST(KasaAktarimEngeli, TellsTheRightThenTheSourceThenTheTarget)
{
    kurs::data::TVnKPassword giris;
    giris.UserFirstName = QStringLiteral("Veli");
    giris.UserLastName = QStringLiteral("Er");
    // The context keeps a pointer to the local record, so the test sets it back to null at its
    // end; otherwise later code would follow a dangling pointer.
    kurs::data::appContext().VnKPassword1 = &giris;
    const struct {
        bool yetki;
        const char *eski, *yeni, *mesaj; // null: the transfer may go on
    } durumlar[] = {
        {false, "", "", "Kullanıcı : Veli Er Kasa Ekleme Yetkiniz Yok !"},
        {false, "Merkez", "Şube", "Kullanıcı : Veli Er Kasa Ekleme Yetkiniz Yok !"},
        {true, "", "", " Lütfen 1 tane Hareketi olan kasa seçiniz..."},
        {true, "  ", "Şube", " Lütfen 1 tane Hareketi olan kasa seçiniz..."},
        {true, "Merkez", "", " Lütfen Hareketlerin aktarılacağı bir kasa seçiniz..."},
        {true, "Merkez", "Şube", nullptr},
    };
    for (const auto& d : durumlar) {
        const std::optional<QString> engel = KasaAktarimEngeli(d.yetki, U(d.eski), U(d.yeni));
        // The marker text stands for "no refusal" on both sides, so an empty optional and a null
        // expectation compare as equal strings.
        EXPECT_EQ(engel.value_or(QStringLiteral("<yok>")), d.mesaj ? U(d.mesaj) : QStringLiteral("<yok>"))
            << d.yetki << " " << d.eski << " " << d.yeni;
    }
    kurs::data::appContext().VnKPassword1 = nullptr;
}

using KasaAktarimi = KasaOrtami;

TEST_F(KasaAktarimi, TheSourceListHoldsEveryNameMovementsUseAlsoOfDeletedBoxes)
{
    QStringList adlar = HareketliKasaAdlari(*modul);
    // The order of the names is not part of what is checked. Movements 1 to 3 share one name and 8
    // has none, which leaves five names.
    adlar.sort();
    EXPECT_EQ(adlar.join(QLatin1Char('|')),
              U("ALI'NIN KASASI|ALİ'NİN KASASI|Ali'nin Kasası|Eski Şube|Merkez"));
}

TEST_F(KasaAktarimi, MovesEveryMovementOfTheBoxWhateverItsOwnerOrLetterCase)
{
    const struct {
        const char *eski, *yeni;
        int aktarilan;
        const char* sonra;
    } durumlar[] = {
        // The apostrophe is a name's own; every owner kind moves, and so does
        // the name kept in upper case; the dotless I is another box.
        {"Ali'nin Kasası", "Merkez", 4,
         "1=Merkez 2=Merkez 3=Merkez 4=Merkez 5=ALI'NIN KASASI 6=Merkez 7=Eski Şube 8="},
        {"ALI'NIN KASASI", "Ali'nin Kasası", 1,
         "1=Merkez 2=Merkez 3=Merkez 4=Merkez 5=Ali'nin Kasası 6=Merkez 7=Eski Şube 8="},
        // A box deleted since still gives its movements away.
        {"eski şube", "Merkez", 1,
         "1=Merkez 2=Merkez 3=Merkez 4=Merkez 5=Ali'nin Kasası 6=Merkez 7=Merkez 8="},
        // Nobody's name: nothing moves.
        {"Yok", "Merkez", 0, "1=Merkez 2=Merkez 3=Merkez 4=Merkez 5=Ali'nin Kasası 6=Merkez 7=Merkez 8="},
    };
    // The rows run one after the other on the same database, and each expected state builds on the
    // row before. The second row moves just movement 5, as the first has already sent 1 to 4 to
    // "Merkez".
    for (const auto& d : durumlar) {
        EXPECT_EQ(KasaHareketleriniAktar(*modul, U(d.eski), U(d.yeni)), d.aktarilan) << d.eski;
        EXPECT_EQ(kasalar(), U(d.sonra)) << d.eski;
    }
}

TEST_F(KasaAktarimi, AMovementHeldElsewhereStopsTheWholeTransfer)
{
    // Another desk is changing movement 2 and has not saved yet.
    platform::db::Database db;
    db.attach(scratch.params());
    // This transaction stays open during the transfer, so its uncommitted update keeps movement 2
    // locked.
    platform::db::Transaction tr(db);
    platform::db::Statement q(tr);
    q.setSql(QStringLiteral("UPDATE ODEME SET ACIKLAMA='x' WHERE BLODEMEKODU=2"));
    q.execute();

    try {
        KasaHareketleriniAktar(*modul, U("Ali'nin Kasası"), QStringLiteral("Merkez"));
        ADD_FAILURE() << "the transfer went through a held movement";
    } catch (const platform::db::DbError& e) {
        EXPECT_TRUE(e.isLockConflict()) << e.what();
    }
    // After the rollback the boxes must read as the fixture wrote them, which shows that movements
    // 1, 3 and 4, though not locked, did not move either.
    tr.rollback();
    EXPECT_EQ(kasalar(), testing::kIlkKasalar);
}

} // namespace
} // namespace kurs::accounting
