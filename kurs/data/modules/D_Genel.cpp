/*
 * Sets up the main data module: it ties data sets to their selects, tables and keys, gives them
 * table rules, and runs those rules at fixed points of insert, edit, post, cancel and delete. An
 * edit takes a row lock, and the post gives it up just before the write. The row, its dependents
 * and the commit then go through one transaction, and a failure rolls that back while the card
 * keeps its values. While KayitCommitiErtele is set, posts leave the commit to the batch and locks
 * sit on the data set's own transaction. A disconnect closes the data sets, rolls back open
 * transactions and makes the statements anew.
 */
#include "kurs/data/modules/D_Genel.h"

#include <QDate>
#include <QScopeGuard>

#include "kurs/data/login/RightsChecker.h"
#include "kurs/data/login/VnKPassword.h"
#include "kurs/data/modules/AyarSayaci.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/data/rules/BakiyeHesap.h"
#include "kurs/data/rules/CariKurallari.h"
#include "kurs/data/rules/DersKurallari.h"
#include "kurs/data/rules/DevamsizlikKurallari.h"
#include "kurs/data/rules/FaturaKurallari.h"
#include "kurs/data/rules/GenelKayitKurallari.h"
#include "kurs/data/rules/GrupKurallari.h"
#include "kurs/data/rules/KasaKurallari.h"
#include "kurs/data/rules/OdemeKurallari.h"
#include "kurs/data/rules/OgrenciDersKurallari.h"
#include "kurs/data/rules/OgrenciGorusmeKurallari.h"
#include "kurs/data/rules/OgrenciKurallari.h"
#include "kurs/data/rules/OgretmenKurallari.h"
#include "kurs/data/rules/PersonelKurallari.h"
#include "kurs/data/rules/WebKurallari.h"
#include "platform/db/DataSetError.h"
#include "platform/db/DbError.h"
#include "platform/db/SilentAbort.h"

using platform::db::AbstractDataSet;
using platform::db::DataSet;
using platform::db::DataSetState;
using platform::db::DataSource;
using platform::db::DbError;
using platform::db::FieldType;
using platform::db::MemoryTable;
using platform::db::SilentAbort;
using platform::db::Statement;
using platform::db::Transaction;

namespace kurs::data {

// Set as the last step of the constructor, so code that runs while the module is being built must
// use the reference it is handed, not this pointer.
TD_Genel* D_Genel = nullptr;

// Column and value pairs of the first settings row, built at the first call and shared afterwards.
// Varsayilan() posts them through Ayar_DsBeforePost(), so they must pass its checks:
// GTAKSITGUNONCE 0 lies within 0 to 999, and because FTOTONO is "1" the parts of the invoice
// number are checked as well.
const QList<AyarVarsayilani>& ayarVarsayilanlari()
{
    static const QList<AyarVarsayilani> defaults = {
        {QStringLiteral("BLAYARKODU"), 1},
        {QStringLiteral("PARABIRIMI"), QStringLiteral("Türk Lirası")},
        {QStringLiteral("PARASIMGE"), QStringLiteral("TL")},
        {QStringLiteral("PARAKUCUKBIRIM"), QStringLiteral("Kuruş")},
        {QStringLiteral("PARAKUCUKSIMGE"), QStringLiteral("Kr")},
        {QStringLiteral("PARAORAN"), 1},
        // The lira has had kuruş since 2005.
        {QStringLiteral("HASSASIYET"), 2},
        {QStringLiteral("GECMENOTU"), 50},
        {QStringLiteral("KDVORAN"), 18},
        {QStringLiteral("KDVDAHIL"), QStringLiteral("1")},
        {QStringLiteral("EVRAK1"), QStringLiteral("Öğrenci Belgesi")},
        {QStringLiteral("EVRAK2"), QStringLiteral("Savcılık B.")},
        {QStringLiteral("VIZEORAN"), 30},
        {QStringLiteral("VIZEORAN_2"), 50},
        {QStringLiteral("FINALORAN"), 70},
        {QStringLiteral("CROTONO"), QStringLiteral("1")},
        {QStringLiteral("CRNO"), 1},
        {QStringLiteral("CRBASSAYI"), QStringLiteral("5 Basamağa Tamamla")},
        {QStringLiteral("CRBASEK"), QStringLiteral("CR")},
        {QStringLiteral("GTAKSITUYAR"), QStringLiteral("0")},
        {QStringLiteral("GTAKSITGUNONCE"), 0},
        {QStringLiteral("FTOTONO"), QStringLiteral("1")},
        // The last invoice number drawn: none yet, the first is 1.
        {QStringLiteral("FTNO"), 0},
        {QStringLiteral("FTBASSAYI"), QStringLiteral("5 Basamağa Tamamla")},
        {QStringLiteral("FTBASEK"), QStringLiteral("A")},
        // The print buttons print their shipped designs from the first day.
        {QStringLiteral("DIZAYN_ARP"), QStringLiteral("1")},
    };
    return defaults;
}

namespace {

// One row of the list in defineDataSets(). The member pointer lets a single loop set up all of
// them, and the name becomes the object name from which defineDataSources() builds the name of the
// source.
struct DataSetDefinition {
    DataSet TD_Genel::*member;
    const char* name;
    // One element per line of the select; empty for the queries that start without a text.
    QStringList sql;
    const char* table; // empty: a plain query (read only)
    // Read only when a table is named; define() later copies it into the rules as the key column.
    const char* key;
};

// Fields that show money in the settings row's precision.
struct MoneyFields {
    AbstractDataSet TD_Genel::*member;
    QStringList fields; // empty: every field
};

} // namespace

// ----------------------------------------------------------------- creation

TD_Genel::TD_Genel(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("D_Genel"));
    // Must be in Params before the connection opens: it is the connection's character set, here
    // the Turkish Windows code page, in which text travels between client and server.
    Kurs_DB.Params << QStringLiteral("lc_ctype=WIN1254");
    Kurs_DB.setDefaultTransaction(&Kurs_Tr);
    // Hooked up before anything can connect, so that the first connection already runs the schema
    // upgrade and opens the custom-field queries.
    Kurs_DB.afterConnect = [this] { Kurs_DBAfterConnect(); };
    Kurs_DB.beforeDisconnect = [this] { Kurs_DBBeforeDisconnect(); };
    Kurs_DB.afterDisconnect = [this] { Kurs_DBAfterDisconnect(); };

    // The order of these steps matters. The rules take their lock statements from makeStatements()
    // and their table and key names from defineDataSets(), and the sources are named after the
    // object names that the two steps before them set.
    makeStatements();
    defineDataSets();
    defineMemoryTables();
    defineDataSources();
    defineTableRules();
    // Wired once all rules stand. A data set that kurallar() met first during the rule setup was
    // wired there already; doing it again only sets equal handlers.
    for (DataSet* ds : std::as_const(m_ruled))
        wireLifeCycle(*ds);
    // Comes after the rule setup because it opens Rx_T only if that table has fields by then, and
    // defineMemoryTables() gives it none.
    DataModuleCreate();
    D_Genel = this;
}

// Lets go of the callbacks before closing the connection, since closing runs code of this module
// that would otherwise call them.
TD_Genel::~TD_Genel()
{
    // Another instance may have taken the pointer meanwhile; that one must stay set.
    if (D_Genel == this)
        D_Genel = nullptr;
    // The main form goes first at exit; nothing of it may be called now.
    VnKPassword1 = nullptr;
    UpdateReportFieldList = nullptr;
    // Kurs_DBAfterDisconnect() tests this callback, so once it is empty the close below no longer
    // reaches a form.
    ResetCustomFields = nullptr;
    AyarFormuSeciliSayfa = nullptr;
    AyarFormuZorunluKaydetEtkin = nullptr;
    YeniKodSorgulariniBirak(*this);
    // An exception that leaves a destructor ends the program, so whatever the close throws has to
    // stop here.
    try {
        Kurs_DB.close();
    } catch (...) {
        // Nothing is written at exit; a broken connection simply goes.
    }
}

