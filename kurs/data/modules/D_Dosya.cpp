/*
 * Serves the DOSYA table through two pairs of data sets, each a list and a record set opened on
 * the one row whose file is shown. Scrolling a list looks for the open cards and has
 * FormResimAktar draw the row's picture there. A write or delete is committed at once on the
 * shared Dosya_Tr, and a failed commit is rolled back and passed on. TD_Resim holds a query on
 * RESIM over a connection of its own, and createFileDatabase builds an empty database with the
 * table and generator the data sets name.
 */
#include "kurs/data/modules/D_Dosya.h"

#include "kurs/data/login/VnKPassword.h"
#include "kurs/data/login/Yetki.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/openforms/ResimAlani.h"
#include "kurs/data/openforms/ResimliKart.h"
#include "kurs/data/routines/DosyaBlob.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/data/routines/ResimRutinleri.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/uicore/OpenFormRegistry.h"

namespace kurs::data {

using platform::db::AbstractDataSet;
using platform::db::DataSet;
using platform::db::DbError;
using platform::db::Transaction;
using platform::ui::OpenFormRegistry;

TD_Dosya* D_Dosya = nullptr;
TD_Resim* D_Resim = nullptr;

namespace {

// Each card checks the rights of the owner whose files it shows.
const QString kOgrenciDosyaGorme = QStringLiteral("OGRN_DOSYA_GORME");
const QString kOgrenciDosyaDuzenle = QStringLiteral("OGRN_DOSYA_DUZENLE");
const QString kOgretmenDosyaGor = QStringLiteral("OGRT_DOSYA_GOR");
const QString kOgretmenDosyaDuzenle = QStringLiteral("OGRT_DOSYA_DUZENLE");

// Key column of all four data sets, also used to find a row again after a failed delete.
const QString kAnahtar = QStringLiteral("BLKODU");

// Ends the transaction before its connection closes. A broken connection
// cannot commit; the rollback drops the handle even then, so the close goes on
// and the next connect starts clean.
void baglantiKapanirkenBitir(Transaction& tr)
{
    if (!tr.isActive())
        return;
    try {
        tr.commit();
    } catch (const DbError&) {
        try {
            tr.rollback();
        } catch (const DbError&) {
            // A connection that broke has no transaction left to end.
        }
    }
}

} // namespace

TD_Dosya::TD_Dosya(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("D_Dosya"));
    Dosya_DB.setDefaultTransaction(&Dosya_Tr);
    Dosya_DB.beforeDisconnect = [this] { Dosya_DBBeforeDisconnect(); };
    Dosya_SQL = std::make_unique<platform::db::Statement>(Dosya_Tr);

    const QList<std::pair<DataSet*, QString>> adlar{{&Dosya_Ds, QStringLiteral("Dosya_Ds")},
                                                    {&Dosya2_Ds, QStringLiteral("Dosya2_Ds")},
                                                    {&DosyaKayit_Ds, QStringLiteral("DosyaKayit_Ds")},
                                                    {&DosyaKayit2_Ds, QStringLiteral("DosyaKayit2_Ds")}};
    for (const auto& [ds, ad] : adlar) {
        ds->setObjectName(ad);
        // The four sets share table, key, generator and transaction, so a commit or rollback for
        // one also ends the pending work of the others.
        ds->setSql(QStringLiteral("select * from DOSYA"));
        ds->setTableName(QStringLiteral("DOSYA"));
        ds->setKeyField(kAnahtar);
        ds->setGenerator(QStringLiteral("DOSYA_GEN"));
        ds->afterWrite = [this](AbstractDataSet&) { yazilaniKaydet(); };
        // The key is taken before the delete, while the row can still be read; silineniKaydet
        // needs it if the commit fails.
        ds->beforeDelete = [this](AbstractDataSet& d) { m_silinenKod = d.fieldValue(kAnahtar); };
        ds->afterDelete = [this](AbstractDataSet& d) { silineniKaydet(d); };
        ds->beforeRefresh = [](AbstractDataSet& d) { KonumluYenile(d); };
    }
    Dosya_Ds.afterScroll = [this](AbstractDataSet& ds) { Dosya_DsAfterScroll(ds); };
    Dosya2_Ds.afterScroll = [this](AbstractDataSet& ds) { Dosya2_DsAfterScroll(ds); };
    Dosya_Ds.beforeEdit = [this](AbstractDataSet& ds) { Dosya_DsBeforeEdit(ds); };

