/*
 * Governs the student record from insert to delete and keeps the data around it in step. A save
 * runs through a chain of checks, and a refusal ends it by throwing SilentAbort. Moving to another
 * student first settles unsaved changes in the details, then reloads movements, invoices,
 * enrolments, interviews and the card's files; a counter shared by the OgrenciDetaylariErtele
 * guards can put that reload off. Deleting a student removes the dependent rows on the same
 * transaction. The student list has its own scroll handler, which loads the photograph and the
 * exam rows.
 */
#include "kurs/data/rules/OgrenciKurallari.h"

#include <QDate>
#include <QSize>
#include <QVariant>

#include "kurs/data/login/RightsChecker.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/AyarSayaci.h"
#include "kurs/data/modules/D_Dosya.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/openforms/DersFormlari.h"
#include "kurs/data/openforms/OgrenciKarti.h"
#include "kurs/data/openforms/OgrenciListesi.h"
#include "kurs/data/openforms/ResimAlani.h"
#include "kurs/data/openforms/ResimliKart.h"
#include "kurs/data/routines/DosyaBlob.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/data/routines/ResimRutinleri.h"
#include "kurs/data/rules/BakiyeHesap.h"
#include "kurs/data/rules/FaturaKurallari.h"
#include "kurs/data/rules/KuralYardimcilari.h"
#include "platform/db/SilentAbort.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "kurs/data/rules/NumaraTekrari.h"
#include "platform/text/SqlLiteral.h"
#include "platform/text/Utf8.h"