// Runs in the constructor and again before each disconnect. The assignments destroy the old
// statements, so a raw pointer taken from one of them is dead afterwards. The loop at the end
// renews the pointers kept in the rules; other code should go through the members each time and
// not keep a copy.
void TD_Genel::makeStatements()
{
    Personel_SQL = std::make_unique<Statement>(Kurs_Tr);
    Ogrenci_SQL = std::make_unique<Statement>(Ogrenci_Tr);
    Odeme_SQL = std::make_unique<Statement>(Odeme_Tr);
    Cari_SQL = std::make_unique<Statement>(Cari_Tr);
    Fatura_SQL = std::make_unique<Statement>(Fatura_Tr);
    Devamsizlik_SQL = std::make_unique<Statement>(Devamsizlik_Tr);
    Kasa_SQL = std::make_unique<Statement>(Kasa_Tr);
    Web_SQL = std::make_unique<Statement>(Web_SQL_Tr);
    // Genel_SQL also locks the rows of OGRETMEN. Giving such a lock back rolls back Kurs_Tr, and
    // with it the uncommitted work of the other statements made on that transaction.
    Genel_SQL = std::make_unique<Statement>(Kurs_Tr);
    GenelSQL = std::make_unique<Statement>(Kurs_Tr);
    UpdateSQL = std::make_unique<Statement>(Kurs_Tr);
    // Bound to the old attachment like the others; lockRow() makes a new one when a batch next
    // needs it.
    m_topluKilit.reset();
    // Rules that lock rows point at the new statements.
    for (auto& [ds, r] : m_rules) {
        // A rule without a lock statement stays without one, so a renewal does not switch locking
        // on for its table. In the constructor there are no rules yet and the loop does nothing.
        if (r.lockStatement)
            r.lockStatement = lockStatementOf(r.table);
    }
}

// Gives the statement that locks rows of a table. The name must be spelled as in defineDataSets();
// for a table not listed the result is null, and lockRow() then takes no lock. The pointer holds
// until the next makeStatements().
Statement* TD_Genel::lockStatementOf(const QString& table) const
{
    const QHash<QString, Statement*> locks{{QStringLiteral("OGRENCI"), Ogrenci_SQL.get()},
                                           {QStringLiteral("ODEME"), Odeme_SQL.get()},
                                           {QStringLiteral("CARI"), Cari_SQL.get()},
                                           {QStringLiteral("DEVAMSIZLIK"), Devamsizlik_SQL.get()},
                                           {QStringLiteral("KASA"), Kasa_SQL.get()},
                                           {QStringLiteral("FATURA"), Fatura_SQL.get()},
                                           {QStringLiteral("WEB"), Web_SQL.get()},
                                           {QStringLiteral("OGRETMEN"), Genel_SQL.get()}};
    return locks.value(table, nullptr);
}

// Describes the data sets in one list and applies it in one loop. A new data set must be added to
// veriKumeleri() as well, or it gets no source and is not closed before a disconnect.
void TD_Genel::defineDataSets()
{
    // Each list element becomes one line of the select. Neighbouring literals without a comma
    // between them are a single element: the three pieces of OgrenciAra_Ds give one line, so a
    // piece must end in a blank where the next one starts a new word.
    const auto L = [](std::initializer_list<const char*> lines) {
        QStringList out;
        for (const char* line : lines)
            out << QString::fromUtf8(line);
        return out;
    };
    const QList<DataSetDefinition> definitions = {
        {&TD_Genel::Ayar_Ds, "Ayar_Ds", L({"select * from AYAR"}), "AYAR", "BLAYARKODU"},
        {&TD_Genel::Personel_Ds, "Personel_Ds", L({"SELECT * FROM PERSONEL"}), "PERSONEL", "BLPERKODU"},
        {&TD_Genel::PersonelAra_Ds, "PersonelAra_Ds", L({"select * from PERSONEL"}), "PERSONEL", "BLPERKODU"},
        {&TD_Genel::Personel_Q, "Personel_Q", {}, "", ""},
        {&TD_Genel::Ogrenci_Ds, "Ogrenci_Ds", L({"select * from OGRENCI"}), "OGRENCI", "BLOGRKODU"},
        {&TD_Genel::OgrenciAra_Ds, "OgrenciAra_Ds",
         L({"select ADI, SOYADI, BOLUMU, SINIFI, VATRAPONO, BLOGRKODU,EVTEL,EVADRESI, NUMARA,BLRSKODU,CEPTEL "
            "from "
            "OGRENCI"}),
         "OGRENCI", "BLOGRKODU"},
        {&TD_Genel::OgrenciAra2_Ds, "OgrenciAra2_Ds", L({"select * from OGRENCI"}), "OGRENCI", "BLOGRKODU"},
        {&TD_Genel::GenelKayit_Ds, "GenelKayit_Ds", L({"select * from GENELKAYIT"}), "GENELKAYIT",
         "BLGKKODU"},
        {&TD_Genel::Donemi_Q, "Donemi_Q",
         L({"SELECT BLGKKODU,KAYITADI FROM GENELKAYIT", "WHERE KAYITTURU='T'"}), "", ""},
        {&TD_Genel::OgrenciGorusme_Ds, "OgrenciGorusme_Ds", L({"select * from OGRENCIGORUSME"}),
         "OGRENCIGORUSME", "BLGRKODU"},
        {&TD_Genel::SinifKodu_Ds, "SinifKodu_Ds", L({"select * from SINIFKODU"}), "SINIFKODU", "BLSKKODU"},
        {&TD_Genel::Dersler_Ds, "Dersler_Ds", L({"select * from DERSLER"}), "DERSLER", "BLDERSKODU"},
        {&TD_Genel::Grup_Ds, "Grup_Ds", L({"select * from GRUP", "order by DERS_TARIHI"}), "GRUP",
         "BLGRUPKODU"},
        {&TD_Genel::OgrenciDers_Ds, "OgrenciDers_Ds", L({"select * from OGRENCIDERS"}), "OGRENCIDERS",
         "BLOGRDERSKODU"},
        {&TD_Genel::SinavBil_Q, "SinavBil_Q", L({"SELECT * FROM OGRENCIDERS", "ORDER BY  BLOGRKODU"}), "",
         ""},
        {&TD_Genel::Devamsizlik_Ds, "Devamsizlik_Ds",
         L({"SELECT DEVAMSIZLIK.*, OGRENCIDERS.*,OGRENCI.* FROM DEVAMSIZLIK",
            "LEFT JOIN OGRENCIDERS ON (OGRENCIDERS.BLOGRDERSKODU=DEVAMSIZLIK.BLOGRDERSKODU)",
            "LEFT JOIN OGRENCI ON (OGRENCI.BLOGRKODU=DEVAMSIZLIK.BLOGRKODU)"}),
         "DEVAMSIZLIK", "BLDEVAMKODU"},
        {&TD_Genel::Ogretmen_Ds, "Ogretmen_Ds", L({"select * from OGRETMEN"}), "OGRETMEN", "BLOGRETKODU"},
        {&TD_Genel::OgretmenAra_Ds, "OgretmenAra_Ds", L({"select ADI, SOYADI, BLOGRETKODU from OGRETMEN"}),
         "OGRETMEN", "BLOGRETKODU"},
        {&TD_Genel::DersProg_Q, "DersProg_Q", L({"SELECT O.*,OD.* FROM OGRETMEN O, OGRENCIDERS OD"}), "", ""},
        {&TD_Genel::Odeme_Ds, "Odeme_Ds", L({"select * from ODEME"}), "ODEME", "BLODEMEKODU"},
        {&TD_Genel::OdemeAra_Ds, "OdemeAra_Ds",
         L({"SELECT",
            "CASE WHEN ODEME.KARTTIPI='KURSIYER' THEN OGRENCI.ADI WHEN ODEME.KARTTIPI='CARI' THEN CARI.ADI "
            "ELSE '' "
            "END ADI,",
            "CASE WHEN ODEME.KARTTIPI='KURSIYER' THEN OGRENCI.SOYADI WHEN ODEME.KARTTIPI='CARI' THEN "
            "CARI.SOYADI "
            "ELSE '' END SOYADI,",
            "CASE WHEN ODEME.KARTTIPI='KURSIYER' THEN OGRENCI.EVTEL WHEN ODEME.KARTTIPI='CARI' THEN "
            "CARI.EVTEL ELSE "
            "'' END TELEFON,",
            "CASE WHEN ODEME.KARTTIPI='KURSIYER' THEN OGRENCI.ISTEL WHEN ODEME.KARTTIPI='CARI' THEN "
            "CARI.TEL1 ELSE "
            "'' END ISTEL,",
            "CASE WHEN ODEME.KARTTIPI='KURSIYER' THEN OGRENCI.CEPTEL WHEN ODEME.KARTTIPI='CARI' THEN "
            "CARI.CEPTEL "
            "ELSE '' END CEPTEL,",
            "CASE WHEN ODEME.KARTTIPI='KURSIYER' THEN OGRENCI.CEPTEL2 ELSE '' END CEPTEL2,",
            "CASE WHEN ODEME.KARTTIPI='KURSIYER' THEN OGRENCI.CEPTEL3 ELSE '' END CEPTEL3,",
            "ODEME.BLODEMEKODU, ODEME.BLCARIKODU, ODEME.OZELKODU, ODEME.TARIH, ODEME.VADE, ODEME.EVRAKNO, "
            "ODEME.ACIKLAMA, ODEME.ISLEMTURU, ODEME.TUTARTURU, ODEME.TUTAR, ODEME.KAYDEDEN, "
            "ODEME.DUZENLEYEN, "
            "ODEME.KARTTIPI, ODEME.ODEDI, ODEME.CARIOZELKODU, ODEME.CARIGRUBU, ODEME.KURSIYERDONEMI, "
            "ODEME.KAYITTARIHI, ODEME.UNVANI, ODEME.KASA_ADI",
            "FROM ODEME", "LEFT JOIN CARI    ON (CARI.BLCRKODU=ODEME.BLCARIKODU)",
            "LEFT JOIN OGRENCI ON (OGRENCI.BLOGRKODU=ODEME.BLCARIKODU)"}),
         "ODEME", "BLODEMEKODU"},
        {&TD_Genel::QTaksit, "QTaksit", L({"SELECT * FROM ODEME"}), "", ""},
        {&TD_Genel::Cari_Ds, "Cari_Ds", L({"select * from CARI"}), "CARI", "BLCRKODU"},
        {&TD_Genel::CariAra_Ds, "CariAra_Ds", L({"select * from CARI"}), "CARI", "BLCRKODU"},
        {&TD_Genel::CariAra2_Ds, "CariAra2_Ds", L({"select * from CARI"}), "CARI", "BLCRKODU"},
        {&TD_Genel::CariGrup_Ds, "CariGrup_Ds", L({"select * from CARIGRUP"}), "CARIGRUP", "BLGRPKODU"},
        {&TD_Genel::KasaTan_Ds, "KasaTan_Ds", L({"SELECT * FROM KASA"}), "KASA", "BLKODU"},
        {&TD_Genel::Stok_Ds, "Stok_Ds", L({"select * from STOK", "order by STOKADI"}), "STOK", "BLKODU"},
        {&TD_Genel::StokAra_Q, "StokAra_Q", L({"select * from stok"}), "", ""},
        {&TD_Genel::Fatura_Ds, "Fatura_Ds", L({"select * from FATURA"}), "FATURA", "BLFATURAKODU"},
        {&TD_Genel::FaturaHr_Ds, "FaturaHr_Ds", L({"Select * From FATURAHR"}), "FATURAHR", "BLKODU"},
        {&TD_Genel::AltToplam_Q, "AltToplam_Q",
         L({"SELECT sum(BIRIM_FIYAT)TOPFIYAT,sum( MIKTAR)TOPMIKTAR,sum(ISK_TUTAR)TOPISK,sum( "
            "KDV_TUTAR)TOPKDV,sum("
            "ARA_TUTAR)ARATOPLAM,sum(TOPLAM_TUTAR)GENELTOPLAM from FATURAHR"}),
         "", ""},
        {&TD_Genel::Web_Ds, "Web_Ds", L({"SELECT * FROM WEB"}), "WEB", "BLKODU"},
        {&TD_Genel::OzelAlan_Q, "OzelAlan_Q", L({"SELECT * FROM OZELALANTANIM", "ORDER BY SIRALAMA"}), "",
         ""},
        {&TD_Genel::OzelGrup_Q, "OzelGrup_Q", L({"SELECT * FROM OZELALANGRUP", "ORDER BY SIRALAMA"}), "", ""},
        {&TD_Genel::Genel_Q, "Genel_Q", {}, "", ""},
        {&TD_Genel::Genel1_Q, "Genel1_Q", {}, "", ""},
    };
    for (const DataSetDefinition& def : definitions) {
        DataSet& ds = this->*def.member;
        ds.setObjectName(QLatin1String(def.name));
        // The data sets are members, not heap objects. They are destroyed before the QObject base
        // of the module and take themselves off its list of children, so Qt does not delete them a
        // second time.
        ds.setParent(this); // owned by the module, as the forms expect of a shared data set
        ds.setSql(def.sql);
        if (*def.table) {
            // Names one table even where the select joins several: Devamsizlik_Ds reads from
            // three, but its rules and its row lock go by DEVAMSIZLIK and BLDEVAMKODU.
            ds.setTableName(QLatin1String(def.table));
            ds.setKeyField(QLatin1String(def.key));
        }
    }
    // Cash boxes and stock items take their keys from the data set's generator link.
    KasaTan_Ds.setGenerator(QStringLiteral("KASA_GEN"));
    // Goes together with KeyDraw::ByDataSet in defineTableRules(). For that mode keyDrawDue()
    // answers no, so without the link no step of this module would give a new row its key.
    Stok_Ds.setGenerator(QStringLiteral("STOK_GEN"));
}