    const auto kaynak = [this](DataSet& ds, const QString& ad) {
        auto* s = new platform::db::DataSource(&ds, this);
        s->setObjectName(ad);
        return s;
    };
    Dosya_S = kaynak(Dosya_Ds, QStringLiteral("Dosya_S"));
    Dosya2_S = kaynak(Dosya2_Ds, QStringLiteral("Dosya2_S"));
    DosyaKayit_S = kaynak(DosyaKayit_Ds, QStringLiteral("DosyaKayit_S"));
    DosyaKayit2_S = kaynak(DosyaKayit2_Ds, QStringLiteral("DosyaKayit2_S"));
    // The newest module becomes the global one; the destructor clears the pointer only if it still
    // names the object being destroyed.
    D_Dosya = this;
}

TD_Dosya::~TD_Dosya()
{
    if (D_Dosya == this)
        D_Dosya = nullptr;
    GeciciDosyalariSil();
    try {
        Dosya_DB.close();
    } catch (...) {
        // going away; a broken connection has nothing left to close
    }
}

QList<DataSet*> TD_Dosya::veriKumeleri()
{
    return {&Dosya_Ds, &Dosya2_Ds, &DosyaKayit_Ds, &DosyaKayit2_Ds};
}

void TD_Dosya::Dosya_DBBeforeDisconnect()
{
    // Open edits are cancelled and the sets closed before the transaction ends. An error while
    // cancelling is swallowed, so the remaining sets are still closed.
    for (DataSet* ds : veriKumeleri()) {
        try {
            if (ds->isEditing())
                ds->cancel();
        } catch (const std::exception&) {
        }
        ds->close();
    }
    baglantiKapanirkenBitir(Dosya_Tr);
    // A fresh statement takes the old one's place, so nothing prepared on the closing connection
    // is carried over to the next.
    Dosya_SQL = std::make_unique<platform::db::Statement>(Dosya_Tr);
}

void TD_Dosya::yazilaniKaydet()
{
    try {
        // The retaining commit makes the change permanent but keeps the transaction open, so the
        // data sets need not be reopened after each write.
        Dosya_Tr.commitRetaining();
    } catch (...) {
        yazilaniGeriAl();
        throw;
    }
}

void TD_Dosya::silineniKaydet(AbstractDataSet& ds)
{
    try {
        Dosya_Tr.commitRetaining();
    } catch (...) {
        yazilaniGeriAl();
        // The rollback brings the row back in the table, but the data set has already dropped it.
        // Reading again shows it, and locate returns to it before the error goes on to the caller.
        ds.close();
        ds.open();
        ds.locate(kAnahtar, m_silinenKod);
        throw;
    }
}

// Swallows its own database error, because both callers are about to rethrow the commit's error,
// which is the one to report.
void TD_Dosya::yazilaniGeriAl()
{
    try {
        if (Dosya_Tr.isActive())
            Dosya_Tr.rollbackRetaining();
    } catch (const DbError&) {
        // A broken connection: the server drops the work itself.
    }
}

// Draws the current row's picture into resim: kind 1 works on Dosya_Ds and DosyaKayit_Ds, kind 2
// on Dosya2_Ds and DosyaKayit2_Ds. A null target or another kind does nothing.
void TD_Dosya::FormResimAktar(ResimAlani* resim, int tur)
{
    if (!resim || (tur != 1 && tur != 2))
        return;
    DataSet& liste = tur == 1 ? Dosya_Ds : Dosya2_Ds;
    DataSet& kayit = tur == 1 ? DosyaKayit_Ds : DosyaKayit2_Ds;
    // The file name decides first, so the record of a file that is no picture is not opened, and
    // the picture of the row before is cleared.
    if (!ResimUzantisiMi(liste.fieldValue(QStringLiteral("DOSYAADI")).toString())) {
        resim->temizle();
        return;
    }
    // Read as a whole number although the column is a DOUBLE PRECISION, so the condition gets
    // plain digits: 1234567 gives "BLKODU=1234567", where a double would by default be written as
    // "1.23457e+06".
    const qint64 kod = liste.field(QStringLiteral("BLKODU"))->asLargeInt();
    TabloAc(kayit, QStringLiteral("DOSYA"), QStringLiteral("BLKODU=%1").arg(kod));
    // The row can be gone by now, for instance deleted at another desk after the list was read.
    if (kayit.isEmpty()) {
        resim->temizle();
        return;
    }
    const QString ad = kayit.field(QStringLiteral("DOSYAADI"))->asString();
    // Only a damaged file and a picture that cannot be drawn become messages; other errors, such
    // as a lost connection, go on to the caller.
    QString hata;
    try {
        BlobResmiGoster(*resim, *kayit.field(QStringLiteral("FILEDATA")));
    } catch (const DosyaBlobHatasi&) {
        hata = kBozukDosyaMesaji.arg(ad);
    } catch (const ResimHatasi&) {
        hata = kOnizlenemeyenResimMesaji.arg(ad);
    }
    // Told when the row is first shown, not again on every scroll over it.
    if (!hata.isEmpty() && !m_bildirilenSatirlar.contains(kod)) {
        // Noted before the box opens, so a scroll that happens while it is showing does not bring
        // up the same message again.
        m_bildirilenSatirlar.insert(kod);
        BilgiMesaji(hata);
    }
}

