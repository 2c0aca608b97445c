/*
 * Holds the ordered list of upgrade steps that take a main database from its first level to the
 * current one. Each step pairs a code with lines: the first is a probe that executes only once the
 * step's change is present, the rest are the statements that make the change, with "***" as a
 * commit point. runSchemaItems sends these lines and schemaLevel reads the codes, so position in
 * the list, not the code's value, sets the order. Later steps rely on earlier ones: 1070303
 * indexes FATURAHR, which 1061905 creates. New steps therefore belong at the end.
 */
#include "kurs/data/schema/SchemaUpgradeItems.h"

#include "kurs/data/schema/UpperTr.h"

namespace kurs::data {

// The list is built on the first call and shared afterwards. Codes are labels and don't sort as
// numbers: 10619051 stands before 1061906, and 10701 after 1061907. Probes must be harmless to
// repeat, as they run on each upgrade: GEN_ID with step 0 reads a generator without moving it.
// Some probes fail by dividing by zero. In 1070313, no narrow column gives 1 / (1 - 0) = 1, while
// one or two give 1 / (1 - 1). In 1070314, integer division turns one index found into 1 / 0, and
// two into 1 / 1.
const QList<SchemaUpgradeItem>& schemaUpgradeItems() {
    // Lines are sent as written: blanks inside quoted values and the trailing
    // semicolons are part of the stored statements. Probes carry no semicolon.
    static const QList<SchemaUpgradeItem> items = {
        {QStringLiteral("103"),
         {
             QStringLiteral("SELECT PROG_SURUM FROM AYAR"),
             QStringLiteral("ALTER TABLE AYAR ADD PROG_SURUM VARCHAR(8);"),
         }},
        {QStringLiteral("104"),
         {
             QStringLiteral("SELECT DIZAYN_ARP FROM AYAR"),
             QStringLiteral("ALTER TABLE AYAR ADD DIZAYN_ARP VARCHAR(1);"),
             QStringLiteral("ALTER TABLE AYAR ADD EGITIM_BAS_TAR DATE;"),
             QStringLiteral("ALTER TABLE ODEME ADD TELEFON VARCHAR(20);"),
             QStringLiteral("ALTER TABLE OGRENCI ADD ALAN1 VARCHAR(100) COLLATE PXW_TURK;"),
             QStringLiteral("ALTER TABLE OGRENCI ADD ALAN2 VARCHAR(100) COLLATE PXW_TURK;"),
             QStringLiteral("ALTER TABLE OGRENCI ADD ALAN3 VARCHAR(100) COLLATE PXW_TURK;"),
             QStringLiteral("ALTER TABLE OGRENCI ADD ALAN4 VARCHAR(100) COLLATE PXW_TURK;"),
             QStringLiteral("ALTER TABLE OGRENCI ADD ALAN5 VARCHAR(100) COLLATE PXW_TURK;"),
             QStringLiteral("ALTER TABLE OGRENCI ADD ALAN6 VARCHAR(100) COLLATE PXW_TURK;"),
             QStringLiteral("ALTER TABLE OGRENCI ADD ALAN7 VARCHAR(100) COLLATE PXW_TURK;"),
             QStringLiteral("ALTER TABLE OGRENCI ADD ALAN8 VARCHAR(100) COLLATE PXW_TURK;"),
             QStringLiteral("ALTER TABLE OGRENCI ADD ALAN9 VARCHAR(100) COLLATE PXW_TURK;"),
             QStringLiteral("ALTER TABLE OGRENCI ADD ALAN10 VARCHAR(100) COLLATE PXW_TURK;"),
             QStringLiteral("***"),
             QStringLiteral("UPDATE AYAR SET DIZAYN_ARP='1';"),
         }},
        {QStringLiteral("10603"),
         {
             QStringLiteral("SELECT ARASINAV_2 FROM OGRENCIDERS"),
             QStringLiteral("ALTER TABLE OGRENCIDERS ADD ARASINAV_2 DOUBLE PRECISION;"),
             QStringLiteral("ALTER TABLE AYAR ADD VIZEORAN_2 INTEGER;"),
             QStringLiteral("ALTER TABLE OGRENCI ADD N_VERNEDEN VARCHAR(15) COLLATE PXW_TURK;"),
             QStringLiteral("ALTER TABLE OGRENCI ADD N_CUZ_SERINO VARCHAR(20) COLLATE PXW_TURK;"),
             QStringLiteral("ALTER TABLE OGRENCI ADD N_ANAADI VARCHAR(40) COLLATE PXW_TURK;"),
             QStringLiteral("ALTER TABLE OGRENCI ADD N_DINI VARCHAR(15) COLLATE PXW_TURK;"),
             QStringLiteral("ALTER TABLE OGRENCI ADD N_KANGRUBU VARCHAR(10) COLLATE PXW_TURK;"),
             QStringLiteral("ALTER TABLE OGRENCI ADD N_IL VARCHAR(40) COLLATE PXW_TURK;"),
             QStringLiteral("ALTER TABLE OGRENCI ADD N_ILCE VARCHAR(40) COLLATE PXW_TURK;"),
             QStringLiteral("ALTER TABLE OGRENCI ADD N_MAH VARCHAR(40) COLLATE PXW_TURK;"),
             QStringLiteral("ALTER TABLE OGRENCI ADD N_KOY VARCHAR(40) COLLATE PXW_TURK;"),
             QStringLiteral("ALTER TABLE OGRENCI ADD N_CILT VARCHAR(10) COLLATE PXW_TURK;"),
             QStringLiteral("ALTER TABLE OGRENCI ADD N_AILESIRA VARCHAR(10) COLLATE PXW_TURK;"),
             QStringLiteral("ALTER TABLE OGRENCI ADD N_SIRANO VARCHAR(10) COLLATE PXW_TURK;"),
             QStringLiteral("ALTER TABLE OGRENCI ADD N_KAYITNO VARCHAR(15) COLLATE PXW_TURK;"),
             QStringLiteral("ALTER TABLE OGRENCI ADD N_VERYER VARCHAR(40) COLLATE PXW_TURK;"),
             QStringLiteral("ALTER TABLE OGRENCI ADD N_VERTAR DATE;"),
             QStringLiteral("ALTER TABLE OGRENCI ADD SERTIFIKA_HAK VARCHAR(1);"),
             QStringLiteral("ALTER TABLE OGRENCI ADD SERTIFIKA_ALDI VARCHAR(1);"),
             QStringLiteral("***"),
             QStringLiteral("UPDATE OGRENCI SET SERTIFIKA_HAK = '0';"),
             QStringLiteral("UPDATE OGRENCI SET SERTIFIKA_ALDI = '0';"),
         }},
        {QStringLiteral("10604"),
         {
             QStringLiteral("SELECT YETKILER FROM PERSONEL"),
             QStringLiteral("ALTER TABLE PERSONEL ADD YETKILER BLOB SUB_TYPE 1 SEGMENT SIZE 80;"),
         }},
        {QStringLiteral("10606"),
         {
             QStringLiteral("SELECT CROTONO FROM AYAR"),
             QStringLiteral("ALTER TABLE AYAR ADD CROTONO VARCHAR(1);"),
             QStringLiteral("ALTER TABLE AYAR ADD CRNO DOUBLE PRECISION;"),
             QStringLiteral("ALTER TABLE AYAR ADD CRBASSAYI VARCHAR(20) COLLATE PXW_TURK;"),
             QStringLiteral("ALTER TABLE AYAR ADD CRBASEK VARCHAR(10) COLLATE PXW_TURK;"),
             QStringLiteral("ALTER TABLE AYAR ADD CRSONEK VARCHAR(10) COLLATE PXW_TURK;"),
             QStringLiteral("CREATE GENERATOR OGRENCINO_GEN;"),
             QStringLiteral("***"),
             QStringLiteral("UPDATE AYAR SET CROTONO  = '1';"),
             QStringLiteral("UPDATE AYAR SET CRNO          = '1';"),
             QStringLiteral("UPDATE AYAR SET CRBASSAYI = '5 Basamağa Tamamla';"),
             QStringLiteral("UPDATE AYAR SET CRBASEK      = 'OGR';"),
         }},
        {QStringLiteral("10607"),
         {
             QStringLiteral("SET GENERATOR UPDATEGEN10607 TO 0"),
             QStringLiteral("CREATE GENERATOR UPDATEGEN10607;"),
             QStringLiteral("ALTER TABLE AYAR ALTER COLUMN PROG_SURUM TYPE VARCHAR(14);"),
         }},
        {QStringLiteral("10608"),
         {
             QStringLiteral("SELECT BLDEVAMKODU FROM DEVAMSIZLIK"),
             QStringLiteral(
                 "CREATE TABLE DEVAMSIZLIK (BLDEVAMKODU    DOUBLE PRECISION NOT NULL PRIMARY KEY);"),
             QStringLiteral("ALTER TABLE DEVAMSIZLIK ADD BLOGRDERSKODU DOUBLE PRECISION;"),
             QStringLiteral("ALTER TABLE DEVAMSIZLIK ADD DERSTARIHI DATE;"),
             QStringLiteral("ALTER TABLE DEVAMSIZLIK ADD DERSSAATI TIME;"),
             QStringLiteral("ALTER TABLE DEVAMSIZLIK ADD KAYITTARIHI DATE;"),
             QStringLiteral("ALTER TABLE DEVAMSIZLIK ADD DEVAM_DURUMU INTEGER;"),
             QStringLiteral("ALTER TABLE DEVAMSIZLIK ADD ACIKLAMA VARCHAR(150) COLLATE PXW_TURK;"),
             QStringLiteral("ALTER TABLE DEVAMSIZLIK ADD MAZERET VARCHAR(150) COLLATE PXW_TURK;"),
             QStringLiteral("ALTER TABLE DEVAMSIZLIK ADD KAYDEDEN VARCHAR(20) COLLATE PXW_TURK;"),
             QStringLiteral("ALTER TABLE DEVAMSIZLIK ADD DUZENLEYEN VARCHAR(20) COLLATE PXW_TURK;"),
             QStringLiteral("ALTER TABLE DEVAMSIZLIK ADD BLOGRKODU DOUBLE PRECISION;"),
             QStringLiteral("CREATE GENERATOR DEVAMSIZLIK_GEN;"),
         }},
        {QStringLiteral("10609"),
         {
             QStringLiteral("SELECT OZEL_KOD FROM FATURA"),
             QStringLiteral(
                 "ALTER TABLE FATURA ADD OZEL_KOD VARCHAR(40) CHARACTER SET WIN1254 COLLATE PXW_TURK;"),
             QStringLiteral(
                 "ALTER TABLE FATURA ADD ACIKLAMA VARCHAR(150) CHARACTER SET WIN1254 COLLATE PXW_TURK;"),
         }},
        {QStringLiteral("10611"),
         {
             QStringLiteral("SELECT CEPTEL FROM ODEME"),
             QStringLiteral(
                 "ALTER TABLE ODEME ADD CEPTEL VARCHAR(15) CHARACTER SET WIN1254 COLLATE PXW_TURK;"),
             QStringLiteral(
                 "ALTER TABLE AYAR ADD GTAKSITUYAR VARCHAR(1) CHARACTER SET WIN1254 COLLATE PXW_TURK;"),
             QStringLiteral("ALTER TABLE AYAR ADD GTAKSITGUNONCE INTEGER;"),
             QStringLiteral("***"),
             QStringLiteral("UPDATE ODEME SET CEPTEL=(SELECT OGRENCI.ceptel FROM OGRENCI WHERE "
                            "odeme.blcarikodu=OGRENCI.blogrkodu) WHERE odeme.KARTTIPI='KURSIYER';"),
             QStringLiteral("UPDATE AYAR SET GTAKSITUYAR='0';"),
         }},
        {QStringLiteral("1061401"),
         {
             QStringLiteral("SELECT KASA_ADI FROM ODEME"),
             QStringLiteral(
                 "ALTER TABLE ODEME ADD KASA_ADI VARCHAR(100) CHARACTER SET WIN1254 COLLATE PXW_TURK;"),
             QStringLiteral("CREATE TABLE WEB (BLKODU    DOUBLE PRECISION NOT NULL PRIMARY KEY);"),
             QStringLiteral("***"),
             QStringLiteral("ALTER TABLE WEB ADD TANIMI VARCHAR(300) COLLATE PXW_TURK;"),
             QStringLiteral("ALTER TABLE WEB ADD URL VARCHAR(300) COLLATE PXW_TURK;"),
             QStringLiteral("ALTER TABLE WEB ADD KONUM SMALLINT;"),
             QStringLiteral("ALTER TABLE WEB ADD ACIKLAMA VARCHAR(300) COLLATE PXW_TURK;"),
             QStringLiteral("ALTER TABLE WEB ADD KAYDEDEN VARCHAR(20) COLLATE PXW_TURK;"),
             QStringLiteral("ALTER TABLE WEB ADD DEGISTIREN VARCHAR(20) COLLATE PXW_TURK;"),
             QStringLiteral("ALTER TABLE WEB ADD DEGISTIRME_TARIHI DATE;"),
             QStringLiteral("ALTER TABLE WEB ADD SIRA DOUBLE PRECISION;"),
             QStringLiteral("CREATE GENERATOR WEB_GEN;"),
         }},
        {QStringLiteral("1061402"),
         {
             QStringLiteral("SELECT GEN_ID(UPDATEGEN10614,0) FROM AYAR"),
             QStringLiteral("ALTER TABLE OGRENCI ALTER COLUMN KURSTURU TYPE VARCHAR(50);"),
             QStringLiteral("CREATE GENERATOR UPDATEGEN10614;"),
             QStringLiteral("UPDATE AYAR SET DIZAYN_ARP='0' WHERE DIZAYN_ARP IS NULL;"),
         }},
        {QStringLiteral("1061501"),
         {
             QStringLiteral("SELECT CEPTEL2 FROM OGRENCI"),
             QStringLiteral(
                 "ALTER TABLE OGRENCI ADD CEPTEL2 VARCHAR(15) CHARACTER SET WIN1254 COLLATE PXW_TURK;"),
             QStringLiteral(
                 "ALTER TABLE OGRENCI ADD CEPTEL3 VARCHAR(15) CHARACTER SET WIN1254 COLLATE PXW_TURK;"),
         }},
        {QStringLiteral("1061601"),
         {
             QStringLiteral("SELECT VELI_ADI_SOYADI FROM OGRENCI"),
             QStringLiteral("ALTER TABLE OGRENCI ADD VELI_ADI_SOYADI VARCHAR(40) CHARACTER SET WIN1254 "
                            "COLLATE PXW_TURK;"),
             QStringLiteral(
                 "ALTER TABLE OGRENCI ADD VELI_EV_TEL VARCHAR(15) CHARACTER SET WIN1254 COLLATE PXW_TURK;"),
             QStringLiteral(
                 "ALTER TABLE OGRENCI ADD VELI_CEP_TEL VARCHAR(15) CHARACTER SET WIN1254 COLLATE PXW_TURK;"),
             QStringLiteral(
                 "ALTER TABLE AYAR ADD FTOTONO VARCHAR(1) CHARACTER SET WIN1254 COLLATE PXW_TURK;"),
             QStringLiteral("ALTER TABLE AYAR ADD FTNO DOUBLE PRECISION;"),
             QStringLiteral(
                 "ALTER TABLE AYAR ADD FTBASSAYI VARCHAR(20) CHARACTER SET WIN1254 COLLATE PXW_TURK;"),
             QStringLiteral(
                 "ALTER TABLE AYAR ADD FTBASEK VARCHAR(10) CHARACTER SET WIN1254 COLLATE PXW_TURK;"),
             QStringLiteral(
                 "ALTER TABLE AYAR ADD FTSONEK VARCHAR(10) CHARACTER SET WIN1254 COLLATE PXW_TURK;"),
             QStringLiteral(
                 "CREATE TABLE OGRENCIGORUSME (BLGRKODU DOUBLE PRECISION NOT NULL, BLOGRKODU DOUBLE "
                 "PRECISION, TARIH DATE, SAAT TIME, GRUP VARCHAR(50) COLLATE PXW_TURK, GORUSULEN_KISI "
                 "VARCHAR(50) COLLATE PXW_TURK, ACIKLAMA BLOB SUB_TYPE 1 SEGMENT SIZE 4096);"),
             QStringLiteral("ALTER TABLE OGRENCIGORUSME ADD PRIMARY KEY (BLGRKODU);"),
             QStringLiteral("CREATE GENERATOR OGRENCIGORUSME_GEN;"),
             QStringLiteral("SET GENERATOR OGRENCIGORUSME_GEN TO 0;"),
             QStringLiteral("CREATE GENERATOR FATURANO_GEN;"),
             QStringLiteral("SET GENERATOR FATURANO_GEN TO 0;"),
             QStringLiteral("***"),
             QStringLiteral("UPDATE AYAR SET FTOTONO  = '1';"),
             QStringLiteral("UPDATE AYAR SET FTNO          = '1';"),
             QStringLiteral("UPDATE AYAR SET FTBASSAYI = '5 Basamağa Tamamla';"),
             QStringLiteral("UPDATE AYAR SET FTBASEK     = 'A';"),
         }},
        {QStringLiteral("1061801"),
         {
             QStringLiteral("SELECT BITISTARIHI FROM GRUP"),
             QStringLiteral("ALTER TABLE OGRENCIDERS ADD BITISTARIHI DATE;"),
             QStringLiteral("ALTER TABLE GRUP ADD BITISTARIHI DATE;"),
         }},
        {QStringLiteral("1061901"),
         {
             QStringLiteral("SELECT OZELKODU FROM OGRENCI"),
             QStringLiteral("ALTER TABLE FATURA ADD ISK_ORAN DOUBLE PRECISION;"),
             QStringLiteral("ALTER TABLE FATURA ADD ISK_TUTAR DOUBLE PRECISION;"),
             QStringLiteral(
                 "ALTER TABLE OGRENCI ADD OZELKODU VARCHAR(100) CHARACTER SET WIN1254 COLLATE PXW_TURK;"),
         }},
        {QStringLiteral("1061902"),
         {
             QStringLiteral("SELECT NOT1 FROM OGRETMEN"),
             QStringLiteral("ALTER TABLE OGRETMEN ADD NOT1 VARCHAR(1000) COLLATE PXW_TURK;"),
             QStringLiteral("ALTER TABLE OGRETMEN ADD BLRSKODU DOUBLE PRECISION;"),
         }},
        {QStringLiteral("1061903"),
         {
             QStringLiteral("SELECT ICRA_DRM FROM OGRENCI"),
             QStringLiteral("ALTER TABLE OGRENCI ADD ICRA_DRM SMALLINT;"),
             QStringLiteral("CREATE TABLE OZELALANGRUP (BLKODU DOUBLE PRECISION NOT NULL);"),
             QStringLiteral("ALTER TABLE OZELALANGRUP ADD BASLIK VARCHAR(25) NOT NULL COLLATE PXW_TURK;"),
             QStringLiteral("ALTER TABLE OZELALANGRUP ADD AKTIF VARCHAR(1);"),
             QStringLiteral("ALTER TABLE OZELALANGRUP ADD MODUL VARCHAR(30);"),
             QStringLiteral("ALTER TABLE OZELALANGRUP ADD SIRALAMA INTEGER;"),
             QStringLiteral("ALTER TABLE OZELALANGRUP ADD PRIMARY KEY (BLKODU);"),
             QStringLiteral("CREATE GENERATOR OZELALANGRUP_GEN;"),
             QStringLiteral("CREATE TABLE OZELALANTANIM (BLKODU DOUBLE PRECISION NOT NULL);"),
             QStringLiteral("ALTER TABLE OZELALANTANIM ADD BLGRUPKODU DOUBLE PRECISION;"),
             QStringLiteral("ALTER TABLE OZELALANTANIM ADD BASLIK VARCHAR(25) COLLATE PXW_TURK;"),
             QStringLiteral("ALTER TABLE OZELALANTANIM ADD AKTIF VARCHAR(1);"),
             QStringLiteral("ALTER TABLE OZELALANTANIM ADD SIRALAMA INTEGER;"),
             QStringLiteral("ALTER TABLE OZELALANTANIM ADD VERITIPI INTEGER;"),
             QStringLiteral("ALTER TABLE OZELALANTANIM ADD SECENEKLER BLOB SUB_TYPE 1 SEGMENT SIZE 80;"),
             QStringLiteral("ALTER TABLE OZELALANTANIM ADD FILTRELEMEAKTIF VARCHAR(1);"),
             QStringLiteral("ALTER TABLE OZELALANTANIM ADD UZUNLUK INTEGER;"),
             QStringLiteral("ALTER TABLE OZELALANTANIM ADD PRIMARY KEY (BLKODU);"),
             QStringLiteral("CREATE GENERATOR OZELALANTANIM_GEN;"),
             QStringLiteral("CREATE TABLE KASA (BLKODU DOUBLE PRECISION NOT NULL);"),
             QStringLiteral("ALTER TABLE KASA ADD KASA_ADI VARCHAR(100) COLLATE PXW_TURK;"),
             QStringLiteral("ALTER TABLE KASA ADD YETKILI VARCHAR(50) COLLATE PXW_TURK;"),
             QStringLiteral("ALTER TABLE KASA ADD ACIKLAMA VARCHAR(250) COLLATE PXW_TURK;"),
             QStringLiteral("ALTER TABLE KASA ADD KAYIT_TARIHI DATE;"),
             QStringLiteral("ALTER TABLE KASA ADD PRIMARY KEY (BLKODU);"),
             QStringLiteral("CREATE GENERATOR KASA_GEN;"),
             QStringLiteral("CREATE INDEX OGRDERS_ARASINAV2 ON OGRENCIDERS (ARASINAV_2);"),
             QStringLiteral(
                 "CREATE INDEX OGRDERS_ARASINAV2_C ON OGRENCIDERS COMPUTED BY (COALESCE(ARASINAV_2,0));"),
             QStringLiteral("CREATE INDEX OGRDERS_ARASINAV ON OGRENCIDERS (ARASINAV);"),
             QStringLiteral(
                 "CREATE INDEX OGRDERS_ARASINAV_C ON OGRENCIDERS COMPUTED BY (COALESCE(ARASINAV,0));"),
             QStringLiteral("CREATE INDEX OGRDERS_FINAL ON OGRENCIDERS (FINAL);"),
             QStringLiteral("CREATE INDEX OGRDERS_FINAL_C ON OGRENCIDERS COMPUTED BY (COALESCE(FINAL,0));"),
             QStringLiteral("CREATE INDEX OGRDERS_SONUC ON OGRENCIDERS (SONUC);"),
             QStringLiteral("CREATE INDEX OGRDERS_GRUPADI ON OGRENCIDERS (GRUPADI);"),
             QStringLiteral("CREATE INDEX OGRDERS_GRUPADI_C ON OGRENCIDERS COMPUTED BY (UPPERTR(GRUPADI));"),
             QStringLiteral("CREATE INDEX ODEME_IDX1 ON ODEME (BLCARIKODU);"),
             QStringLiteral("CREATE INDEX FATURA_IDX1 ON FATURA (BLKRKODU);"),
             QStringLiteral("***"),
             QStringLiteral("UPDATE OGRENCI SET OGRENCI.ICRA_DRM = 0 where (OGRENCI.ICRA_DRM IS NULL);"),
         }},
        {QStringLiteral("1061905"),
         {
             QStringLiteral("SELECT VELI_YAKINLIGI FROM OGRENCI"),
             QStringLiteral("CREATE TABLE FATURAHR (BLKODU BIGINT NOT NULL);"),
             QStringLiteral("ALTER TABLE FATURAHR ADD BLFTKODU BIGINT;"),
             QStringLiteral("ALTER TABLE FATURAHR ADD BLCRKODU BIGINT;"),
             QStringLiteral("ALTER TABLE FATURAHR ADD FAT_NO VARCHAR(20);"),
             QStringLiteral("ALTER TABLE FATURAHR ADD BLSTKODU BIGINT;"),
             QStringLiteral("ALTER TABLE FATURAHR ADD STOKADI VARCHAR(100);"),
             QStringLiteral("ALTER TABLE FATURAHR ADD BIRIM_FIYAT DOUBLE PRECISION;"),
             QStringLiteral("ALTER TABLE FATURAHR ADD MIKTAR DOUBLE PRECISION;"),
             QStringLiteral("ALTER TABLE FATURAHR ADD BIRIMI VARCHAR(10) COLLATE PXW_TURK;"),
             QStringLiteral("ALTER TABLE FATURAHR ADD ARA_TUTAR DOUBLE PRECISION;"),
             QStringLiteral("ALTER TABLE FATURAHR ADD KDV_ORAN DOUBLE PRECISION;"),
             QStringLiteral("ALTER TABLE FATURAHR ADD KDV_TUTAR DOUBLE PRECISION;"),
             QStringLiteral("ALTER TABLE FATURAHR ADD ISK_ORAN DOUBLE PRECISION;"),
             QStringLiteral("ALTER TABLE FATURAHR ADD ISK_TUTAR DOUBLE PRECISION;"),
             QStringLiteral("ALTER TABLE FATURAHR ADD TOPLAM_TUTAR DOUBLE PRECISION;"),
             QStringLiteral("ALTER TABLE FATURAHR ADD PRIMARY KEY (BLKODU);"),
             QStringLiteral("CREATE GENERATOR FATURAHR_GEN;"),
             QStringLiteral("CREATE TABLE STOK (BLKODU BIGINT NOT NULL);"),
             QStringLiteral("ALTER TABLE STOK ADD STOKADI VARCHAR(100);"),
             QStringLiteral("ALTER TABLE STOK ADD BIRIM_FIYAT DOUBLE PRECISION;"),
             QStringLiteral("ALTER TABLE STOK ADD BIRIMI VARCHAR(10) COLLATE PXW_TURK;"),
             QStringLiteral("ALTER TABLE STOK ADD KDV_ORAN DOUBLE PRECISION;"),
             QStringLiteral("ALTER TABLE STOK ADD PRIMARY KEY (BLKODU);"),
             QStringLiteral("CREATE GENERATOR STOK_GEN;"),
             QStringLiteral("ALTER TABLE OGRENCI ADD VELI_YAKINLIGI VARCHAR(30) COLLATE PXW_TURK;"),
             QStringLiteral("ALTER TABLE OGRENCI ADD OKUL_SINIFI VARCHAR(15) COLLATE PXW_TURK;"),
             QStringLiteral("ALTER TABLE OGRENCI ADD OKUL_ALAN VARCHAR(30) COLLATE PXW_TURK;"),
             QStringLiteral("ALTER TABLE OGRENCI ADD MEMLEKET_ADRESI VARCHAR(150) COLLATE PXW_TURK;"),
             QStringLiteral("ALTER TABLE OGRENCI ADD ANNE_MESLEK VARCHAR(30) COLLATE PXW_TURK;"),
             QStringLiteral("ALTER TABLE OGRENCI ADD BABA_MESLEK VARCHAR(30) COLLATE PXW_TURK;"),
             QStringLiteral("ALTER TABLE OGRENCI ADD REFERANS_GSM VARCHAR(15) COLLATE PXW_TURK;"),
             QStringLiteral("ALTER TABLE OGRENCI ADD REFERANS_YAKINLIK VARCHAR(30) COLLATE PXW_TURK;"),
             QStringLiteral("***"),
             QStringLiteral("UPDATE AYAR SET AYAR.FTOTONO   = 0 where (AYAR.FTOTONO IS NULL);"),
             QStringLiteral("UPDATE AYAR SET AYAR.FTNO          = 0 where (AYAR.FTNO IS NULL);"),
             QStringLiteral(
                 "UPDATE AYAR SET AYAR.FTBASSAYI =  '5 Basamağa Tamamla' where (AYAR.FTBASSAYI IS NULL);"),
         }},
        {QStringLiteral("10619051"),
         {
             QStringLiteral("SELECT VATRAPONO FROM FATURA"),
             QStringLiteral("ALTER TABLE FATURA ADD VATRAPONO VARCHAR(11);"),
         }},
        {QStringLiteral("1061906"),
         {
             QStringLiteral("SELECT DERS_TARIHI FROM GRUP"),
             QStringLiteral("ALTER TABLE GRUP ADD DERS_TARIHI DATE;"),
             QStringLiteral("ALTER TABLE GRUP ADD YEDEK_OGRETMEN VARCHAR(50) COLLATE PXW_TURK;"),
             QStringLiteral("ALTER TABLE GRUP ADD DERSADI VARCHAR(20) COLLATE PXW_TURK;"),
             QStringLiteral("ALTER TABLE GRUP ADD BLSINIFKODU DOUBLE PRECISION;"),
             QStringLiteral("ALTER TABLE GRUP ADD SINIFADI VARCHAR(15);"),
             QStringLiteral("ALTER TABLE OGRENCIDERS ADD DERS_TARIHI DATE;"),
             QStringLiteral("ALTER TABLE OGRENCIDERS ADD YEDEK_OGRETMEN VARCHAR(50) COLLATE PXW_TURK;"),
             QStringLiteral("ALTER TABLE OGRENCIDERS ADD DEVAM_OGRENCI SMALLINT;"),
             QStringLiteral("ALTER TABLE OGRENCIDERS ADD DEVAM_OGRETMEN SMALLINT;"),
             QStringLiteral("ALTER TABLE DERSLER ADD OGRETMEN VARCHAR(50) COLLATE PXW_TURK;"),
             QStringLiteral("ALTER TABLE DERSLER ADD YEDEK_OGRETMEN VARCHAR(50) COLLATE PXW_TURK;"),
             QStringLiteral("ALTER TABLE GRUP ALTER COLUMN DERSLIK TYPE VARCHAR(15);"),
             QStringLiteral("ALTER TABLE OGRENCIDERS ALTER COLUMN DERSLIK TYPE VARCHAR(15);"),
         }},
        {QStringLiteral("1061907"),
         {
             QStringLiteral("SELECT IBAN_NO FROM OGRENCI"),
             QStringLiteral("ALTER TABLE OGRENCI ADD IBAN_NO VARCHAR(40) COLLATE PXW_TURK;"),
         }},
        {QStringLiteral("10701"),
         {
             QStringLiteral("SELECT OGRENCI_ZORUNLUALAN FROM AYAR"),
             QStringLiteral("ALTER TABLE AYAR ADD OGRENCI_ZORUNLUALAN VARCHAR(1000) COLLATE PXW_TURK;"),
         }},
        {QStringLiteral("10702"),
         {
             QStringLiteral("SELECT DONEMI FROM OGRENCI"),
             QStringLiteral("ALTER TABLE OGRENCI ADD DONEMI DOUBLE PRECISION;"),
         }},
        // Indexes on the owner keys that per-student and per-invoice lists filter by. The
        // probe names the index in its plan, so it fails while the index is missing.
        {QStringLiteral("1070301"),
         {
             QStringLiteral("SELECT BLOGRKODU FROM OGRENCIDERS WHERE BLOGRKODU = 0 "
                            "PLAN (OGRENCIDERS INDEX (OGRDERS_BLOGRKODU))"),
             QStringLiteral("CREATE INDEX OGRDERS_BLOGRKODU ON OGRENCIDERS (BLOGRKODU);"),
         }},
        {QStringLiteral("1070302"),
         {
             QStringLiteral("SELECT BLOGRKODU FROM DEVAMSIZLIK WHERE BLOGRKODU = 0 "
                            "PLAN (DEVAMSIZLIK INDEX (DEVAMSIZLIK_BLOGRKODU))"),
             QStringLiteral("CREATE INDEX DEVAMSIZLIK_BLOGRKODU ON DEVAMSIZLIK (BLOGRKODU);"),
         }},
        {QStringLiteral("1070303"),
         {
             QStringLiteral("SELECT BLFTKODU FROM FATURAHR WHERE BLFTKODU = 0 "
                            "PLAN (FATURAHR INDEX (FATURAHR_BLFTKODU))"),
             QStringLiteral("CREATE INDEX FATURAHR_BLFTKODU ON FATURAHR (BLFTKODU);"),
         }},
        {QStringLiteral("1070304"),
         {
             QStringLiteral("SELECT BLOGRKODU FROM OGRENCIGORUSME WHERE BLOGRKODU = 0 "
                            "PLAN (OGRENCIGORUSME INDEX (OGRGORUSME_BLOGRKODU))"),
             QStringLiteral("CREATE INDEX OGRGORUSME_BLOGRKODU ON OGRENCIGORUSME (BLOGRKODU);"),
         }},
        // The group counts and the enrolment's duplicate and time-clash checks
        // read the enrolments of one group and of one lesson date.
        {QStringLiteral("1070305"),
         {
             QStringLiteral("SELECT BLGRUPKODU FROM OGRENCIDERS WHERE BLGRUPKODU = 0 "
                            "PLAN (OGRENCIDERS INDEX (OGRDERS_BLGRUPKODU))"),
             QStringLiteral("CREATE INDEX OGRDERS_BLGRUPKODU ON OGRENCIDERS (BLGRUPKODU);"),
         }},
        {QStringLiteral("1070306"),
         {
             QStringLiteral("SELECT DERS_TARIHI FROM OGRENCIDERS WHERE DERS_TARIHI = CURRENT_DATE "
                            "PLAN (OGRENCIDERS INDEX (OGRDERS_DERS_TARIHI))"),
             QStringLiteral("CREATE INDEX OGRDERS_DERS_TARIHI ON OGRENCIDERS (DERS_TARIHI);"),
         }},
        // UPPERTR folds the circumflexed letters as the client does ("kâtip" is
        // found by "KÂTİP"); an older database declares it again, and the index on
        // it takes the new keys. The probe fails while the old fold stands.
        {QStringLiteral("1070307"),
         {
             QString::fromUtf8("EXECUTE BLOCK AS DECLARE N INTEGER; BEGIN "
                               "IF (UPPERTR('âîû') <> 'ÂÎÛ') THEN N = 1 / 0; END"),
             upperTrDeclaration(),
             QStringLiteral("ALTER INDEX OGRDERS_GRUPADI_C ACTIVE;"),
         }},
        // A student is enrolled in a group once. The trigger locks the group's row
        // before it looks, so two desks enrolling at once cannot both miss the
        // other's row; it looks only at rows written from now on, so the
        // duplicates an older database may hold (with their marks and
        // attendance) are kept for the staff to settle and never stop the upgrade.
        // The probe divides by the number of such triggers: it fails while there is none.
        {QStringLiteral("1070308"),
         {
             QStringLiteral(
                 "EXECUTE BLOCK AS DECLARE VARIABLE N INTEGER; BEGIN "
                 "SELECT 1 / COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'OGRDERS_GRUP_TEKIL' "
                 "INTO :N; END"),
             QStringLiteral("CREATE EXCEPTION OGRDERS_GRUPTA_VAR 'Öğrenci bu grupta zaten kayıtlı.';"),
             QStringLiteral(
                 "CREATE TRIGGER OGRDERS_GRUP_TEKIL FOR OGRENCIDERS ACTIVE BEFORE INSERT OR UPDATE "
                 "POSITION 0 AS DECLARE VARIABLE K DOUBLE PRECISION; BEGIN "
                 "IF (NEW.BLOGRKODU IS NOT NULL AND NEW.BLGRUPKODU > 0 AND (INSERTING "
                 "OR NEW.BLOGRKODU IS DISTINCT FROM OLD.BLOGRKODU "
                 "OR NEW.BLGRUPKODU IS DISTINCT FROM OLD.BLGRUPKODU)) THEN BEGIN "
                 "FOR SELECT BLGRUPKODU FROM GRUP WHERE BLGRUPKODU = NEW.BLGRUPKODU WITH LOCK "
                 "INTO :K DO K = K; "
                 "IF (EXISTS (SELECT 1 FROM OGRENCIDERS WHERE BLGRUPKODU = NEW.BLGRUPKODU "
                 "AND BLOGRKODU = NEW.BLOGRKODU AND BLOGRDERSKODU IS DISTINCT FROM NEW.BLOGRDERSKODU)) "
                 "THEN EXCEPTION OGRDERS_GRUPTA_VAR; END END"),
         }},
        // The currency conversion runs once: the settings row keeps that it ran.
        // The currency name it writes, "Yeni Türk Lirası", needs 16 characters.
        {QStringLiteral("1070309"),
         {
             QStringLiteral("SELECT YTLCEVRIMI FROM AYAR"),
             QStringLiteral("ALTER TABLE AYAR ALTER PARABIRIMI TYPE VARCHAR(20);"),
             QStringLiteral("ALTER TABLE AYAR ADD YTLCEVRIMI VARCHAR(1);"),
         }},
        // A staff password is kept as a salted hash, wider than the clear text
        // was. A staff user's own connection may not read PERSONEL: it reads
        // its own row, without the password, through this procedure alone.
        {QStringLiteral("1070310"),
         {
             QStringLiteral("SELECT BLPERKODU FROM PERSONEL_BILGIM"),
             QStringLiteral("ALTER TABLE PERSONEL ALTER USERPWD TYPE VARCHAR(128);"),
             QStringLiteral(
                 "CREATE PROCEDURE PERSONEL_BILGIM RETURNS (BLPERKODU TYPE OF COLUMN PERSONEL.BLPERKODU, "
                 "USERNAME TYPE OF COLUMN PERSONEL.USERNAME, ADI TYPE OF COLUMN PERSONEL.ADI, "
                 "SOYADI TYPE OF COLUMN PERSONEL.SOYADI, YETKILER TYPE OF COLUMN PERSONEL.YETKILER) AS BEGIN "
                 "FOR SELECT BLPERKODU, USERNAME, ADI, SOYADI, YETKILER FROM PERSONEL "
                 "WHERE UPPER(USERNAME) = CURRENT_USER "
                 "INTO :BLPERKODU, :USERNAME, :ADI, :SOYADI, :YETKILER DO SUSPEND; END"),
             QStringLiteral("GRANT SELECT ON PERSONEL TO PROCEDURE PERSONEL_BILGIM;"),
         }},
        // The student card's duplicate check and the spreadsheet import look a
        // student up by the citizen-ID number.
        {QStringLiteral("1070311"),
         {
             QStringLiteral("SELECT VATRAPONO FROM OGRENCI WHERE VATRAPONO = '' "
                            "PLAN (OGRENCI INDEX (OGRENCI_VATRAPONO))"),
             QStringLiteral("CREATE INDEX OGRENCI_VATRAPONO ON OGRENCI (VATRAPONO);"),
         }},
        // Every user names the staff (who recorded a payment, who met a
        // student) without reading PERSONEL: names only, no password, no rights.
        {QStringLiteral("1070312"),
         {
             QStringLiteral("SELECT BLPERKODU FROM PERSONEL_ADLARI"),
             QStringLiteral(
                 "CREATE PROCEDURE PERSONEL_ADLARI RETURNS (BLPERKODU TYPE OF COLUMN PERSONEL.BLPERKODU, "
                 "USERNAME TYPE OF COLUMN PERSONEL.USERNAME, ADI TYPE OF COLUMN PERSONEL.ADI, "
                 "SOYADI TYPE OF COLUMN PERSONEL.SOYADI) AS BEGIN "
                 "FOR SELECT BLPERKODU, USERNAME, ADI, SOYADI FROM PERSONEL ORDER BY BLPERKODU "
                 "INTO :BLPERKODU, :USERNAME, :ADI, :SOYADI DO SUSPEND; END"),
             QStringLiteral("GRANT SELECT ON PERSONEL TO PROCEDURE PERSONEL_ADLARI;"),
             QStringLiteral("GRANT EXECUTE ON PROCEDURE PERSONEL_ADLARI TO PUBLIC;"),
         }},
        // An invoice's buyer names take a student's names whole: they are as
        // wide as the student's. The probe fails while either is narrower.
        {QStringLiteral("1070313"),
         {
             QStringLiteral(
                 "EXECUTE BLOCK AS DECLARE VARIABLE N INTEGER; BEGIN "
                 "SELECT 1 / (1 - SIGN(COUNT(*))) FROM RDB$RELATION_FIELDS RF "
                 "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                 "WHERE RF.RDB$RELATION_NAME = 'FATURA' AND RF.RDB$FIELD_NAME IN ('ADI', 'SOYADI') "
                 "AND F.RDB$CHARACTER_LENGTH < 25 INTO :N; END"),
             QStringLiteral("ALTER TABLE FATURA ALTER ADI TYPE VARCHAR(25);"),
             QStringLiteral("ALTER TABLE FATURA ALTER SOYADI TYPE VARCHAR(25);"),
         }},
        // An invoice number and a student number are one row's: unique indexes
        // keep them so whatever two desks do at once. An empty number is
        // nobody's. Rows that already share a number (all but the first of
        // them, in key order) are kept as they are for the staff to settle;
        // the number dialog names them. Each keeps the number it shared in a
        // column of its own, and stays out of the index while it still holds
        // that number: however many there are, and once renumbered it is
        // checked like any row. The probe fails until both indexes are there.
        {QStringLiteral("1070314"),
         {
             QStringLiteral(
                 "EXECUTE BLOCK AS DECLARE VARIABLE N INTEGER; BEGIN "
                 "SELECT 1 / (COUNT(*) / 2) FROM RDB$INDICES "
                 "WHERE RDB$INDEX_NAME IN ('FATURA_FATURANO_TEKIL', 'OGRENCI_NUMARA_TEKIL') INTO :N; END"),
             QStringLiteral(
                 "ALTER TABLE FATURA ADD FATURANO_TEKRAR VARCHAR(15) CHARACTER SET WIN1254 COLLATE PXW_TURK;"),
             QStringLiteral(
                 "ALTER TABLE OGRENCI ADD NUMARA_TEKRAR VARCHAR(15) CHARACTER SET WIN1254 COLLATE PXW_TURK;"),
             // One pass in number order: a row with the number of the row
             // before it is a twin.
             QStringLiteral(
                 "EXECUTE BLOCK AS DECLARE VARIABLE K DOUBLE PRECISION; "
                 "DECLARE VARIABLE N TYPE OF COLUMN FATURA.FATURANO; "
                 "DECLARE VARIABLE ONCEKI TYPE OF COLUMN FATURA.FATURANO = NULL; BEGIN "
                 "FOR SELECT TRIM(FATURANO), BLFATURAKODU FROM FATURA WHERE TRIM(FATURANO) <> '' "
                 "ORDER BY 1, 2 INTO :N, :K DO BEGIN "
                 "IF (N = ONCEKI) THEN UPDATE FATURA SET FATURANO_TEKRAR = :N WHERE BLFATURAKODU = :K; "
                 "ONCEKI = N; END END"),
             QStringLiteral(
                 "EXECUTE BLOCK AS DECLARE VARIABLE K DOUBLE PRECISION; "
                 "DECLARE VARIABLE N TYPE OF COLUMN OGRENCI.NUMARA; "
                 "DECLARE VARIABLE ONCEKI TYPE OF COLUMN OGRENCI.NUMARA = NULL; BEGIN "
                 "FOR SELECT TRIM(NUMARA), BLOGRKODU FROM OGRENCI WHERE TRIM(NUMARA) <> '' "
                 "ORDER BY 1, 2 INTO :N, :K DO BEGIN "
                 "IF (N = ONCEKI) THEN UPDATE OGRENCI SET NUMARA_TEKRAR = :N WHERE BLOGRKODU = :K; "
                 "ONCEKI = N; END END"),
             QStringLiteral("CREATE UNIQUE INDEX FATURA_FATURANO_TEKIL ON FATURA COMPUTED BY "
                            "(IIF(TRIM(FATURANO) = FATURANO_TEKRAR, NULL, NULLIF(TRIM(FATURANO), '')));"),
             QStringLiteral("CREATE UNIQUE INDEX OGRENCI_NUMARA_TEKIL ON OGRENCI COMPUTED BY "
                            "(IIF(TRIM(NUMARA) = NUMARA_TEKRAR, NULL, NULLIF(TRIM(NUMARA), '')));"),
         }},
    };
    // The last item marks twins before it builds its unique indexes, since a shared number would
    // make the index creation fail. Take invoices 5 and 9, both numbered A1: the pass leaves 5
    // alone and writes A1 to FATURANO_TEKRAR of 9. The index key of 5 is A1, because comparing
    // with a null FATURANO_TEKRAR isn't true; the key of 9 is null, and Firebird lets a unique
    // index hold many nulls. Once 9 is renumbered A2, it no longer matches its mark and its key
    // becomes A2, so it must be unique again.
    return items;
}

} // namespace kurs::data