// Names the in-memory tables and makes them children of the module. MZorunluAlan also gets its
// fields here, one row of it standing for a column that the settings can mark as required.
void TD_Genel::defineMemoryTables()
{
    const QList<std::pair<MemoryTable TD_Genel::*, const char*>> tables = {
        {&TD_Genel::Rx_T, "Rx_T"},
        {&TD_Genel::OdmBilgisiT, "OdmBilgisiT"},
        {&TD_Genel::TaksitPlaniT, "TaksitPlaniT"},
        {&TD_Genel::RxKursBakiye_Ds, "RxKursBakiye_Ds"},
        {&TD_Genel::RxCariBakiye_Ds, "RxCariBakiye_Ds"},
        {&TD_Genel::Rx_OgrAraRes, "Rx_OgrAraRes"},
        {&TD_Genel::MZorunluAlan, "MZorunluAlan"},
        {&TD_Genel::MFaturaHR, "MFaturaHR"},
        {&TD_Genel::MToplamFat, "MToplamFat"},
        {&TD_Genel::RxKDV, "RxKDV"},
        {&TD_Genel::RxFaturaOzel, "RxFaturaOzel"},
    };
    for (const auto& [member, name] : tables) {
        MemoryTable& t = this->*member;
        t.setObjectName(QLatin1String(name));
        t.setParent(this);
    }

    // ZorunluAlanYukle() fills these fields from the lines of OgranciZorunluAlan, and
    // ZorunluAlanKaydet() reads FIELD_ADI and ZORUNLU_DRM back, so a renamed field has to change
    // in both.
    MZorunluAlan.addField(QStringLiteral("FIELD_ADI"), FieldType::String, 50);
    MZorunluAlan.addField(QStringLiteral("FIELD_ACIKLAMA"), FieldType::String, 50);
    MZorunluAlan.addField(QStringLiteral("FIELD_TIPI"), FieldType::String, 20);
    MZorunluAlan.addField(QStringLiteral("ZORUNLU_DRM"), FieldType::SmallInt);
    MZorunluAlan.addCalculatedField(QStringLiteral("ZORUNLU_DRM_STR"), FieldType::String, 10);
    MZorunluAlan.onNewRecord = [](AbstractDataSet& t) { t.setFieldValue(QStringLiteral("ZORUNLU_DRM"), 0); };
    // The shown text follows the number: 1 gives "Zorunlu", anything else an empty text. It is
    // calculated, so a change of ZORUNLU_DRM is enough and nothing has to be stored beside it.
    MZorunluAlan.onCalcFields = [](AbstractDataSet& t) {
        t.setFieldValue(QStringLiteral("ZORUNLU_DRM_STR"),
                        t.field(QStringLiteral("ZORUNLU_DRM"))->asInteger() == 1 ? QStringLiteral("Zorunlu")
                                                                                 : QString());
    };
}