namespace kurs::data {

using platform::db::AbstractDataSet;
using platform::db::DataSet;
using platform::db::DataSetState;
using platform::db::FieldType;
using platform::db::SilentAbort;
using platform::db::Statement;
using platform::db::Transaction;
using platform::text::sqlQuoted;
using kurs::data::kural::acikForm;
using kurs::data::kural::acikMi;
using kurs::data::kural::metin;

namespace {

using platform::text::U;

// The student's key as the number text the statements take.
QString ogrenciAnahtari(const AbstractDataSet& ds)
{
    return kurs::data::kural::anahtarMetni(ds, "BLOGRKODU");
}

// --- the student card, found among the open forms

OgrenciKarti* ogrenciKarti()
{
    return acikForm<OgrenciKarti>(kOgrenciKarti);
}

// Holds of the detail reload (OgrenciDetaylariErtele), and whether a reload
// was left for their end.
int g_detayErtelemesi = 0;
bool g_detayBekliyor = false;

bool excelAktarimiAcik()
{
    return acikMi(kExcelAktarFormu);
}

// A refused post: the card's first page comes forward and the field's control takes the focus.
[[noreturn]] void alanHatasi(const QString& mesaj, const QString& alan)
{
    BilgiMesaji(mesaj);
    if (auto* kart = acikForm<KayitFormu>(kOgrenciKarti))
        kart->alanaGit(alan);
    throw SilentAbort();
}

// False when no card is open, so the balance check that depends on it applies only to a student
// shown on the card.
bool kaydiSilindiIsaretli()
{
    const OgrenciKarti* kart = ogrenciKarti();
    return kart && kart->kaydiSilindiIsaretli();
}

// --- before post, step by step

void kimlikNoUzunlugu(AbstractDataSet& ds)
{
    const QString no = metin(ds, "VATRAPONO");
    if (!no.isEmpty() && no.size() != 11)
        alanHatasi(kKimlikNoUzunlukMesaji, QStringLiteral("VATRAPONO"));
}

void kimlikNoDogrulugu(AbstractDataSet& ds)
{
    const QString no = metin(ds, "VATRAPONO");
    if (!no.isEmpty() && !KimlikNoGecerliMi(no))
        BilgiMesaji(kKimlikNoGecersizMesaji);
}

void adSoyad(AbstractDataSet& ds)
{
    // Trimmed first, so a name made only of blanks counts as missing.
    if (metin(ds, "ADI").trimmed().isEmpty())
        alanHatasi(kAdYokMesaji, QStringLiteral("ADI"));
    if (metin(ds, "SOYADI").trimmed().isEmpty())
        alanHatasi(kSoyadYokMesaji, QStringLiteral("SOYADI"));
}

void zorunluAlanlar(TD_Genel& m, AbstractDataSet& ds)
{
    auto& zorunlu = m.MZorunluAlan;
    // With the list of required fields closed, nothing is required.
    if (!zorunlu.isActive())
        return;
    // The filter leaves only the fields marked as required, and the loop moves that data set's
    // cursor. The missing ones are all collected before the warning, so the user sees the whole
    // list at once and not one field per attempt.
    zorunlu.setFilter(QStringLiteral("ZORUNLU_DRM=1"));
    zorunlu.setFiltered(true);
    QStringList eksikler;
    for (zorunlu.first(); !zorunlu.eof(); zorunlu.next()) {
        if (ZorunluAlanBosMu(ds, zorunlu))
            eksikler << metin(zorunlu, "FIELD_ACIKLAMA");
    }
    if (!eksikler.isEmpty())
        UyarVeDur(true, kEksikBilgiMesaji + eksikler.join(QStringLiteral("\r\n")), MesajModu, nullptr);
}

// Asks whether to go on when the condition finds another student; No stops the post.
void mukerrerSor(TD_Genel& m, const QString& kosul, const QString& ilkSatir)
{
    // The select lands in the shared Genel_Q and stays there, because the question below quotes
    // the other student's details from it.
    if (!TabloSec(m.Genel_Q, QStringLiteral("OGRENCI"), kosul) || m.Genel_Q.isEmpty())
        return;
    if (SoruSor(MukerrerOgrenciSorusu(ilkSatir, m.Genel_Q), 256) != platform::ui::mrYes)
        throw SilentAbort();
}

void mukerrerKimlikNo(TD_Genel& m, AbstractDataSet& ds)
{
    // An empty number is nobody's number.
    const QString no = metin(ds, "VATRAPONO");
    if (no.trimmed().isEmpty())
        return;
    // The student's own key is left out, or an existing record would find itself at each save.
    QString kosul = QStringLiteral("VATRAPONO=") + sqlQuoted(TurkceBuyukHarf(no)) +
                    QStringLiteral(" AND BLOGRKODU<>") + ogrenciAnahtari(ds);
    // A renewal is the same person as the record it was copied from and that
    // record's own earlier records (same number, same name).
    if (m.YenilenenOgrenci > 0 && ds.state() == DataSetState::Insert)
        kosul += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM OGRENCI K WHERE K.BLOGRKODU=") +
                 QString::number(m.YenilenenOgrenci) +
                 QStringLiteral(" AND K.VATRAPONO=OGRENCI.VATRAPONO AND (K.BLOGRKODU=OGRENCI.BLOGRKODU OR "
                                "(UPPERTR(K.ADI)=UPPERTR(OGRENCI.ADI) AND "
                                "UPPERTR(K.SOYADI)=UPPERTR(OGRENCI.SOYADI))))");
    mukerrerSor(m, kosul, QLatin1Char('"') + no + U("\" T.C. Kimlik No Daha önce"));
}

// Whether a number was drawn.
bool otomatikNumara(TD_Genel& m, AbstractDataSet& ds)
{
    const DataSet& ayar = m.Ayar_Ds;
    // A number is drawn only for an empty field and only when the settings row has CROTONO "1"; a
    // typed number is never replaced here.
    if (!metin(ds, "NUMARA").trimmed().isEmpty() || !ayar.isActive() || ayar.isEmpty() ||
        metin(ayar, "CROTONO") != QStringLiteral("1"))
        return false;
    const QString generator = QStringLiteral("OGRENCINO_GEN");
    const int n = m.YeniKodAlVeyaDur(generator);
    // The number is put together from the prefix CRBASEK, the drawn value filled up according to
    // CRBASSAYI, and the suffix CRSONEK.
    ds.setFieldValue(QStringLiteral("NUMARA"), metin(ayar, "CRBASEK") +
                                                   SifirDoldur(QString::number(n), metin(ayar, "CRBASSAYI")) +
                                                   metin(ayar, "CRSONEK"));
    AyarSayaciniYaz(m, QStringLiteral("CRNO"), generator);
    return true;
}

// A student number is one student's: a drawn number that another holds is
// drawn again, a typed one is refused. Only a number this save sets is looked
// at, so a student stored with another's number before keeps being saved.
void mukerrerNumara(TD_Genel& m, AbstractDataSet& ds, bool cekildi)
{
    // A new row is always looked at, an existing one only when its number was changed in this
    // edit.
    if (ds.state() != DataSetState::Insert && !ds.field(QStringLiteral("NUMARA"))->isChanged())
        return;
    const QString numara = metin(ds, "NUMARA");
    if (!NumaraBaskaKayittaVar(m, QStringLiteral("OGRENCI"), QStringLiteral("NUMARA"), QStringLiteral("BLOGRKODU"),
                               numara, ds.fieldValue(QStringLiteral("BLOGRKODU"))))
        return;
    QString yeni;
    if (cekildi) {
        // otomatikNumara leaves a filled field alone, so the clashing number has to be cleared
        // before another can be drawn.
        ds.setFieldValue(QStringLiteral("NUMARA"), QString());
        otomatikNumara(m, ds);
        yeni = metin(ds, "NUMARA");
    }
    // The save stops even when a new number was drawn: it stays in the row for the user to see and
    // confirm with another save. An empty yeni makes the message ask for a number instead.
    BilgiMesaji(NumaraKullanimdaMesaji(U("öğrenci numarası"), numara, yeni));
    throw SilentAbort();
}

double hareketToplami(TD_Genel& m, const QString& anahtar, const char* sutunAdi, const char* tutarTuru)
{
    // The column name follows the closing bracket directly, as in SUM(TUTAR)BORC, and serves as
    // the alias of the sum. TUTARTURU "1" adds up the debits, "0" the credits. The KARTTIPI
    // condition is needed because accounts keep their keys in BLCARIKODU too.
    SorguCalistir(m.Genel_Q,
                  QStringLiteral("SELECT SUM(TUTAR)%1 FROM ODEME WHERE BLCARIKODU=%2 AND KARTTIPI=%3"
                                 " AND TUTARTURU=%4")
                      .arg(QLatin1String(sutunAdi), anahtar, sqlQuoted(QStringLiteral("KURSIYER")),
                           sqlQuoted(QLatin1String(tutarTuru))));
    return m.Genel_Q.fields().first()->asFloat();
}

// A student marked as deleted on the card may be saved only with debits and credits level. The
// sums come from the stored movements, and ParaOndalik() sets the decimals at which they are
// compared.
void kaydiSilinenBakiyesi(TD_Genel& m, AbstractDataSet& ds)
{
    if (!acikMi(kOgrenciKarti) || !kaydiSilindiIsaretli())
        return;
    const QString anahtar = ogrenciAnahtari(ds);
    const QString yon = BakiyeYonu(hareketToplami(m, anahtar, "BORC", "1"),
                                   hareketToplami(m, anahtar, "ALACAK", "0"), ParaOndalik());
    if (yon != QStringLiteral("SIFIR"))
        UyarVeDur(true, kBakiyeVarMesaji, MesajModu, ogrenciKarti()->gezgin());
}

void ogrenciKaydetmedenOnce(TD_Genel& m, AbstractDataSet& ds)
{
    // While the Excel import form is open the identity, name, required-field and duplicate checks
    // are left out, since they would stop or question the user row by row. Numbers are still
    // drawn.
    const bool denetle = !excelAktarimiAcik();
    if (denetle) {
        kimlikNoUzunlugu(ds);
        kimlikNoDogrulugu(ds);
        adSoyad(ds);
        zorunluAlanlar(m, ds);
        mukerrerKimlikNo(m, ds);
    }
    // Drawn after the checks above, so a save they refuse has not used up a number. Whether it was
    // drawn decides how mukerrerNumara treats a clash.
    const bool cekildi = otomatikNumara(m, ds);
    if (denetle)
        mukerrerNumara(m, ds, cekildi);
    kaydiSilinenBakiyesi(m, ds);
}

void ogrenciVarsayilanlari(AbstractDataSet& ds)
{
    // The ten document marks start as "_". The list counts only "X" as handed in, so a new student
    // shows Yok for each.
    for (int i = 1; i <= 10; ++i)
        ds.setFieldValue(QStringLiteral("EVRAK%1").arg(i), QStringLiteral("_"));
    for (const char* alan :
         {"EVRAKKONTROL", "KAYDISILINDI", "ISLEMLERIBITTI", "CALISIYOR", "SERTIFIKA_HAK", "SERTIFIKA_ALDI"})
        ds.setFieldValue(QLatin1String(alan), QStringLiteral("0"));
    ds.setFieldValue(QStringLiteral("CINSIYET"), QStringLiteral("Erkek"));
    ds.setFieldValue(QStringLiteral("MEDENIHAL"), QStringLiteral("Bekar"));
    ds.setFieldValue(QStringLiteral("KAYITTARIHI"), QDate::currentDate());
}

// --- detail data sets

void yenidenAc(DataSet& ds, const QStringList& satirlar)
{
    // Closed before the new text is set, so the old rows are gone even if opening the new query
    // fails.
    ds.close();
    ds.setSql(satirlar);
    ds.open();
}

QStringList odemeSorgusu(const QString& anahtar, bool sadeceKendi)
{
    QStringList satirlar = kurs::data::kural::ogrenciHareketleriSorgusu(anahtar);
    // This condition begins with AND, so it has to come after the WHERE of the base query and
    // before the ORDER BY.
    if (sadeceKendi)
        satirlar << KendiHareketleriKosulu(appContext().GirisKullaniciAdi);
    satirlar << QStringLiteral("ORDER BY VADE,OZELKODU,TUTARTURU");
    return satirlar;
}

QStringList ogrenciDersSorgusu(const QString& anahtar, const OgrenciKarti* kart)
{
    QStringList satirlar{QStringLiteral("SELECT * FROM OGRENCIDERS"),
                         QStringLiteral("WHERE BLOGRKODU=") + anahtar};
    // Without a card the filter is empty and all enrolments of the student come. A blank filter
    // adds no condition. The table below points into this local copy, which lives until the
    // function returns.
    const OgrenciDersSuzgeci suzgec = kart ? kart->dersSuzgeci() : OgrenciDersSuzgeci{};
    const std::pair<const QString*, const char*> suzgecler[] = {
        {&suzgec.sinif, "SINIFKODU"}, {&suzgec.grup, "GRUPADI"}, {&suzgec.ders, "DERSADI"}};
    for (const auto& [deger, sutun] : suzgecler) {
        if (!deger->trimmed().isEmpty())
            satirlar << kurs::data::kural::esittir(sutun, *deger);
    }
    satirlar << QStringLiteral("ORDER BY GUNU");
    return satirlar;
}

QStringList gorusmeSorgusu(const QString& anahtar)
{
    return {QStringLiteral("SELECT * FROM OGRENCIGORUSME"), QStringLiteral("WHERE BLOGRKODU=") + anahtar,
            QStringLiteral("ORDER BY TARIH")};
}

// With tumu set, neither the user's rights nor the card's filter narrows the rows. Otherwise a
// user without TUMKULLANICIGORME sees only the movements they recorded or edited; invoices and
// interviews are not narrowed either way.
void detaylariYukle(TD_Genel& m, const QString& anahtar, bool tumu)
{
    const bool sadeceKendi = !tumu && !rightsChecker().YetkiVarMi(QStringLiteral("TUMKULLANICIGORME"));
    yenidenAc(m.Odeme_Ds, odemeSorgusu(anahtar, sadeceKendi));
    TabloAc(m.Fatura_Ds, QStringLiteral("FATURA"), QStringLiteral("BLKRKODU = ") + anahtar);
    yenidenAc(m.OgrenciDers_Ds, ogrenciDersSorgusu(anahtar, tumu ? nullptr : ogrenciKarti()));
    yenidenAc(m.OgrenciGorusme_Ds, gorusmeSorgusu(anahtar));
}

bool dosyaVeritabaniHazir()
{
    return D_Dosya && D_Dosya->Dosya_DB.connected();
}

// Files and photographs sit in another database and are tied to the student by a text code: key 42
// gives OGRN_42 for files and OGRENCI_42 for the photograph. For a new student the key is empty
// and only the bare prefix is searched. Nothing happens while the card is closed or that database
// is not connected.
void kartinDosyalari(const QString& anahtar)
{
    if (!acikMi(kOgrenciKarti) || !dosyaVeritabaniHazir())
        return;
    auto* kart = acikForm<ResimliKart>(kOgrenciKarti);
    // Only the file list depends on this right; the photograph below is loaded without it.
    if (rightsChecker().YetkiVarMi(QStringLiteral("OGRN_DOSYA_GORME"))) {
        if (ResimAlani* onizleme = kart ? kart->dosyaOnizlemesi() : nullptr)
            onizleme->temizle();
        yenidenAc(D_Dosya->Dosya_Ds,
                  {QStringLiteral("SELECT * FROM DOSYA"),
                   QStringLiteral("WHERE BAGKODU=") + sqlQuoted(QStringLiteral("OGRN_") + anahtar)});
    }
    // Cleared before the reload, so the previous student's picture does not stay when this one has
    // none.
    if (ResimAlani* foto = kart ? kart->fotograf() : nullptr)
        foto->temizle();
    yenidenAc(D_Dosya->Dosya2_Ds,
              {QStringLiteral("SELECT * FROM DOSYA"),
               QStringLiteral("WHERE BAGKODU=") + sqlQuoted(QStringLiteral("OGRENCI_") + anahtar)});
}

// --- the student's delete: the rows of every dependent table go with the
// student in one unit of work, or nothing goes.

// A table whose rows of the student go with it; its condition takes the
// student's key as its one parameter. In delete order: lines before their
// invoices, absences before their enrolments.
struct BagliTablo {
    const char* tablo;
    const char* kosul;
    bool (*yetki)(TD_Genel&); // the right its rows need, when any
};

// The order matters because two conditions look up their parent table: once the FATURA rows are
// gone, the subselect for FATURAHR finds no invoice and its lines would stay behind. The same
// holds for DEVAMSIZLIK and OGRENCIDERS. The lines have no right of their own; an invoice right is
// asked for at FATURA before anything is deleted.
const BagliTablo kBagliTablolar[] = {
    {"ODEME", "BLCARIKODU=? AND KARTTIPI='KURSIYER'", [](TD_Genel& m) { return m.SilmeYetkisi(m.Odeme_Ds); }},
    {"FATURAHR", "BLFTKODU IN (SELECT BLFATURAKODU FROM FATURA WHERE BLKRKODU=?)", nullptr},
    {"FATURA", "BLKRKODU=?", [](TD_Genel&) { return FaturaSilmeYetkisi(); }},
    {"DEVAMSIZLIK", "BLOGRDERSKODU IN (SELECT BLOGRDERSKODU FROM OGRENCIDERS WHERE BLOGRKODU=?)",
     [](TD_Genel& m) { return m.SilmeYetkisi(m.Devamsizlik_Ds); }},
    {"OGRENCIDERS", "BLOGRKODU=?", [](TD_Genel& m) { return m.SilmeYetkisi(m.OgrenciDers_Ds); }},
    {"OGRENCIGORUSME", "BLOGRKODU=?", [](TD_Genel& m) { return m.SilmeYetkisi(m.OgrenciGorusme_Ds); }},
};

// Shared by the existence test and the delete, so both work on exactly the same rows. Table and
// condition come from the fixed list above; only the key is a parameter.
void ogrenciKosuluylaCalistir(Statement& q, const QString& basi, const char* tablo, const char* kosul,
                              qint64 ogrenci)
{
    q.setSql(basi + QLatin1String(tablo) + QStringLiteral(" WHERE ") + QLatin1String(kosul));
    q.setParam(0, ogrenci);
    q.execute();
}

// Asks for at most one row, since it matters only whether there is any.
bool satiriVar(Transaction& tr, const BagliTablo& t, qint64 ogrenci)
{
    Statement q(tr);
    ogrenciKosuluylaCalistir(q, QStringLiteral("SELECT FIRST 1 1 FROM "), t.tablo, t.kosul, ogrenci);
    return q.fetch();
}

void sil(Transaction& tr, const char* tablo, const char* kosul, qint64 ogrenci)
{
    Statement q(tr);
    ogrenciKosuluylaCalistir(q, QStringLiteral("DELETE FROM "), tablo, kosul, ogrenci);
}

// Every right first, for the tables that hold rows of the student; then the
// rows, on the student's transaction, which the module's delete step commits
// with the student's own row or rolls back whole.
void bagliKayitlariSil(TD_Genel& m, AbstractDataSet& ogrenci)
{
    Transaction& tr = *m.Ogrenci_Ds.transaction();
    const qint64 anahtar = ogrenci.field(QStringLiteral("BLOGRKODU"))->asLargeInt();
    // Two separate passes: a refusal at the last table must come before the first delete. A right
    // is asked for only if the student has rows in that table, so a user without the invoice right
    // can still delete a student who has no invoices.
    for (const BagliTablo& t : kBagliTablolar) {
        if (t.yetki && satiriVar(tr, t, anahtar) && !t.yetki(m))
            throw SilentAbort();
    }
    for (const BagliTablo& t : kBagliTablolar)
        sil(tr, t.tablo, t.kosul, anahtar);
}

// --- calculated fields

void durumAlani(AbstractDataSet& ds, const char* ad, const char* gosterim)
{
    // The added semicolon leaves the text for false empty: "Silindi" shows for a deleted student
    // and nothing for the others.
    ds.addCalculatedField(QLatin1String(ad), FieldType::Boolean)
        ->setDisplayValues(U(gosterim) + QLatin1Char(';'));
}

// The card's data set and the list share these fields; ortakHesapla fills them, so a field added
// here needs its value set there.
void ortakHesapAlanlari(AbstractDataSet& ds)
{
    ds.addCalculatedField(QStringLiteral("ADISOYADI"), FieldType::String, 40);
    durumAlani(ds, "ISLEMLERIBITTISTR", "Bitti");
    durumAlani(ds, "KAYDISILINDISTR", "Silindi");
    durumAlani(ds, "CALISIYORSTR", "Çalışıyor");
}

void ortakHesapla(AbstractDataSet& ds)
{
    ds.setFieldValue(QStringLiteral("ADISOYADI"), kurs::data::kural::adSoyadi(ds));
    ds.setFieldValue(QStringLiteral("ISLEMLERIBITTISTR"), metin(ds, "ISLEMLERIBITTI") == QStringLiteral("1"));
    ds.setFieldValue(QStringLiteral("KAYDISILINDISTR"), metin(ds, "KAYDISILINDI") == QStringLiteral("1"));
    ds.setFieldValue(QStringLiteral("CALISIYORSTR"), metin(ds, "CALISIYOR") == QStringLiteral("1"));
}

bool icrada(const AbstractDataSet& ds)
{
    return ds.field(QStringLiteral("ICRA_DRM"))->asInteger() == 1;
}

void ogrenciHesapla(AbstractDataSet& ds)
{
    ortakHesapla(ds);
    ds.setFieldValue(QStringLiteral("ICRA_DRM_STR"), icrada(ds) ? U("İcralık Öğrenci") : QString());
}

void listeHesapla(TD_Genel& m, AbstractDataSet& ds)
{
    ortakHesapla(ds);
    // Any mark other than "X", the initial "_" included, counts as not handed in.
    for (int i = 1; i <= 10; ++i)
        ds.setFieldValue(QStringLiteral("EVRAK%1_STR").arg(i),
                         ds.field(QStringLiteral("EVRAK%1").arg(i))->asString() == QStringLiteral("X"));
    ds.setFieldValue(QStringLiteral("ICRA_DRM_STR"), icrada(ds) ? U("İcralık") : U("Değil"));
    const qint64 donem = ds.field(QStringLiteral("DONEMI"))->asLargeInt();
    // The name of the term comes from Donemi_Q, which must be open already; without it, or without
    // a matching row, DONEMI_STR gets no value.
    if (donem > 0 && m.Donemi_Q.isActive()) {
        const QVariant ad = m.Donemi_Q.lookup(QStringLiteral("BLGKKODU"), donem, QStringLiteral("KAYITADI"));
        if (ad.isValid())
            ds.setFieldValue(QStringLiteral("DONEMI_STR"), ad);
    }
}

// --- the student list's photograph

// The size the list's photographs are made in; none without the list.
QSize listeFotografBoyutu()
{
    // An empty size tells listeFotografi that there is nowhere to show a picture.
    const auto* liste = acikForm<OgrenciListesi>(kOgrenciListesi);
    return liste ? liste->fotografBoyutu() : QSize();
}

void listeFotografi(TD_Genel& m)
{
    DataSet& liste = m.OgrenciAra2_Ds;
    auto& resim = m.Rx_OgrAraRes;
    if (!resim.isActive())
        resim.open();
    // Emptied before anything can return early, so a row without a photograph does not show the
    // one before it.
    resim.emptyTable();
    if (!dosyaVeritabaniHazir())
        return;
    // The same data set holds the card's photograph in kartinDosyalari, so loading the list's
    // picture replaces those rows.
    DataSet& foto = D_Dosya->Dosya2_Ds;
    foto.close();
    const QString resimKodu = liste.isEmpty() ? QString() : metin(liste, "BLRSKODU").trimmed();
    if (!resimKodu.isEmpty())
        TabloAc(foto, QStringLiteral("DOSYA"),
                QStringLiteral("BLKODU=") + QString::number(resimKodu.toLongLong()));
    const QSize boyut = listeFotografBoyutu();
    if (!foto.isActive() || foto.isEmpty() || boyut.width() <= 0 || boyut.height() <= 0)
        return;
    const QByteArray veri = BlobAc(*foto.field(QStringLiteral("FILEDATA")));
    QByteArray bitmap;
    // Data the conversion throws on is kept as stored and goes on to the resizing unchanged.
    try {
        bitmap = JpegBmpCevir(veri);
    } catch (const std::exception&) {
        bitmap = veri;
    }
    resim.append();
    resim.setFieldValue(QStringLiteral("RESIM"), bitmap);
    // The picture is shrunk in place, with the same field as source and target, and therefore
    // while the appended row is still open for editing.
    ResimKucult(*resim.field(QStringLiteral("RESIM")), *resim.field(QStringLiteral("RESIM")), boyut.width(),
                boyut.height());
    resim.post();
}

} // namespace

// ------------------------------------------------------------------ public

bool ZorunluAlanBosMu(const AbstractDataSet& ogrenci, const AbstractDataSet& zorunluAlan)
{
    // The settings row names a column of the student. A column the student's select does not have,
    // like a type not listed below, never counts as missing, so such a setting cannot block a
    // save.
    const platform::db::Field* alan = ogrenci.findField(metin(zorunluAlan, "FIELD_ADI"));
    if (!alan)
        return false;
    const QString tip = metin(zorunluAlan, "FIELD_TIPI");
    if (tip == QStringLiteral("Metin"))
        return alan->asString().trimmed().isEmpty();
    if (tip == QStringLiteral("Tarih")) {
        // The zero date of the stored dates is 30.12.1899.
        const QDate tarih = alan->asDate();
        return !tarih.isValid() || tarih <= QDate(1899, 12, 30);
    }
    // For numbers, zero and negative values count as not filled in: 0 is reported as missing, 1 is
    // not.
    if (tip == QStringLiteral("TamSayi"))
        return alan->asLargeInt() <= 0;
    if (tip == QStringLiteral("OndalikSayi"))
        return !(alan->asFloat() > 0);
    return false;
}

QString KendiHareketleriKosulu(const QString& kullaniciAdi)
{
    // The name is upper-cased on this side and the columns in the query, so letter case does not
    // hide a user's rows. A row counts as the user's own if they created it or edited it last.
    const QString ad = sqlQuoted(TurkceBuyukHarf(kullaniciAdi));
    return QStringLiteral(" AND ((UPPERTR(KAYDEDEN) =") + ad + QStringLiteral(") OR (UPPERTR(DUZENLEYEN) =") +
           ad + QStringLiteral("))");
}

QString MukerrerOgrenciSorusu(const QString& ilkSatir, const AbstractDataSet& diger)
{
    // The details come from the other student's row, the one the duplicate search found, and not
    // from the record being saved.
    const QStringList satirlar{ilkSatir,
                               QString(),
                               U("Adı Soyadı\t : ") + kurs::data::kural::adSoyadi(diger),
                               U("Sınıfı\t\t : ") + metin(diger, "SINIFI"),
                               U("Bölümü\t\t : ") + metin(diger, "BOLUMU"),
                               U("Dado Türü\t\t : ") + metin(diger, "KURSTURU"),
                               QString(),
                               U("Öğrencisine kaydedilmiş"),
                               U("Devam Etmek İstiyormusunuz ?")};
    return satirlar.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

QList<DataSet*> YazilabilenDetaylar(TD_Genel& m)
{
    // Movements and invoices are not in the list, so unsaved changes in them are not asked about
    // here. The pointers stay owned by their modules.
    QList<DataSet*> detaylar{&m.OgrenciDers_Ds, &m.OgrenciGorusme_Ds};
    if (D_Dosya)
        detaylar << &D_Dosya->Dosya_Ds; // the file row's name, description and code
    return detaylar;
}

// Goes through the details in order and stops at the first that is not settled, so earlier ones
// may have been saved already when the answer is false. A SilentAbort from a save counts as a no,
// because the user has had its message.
bool YazilanDetaylariSor(TD_Genel& m)
{
    try {
        for (DataSet* detay : YazilabilenDetaylar(m))
            if (!DegisiklikKaydetSor(*detay))
                return false;
    } catch (const SilentAbort&) {
        return false;
    }
    return true;
}

OgrenciDetaylariErtele::OgrenciDetaylariErtele(TD_Genel& m) : m_m(m)
{
    // A count and not a flag, so guards may be nested.
    ++g_detayErtelemesi;
}

OgrenciDetaylariErtele::~OgrenciDetaylariErtele()
{
    try {
        // An exception must not leave a destructor, or the program would end. Code that wants to
        // hear of a failed reload calls bitir() itself beforehand.
        bitir();
    } catch (...) {
        // Leaving on an error that is on its way to the user already: the
        // details stay closed or behind until the student moves again.
    }
}

void OgrenciDetaylariErtele::bitir()
{
    // After an explicit bitir() the destructor calls it again; this keeps the count from going
    // down twice.
    if (m_bitti)
        return;
    m_bitti = true;
    // Only the last guard reloads, and only if a scroll came meanwhile. With two nested guards and
    // three scrolls, the inner end takes the count from 2 to 1 and does nothing, the outer takes
    // it to 0 and reloads once.
    if (--g_detayErtelemesi > 0 || !g_detayBekliyor)
        return;
    // Cleared before the call, so a reload that fails is not still marked as waiting for the next
    // guard.
    g_detayBekliyor = false;
    Ogrenci_DsAfterScroll(m_m);
}

void Ogrenci_DsAfterScroll(TD_Genel& m)
{
    if (g_detayErtelemesi > 0) {
        g_detayBekliyor = true;
        return;
    }
    DataSet& ds = m.Ogrenci_Ds;
    // The state is tested as well as emptiness, because a row being inserted has no stored details
    // whose key could be searched.
    const bool satirYok = ds.state() == DataSetState::Insert || ds.isEmpty();
    // During a refresh that keeps the position the student stays the same, so the details are
    // neither asked about nor loaded again; only the card's files are.
    if (!KonumluYenilemeSuruyor()) {
        // If the user does not settle the changes, the details stay open with them and the card's
        // files are not changed either.
        if (!YazilanDetaylariSor(m))
            return;
        if (satirYok) {
            for (DataSet* detay : {&m.Odeme_Ds, &m.Fatura_Ds, &m.OgrenciDers_Ds, &m.OgrenciGorusme_Ds})
                detay->close();
        } else {
            detaylariYukle(m, ogrenciAnahtari(ds), false);
        }
    }
    // A new student has no key yet: nothing loads, and the pictures and files
    // of the student before are gone from the card.
    kartinDosyalari(satirYok ? QString() : ogrenciAnahtari(ds));
}

void OgrenciAra2_DsAfterScroll(TD_Genel& m)
{
    // A refresh that keeps the position would otherwise load the photograph and the exam rows
    // again for the same student.
    if (KonumluYenilemeSuruyor())
        return;
    DataSet& liste = m.OgrenciAra2_Ds;
    const bool satirVar = liste.isActive() && !liste.isEmpty();
    // In the exam list the enrolments follow the list's row instead of the card's student, and
    // without the card's filters. They are closed first, so an empty list shows none.
    if (appContext().ListeTuru == QStringLiteral("SINAV")) {
        m.OgrenciDers_Ds.close();
        if (satirVar)
            yenidenAc(m.OgrenciDers_Ds, {QStringLiteral("SELECT * FROM OGRENCIDERS"),
                                         QStringLiteral("WHERE BLOGRKODU=") + ogrenciAnahtari(liste),
                                         QStringLiteral("ORDER BY GUNU")});
    }
    listeFotografi(m);
    const auto* listeFormu = acikForm<OgrenciListesi>(kOgrenciListesi);
    if (listeFormu && listeFormu->sinavIsaretli() && satirVar) {
        // Takes the enrolments not yet passed. COALESCE turns a missing result into 0, which
        // differs from "Geçti"; a plain comparison with null would drop those rows.
        yenidenAc(m.SinavBil_Q,
                  {QStringLiteral("SELECT * FROM OGRENCIDERS"),
                   QStringLiteral("WHERE (BLOGRKODU > 0) AND (COALESCE(SONUC,0) <>") + sqlQuoted(U("Geçti")) +
                       QStringLiteral(") AND (BLOGRKODU = ") + ogrenciAnahtari(liste) + QLatin1Char(')')});
    }
    // An open group form follows the list as well, and loads the lessons of the student the list
    // stands on.
    if (auto* grup = acikForm<GrupFormu>(kGrupFormu); grup && satirVar)
        grup->OgrenciDersleriniYukle(liste.field(QStringLiteral("BLOGRKODU"))->asLargeInt());
}

void OgrenciYenile(TD_Genel& m, const QStringList& kopyalanmayanlar)
{
    DataSet& ds = m.Ogrenci_Ds;
    // Read before the copy, because afterwards the data set stands on the new row.
    const qint64 kaynak = ds.field(QStringLiteral("BLOGRKODU"))->asLargeInt();
    KayitCogalt(ds, kopyalanmayanlar);
    // Set after the copy: inserting a row runs the beforeInsert rule, which puts this back to 0.
    // The duplicate check relies on it until the row is saved or cancelled.
    m.YenilenenOgrenci = kaynak;
}

void OgrenciKurallariniKur(TD_Genel& m)
{
    TableRules& r = m.kurallar(m.Ogrenci_Ds);
    // A plain new student is no renewal, so a source left from earlier is forgotten here.
    r.beforeInsert = [&m](AbstractDataSet&) {
        m.YenilenenOgrenci = 0;
        kurs::data::kural::ilkKontroluOdakla(kOgrenciKarti);
    };
    r.afterInsert = [](AbstractDataSet& ds) { ogrenciVarsayilanlari(ds); };
    r.beforePost = [&m](AbstractDataSet& ds) { ogrenciKaydetmedenOnce(m, ds); };
    // The renewal ends with the save, and the details are loaded for the row the data set now
    // stands on.
    r.afterPost = [&m](AbstractDataSet&) {
        m.YenilenenOgrenci = 0;
        Ogrenci_DsAfterScroll(m);
    };
    // Copies of the handler above, so they must come after it is assigned. A delete and a cancel
    // also end a renewal and leave the cursor on a row whose details have to be loaded.
    r.afterDelete = r.afterPost;
    r.afterCancel = r.afterPost;
    r.confirmDelete = true;
    r.confirmText = kOgrenciSilmeOnayi;
    // Unlike enrolments and interviews, a student's delete does not let that setting skip the
    // question.
    r.skipConfirmWhenSilmeOnayiSorma = false;
    r.deleteDependents = [&m](AbstractDataSet& ds) { bagliKayitlariSil(m, ds); };
    m.Ogrenci_Ds.afterScroll = [&m](AbstractDataSet&) { Ogrenci_DsAfterScroll(m); };
    ortakHesapAlanlari(m.Ogrenci_Ds);
    m.Ogrenci_Ds.addCalculatedField(QStringLiteral("ICRA_DRM_STR"), FieldType::String, 15);
    m.Ogrenci_Ds.onCalcFields = [](AbstractDataSet& ds) { ogrenciHesapla(ds); };

    DataSet& liste = m.OgrenciAra2_Ds;
    ortakHesapAlanlari(liste);
    for (int i = 1; i <= 10; ++i)
        liste.addCalculatedField(QStringLiteral("EVRAK%1_STR").arg(i), FieldType::Boolean)
            ->setDisplayValues(QStringLiteral("Var;Yok"));
    liste.addCalculatedField(QStringLiteral("ICRA_DRM_STR"), FieldType::String, 15);
    liste.addCalculatedField(QStringLiteral("DONEMI_STR"), FieldType::String, 50);
    // The list's handler needs the module for the term names, which the card's handler does not
    // use.
    liste.onCalcFields = [&m](AbstractDataSet& ds) { listeHesapla(m, ds); };
    liste.afterScroll = [&m](AbstractDataSet&) { OgrenciAra2_DsAfterScroll(m); };

    // The picture field is added once; installing the rules again finds it there and does not add
    // a second.
    if (m.Rx_OgrAraRes.fieldCount() == 0)
        m.Rx_OgrAraRes.addField(QStringLiteral("RESIM"), FieldType::Blob);
}

} // namespace kurs::data