void TD_Dosya::Dosya_DsAfterScroll(AbstractDataSet& ds)
{
    if (KonumluYenilemeSuruyor() || ds.isEmpty())
        return;
    // Both cards may be open at once; each gets the preview only if the user holds the view right
    // for that card's owner.
    const auto onizle = [this](const QString& kartAdi, const QString& yetki) {
        auto* kart = OpenFormRegistry::find<ResimliKart>(kartAdi);
        if (kart && YetkiVarMi(yetki))
            FormResimAktar(kart->dosyaOnizlemesi(), 1);
    };
    onizle(kOgrenciKarti, kOgrenciDosyaGorme);
    onizle(kOgretmenKarti, kOgretmenDosyaGor);
}

void TD_Dosya::Dosya2_DsAfterScroll(AbstractDataSet& ds)
{
    if (KonumluYenilemeSuruyor() || ds.isEmpty())
        return;
    // The photograph goes to whichever cards are open, with no right asked, unlike the file
    // preview above.
    for (const QString& kartAdi : {kOgrenciKarti, kOgretmenKarti}) {
        if (auto* kart = OpenFormRegistry::find<ResimliKart>(kartAdi))
            FormResimAktar(kart->fotograf(), 2);
    }
}

void TD_Dosya::Dosya_DsBeforeEdit(AbstractDataSet&)
{
    // Each open card adds its own test, so with both cards open both edit rights are asked for.
    if (OpenFormRegistry::find(kOgrenciKarti))
        BilgiVerVeDur(!YetkiVarMi(kOgrenciDosyaDuzenle), YetkiYokMesaji());
    if (OpenFormRegistry::find(kOgretmenKarti))
        BilgiVerVeDur(!YetkiVarMi(kOgretmenDosyaDuzenle), YetkiYokMesaji());
}

// ------------------------------------------------------------- TD_Resim

TD_Resim::TD_Resim(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("D_Resim"));
    Resim_DB.setDefaultTransaction(&Resim_Tr);
    ResimBul_Q.setObjectName(QStringLiteral("ResimBul_Q"));
    ResimBul_Q.setSql(QStringLiteral("select BLRSKODU, RESIM from RESIM"));
    // The query is closed before its transaction is ended, in the same order as in
    // Dosya_DBBeforeDisconnect.
    Resim_DB.beforeDisconnect = [this] {
        ResimBul_Q.close();
        baglantiKapanirkenBitir(Resim_Tr);
    };
    D_Resim = this;
}

TD_Resim::~TD_Resim()
{
    if (D_Resim == this)
        D_Resim = nullptr;
    try {
        Resim_DB.close();
    } catch (...) {
        // going away; a broken connection has nothing left to close
    }
}

// Leaves either a complete database or an error: if a statement fails, the half-built database is
// dropped. The table, key and generator names must match those set in TD_Dosya's constructor.
void createFileDatabase(platform::db::Database& db, const platform::db::ConnectionParams& params)
{
    db.create(params);
    try {
        // Declared inside the try, so the transaction is already destroyed when the handler below
        // drops the database.
        platform::db::Transaction tr(db);
        for (const char* sql :
             {"CREATE TABLE DOSYA (BLKODU DOUBLE PRECISION NOT NULL, "
              "BAGKODU VARCHAR(30) COLLATE PXW_TURK, "
              "DOSYAADI VARCHAR(75) COLLATE PXW_TURK, "
              "OZELKODU VARCHAR(30) COLLATE PXW_TURK, "
              "ACIKLAMA VARCHAR(100) COLLATE PXW_TURK, "
              "FILEDATA BLOB SUB_TYPE 0 SEGMENT SIZE 4096, "
              "PRIMARY KEY (BLKODU))",
              "CREATE INDEX DOSYA_BAGKODU ON DOSYA (BAGKODU)", "CREATE GENERATOR DOSYA_GEN"}) {
            platform::db::Statement st(tr);
            st.setSql(QString::fromLatin1(sql));
            st.execute();
            // Each statement is committed before the next one runs, because the index is built on
            // the table created just before it.
            tr.commitRetaining();
        }
        tr.commit();
    } catch (...) {
        // An error of the drop is swallowed here, so the throw below still passes on the one that
        // stopped the creation.
        try {
            db.drop();
        } catch (...) {
        }
        throw;
    }
}

} // namespace kurs::data