// Makes the sources through which controls see the data sets and files them by name for
// dataSource(). Needs the object names, so it runs after both the data sets and the memory tables
// are defined.
void TD_Genel::defineDataSources()
{
    const auto add = [this](AbstractDataSet& ds, const QString& name) {
        auto* source = new DataSource(&ds, this);
        source->setObjectName(name);
        // The name is the key of the map, so two sources of the same name would leave only the
        // later one to be found.
        m_sources.insert(name, source);
        return source;
    };
    for (DataSet* ds : veriKumeleri()) {
        // The source of a data set "X_Ds" is "X_S".
        QString name = ds->objectName();
        // Only the ending "_Ds" is cut: Ogrenci_Ds gives Ogrenci_S, while Donemi_Q keeps its whole
        // name and gives Donemi_Q_S.
        if (name.endsWith(QLatin1String("_Ds")))
            name.chop(3);
        add(*ds, name + QStringLiteral("_S"));
    }
    // Here nothing is cut from the name, so RxKursBakiye_Ds gets the source RxKursBakiye_Ds_S,
    // unlike the database data sets above.
    for (MemoryTable* t : {&Rx_T, &OdmBilgisiT, &TaksitPlaniT, &RxKursBakiye_Ds, &RxCariBakiye_Ds,
                           &Rx_OgrAraRes, &RxKDV, &RxFaturaOzel})
        add(*t, t->objectName() + QStringLiteral("_S"));
    // These three carry the S in front of the name instead of behind it, and are kept in members
    // besides the map.
    SMZorunluAlan = add(MZorunluAlan, QStringLiteral("SMZorunluAlan"));
    SMFaturaHR = add(MFaturaHR, QStringLiteral("SMFaturaHR"));
    SMToplamFat = add(MToplamFat, QStringLiteral("SMToplamFat"));
    // Found by the derived name; if the object name in defineDataSets() changes, the lookup gives
    // null.
    Ayar_S = m_sources.value(QStringLiteral("Ayar_S"));
    Ogrenci_S = m_sources.value(QStringLiteral("Ogrenci_S"));
}

// The name must match exactly, in case as well; an unknown name gives null, which the caller has
// to expect.
DataSource* TD_Genel::dataSource(const QString& name) const
{
    return m_sources.value(name, nullptr);
}

// The list behind both the sources and the closing before a disconnect. A data set missing here
// would keep its rows open while its connection goes.
QList<DataSet*> TD_Genel::veriKumeleri() const
{
    // The method is const for its callers, yet the data sets it hands out are meant to be opened
    // and changed.
    auto* self = const_cast<TD_Genel*>(this);
    return {&self->Ayar_Ds,     &self->Personel_Ds,       &self->PersonelAra_Ds, &self->Personel_Q,
            &self->Ogrenci_Ds,  &self->OgrenciAra_Ds,     &self->OgrenciAra2_Ds, &self->GenelKayit_Ds,
            &self->Donemi_Q,    &self->OgrenciGorusme_Ds, &self->SinifKodu_Ds,   &self->Dersler_Ds,
            &self->Grup_Ds,     &self->OgrenciDers_Ds,    &self->SinavBil_Q,     &self->Devamsizlik_Ds,
            &self->Ogretmen_Ds, &self->OgretmenAra_Ds,    &self->DersProg_Q,     &self->Odeme_Ds,
            &self->OdemeAra_Ds, &self->QTaksit,           &self->Cari_Ds,        &self->CariAra_Ds,
            &self->CariAra2_Ds, &self->CariGrup_Ds,       &self->KasaTan_Ds,     &self->Stok_Ds,
            &self->StokAra_Q,   &self->Fatura_Ds,         &self->FaturaHr_Ds,    &self->AltToplam_Q,
            &self->Web_Ds,      &self->OzelAlan_Q,        &self->OzelGrup_Q,     &self->Genel_Q,
            &self->Genel1_Q};
}

// The transactions that Kurs_DBBeforeDisconnect() rolls back. One left out of this list would
// still be active when the connection closes.
QList<Transaction*> TD_Genel::transactions() const
{
    auto* self = const_cast<TD_Genel*>(this);
    return {&self->Kurs_Tr,   &self->NewKodu_Tr,     &self->Ogrenci_Tr, &self->Odeme_Tr, &self->Cari_Tr,
            &self->Fatura_Tr, &self->Devamsizlik_Tr, &self->Kasa_Tr,    &self->Web_Tr,   &self->Web_SQL_Tr};
}

// ------------------------------------------------------- rules of the tables

void TD_Genel::defineTableRules()
{
    using KeyDraw = TableRules::KeyDraw;
    const QString kaydeden = QStringLiteral("KAYDEDEN");
    const QString duzenleyen = QStringLiteral("DUZENLEYEN");
    // The three keys go to the rights checker. Where they stay empty, and no checkRight is set,
    // rightAllowed() lets the action through.
    const auto rights = [](TableRules& r, const char* add, const char* edit, const char* del) {
        r.addRight = QLatin1String(add);
        r.editRight = QLatin1String(edit);
        r.deleteRight = QLatin1String(del);
    };
    // Makes the rules of a data set from its own table and key name. An empty generator turns the
    // key draw off whatever mode is asked for.
    const auto define = [this](DataSet& ds, const QString& generator,
                               KeyDraw draw = KeyDraw::OnPostWhenNull) {
        TableRules r;
        r.table = ds.tableName();
        r.keyColumn = ds.keyField();
        r.generator = generator;
        r.keyDraw = generator.isEmpty() ? KeyDraw::None : draw;
        m_ruled << &ds;
        // Replaces rules that are already there, handlers included. So define() has to come before
        // the functions that attach handlers to the same data set; the other way round their work
        // would be lost.
        return &m_rules.insert_or_assign(&ds, r).first->second;
    };
    TableRules* r = define(Ayar_Ds, {}); // key 1, set by its own before-post rule
    // Cancelling the settings row leaves its transaction alone: stepAfterCancel() skips the
    // rollback and goes straight to Ayar_DsAfterCancel().
    r->rollbackOnCancel = false;
    r->beforePost = [this](AbstractDataSet& ds) { Ayar_DsBeforePost(ds); };
    r->afterCancel = [this](AbstractDataSet& ds) { Ayar_DsAfterCancel(ds); };
    // FTNO keeps the last invoice number drawn; the settings form shows the
    // next one, ready to be given.
    Ayar_Ds.addCalculatedField(QStringLiteral("FTNO_HAZIR"), FieldType::Float);
    Ayar_Ds.onCalcFields = [](AbstractDataSet& ds) {
        // With FTNO null the shown number stays unset as well, and no next number is worked out
        // from nothing.
        const platform::db::Field* son = ds.field(QStringLiteral("FTNO"));
        if (!son->isNull())
            ds.setFieldValue(QStringLiteral("FTNO_HAZIR"),
                             AyarSayacindakiHazirNumara(QStringLiteral("FTNO"), son->asFloat()));
    };

    r = define(Ogrenci_Ds, QStringLiteral("OGRENCI_GEN"));
    rights(*r, "OGR_KAYITEKLE", "OGR_KAYITDUZENLE", "OGR_KAYITSILME");
    // Row locking needs both the column and the statement; if either is missing, lockRow() returns
    // without a lock.
    r->lockColumn = QStringLiteral("ADI");
    r->lockStatement = lockStatementOf(r->table);
    // stepAfterInsert() fills this column with the logged-in user and stepAfterEdit() fills the
    // other one, each only if the select brings the column along.
    r->createdByColumn = kaydeden;
    r->editedByColumn = duzenleyen;

    OgrenciKurallariniKur(*this);
    define(GenelKayit_Ds, QStringLiteral("GENELKAYIT_GEN"));
    GenelKayitKurallariniKur(*this);
    define(OgrenciGorusme_Ds, QStringLiteral("OGRENCIGORUSME_GEN"));
    OgrenciGorusmeKurallariniKur(*this);

    // The three tables share one set of rights, so whoever may add to one of them may add to the
    // others too.
    for (auto [ds, gen] : {std::pair{&SinifKodu_Ds, "SINIFKODU_GEN"}, std::pair{&Dersler_Ds, "DERSLER_GEN"},
                           std::pair{&Grup_Ds, "GRUP_GEN"}}) {
        r = define(*ds, QLatin1String(gen));
        rights(*r, "GRUP_KONTENJAN_EKLE", "GRUP_KONTENJAN_DUZENLE", "GRUP_KONTENJAN_SILME");
    }
    SinifDersKurallariniKur(*this);
    GrupKurallariniKur(*this);
    define(OgrenciDers_Ds, QStringLiteral("OGRENCIDERS_GEN"));
    OgrenciDersKurallariniKur(*this);

    r = define(Devamsizlik_Ds, QStringLiteral("DEVAMSIZLIK_GEN"));
    rights(*r, "DEVAMSIZLIK_EKLE", "DEVAMSIZLIK_DUZENLE", "DEVAMSIZLIK_SILME");
    r->lockColumn = QStringLiteral("MAZERET");
    r->lockStatement = lockStatementOf(r->table);
    r->createdByColumn = kaydeden;
    r->editedByColumn = duzenleyen;
    DevamsizlikKurallariniKur(*this);

    // The lock statement of this table is Genel_SQL, which works on Kurs_Tr and not on a
    // transaction kept for this table.
    r = define(Ogretmen_Ds, QStringLiteral("OGRETMEN_GEN"));
    rights(*r, "OGRT_KAYIT_EKLE", "OGRT_KAYIT_DUZENLE", "OGRT_KAYIT_SILME");
    r->lockColumn = QStringLiteral("ADI");
    r->lockStatement = lockStatementOf(r->table);
    OgretmenKurallariniKur(*this);

    r = define(Odeme_Ds, QStringLiteral("ODEME_GEN")); // rights by the open form, with its rules
    r->lockColumn = QStringLiteral("ADI");
    r->lockStatement = lockStatementOf(r->table);
    r->createdByColumn = kaydeden;
    r->editedByColumn = duzenleyen;

    r = define(Cari_Ds, QStringLiteral("CARI_GEN"));
    rights(*r, "CARIKART_EKLE", "CARIKART_DUZENLE", "CARIKART_SILME");
    r->lockColumn = QStringLiteral("ADI");
    r->lockStatement = lockStatementOf(r->table);
    r->createdByColumn = kaydeden;
    r->editedByColumn = duzenleyen;

    define(CariGrup_Ds, QStringLiteral("CARIGRUP_GEN"));

    // The data set draws the key itself through the generator link made in defineDataSets(); the
    // steps of the module leave it alone.
    r = define(KasaTan_Ds, QStringLiteral("KASA_GEN"), KeyDraw::ByDataSet);
    rights(*r, "KASATANIM_EKLE", "KASATANIM_DUZENLE", "KASATANIM_SILME");
    r->lockColumn = QStringLiteral("ACIKLAMA");
    r->lockStatement = lockStatementOf(r->table);

    define(Stok_Ds, QStringLiteral("STOK_GEN"), KeyDraw::ByDataSet);

    // The new invoice has its key right after the insert, not first at the post. A key of 0 or
    // less counts as missing, and the post then draws again.
    r = define(Fatura_Ds, QStringLiteral("FATURA_GEN"), KeyDraw::OnInsertAndPostWhenNotPositive);
    rights(*r, "OGR_KAYIT_FATURAEKLE", "OGR_KAYIT_FATURADUZENLE", "OGR_KAYIT_FATURASILME");
    // On the invoice's own transaction: held through the rewrite of its lines until their commit.
    r->lockColumn = QStringLiteral("FATURANO");
    r->lockStatement = lockStatementOf(r->table);

    define(FaturaHr_Ds, QStringLiteral("FATURAHR_GEN"), KeyDraw::OnPostWhenNotPositive);
    define(Personel_Ds, QStringLiteral("PERSONEL_GEN"));
    PersonelKurallariniKur(*this);

    r = define(Web_Ds, QStringLiteral("WEB_GEN"));
    r->lockColumn = QStringLiteral("ACIKLAMA");
    r->lockStatement = lockStatementOf(r->table);
    r->createdByColumn = kaydeden;
    // This table has its own names for the editor column and also keeps the day of the last edit,
    // which stepAfterEdit() sets from the clock of this computer.
    r->editedByColumn = QStringLiteral("DEGISTIREN");
    r->editedOnColumn = QStringLiteral("DEGISTIRME_TARIHI");
    WebKurallariniKur(*this);

    // These run when the define() calls are through, so they find finished rules for the tables
    // they touch and kurallar() does not have to make bare ones for a table that would be defined
    // later.
    BakiyeTablolariniKur(*this);
    OdemeKurallariniKur(*this);
    CariKurallariniKur(*this);
    KasaKurallariniKur(*this);
    FaturaKurallariniKur(*this);
}

