/*
 * Builds the SQL that creates the first-level tables and generators, and lists by name the main
 * tables with their keys and the main generators. firstLevelSchemaStatements takes the CREATE
 * TABLE texts from firstLevelTables, which has createTable assemble each one, and appends the
 * CREATE GENERATOR texts. Nothing is executed here: buildFirstLevelSchema runs and commits the
 * statements one by one, after putting the chosen collation in place of PXW_TURK. The two name
 * lists reach beyond the first level and are written out separately, so a renamed table, key or
 * generator has to be changed in each place that spells it.
 */
#include "kurs/data/schema/MainSchema.h"

namespace kurs::data {

namespace {

// One column besides the key. Both pointers refer to string literals, which live as long as the
// program, so a Column can be copied freely and nothing is released. The texts enter the SQL
// exactly as written and are read as Latin-1, so keep them to plain ASCII.
struct Column {
    const char* name;
    // All that follows the name in the definition, not just the bare type: USERNAME passes
    // "VARCHAR(20) NOT NULL".
    const char* type;
};

// Text columns take the Turkish collation; the caller replaces it with the
// configured one, as for the upgrade statements.
QString columnDefinition(const Column& column) {
    const QLatin1String type(column.type);
    QString definition = QLatin1String(column.name) + QLatin1Char(' ') + type;
    // Only the start of the text is tested, so a type with a suffix gets the clause too: USERNAME
    // becomes "USERNAME VARCHAR(20) NOT NULL COLLATE PXW_TURK", with COLLATE last as Firebird's
    // grammar wants it. The match is exact: "varchar(20)" or "VARCHAR (20)" would be left without
    // a collation. The name PXW_TURK must stay spelled as buildFirstLevelSchema searches for it,
    // or the chosen collation would not reach the column.
    if (type.startsWith(QLatin1String("VARCHAR(")))
        definition += QLatin1String(" COLLATE PXW_TURK");
    return definition;
}

// Joins the key, the other columns and the primary key constraint into one statement. The CARIGRUP
// call yields "CREATE TABLE CARIGRUP (BLGRPKODU DOUBLE PRECISION NOT NULL, GRUPADI VARCHAR(15)
// COLLATE PXW_TURK, ACIKLAMA VARCHAR(50) COLLATE PXW_TURK, CONSTRAINT PK_CARIGRUP PRIMARY KEY
// (BLGRPKODU));".
QString createTable(const char* table, const char* key, const QList<Column>& columns) {
    QStringList definitions;
    // The key comes from its own argument and must not be repeated in the column list, or the
    // table would name the same column twice. A double holds whole numbers exactly up to
    // 9,007,199,254,740,992. Columns that store another table's key use the same type, so the
    // values compare without conversion.
    definitions << QLatin1String(key) + QLatin1String(" DOUBLE PRECISION NOT NULL");
    for (const Column& column : columns)
        definitions << columnDefinition(column);
    // The constraint is named after the table, so its name is predictable: PK_OGRENCI for OGRENCI.
    // Without a name the server would make one up, and a later statement could not refer to it
    // reliably.
    definitions << QLatin1String("CONSTRAINT PK_") + QLatin1String(table) + QLatin1String(" PRIMARY KEY (") +
                       QLatin1String(key) + QLatin1Char(')');
    return QLatin1String("CREATE TABLE ") + QLatin1String(table) + QLatin1String(" (") +
           definitions.join(QLatin1String(", ")) + QLatin1String(");");
}

// Only columns that no upgrade item adds belong here, each with the width it
// had before any item widened it (the items then add or widen the rest).
QStringList firstLevelTables() {
    // The statements declare primary keys but no foreign keys, so the tables can be created in any
    // order, and at this level the server does not check that a stored key exists in the other
    // table. Apart from the keys and PERSONEL.USERNAME, every column accepts null. For the
    // one-character columns this means that a test such as <> '1' skips the rows where nothing was
    // ever stored.
    QStringList statements;
    // The one table of this level without a generator, here or in mainGenerators, so whoever
    // inserts a row has to supply BLAYARKODU by other means.
    statements << createTable("AYAR", "BLAYARKODU",
                              {
                                  {"EVRAK1", "VARCHAR(20)"},
                                  {"EVRAK2", "VARCHAR(20)"},
                                  {"EVRAK3", "VARCHAR(20)"},
                                  {"EVRAK4", "VARCHAR(20)"},
                                  {"EVRAK5", "VARCHAR(20)"},
                                  {"EVRAK6", "VARCHAR(20)"},
                                  {"EVRAK7", "VARCHAR(20)"},
                                  {"EVRAK8", "VARCHAR(20)"},
                                  {"EVRAK9", "VARCHAR(20)"},
                                  {"EVRAK10", "VARCHAR(20)"},
                                  {"BULUNDUGUIL", "VARCHAR(25)"},
                                  {"BULUNDUGUILCE", "VARCHAR(25)"},
                                  {"TEL", "VARCHAR(20)"},
                                  {"FAX", "VARCHAR(20)"},
                                  {"WEB", "VARCHAR(50)"},
                                  {"EMAIL", "VARCHAR(50)"},
                                  {"KURSMUDUR", "VARCHAR(50)"},
                                  {"KURSKODU", "VARCHAR(10)"},
                                  {"GECMENOTU", "INTEGER"},
                                  {"PARABIRIMI", "VARCHAR(15)"},
                                  {"PARAKUCUKBIRIM", "VARCHAR(15)"},
                                  {"PARASIMGE", "VARCHAR(5)"},
                                  {"PARAKUCUKSIMGE", "VARCHAR(5)"},
                                  {"PARAORAN", "INTEGER"},
                                  {"HASSASIYET", "INTEGER"},
                                  {"KDVORAN", "DOUBLE PRECISION"},
                                  {"KDVDAHIL", "VARCHAR(1)"},
                                  {"SMSKULLANICIADI", "VARCHAR(15)"},
                                  {"SMSKULLANICISIFRE", "VARCHAR(15)"},
                                  {"ADRES", "VARCHAR(200)"},
                                  {"KURSADIKISA", "VARCHAR(25)"},
                                  {"KURSADIUZUN", "VARCHAR(100)"},
                                  {"VIZEORAN", "INTEGER"},
                                  {"FINALORAN", "INTEGER"},
                              });
    // EVRAK1 to EVRAK10 bear the same names as ten columns of AYAR, but hold one character here
    // against 20 there, so a query over both tables must qualify them. BLRSKODU has the type of a
    // key, yet no table in mainTables has a key of that name; CARI carries the same column.
    statements << createTable("OGRENCI", "BLOGRKODU",
                              {
                                  {"VATRAPONO", "VARCHAR(11)"},
                                  {"NUMARA", "VARCHAR(15)"},
                                  {"ADI", "VARCHAR(25)"},
                                  {"SOYADI", "VARCHAR(25)"},
                                  {"KAYITTARIHI", "DATE"},
                                  {"BOLUMU", "VARCHAR(25)"},
                                  {"SINIFI", "VARCHAR(15)"},
                                  {"KURSTURU", "VARCHAR(25)"},
                                  {"CALISIYOR", "VARCHAR(1)"},
                                  {"ISYERIADI", "VARCHAR(50)"},
                                  {"ISADRESI", "VARCHAR(150)"},
                                  {"EVADRESI", "VARCHAR(150)"},
                                  {"ISTEL", "VARCHAR(15)"},
                                  {"EVTEL", "VARCHAR(15)"},
                                  {"CEPTEL", "VARCHAR(15)"},
                                  {"EMAIL", "VARCHAR(50)"},
                                  {"REFERANS", "VARCHAR(50)"},
                                  {"REFTEL", "VARCHAR(15)"},
                                  {"BABAADI", "VARCHAR(25)"},
                                  {"DOGUMYERI", "VARCHAR(25)"},
                                  {"DOGUMTARIHI", "DATE"},
                                  {"ISLEMLERIBITTI", "VARCHAR(1)"},
                                  {"KAYDISILINDI", "VARCHAR(1)"},
                                  {"SEBEP", "VARCHAR(50)"},
                                  {"BASLAMA", "DATE"},
                                  {"BITIS", "DATE"},
                                  {"MEZUNOLOKUL", "VARCHAR(50)"},
                                  {"KAZANDIGIOKUL", "VARCHAR(30)"},
                                  {"KAZANDIGIBOLUM", "VARCHAR(30)"},
                                  {"DANISMAN", "VARCHAR(50)"},
                                  {"KITAPSETI", "VARCHAR(1)"},
                                  {"MEDENIHAL", "VARCHAR(10)"},
                                  {"KANGRUBU", "VARCHAR(10)"},
                                  {"CINSIYET", "VARCHAR(5)"},
                                  {"OZELKOD1", "VARCHAR(30)"},
                                  {"OZELKOD2", "VARCHAR(30)"},
                                  {"OZELKOD3", "VARCHAR(30)"},
                                  {"KAYDEDEN", "VARCHAR(20)"},
                                  {"DUZENLEYEN", "VARCHAR(20)"},
                                  {"BLRSKODU", "DOUBLE PRECISION"},
                                  {"EVRAK1", "VARCHAR(1)"},
                                  {"EVRAK2", "VARCHAR(1)"},
                                  {"EVRAK3", "VARCHAR(1)"},
                                  {"EVRAK4", "VARCHAR(1)"},
                                  {"EVRAK5", "VARCHAR(1)"},
                                  {"EVRAK6", "VARCHAR(1)"},
                                  {"EVRAK7", "VARCHAR(1)"},
                                  {"EVRAK8", "VARCHAR(1)"},
                                  {"EVRAK9", "VARCHAR(1)"},
                                  {"EVRAK10", "VARCHAR(1)"},
                                  {"EVRAKKONTROL", "VARCHAR(1)"},
                                  {"ACIKLAMA", "VARCHAR(500)"},
                              });
    statements << createTable("GENELKAYIT", "BLGKKODU",
                              {
                                  {"KAYITADI", "VARCHAR(50)"},
                                  {"ACIKLAMA", "VARCHAR(100)"},
                                  {"KAYITTURU", "VARCHAR(1)"},
                              });
    // SINIFKODU is the name of this table and also of a text column in OGRENCIDERS. That column is
    // as wide as SKODU, while the numeric key BLSKKODU is stored beside it.
    statements << createTable("SINIFKODU", "BLSKKODU",
                              {
                                  {"SKODU", "VARCHAR(15)"},
                                  {"ACIKLAMA", "VARCHAR(50)"},
                              });
    // First link in a chain of keys: a row here stores the BLSKKODU of SINIFKODU, GRUP stores
    // BLDERSKODU, and OGRENCIDERS stores BLGRUPKODU together with both of the others.
    statements << createTable("DERSLER", "BLDERSKODU",
                              {
                                  {"DERSADI", "VARCHAR(20)"},
                                  {"ACIKLAMA", "VARCHAR(50)"},
                                  {"BLSKKODU", "DOUBLE PRECISION"},
                              });
    // OGRETMEN is plain text here, not the BLOGRETKODU of the table with that name, so a changed
    // name in that table does not reach the groups by itself. The hours are TIME columns, the type
    // to which SaatCakismaKosulu casts its parameters.
    statements << createTable("GRUP", "BLGRUPKODU",
                              {
                                  {"GRUPADI", "VARCHAR(15)"},
                                  {"GUNU", "INTEGER"},
                                  {"BASLAMASAATI", "TIME"},
                                  {"BITISSAATI", "TIME"},
                                  {"DERSLIK", "VARCHAR(10)"},
                                  {"KONTENJAN", "INTEGER"},
                                  {"OGRETMEN", "VARCHAR(50)"},
                                  {"BASLAMATARIHI", "DATE"},
                                  {"BLDERSKODU", "DOUBLE PRECISION"},
                              });
    // Besides the keys, the row has its own columns for the class code, the lesson name and the
    // group's name, day, hours, room, teacher and start date, with the same types and widths as in
    // SINIFKODU, DERSLER and GRUP. An upgrade item that widens one of those texts should widen its
    // counterpart here too, or a longer value will no longer fit.
    statements << createTable("OGRENCIDERS", "BLOGRDERSKODU",
                              {
                                  {"BLOGRKODU", "DOUBLE PRECISION"},
                                  {"BLGRUPKODU", "DOUBLE PRECISION"},
                                  {"BLSKKODU", "DOUBLE PRECISION"},
                                  {"BLDERSKODU", "DOUBLE PRECISION"},
                                  {"SINIFKODU", "VARCHAR(15)"},
                                  {"DERSADI", "VARCHAR(20)"},
                                  {"GRUPADI", "VARCHAR(15)"},
                                  {"GUNU", "INTEGER"},
                                  {"BASLAMASAATI", "TIME"},
                                  {"BITISSAATI", "TIME"},
                                  {"DERSLIK", "VARCHAR(10)"},
                                  {"OGRETMEN", "VARCHAR(50)"},
                                  {"BASLAMATARIHI", "DATE"},
                                  {"ARASINAV", "DOUBLE PRECISION"},
                                  {"FINAL", "DOUBLE PRECISION"},
                                  {"BUTUNLEME", "DOUBLE PRECISION"},
                                  {"SONUC", "VARCHAR(15)"},
                              });
    statements << createTable("OGRETMEN", "BLOGRETKODU",
                              {
                                  {"ADI", "VARCHAR(30)"},
                                  {"SOYADI", "VARCHAR(30)"},
                                  {"BRANSI", "VARCHAR(30)"},
                                  {"DERS1", "VARCHAR(25)"},
                                  {"DERS2", "VARCHAR(25)"},
                                  {"DERS3", "VARCHAR(25)"},
                                  {"OGRENIM", "VARCHAR(50)"},
                                  {"MEZUNIYET", "VARCHAR(50)"},
                                  {"EVTEL", "VARCHAR(15)"},
                                  {"CEPTEL", "VARCHAR(15)"},
                                  {"ADRES", "VARCHAR(150)"},
                                  {"EMAIL", "VARCHAR(50)"},
                                  {"BANKA1", "VARCHAR(30)"},
                                  {"BANKA2", "VARCHAR(30)"},
                                  {"HESAP1", "VARCHAR(30)"},
                                  {"HESAP2", "VARCHAR(30)"},
                                  {"ACIKLAMA", "VARCHAR(200)"},
                                  {"DOGUMTARIHI", "DATE"},
                              });
    // USERNAME is the only column besides the keys that refuses null. No unique constraint is
    // declared on it here; the staff rules look for the same name in another row, ignoring case,
    // while the staff card is open. The three ERISIM columns have no default in the database: the
    // value "1" comes from the afterInsert rule, so a row inserted by plain SQL has null there.
    statements << createTable("PERSONEL", "BLPERKODU",
                              {
                                  {"OZELKODU", "VARCHAR(20)"},
                                  {"ADI", "VARCHAR(20)"},
                                  {"SOYADI", "VARCHAR(20)"},
                                  {"BABA_ADI", "VARCHAR(20)"},
                                  {"DOG_YERI", "VARCHAR(20)"},
                                  {"DOG_TARIHI", "DATE"},
                                  {"SICIL_NO", "VARCHAR(20)"},
                                  {"TELEFONU", "VARCHAR(20)"},
                                  {"CEP_TEL", "VARCHAR(20)"},
                                  {"E_MAIL", "VARCHAR(50)"},
                                  {"USERNAME", "VARCHAR(20) NOT NULL"},
                                  {"USERPWD", "VARCHAR(20)"},
                                  {"BANKA_ADI", "VARCHAR(40)"},
                                  {"BANKA_NO", "VARCHAR(20)"},
                                  {"ADRES1", "VARCHAR(50)"},
                                  {"ADRES2", "VARCHAR(50)"},
                                  {"ACIKLAMA1", "VARCHAR(40)"},
                                  {"ACIKLAMA2", "VARCHAR(40)"},
                                  {"ACIKLAMA3", "VARCHAR(40)"},
                                  {"SURUCUBELGESINIFI", "VARCHAR(3)"},
                                  {"SURUCUBELGENO", "VARCHAR(15)"},
                                  {"SURUCUBELGEVERILDIGIYER", "VARCHAR(20)"},
                                  {"OGRENCIERISIM", "VARCHAR(1)"},
                                  {"OGRETMENERISIM", "VARCHAR(1)"},
                                  {"MUHASEBEERISIM", "VARCHAR(1)"},
                              });
    // BLCARIKODU is spelled differently from CARI's own key, BLCRKODU, so a join has to name each
    // one correctly. ADI, SOYADI and UNVANI are as wide as in CARI, and CARIOZELKODU and CARIGRUBU
    // match its OZEL_KOD and GRUBU. The amount is a binary double: 0.1 + 0.2 does not equal 0.3
    // exactly, so round sums before testing them for equality.
    statements << createTable("ODEME", "BLODEMEKODU",
                              {
                                  {"BLCARIKODU", "DOUBLE PRECISION"},
                                  {"KARTTIPI", "VARCHAR(10)"},
                                  {"TUTARTURU", "VARCHAR(1)"},
                                  {"TUTAR", "DOUBLE PRECISION"},
                                  {"TARIH", "DATE"},
                                  {"VADE", "DATE"},
                                  {"ODEDI", "VARCHAR(1)"},
                                  {"OZELKODU", "VARCHAR(20)"},
                                  {"ISLEMTURU", "VARCHAR(20)"},
                                  {"EVRAKNO", "INTEGER"},
                                  {"ACIKLAMA", "VARCHAR(50)"},
                                  {"ADI", "VARCHAR(20)"},
                                  {"SOYADI", "VARCHAR(20)"},
                                  {"UNVANI", "VARCHAR(50)"},
                                  {"CARIOZELKODU", "VARCHAR(15)"},
                                  {"CARIGRUBU", "VARCHAR(15)"},
                                  {"KURSIYERDONEMI", "VARCHAR(15)"},
                                  {"KAYITTARIHI", "DATE"},
                                  {"KAYDEDEN", "VARCHAR(20)"},
                                  {"DUZENLEYEN", "VARCHAR(20)"},
                              });
    // Some names differ from their counterparts elsewhere only by an underscore: KAYIT_TARIHI here
    // is KAYITTARIHI in OGRENCI and ODEME. GRUBU is text of the same width as CARIGRUP.GRUPADI; no
    // column of this level stores the key of CARIGRUP.
    statements << createTable(
        "CARI", "BLCRKODU",
        {
            {"ADI", "VARCHAR(20)"},        {"SOYADI", "VARCHAR(20)"},        {"UNVANI", "VARCHAR(50)"},
            {"VERGI_DR", "VARCHAR(20)"},   {"VERGI_NO", "VARCHAR(20)"},      {"GRUBU", "VARCHAR(15)"},
            {"OZEL_KOD", "VARCHAR(15)"},   {"KAYIT_TARIHI", "DATE"},         {"TEL1", "VARCHAR(20)"},
            {"EVTEL", "VARCHAR(20)"},      {"CEPTEL", "VARCHAR(20)"},        {"FAX", "VARCHAR(20)"},
            {"EMAIL", "VARCHAR(50)"},      {"NOT1", "VARCHAR(60)"},          {"KAYDEDEN", "VARCHAR(20)"},
            {"DUZENLEYEN", "VARCHAR(20)"}, {"BLRSKODU", "DOUBLE PRECISION"}, {"ADRES1", "VARCHAR(120)"},
            {"ADRES2", "VARCHAR(120)"},
        });
    statements << createTable("CARIGRUP", "BLGRPKODU",
                              {
                                  {"GRUPADI", "VARCHAR(15)"},
                                  {"ACIKLAMA", "VARCHAR(50)"},
                              });
    // Quantity, unit price and item text sit in the invoice row itself, so at this level a row has
    // room for one item. The name, title and tax columns are as wide as those in CARI. BLKRKODU is
    // not the name of any key in mainTables.
    statements << createTable("FATURA", "BLFATURAKODU",
                              {
                                  {"BLKRKODU", "DOUBLE PRECISION"},
                                  {"FATURANO", "VARCHAR(15)"},
                                  {"FATURATARIHI", "DATE"},
                                  {"FATURASAATI", "TIME"},
                                  {"VADESI", "DATE"},
                                  {"KDV", "DOUBLE PRECISION"},
                                  {"KDVDAHIL", "VARCHAR(1)"},
                                  {"MIKTAR", "INTEGER"},
                                  {"BIRIMFIYAT", "DOUBLE PRECISION"},
                                  {"ARATOPLAM", "DOUBLE PRECISION"},
                                  {"KDVTOPLAMI", "DOUBLE PRECISION"},
                                  {"TOPLAMTUTAR", "DOUBLE PRECISION"},
                                  {"STOKKALEMI", "VARCHAR(150)"},
                                  {"ADI", "VARCHAR(20)"},
                                  {"SOYADI", "VARCHAR(20)"},
                                  {"TICARIUNVAN", "VARCHAR(50)"},
                                  {"VERGIDAIRE", "VARCHAR(20)"},
                                  {"VERGINO", "VARCHAR(20)"},
                                  {"ADRES", "VARCHAR(100)"},
                                  {"SERTIFIKASINIFI", "VARCHAR(2)"},
                              });
    return statements;
}

} // namespace

// Yields 25 statements, 13 tables and then 12 generators. Each is a complete statement, because
// the caller executes them singly. The list is built anew on every call, so the caller may alter
// its copy, as buildFirstLevelSchema does when it replaces the collation.
QStringList firstLevelSchemaStatements() {
    QStringList statements = firstLevelTables();
    // One generator for each table above except AYAR, named after the table with _GEN added.
    // Generators that belong to later levels must stay out: an upgrade item that creates the same
    // name again would fail.
    static const char* const generators[] = {
        "OGRENCI_GEN",  "GENELKAYIT_GEN", "SINIFKODU_GEN", "DERSLER_GEN", "GRUP_GEN",     "OGRENCIDERS_GEN",
        "OGRETMEN_GEN", "PERSONEL_GEN",   "ODEME_GEN",     "CARI_GEN",    "CARIGRUP_GEN", "FATURA_GEN",
    };
    for (const char* generator : generators)
        statements << QLatin1String("CREATE GENERATOR ") + QLatin1String(generator) + QLatin1Char(';');
    return statements;
}

// Pairs each table with its key column for the current level: the 13 first-level tables and eight
// more, such as KASA and WEB, which firstLevelTables does not create. Code that walks this list
// therefore needs a database to which the upgrade items have been applied. The list is built on
// the first call and lives until the program ends, so the returned reference stays valid.
const QList<TableKey>& mainTables() {
    // Six tables, WEB among them, share the key name BLKODU, so a query joining two of them has to
    // qualify it. BLGRKODU, BLGRPKODU and BLGRUPKODU differ by only a letter or two but belong to
    // OGRENCIGORUSME, CARIGRUP and GRUP. For a first-level table the key must match the one given
    // to createTable.
    static const QList<TableKey> tables = {
        {QStringLiteral("AYAR"), QStringLiteral("BLAYARKODU")},
        {QStringLiteral("OGRENCI"), QStringLiteral("BLOGRKODU")},
        {QStringLiteral("GENELKAYIT"), QStringLiteral("BLGKKODU")},
        {QStringLiteral("OGRENCIGORUSME"), QStringLiteral("BLGRKODU")},
        {QStringLiteral("SINIFKODU"), QStringLiteral("BLSKKODU")},
        {QStringLiteral("DERSLER"), QStringLiteral("BLDERSKODU")},
        {QStringLiteral("GRUP"), QStringLiteral("BLGRUPKODU")},
        {QStringLiteral("OGRENCIDERS"), QStringLiteral("BLOGRDERSKODU")},
        {QStringLiteral("DEVAMSIZLIK"), QStringLiteral("BLDEVAMKODU")},
        {QStringLiteral("OGRETMEN"), QStringLiteral("BLOGRETKODU")},
        {QStringLiteral("PERSONEL"), QStringLiteral("BLPERKODU")},
        {QStringLiteral("ODEME"), QStringLiteral("BLODEMEKODU")},
        {QStringLiteral("CARI"), QStringLiteral("BLCRKODU")},
        {QStringLiteral("CARIGRUP"), QStringLiteral("BLGRPKODU")},
        {QStringLiteral("KASA"), QStringLiteral("BLKODU")},
        {QStringLiteral("STOK"), QStringLiteral("BLKODU")},
        {QStringLiteral("FATURA"), QStringLiteral("BLFATURAKODU")},
        {QStringLiteral("FATURAHR"), QStringLiteral("BLKODU")},
        {QStringLiteral("WEB"), QStringLiteral("BLKODU")},
        {QStringLiteral("OZELALANGRUP"), QStringLiteral("BLKODU")},
        {QStringLiteral("OZELALANTANIM"), QStringLiteral("BLKODU")},
    };
    return tables;
}

// Names 24 generators, twice as many as the first level creates. Twenty follow the pattern of
// table name plus _GEN, which covers each table in mainTables except AYAR; OGRENCINO_GEN,
// FATURANO_GEN and the two UPDATEGEN names have no table of their own. WEB_GEN is the one
// webKaydetmedenOnce draws link keys from, so a rename must reach that rule as well. As with
// mainTables, one shared list is built on first use.
const QStringList& mainGenerators() {
    static const QStringList generators = {
        QStringLiteral("OGRENCI_GEN"),      QStringLiteral("OGRENCINO_GEN"),
        QStringLiteral("GENELKAYIT_GEN"),   QStringLiteral("OGRENCIGORUSME_GEN"),
        QStringLiteral("SINIFKODU_GEN"),    QStringLiteral("DERSLER_GEN"),
        QStringLiteral("GRUP_GEN"),         QStringLiteral("OGRENCIDERS_GEN"),
        QStringLiteral("DEVAMSIZLIK_GEN"),  QStringLiteral("OGRETMEN_GEN"),
        QStringLiteral("PERSONEL_GEN"),     QStringLiteral("ODEME_GEN"),
        QStringLiteral("CARI_GEN"),         QStringLiteral("CARIGRUP_GEN"),
        QStringLiteral("KASA_GEN"),         QStringLiteral("STOK_GEN"),
        QStringLiteral("FATURA_GEN"),       QStringLiteral("FATURANO_GEN"),
        QStringLiteral("FATURAHR_GEN"),     QStringLiteral("WEB_GEN"),
        QStringLiteral("OZELALANGRUP_GEN"), QStringLiteral("OZELALANTANIM_GEN"),
        QStringLiteral("UPDATEGEN10607"),   QStringLiteral("UPDATEGEN10614"),
    };
    return generators;
}

} // namespace kurs::data