// Gives the rules of a data set. One without rules gets bare ones on the spot, with no rights, no
// lock and no key draw, and is wired at once. Even asking therefore has an effect: from then on
// its posts and deletes commit through the steps below.
TableRules& TD_Genel::kurallar(DataSet& ds)
{
    auto it = m_rules.find(&ds);
    if (it == m_rules.end()) {
        TableRules r;
        r.table = ds.tableName();
        r.keyColumn = ds.keyField();
        r.keyDraw = TableRules::KeyDraw::None;
        it = m_rules.emplace(&ds, r).first;
        m_ruled << &ds;
        wireLifeCycle(ds);
    }
    return it->second;
}

QList<DataSet*> TD_Genel::kuralliVeriKumeleri() const
{
    return m_ruled;
}

// Takes over the life-cycle handlers of the data set. A handler put directly on a ruled data set
// would push out the step and with it the rights, lock or commit it does; it belongs in the
// TableRules instead. onCalcFields and onNewRecord are not touched.
void TD_Genel::wireLifeCycle(DataSet& ds)
{
    // The handlers are given an AbstractDataSet, but the steps need the DataSet with its
    // transaction, so its address is captured.
    DataSet* p = &ds;
    ds.beforeInsert = [this, p](AbstractDataSet&) { stepBeforeInsert(*p); };
    ds.afterInsert = [this, p](AbstractDataSet&) { stepAfterInsert(*p); };
    ds.beforeEdit = [this, p](AbstractDataSet&) { stepBeforeEdit(*p); };
    ds.afterEdit = [this, p](AbstractDataSet&) { stepAfterEdit(*p); };
    ds.beforePost = [this, p](AbstractDataSet&) { stepBeforePost(*p); };
    ds.afterWrite = [this, p](AbstractDataSet&) { stepAfterWrite(*p); };
    ds.afterPost = [this, p](AbstractDataSet&) { stepAfterPost(*p); };
    ds.afterCancel = [this, p](AbstractDataSet&) { stepAfterCancel(*p); };
    ds.beforeDelete = [this, p](AbstractDataSet&) { stepBeforeDelete(*p); };
    ds.afterDelete = [this, p](AbstractDataSet&) { stepAfterDelete(*p); };
    ds.beforeRefresh = [this, p](AbstractDataSet&) { stepBeforeRefresh(*p); };
}

// Where a table has checkRight, that alone decides and the keys are not looked at. Otherwise the
// key is picked by kind, and a kind that is neither YetkiEkle nor YetkiSil takes the edit key.
bool TD_Genel::rightAllowed(TableRules& r, int kind)
{
    if (r.checkRight)
        return r.checkRight(kind);
    const QString& key = kind == YetkiEkle ? r.addRight : kind == YetkiSil ? r.deleteRight : r.editRight;
    if (key.isEmpty())
        return true;
    return rightsChecker().YetkiKontrol(kind, key);
}

// Answers by the same rule that stepBeforeDelete() applies, so a caller can ask without starting a
// delete. For a data set without rules it makes and wires bare ones through kurallar().
bool TD_Genel::SilmeYetkisi(DataSet& ds)
{
    return rightAllowed(kurallar(ds), YetkiSil);
}

namespace {

// Whether the key step of the moment (after insert or before post) gives the
// row a new key.
bool keyDrawDue(const TableRules& r, AbstractDataSet& ds, bool beforePost)
{
    using KeyDraw = TableRules::KeyDraw;
    // Without a key column or a generator there is nothing to draw or nowhere to put it.
    if (r.keyColumn.isEmpty() || r.generator.isEmpty())
        return false;
    const platform::db::Field* key = ds.field(r.keyColumn);
    switch (r.keyDraw) {
    case KeyDraw::OnPostWhenNull:
        // A null key after the insert is normal in this mode and stays null until the post; a key
        // the user or a rule has set is kept.
        return beforePost && key->isNull();
    case KeyDraw::OnPostWhenNotPositive:
        // As above, but 0 and negative keys are replaced too: 0 leads to a draw, 15 is kept.
        return beforePost && key->asFloat() <= 0;
    case KeyDraw::OnInsertAndPostWhenNotPositive:
        // A draw that failed at insert is tried again before the row goes.
        return key->asFloat() <= 0;
    case KeyDraw::None:
    case KeyDraw::ByDataSet:
        break;
    }
    return false;
}

} // namespace

// Draws one key from the generator for the steps after insert and before post, which hand over the
// transaction of the data set. A result of 0 or less ends in BilgiVerVeDur() with a message that
// names the generator.
int TD_Genel::YeniKodAlVeyaDur(const QString& generator, Transaction* on)
{
    const int key = YeniKodAl(*this, 1, generator, on);
    // A failed draw gives -1, which must never become a key.
    if (key <= 0) {
        BilgiVerVeDur(true, QStringLiteral("Yeni kayıt için sıra numarası alınamadı (%1).\r\n"
                                           "Kayıt yapılmadı; lütfen tekrar deneyiniz.")
                                .arg(generator));
    }
    return key;
}

void TD_Genel::stepBeforeInsert(DataSet& ds)
{
    TableRules& r = kurallar(ds);
    // The refusal throws before the table's own rule runs, so that rule can count on the right
    // being there.
    if (!rightAllowed(r, YetkiEkle))
        throw SilentAbort();
    if (r.beforeInsert)
        r.beforeInsert(ds);
}

// The table's own handler goes first, then the user name, then the key. The handler therefore does
// not see the drawn key yet, and a value it puts in the created-by column is overwritten.
void TD_Genel::stepAfterInsert(DataSet& ds)
{
    TableRules& r = kurallar(ds);
    if (r.afterInsert)
        r.afterInsert(ds);
    if (!r.createdByColumn.isEmpty() && ds.findField(r.createdByColumn))
        ds.setFieldValue(r.createdByColumn, appContext().GirisKullaniciAdi);
    // At this moment only OnInsertAndPostWhenNotPositive draws; the other modes wait for
    // stepBeforePost() or leave the key to the data set.
    if (keyDrawDue(r, ds, false))
        ds.setFieldValue(r.keyColumn, YeniKodAlVeyaDur(r.generator, ds.transaction()));
}

// Asks the right, runs the table's own check and only then takes the lock, so a refused edit holds
// no row. What afterLock does happens while the row is held.
void TD_Genel::stepBeforeEdit(DataSet& ds)
{
    TableRules& r = kurallar(ds);
    if (!rightAllowed(r, YetkiDuzenle))
        throw SilentAbort();
    if (r.beforeEdit)
        r.beforeEdit(ds);
    lockRow(ds, r);
    if (!r.afterLock)
        return;
    // If afterLock refuses, the edit does not begin, and no later post or cancel would free the
    // row; it has to be given back here.
    try {
        r.afterLock(ds);
    } catch (...) {
        unlockRow(r);
        throw;
    }
}

// Gives a row lock back by rolling back the transaction it was taken in. The retaining form ends
// the lock but leaves the transaction open for the next one.
void TD_Genel::unlockRow(TableRules& r)
{
    if (!r.lockStatement)
        return;
    Transaction& lockTr = r.lockStatement->transaction();
    try {
        if (lockTr.isActive())
            lockTr.rollbackRetaining();
    } catch (const DbError&) {
        // A broken connection: the server drops the lock itself.
    }
}

// Takes the lock either in the batch's transaction or through the table's own lock statement. A
// row held by someone else can surface as a DbError, for which lockRowAgain() asks
// isLockConflict().
void TD_Genel::lockRow(DataSet& ds, TableRules& r)
{
    if (r.lockColumn.isEmpty() || !r.lockStatement)
        return;
    // In a batch the lock is taken in the batch's own transaction, so the row
    // stays held until the batch commits or rolls back as a whole.
    if (KayitCommitiErtele && ds.transaction()) {
        // A statement stays bound to the transaction it was made on. The one at hand is used again
        // as long as the batch works on the same transaction; a data set on another one needs a
        // new statement.
        if (!m_topluKilit || &m_topluKilit->transaction() != ds.transaction())
            m_topluKilit = std::make_unique<Statement>(*ds.transaction());
        KaydiKilitle(r.table, r.lockColumn, r.keyColumn, *m_topluKilit, ds);
        return;
    }
    KaydiKilitle(r.table, r.lockColumn, r.keyColumn, *r.lockStatement, ds);
}

// Called by stepAfterWrite() while an earlier error is on its way to the user. A DbError of the
// lock is therefore held back here, and only a lock conflict adds a message of its own.
void TD_Genel::lockRowAgain(DataSet& ds, TableRules& r)
{
    try {
        lockRow(ds, r);
    } catch (const DbError& e) {
        // Another user took the row while it was free: a second post would
        // write over their change.
        if (e.isLockConflict())
            BilgiMesaji(kKayitBaskaKullanicidaMesaji);
    }
}

// The stamps come before the table's own handler, the reverse of stepAfterInsert(), so here the
// handler sees them and can still change them.
void TD_Genel::stepAfterEdit(DataSet& ds)
{
    TableRules& r = kurallar(ds);
    if (!r.editedByColumn.isEmpty() && ds.findField(r.editedByColumn))
        ds.setFieldValue(r.editedByColumn, appContext().GirisKullaniciAdi);
    if (!r.editedOnColumn.isEmpty() && ds.findField(r.editedOnColumn))
        ds.setFieldValue(r.editedOnColumn, QDate::currentDate());
    if (r.afterEdit)
        r.afterEdit(ds);
}

// The table's checks come first, so a post they refuse uses up no key. The lock goes last: if a
// check or the draw stops the post, the row is still held for the user who goes on editing.
void TD_Genel::stepBeforePost(DataSet& ds)
{
    TableRules& r = kurallar(ds);
    if (r.beforePost)
        r.beforePost(ds);
    if (keyDrawDue(r, ds, true))
        ds.setFieldValue(r.keyColumn, YeniKodAlVeyaDur(r.generator, ds.transaction()));
    releaseLock(ds, r);
}

// Frees the row before the data set writes it. When the lock was taken in the data set's own
// transaction it stays, because the rollback would also undo the work waiting there for its
// commit.
void TD_Genel::releaseLock(DataSet& ds, TableRules& r)
{
    // A lock held on a transaction of its own would meet the data set's update.
    if (!r.lockStatement)
        return;
    Transaction& lockTr = r.lockStatement->transaction();
    if (&lockTr != ds.transaction() && lockTr.isActive())
        lockTr.rollbackRetaining();
}

// Runs a step and, if it throws, rolls back the whole transaction of the data set before passing
// the error on. That takes everything uncommitted on the transaction, not just what the step did:
// in a batch the rows written before go too.
void TD_Genel::wholeOrNothing(DataSet& ds, const std::function<void()>& step)
{
    try {
        step();
    } catch (...) {
        Transaction* tr = ds.transaction();
        try {
            if (tr && tr->isActive())
                tr->rollbackRetaining();
        } catch (const DbError&) {
            // A broken connection: the server drops the work itself.
        }
        // The handler of a failed rollback has ended by now, so this passes on the first error,
        // the one that tells what went wrong.
        throw;
    }
}

// Finishes a write: first the dependent rows, then the table's last word before the commit, then
// the commit itself. In a batch the commit is left out, and the row stays open until the batch
// ends.
void TD_Genel::stepAfterWrite(DataSet& ds)
{
    // Still editing: a failure here leaves the user's values in the data set,
    // and the rollback leaves nothing of them in the database.
    TableRules& r = kurallar(ds);
    // Noted before the step runs. Only an edited row had a lock to lose; a newly inserted one has
    // none to take again.
    const bool editing = ds.state() == DataSetState::Edit;
    try {
        wholeOrNothing(ds, [&] {
            if (r.writeDependents)
                r.writeDependents(ds);
            if (r.beforeCommit)
                r.beforeCommit(ds);
            if (ds.transaction() && !KayitCommitiErtele)
                ds.transaction()->commitRetaining();
        });
    } catch (...) {
        // The row lock went before the write or with the rollback; the card
        // goes on editing the row, so it holds the row again.
        if (editing)
            lockRowAgain(ds, r);
        throw;
    }
}

// Outside a batch the row is committed by now, so an error in the handler reaches the user but no
// longer undoes the row. Whatever must stand or fall with the row belongs in writeDependents or
// beforeCommit.
void TD_Genel::stepAfterPost(DataSet& ds)
{
    TableRules& r = kurallar(ds);
    if (r.afterPost)
        r.afterPost(ds);
}

// Frees the lock and drops the uncommitted work first, then calls the table's handler, so that the
// rollback cannot take away anything the handler does.
void TD_Genel::stepAfterCancel(DataSet& ds)
{
    TableRules& r = kurallar(ds);
    if (r.rollbackOnCancel) {
        releaseLock(ds, r);
        // Undoes everything uncommitted on this transaction, which may be more than the cancelled
        // row if other data sets write through it.
        if (ds.transaction() && ds.transaction()->isActive())
            ds.transaction()->rollbackRetaining();
    }
    if (r.afterCancel)
        r.afterCancel(ds);
}

// Right, own rule, question, dependents, in this order: nothing is deleted until the user has
// agreed. A table without deleteDependents leaves the delete to the data set.
void TD_Genel::stepBeforeDelete(DataSet& ds)
{
    TableRules& r = kurallar(ds);
    if (!rightAllowed(r, YetkiSil))
        throw SilentAbort();
    if (r.beforeDelete)
        r.beforeDelete(ds);
    if (r.confirmDelete) {
        // Each flag silences the question only for rules that allow it, so setting one does not
        // make the other tables delete unasked.
        const bool skip = (r.skipConfirmWhenSilmeOnayiSorma && SilmeOnayiSorma) ||
                          (r.skipConfirmWhenDersSiliniyor && DersSiliniyor);
        if (!skip && OnaySor(1, r.confirmText) != platform::ui::mrYes)
            throw SilentAbort();
    }
    if (r.deleteDependents)
        deleteWithDependents(ds, r);
}

void TD_Genel::deleteWithDependents(DataSet& ds, TableRules& r)
{
    // The row goes here too, so that a refusal of it undoes the dependents'
    // deletes; the data set's own delete that follows runs nothing. A row
    // another user deleted meanwhile takes none of its dependents along.
    wholeOrNothing(ds, [&] {
        r.deleteDependents(ds);
        Statement q(*ds.transaction());
        // Table and column names cannot be parameters of a statement, so they go into the text
        // from the rules; the key value goes in as a parameter.
        q.setSql(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(r.table, r.keyColumn));
        q.setParam(0, ds.fieldValue(r.keyColumn));
        q.execute();
        // No row touched means it was gone already. The throw makes wholeOrNothing() bring the
        // dependents back, which the call before has just deleted.
        if (q.rowsAffected() == 0)
            throw platform::db::DataSetError::rowGone();
    });
    // Reached only when the row and its dependents are deleted, though not yet committed;
    // stepAfterDelete() does that.
    ds.rowDeletedByOwner();
}

// Commits the delete, or brings row and dependents back if beforeCommit or the commit fails.
// afterDelete runs outside that guard, so an error in it finds the delete already committed.
void TD_Genel::stepAfterDelete(DataSet& ds)
{
    TableRules& r = kurallar(ds);
    wholeOrNothing(ds, [&] {
        if (r.beforeCommit)
            r.beforeCommit(ds);
        if (ds.transaction())
            ds.transaction()->commitRetaining();
    });
    if (r.afterDelete)
        r.afterDelete(ds);
}

void TD_Genel::stepBeforeRefresh(DataSet& ds)
{
    TableRules& r = kurallar(ds);
    if (r.positionedRefresh)
        KonumluYenile(ds);
}

// ------------------------------------------------------------ settings row

void TD_Genel::Ayar_DsBeforePost(AbstractDataSet& ds)
{
    // The rules of this data set have no generator, so keyDrawDue() does not fill the key; it has
    // to be set here.
    if (ds.field(QStringLiteral("BLAYARKODU"))->isNull())
        ds.setFieldValue(QStringLiteral("BLAYARKODU"), 1);
    // Both ends are allowed: 0 and 999 pass, -1 and 1000 are refused.
    const int gun = ds.field(QStringLiteral("GTAKSITGUNONCE"))->asInteger();
    BilgiVerVeDur(gun < 0 || gun > 999, kGunAraligiMesaji);
    // The parts of the invoice number matter only while numbers are drawn automatically, so with
    // another value they are not checked. An empty answer from FaturaNumarasiAyarReddi() means
    // there is no objection.
    if (ds.field(QStringLiteral("FTOTONO"))->asString() == QStringLiteral("1")) {
        const QString red =
            FaturaNumarasiAyarReddi(ds.field(QStringLiteral("FTBASEK"))->asString(),
                                    ds.field(QStringLiteral("FTBASSAYI"))->asString(),
                                    ds.field(QStringLiteral("FTSONEK"))->asString());
        BilgiVerVeDur(!red.isEmpty(), red);
    }
}

// The marks of the required fields live in MZorunluAlan and not in the settings row, so a cancel
// of the row does not undo them. They are loaded again from the stored text, but only while their
// page is the open one; the name compared must stay equal to that page's.
void TD_Genel::Ayar_DsAfterCancel(AbstractDataSet&)
{
    if (AyarFormuSeciliSayfa && AyarFormuSeciliSayfa() == QStringLiteral("Dado Kayıt")) {
        ZorunluAlanYukle();
        if (AyarFormuZorunluKaydetEtkin)
            AyarFormuZorunluKaydetEtkin(false);
    }
}

// Opens the settings, creates the row if the table is empty and then sets the money formats. A row
// that exists is left as it is, so a default added to the list later does not reach old databases
// this way.
void TD_Genel::Varsayilan()
{
    if (!Ayar_Ds.isActive())
        Ayar_Ds.open();
    if (Ayar_Ds.isEmpty()) {
        Ayar_Ds.append();
        for (const AyarVarsayilani& d : ayarVarsayilanlari())
            Ayar_Ds.setFieldValue(d.column, d.value);
        Ayar_Ds.post();
    }
    HassasiyetAyarla();
}

// Gives a number format to the named fields, or to all fields if the list is empty. A name the
// data set does not have is passed over silently, so a typing error shows only as an unformatted
// amount.
void TD_Genel::applyMoneyFormat(AbstractDataSet& ds, const QStringList& fields, const QString& format)
{
    // A data set that was never opened has no data fields yet (only its
    // calculated ones); make them so the format is there when it opens.
    auto* dataSet = qobject_cast<DataSet*>(&ds);
    const QList<platform::db::Field*>& existing = ds.fields();
    const bool noDataField = std::none_of(existing.begin(), existing.end(),
                                          [](const platform::db::Field* f) { return !f->isCalculated(); });
    // Preparing asks the database, so it needs a connection. Memory tables fail the cast to
    // DataSet and go straight to the formatting of the fields they have.
    if (dataSet && noDataField && !dataSet->isActive() && Kurs_DB.connected()) {
        try {
            dataSet->prepareFields();
        } catch (const DbError&) {
            return; // a select the database cannot prepare (a table not there yet)
        }
    }
    if (fields.isEmpty()) {
        for (platform::db::Field* f : ds.fields())
            f->setDisplayFormat(format);
        return;
    }
    for (const QString& name : fields) {
        if (platform::db::Field* f = ds.findField(name))
            f->setDisplayFormat(format);
    }
}

// Works out the money format from the settings and hands it to the data sets and memory tables
// that show amounts. It has to run again after HASSASIYET changes; without a settings row it
// counts with 0 decimals.
void TD_Genel::HassasiyetAyarla()
{
    const int hassasiyet = Ayar_Ds.isActive() && !Ayar_Ds.isEmpty()
                               ? Ayar_Ds.field(QStringLiteral("HASSASIYET"))->asInteger()
                               : 0;
    // Comes before ParaBicimi(), which takes no argument and so has to find the number of decimals
    // already set.
    OndalikBicimAyarla(hassasiyet);
    const QString format = ParaBicimi();
    const auto L = [](std::initializer_list<const char*> names) {
        QStringList out;
        for (const char* n : names)
            out << QLatin1String(n);
        return out;
    };
    // An empty list stands for all fields of the table, as for MToplamFat; a new money column of
    // the others has to be named here.
    const QList<std::pair<AbstractDataSet*, QStringList>> money = {
        {&Odeme_Ds, L({"TUTAR"})},
        {&Fatura_Ds, L({"TOPLAMTUTAR", "BIRIMFIYAT", "ARATOPLAM", "KDVTOPLAMI", "ISK_TUTAR"})},
        {&RxKursBakiye_Ds, L({"TAKSITALACAK", "TAKSITBORC", "TAKSITBAKIYE", "GENELBORC", "GENELALACAK",
                              "GENELBAKIYE", "FATURAYATABIBORC", "FATURAEDILEN", "FATURAKALAN"})},
        {&OdemeAra_Ds, L({"TUTAR"})},
        {&Rx_T, L({"USTTOPLAMBORC", "USTTOPLAMALACAK", "USTTOPLAMBAKIYE", "ALTTOPLAMBORC", "ALTTOPLAMALACAK",
                   "ALTTOPLAMBAKIYE", "TAKSITALACAK", "TAKSITBORC", "TAKSITBAKIYE", "HARCBORC", "HARCALACAK",
                   "HARCBAKIYE", "GENELBORC", "GENELALACAK", "GENELBAKIYE", "ODEMETUTARI"})},
        // The print tables of the registration form and the balance lists.
        {&OdmBilgisiT, L({"ToplamBorc", "ToplamAlacak", "Pesinat", "Bakiye"})},
        {&TaksitPlaniT, L({"TUTAR"})},
        {&RxCariBakiye_Ds, L({"TOPLAMBORC", "TOPLAMALACAK", "BAKIYE"})},
        {&FaturaHr_Ds, L({"BIRIM_FIYAT", "KDV_TUTAR", "ISK_TUTAR", "ARA_TUTAR", "TOPLAM_TUTAR", "ISK_ORAN"})},
        {&MToplamFat, {}},
        {&MFaturaHR, L({"BIRIM_FIYAT", "KDV_TUTAR", "ISK_TUTAR", "ARA_TUTAR", "TOPLAM_TUTAR"})},
        {&AltToplam_Q, L({"TOPFIYAT", "TOPKDV", "TOPISK", "ARATOPLAM", "GENELTOPLAM"})},
        {&RxKDV, L({"ARATOPLAM", "KDV_TUTARI"})},
    };
    for (const auto& [ds, fields] : money)
        applyMoneyFormat(*ds, fields, format);
}

// Builds the list of fields that can be required from OgranciZorunluAlan and marks those named in
// the stored text. With ",ADI,SOYADI," stored, the rows ADI and SOYADI get 1 and the rest 0.
void TD_Genel::ZorunluAlanYukle()
{
    if (!MZorunluAlan.isActive())
        MZorunluAlan.open();
    // The method also runs after a cancel of the settings, so rows and marks of the last call have
    // to go first.
    MZorunluAlan.emptyTable();
    MZorunluAlan.disableControls();
    // Switches the controls on again however the method ends, an exception included, and leaves
    // the table on its first row.
    const auto restore = qScopeGuard([this] {
        MZorunluAlan.enableControls();
        MZorunluAlan.first();
    });
    // Without an open settings row the text is empty, and no field comes out as chosen.
    const QString stored = Ayar_Ds.isActive() && !Ayar_Ds.isEmpty()
                               ? Ayar_Ds.field(QStringLiteral("OGRENCI_ZORUNLUALAN"))->asString()
                               : QString();
    for (const QString& line : std::as_const(OgranciZorunluAlan)) {
        MZorunluAlan.append();
        const QString column = EsittirParcasi(line, 1);
        MZorunluAlan.setFieldValue(QStringLiteral("FIELD_ADI"), column);
        MZorunluAlan.setFieldValue(QStringLiteral("FIELD_ACIKLAMA"), EsittirParcasi(line, 2));
        MZorunluAlan.setFieldValue(QStringLiteral("FIELD_TIPI"), EsittirParcasi(line, 3));
        // A whole name between commas: ADI is not chosen because BABAADI is.
        const bool chosen = stored.contains(QLatin1Char(',') + column + QLatin1Char(','));
        MZorunluAlan.setFieldValue(QStringLiteral("ZORUNLU_DRM"), chosen ? 1 : 0);
        MZorunluAlan.post();
    }
}

// Joins the chosen names into the text that ZorunluAlanYukle() searches. It starts and ends with a
// comma, so the first and last names are also enclosed: ADI and SOYADI give ",ADI,SOYADI,".
void TD_Genel::ZorunluAlanKaydet()
{
    MZorunluAlan.disableControls();
    const auto restore = qScopeGuard([this] {
        MZorunluAlan.first();
        MZorunluAlan.enableControls();
        if (AyarFormuZorunluKaydetEtkin)
            AyarFormuZorunluKaydetEtkin(false);
    });
    QString text = QStringLiteral(",");
    for (MZorunluAlan.first(); !MZorunluAlan.eof(); MZorunluAlan.next()) {
        if (MZorunluAlan.field(QStringLiteral("ZORUNLU_DRM"))->asInteger() == 1)
            text += MZorunluAlan.field(QStringLiteral("FIELD_ADI"))->asString() + QLatin1Char(',');
    }
    if (text.trimmed().size() > 2) {
        Ayar_Ds.edit();
        Ayar_Ds.setFieldValue(QStringLiteral("OGRENCI_ZORUNLUALAN"), text);
        Ayar_Ds.post();
    }
}

// ---------------------------------------------------------- module events

void TD_Genel::DataModuleCreate()
{
    if (Rx_T.fieldCount() > 0)
        Rx_T.open();
    SatirHesaplaniyor = false;
    SatirlarKopyalaniyor = false;
    // Keeps the joined select as defined, whatever is done to the data set's text later. The line
    // break at its end lets a further clause be appended directly.
    DevamsizlikSorgusu = Devamsizlik_Ds.sql().join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// Upgrades the schema first, since the queries opened after it may need tables or columns that the
// upgrade brings.
void TD_Genel::Kurs_DBAfterConnect()
{
    // Upgrade errors are logged by the upgrade and never stop the connection.
    if (VnKPassword1) {
        VnKPassword1->RunSchemaUpgrade(Kurs_DB, DataDizini(), VnKPassword1->Collation);
    } else {
        // Without VnKPassword1 there is no collation to ask for, so the fixed one is used and the
        // upgrade still takes place.
        RunSchemaUpgrade(Kurs_DB, DataDizini(), kFallbackCollation);
    }
    try {
        OzelGrup_Q.open();
        OzelAlan_Q.open();
        Donemi_Q.open();
    } catch (const DbError&) {
        return; // a database without the custom-field tables still connects
    }
    try {
        // Reached only when all three queries have opened; a failure of one of them has already
        // left the method.
        if (UpdateReportFieldList)
            UpdateReportFieldList();
    } catch (const std::exception&) {
        // The report field list is a convenience; the connection stays.
    }
}

// Ends the work on the attachment while it still stands: edits are cancelled, data sets closed,
// transactions rolled back and statements made anew. Anything not committed by now is dropped, so
// a caller that wants to keep it has to post and commit before disconnecting.
void TD_Genel::Kurs_DBBeforeDisconnect()
{
    for (DataSet* ds : veriKumeleri()) {
        // A cancel runs stepAfterCancel() with its rollback and the table's handler, which can
        // fail on a broken connection. The error is held back so that the remaining data sets are
        // closed too.
        try {
            if (ds->isEditing())
                ds->cancel();
        } catch (const std::exception&) {
        }
        ds->close();
    }
    for (Transaction* tr : transactions()) {
        // Caught for each transaction on its own, so that one that fails does not keep the others
        // from being ended.
        try {
            if (tr->isActive())
                tr->rollback();
        } catch (const DbError&) {
            // A connection that broke has no transaction left to end.
        }
    }
    // Prepared statements belong to this attachment.
    makeStatements();
}

void TD_Genel::Kurs_DBAfterDisconnect()
{
    if (ResetCustomFields)
        ResetCustomFields();
}

// The services get the first two parameter lines of Kurs_DB, the
// administrator's account, and go to the server of the main database.
void TD_Genel::attachService(platform::db::ServiceConnection& service)
{
    // The same service object is used for one call after another, so an earlier attachment is
    // ended before the new one.
    service.detach();
    service.attach(platform::db::serviceParamsOf(Kurs_DB.connectionParams()));
}

// Says yes only for a stored "1". A closed or empty settings table gives no, and so does a table
// without the column, since findField() is asked instead of field().
bool TD_Genel::DizaynliRaporlar() const
{
    if (!Ayar_Ds.isActive() || Ayar_Ds.isEmpty())
        return false;
    const platform::db::Field* f = Ayar_Ds.findField(QStringLiteral("DIZAYN_ARP"));
    return f && f->asString() == QStringLiteral("1");
}

// Looks the name up among the users of the database server, not in the table PERSONEL. The service
// is attached anew at each call and so follows the connection parameters in force at that time.
bool TD_Genel::Personel_Ara(const QString& userName)
{
    attachService(Pers_Ara_Srv);
    return platform::db::hasUser(Pers_Ara_Srv, userName);
}

} // namespace kurs::data
