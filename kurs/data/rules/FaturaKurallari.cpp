#include "kurs/data/rules/FaturaKurallari.h"

#include <algorithm>
#include <utility>

#include <QDate>
#include <QHash>
#include <QScopeGuard>
#include <QTime>

#include "kurs/data/login/RightsChecker.h"
#include "kurs/data/login/VnKPassword.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/AyarSayaci.h"
#include "kurs/data/modules/D_Dosya.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/openforms/OgrenciKarti.h"
#include "kurs/data/openforms/ParaFormlari.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/data/rules/NumaraTekrari.h"
#include "kurs/data/rules/ParaKurallariOrtak.h"
#include "platform/db/DataSetError.h"
#include "platform/db/SilentAbort.h"
#include "platform/db/Statement.h"
#include "platform/text/FloatFormat.h"

namespace kurs::data {

using platform::db::AbstractDataSet;
using platform::db::DataSet;
using platform::db::DataSetState;
using platform::db::FieldType;
using platform::db::MemoryTable;
using platform::db::SilentAbort;
using platform::db::Statement;
using kurs::data::kural::acikForm;
using kurs::data::kural::acikMi;
using kurs::data::kural::metin;
using kurs::data::kural::sayi;

namespace {

// The columns of a line that go to the database (its key comes from the generator).
const QStringList& satirSutunlari()
{
    static const QStringList sutunlar = {
        QStringLiteral("BLFTKODU"),    QStringLiteral("BLCRKODU"),    QStringLiteral("FAT_NO"),
        QStringLiteral("BLSTKODU"),    QStringLiteral("STOKADI"),     QStringLiteral("BIRIMI"),
        QStringLiteral("BIRIM_FIYAT"), QStringLiteral("MIKTAR"),      QStringLiteral("ARA_TUTAR"),
        QStringLiteral("KDV_ORAN"),    QStringLiteral("KDV_TUTAR"),   QStringLiteral("ISK_ORAN"),
        QStringLiteral("ISK_TUTAR"),   QStringLiteral("TOPLAM_TUTAR")};
    return sutunlar;
}

FaturaFormu* faturaFormu()
{
    return acikForm<FaturaFormu>(kFaturaFormu);
}

qint64 faturaKodu(const TD_Genel& m)
{
    const auto& f = m.Fatura_Ds;
    return f.isActive() && !f.isEmpty() ? qint64(f.field(QStringLiteral("BLFATURAKODU"))->asFloat()) : 0;
}

void duzenlemeyeAl(AbstractDataSet& ds)
{
    if (ds.isActive() && !ds.isEditing())
        ds.edit();
}

void duzenlemedeyseKaydet(AbstractDataSet& ds)
{
    if (ds.isEditing())
        ds.post();
}

void yenidenBaslat(MemoryTable& t)
{
    if (!t.isActive())
        t.open();
    t.emptyTable();
}

// Runs the step on every row, the bound controls held back, and comes back
// to the row it was on.
template <class Adim>
void satirlariGez(AbstractDataSet& t, Adim adim)
{
    const auto yer = t.bookmark();
    t.disableControls();
    const auto geri = qScopeGuard([&t, yer] {
        if (t.bookmarkValid(yer))
            t.gotoBookmark(yer);
        t.enableControls();
    });
    for (t.first(); !t.eof(); t.next())
        adim();
}

// The columns a line has of its own (the invoice gives it the others when it is written).
const QStringList& satirinKendiSutunlari()
{
    static const QStringList sutunlar = [] {
        QStringList s = satirSutunlari();
        for (const char* faturadan : {"BLFTKODU", "BLCRKODU", "FAT_NO"})
            s.removeOne(QLatin1String(faturadan));
        return s;
    }();
    return sutunlar;
}

// The lines' own values, row by row in the data set's order.
QList<QVariantList> satirIcerikleri(AbstractDataSet& t)
{
    QList<QVariantList> satirlar;
    if (!t.isActive() || t.isEmpty())
        return satirlar;
    QList<const platform::db::Field*> alanlar;
    for (const QString& sutun : satirinKendiSutunlari())
        alanlar << t.field(sutun);
    satirlariGez(t, [&] {
        QVariantList degerler;
        for (const platform::db::Field* f : std::as_const(alanlar))
            degerler << (f->isNull() ? QVariant() : f->value());
        satirlar << degerler;
    });
    return satirlar;
}

// The rate text of the form's edit, or the line's value when the form has none.
QString oranMetni(const std::optional<QString>& formdaki, const AbstractDataSet& satir, const char* alan)
{
    return formdaki ? *formdaki : satir.field(QLatin1String(alan))->asString();
}

// The line columns of MFaturaHR, looked up once for a walk over its rows.
struct SatirAlanlari {
    explicit SatirAlanlari(const AbstractDataSet& t)
        : miktar(t.field(QStringLiteral("MIKTAR"))), birimFiyat(t.field(QStringLiteral("BIRIM_FIYAT"))),
          kdvOran(t.field(QStringLiteral("KDV_ORAN"))), iskOran(t.field(QStringLiteral("ISK_ORAN"))),
          iskTutar(t.field(QStringLiteral("ISK_TUTAR"))), kdvTutar(t.field(QStringLiteral("KDV_TUTAR"))),
          araTutar(t.field(QStringLiteral("ARA_TUTAR"))), toplamTutar(t.field(QStringLiteral("TOPLAM_TUTAR")))
    {
    }
    FaturaSatiri oku() const
    {
        return {miktar->asFloat(),   birimFiyat->asFloat(), kdvOran->asFloat(),  iskOran->asFloat(),
                iskTutar->asFloat(), kdvTutar->asFloat(),   araTutar->asFloat(), toplamTutar->asFloat()};
    }
    const platform::db::Field *miktar, *birimFiyat, *kdvOran, *iskOran, *iskTutar, *kdvTutar, *araTutar,
        *toplamTutar;
};

void satirYaz(TD_Genel& m, AbstractDataSet& t, const FaturaSatiri& s)
{
    const std::pair<const char*, double> degerler[] = {
        {"MIKTAR", s.miktar},      {"BIRIM_FIYAT", s.birimFiyat},  {"KDV_ORAN", s.kdvOran},
        {"ISK_ORAN", s.iskOran},   {"ISK_TUTAR", s.iskTutar},      {"KDV_TUTAR", s.kdvTutar},
        {"ARA_TUTAR", s.araTutar}, {"TOPLAM_TUTAR", s.toplamTutar}};
    for (const auto& [alan, deger] : degerler)
        t.setFieldValue(QLatin1String(alan), deger);
    m.OncekiIskontoTutari = s.iskTutar;
}

// --- the invoice's own rules

void yeniFaturaNumarasi(TD_Genel& m, AbstractDataSet& ds)
{
    const DataSet& ayar = m.Ayar_Ds;
    if (!ayar.isActive() || ayar.isEmpty() || metin(ayar, "FTOTONO") != QStringLiteral("1"))
        return;
    const QString onEk = metin(ayar, "FTBASEK");
    const QString genislik = metin(ayar, "FTBASSAYI");
    const QString sonEk = metin(ayar, "FTSONEK");
    // Settings that cannot give a number that fits draw none.
    const QString ayarReddi = FaturaNumarasiAyarReddi(onEk, genislik, sonEk);
    BilgiVerVeDur(!ayarReddi.isEmpty(), ayarReddi);
    const QString generator = QStringLiteral("FATURANO_GEN");
    const int n = m.YeniKodAlVeyaDur(generator);
    const QString numara = FaturaNumarasi(onEk, n, genislik, sonEk);
    AyarSayaciniYaz(m, QStringLiteral("FTNO"), generator);
    // A number grown past the width: the draw is spent, the invoice is not made.
    const QString red = FaturaNumarasiReddi(numara);
    BilgiVerVeDur(!red.isEmpty(), red);
    ds.setFieldValue(QStringLiteral("FATURANO"), numara);
}

// The customer of a new invoice: the bulk invoice form's current student while
// that form is open, else the module's current student.
void musteri(TD_Genel& m, AbstractDataSet& ds)
{
    const auto* toplu = acikForm<TopluFaturaFormu>(kTopluFaturaFormu);
    const AbstractDataSet* o = toplu ? toplu->ogrenciler() : &m.Ogrenci_Ds;
    if (!o || !o->isActive() || o->isEmpty())
        return;
    if (toplu || acikMi(kOgrenciKarti))
        ds.setFieldValue(QStringLiteral("BLKRKODU"), o->field(QStringLiteral("BLOGRKODU"))->asFloat());
    for (const char* alan : {"VATRAPONO", "ADI", "SOYADI"})
        ds.setFieldValue(QLatin1String(alan), metin(*o, alan));
    ds.setFieldValue(QStringLiteral("ADRES"), metin(*o, "EVADRESI").left(100));
}

void yeniFaturaDegerleri(TD_Genel& m, AbstractDataSet& ds)
{
    const QDate bugun = QDate::currentDate();
    ds.setFieldValue(QStringLiteral("FATURATARIHI"), bugun);
    ds.setFieldValue(QStringLiteral("FATURASAATI"), QTime::currentTime());
    ds.setFieldValue(QStringLiteral("VADESI"), bugun);
    ds.setFieldValue(QStringLiteral("MIKTAR"), 1);
    yeniFaturaNumarasi(m, ds);
    yenidenBaslat(m.MFaturaHR);
    musteri(m, ds);
    if (m.Ayar_Ds.isActive() && !m.Ayar_Ds.isEmpty()) {
        ds.setFieldValue(QStringLiteral("KDVDAHIL"), metin(m.Ayar_Ds, "KDVDAHIL"));
        ds.setFieldValue(QStringLiteral("KDV"), sayi(m.Ayar_Ds, "KDVORAN"));
    }
}

// A new invoice is made whole or not at all: one left half made (no number,
// no customer, the lines of the invoice before) would be saved as a stray
// invoice. What stopped it has been told; the new row goes.
void yeniFatura(TD_Genel& m, AbstractDataSet& ds)
{
    try {
        yeniFaturaDegerleri(m, ds);
    } catch (...) {
        try {
            ds.cancel();
        } catch (...) {
            // The row is gone before its after-cancel steps; the first error is the one to tell.
        }
        throw;
    }
}

// The header's total columns with their values from the sums of the lines.
QList<std::pair<QString, QVariant>> baslikToplamlari(const FaturaToplami& t)
{
    return {{QStringLiteral("BIRIMFIYAT"), t.birimFiyat},
            {QStringLiteral("MIKTAR"), platform::text::roundHalfEven(t.miktar)},
            {QStringLiteral("KDVTOPLAMI"), t.kdvTutar},
            {QStringLiteral("ISK_TUTAR"), t.iskTutar},
            {QStringLiteral("ARATOPLAM"), t.araTutar},
            {QStringLiteral("TOPLAMTUTAR"), t.toplamTutar}};
}

void basligaYaz(TD_Genel& m, const FaturaToplami& t)
{
    DataSet& f = m.Fatura_Ds;
    duzenlemeyeAl(f);
    for (const auto& [alan, deger] : baslikToplamlari(t))
        f.setFieldValue(alan, deger);
}

// The sums of the invoice's stored lines into AltToplam_Q, read on the
// invoice's transaction: lines it has written and not yet committed count.
// The invoice is a parameter, so every save runs the select prepared once.
const DataSet& satirToplamlariniOku(TD_Genel& m)
{
    DataSet& q = m.AltToplam_Q;
    q.close();
    q.setSql(QStringList{q.sql().value(0), QStringLiteral(" WHERE BLFTKODU = :BLFTKODU")});
    q.setParam(QStringLiteral("BLFTKODU"), faturaKodu(m));
    q.open();
    return q;
}

FaturaToplami okunanToplamlar(const DataSet& q)
{
    return {sayi(q, "TOPFIYAT"), sayi(q, "TOPMIKTAR"), sayi(q, "TOPKDV"),
            sayi(q, "TOPISK"),   sayi(q, "ARATOPLAM"), sayi(q, "GENELTOPLAM")};
}

// After the save wrote the lines, in the same unit of work: the header's
// totals are the sums of exactly those stored lines, in the stored row (a
// modify writes only what changed from a copy that may be old) and on screen.
void basligiSatirlardanTopla(TD_Genel& m)
{
    const FaturaToplami t = okunanToplamlar(satirToplamlariniOku(m));
    const QList<std::pair<QString, QVariant>> toplamlar = baslikToplamlari(t);
    QStringList atamalar;
    for (const auto& toplam : toplamlar)
        atamalar << toplam.first + QStringLiteral(" = ?");
    // Prepared once for all saves.
    Statement& q = SakliSorgu(m, m.Fatura_Tr,
                              QStringLiteral("UPDATE FATURA SET ") + atamalar.join(QStringLiteral(", ")) +
                                  QStringLiteral(" WHERE BLFATURAKODU = ?"));
    int i = 0;
    for (const auto& toplam : toplamlar)
        q.setParam(i++, toplam.second);
    q.setParam(i, faturaKodu(m));
    q.execute();
    // The row is locked while it is edited; a header gone all the same is told, not passed over.
    if (q.rowsAffected() == 0)
        throw platform::db::DataSetError::rowGone();
    basligaYaz(m, t);
}

// The invoice's edit has just taken its lock: a header or lines another
// user saved since they were read are read again, so the user edits what
// is stored now.
void faturayiYenidenOku(TD_Genel& m, DataSet& ds)
{
    ds.refreshRecord();
    // The lines are in memory only for the invoice form.
    if (!faturaFormu())
        return;
    DataSet& hr = m.FaturaHr_Ds;
    TabloAc(hr, QStringLiteral("FATURAHR"), QStringLiteral("BLFTKODU =") + QString::number(faturaKodu(m)));
    if (satirIcerikleri(hr) == satirIcerikleri(m.MFaturaHR))
        return;
    Fatura_DsAfterScroll(m);
    m.FaturaSatirlariYenidenOkundu = true;
}

// A line is about to change: the invoice's edit starts first, so the lock
// is taken and an old copy read again before anything changes. A change
// aimed at a line of the old copy stops there, told, so that it cannot land
// on another line; a new line goes on.
void satirDegisecek(TD_Genel& m, bool satiraYonelik)
{
    DataSet& f = m.Fatura_Ds;
    if (m.SatirlarKopyalaniyor || !f.isActive() || f.isEditing())
        return;
    m.FaturaSatirlariYenidenOkundu = false;
    f.edit();
    BilgiVerVeDur(satiraYonelik && std::exchange(m.FaturaSatirlariYenidenOkundu, false),
                  kFaturaDegistirilmisMesaji);
}

// The lines that sell no item; none of them may be stored.
int kalemsizSatirlar(MemoryTable& t)
{
    int sayi = 0;
    if (!t.isActive() || t.isEmpty())
        return 0;
    const platform::db::Field* kalem = t.field(QStringLiteral("BLSTKODU"));
    satirlariGez(t, [&] {
        if (kalem->asLargeInt() < 1)
            ++sayi;
    });
    return sayi;
}

// The lines with a quantity, a unit price or a VAT rate below zero.
int eksiSatirlar(MemoryTable& t)
{
    int adet = 0;
    if (!t.isActive() || t.isEmpty())
        return 0;
    satirlariGez(t, [&] {
        if (sayi(t, "MIKTAR") < 0 || sayi(t, "BIRIM_FIYAT") < 0 || sayi(t, "KDV_ORAN") < 0)
            ++adet;
    });
    return adet;
}

// A number another invoice holds is never stored twice: a drawn number is
// drawn again, a typed one is refused. Only a number this save sets is looked
// at, so an invoice stored twice before keeps being saved.
void faturaNumarasiTekilMi(TD_Genel& m, AbstractDataSet& ds)
{
    const bool yeni = ds.state() == DataSetState::Insert;
    if (!yeni && !ds.field(QStringLiteral("FATURANO"))->isChanged())
        return;
    const QString numara = metin(ds, "FATURANO");
    const QVariant anahtar = ds.fieldValue(QStringLiteral("BLFATURAKODU"));
    if (!NumaraBaskaKayittaVar(m, QStringLiteral("FATURA"), QStringLiteral("FATURANO"),
                               QStringLiteral("BLFATURAKODU"), numara, anahtar))
        return;
    const bool otomatik = yeni && m.Ayar_Ds.isActive() && !m.Ayar_Ds.isEmpty() &&
                          metin(m.Ayar_Ds, "FTOTONO") == QStringLiteral("1");
    if (otomatik)
        yeniFaturaNumarasi(m, ds);
    BilgiMesaji(NumaraKullanimdaMesaji(QStringLiteral("fatura numarası"), numara,
                                       otomatik ? metin(ds, "FATURANO") : QString()));
    throw SilentAbort();
}

void faturaKaydetmedenOnce(TD_Genel& m, AbstractDataSet& ds)
{
    faturaNumarasiTekilMi(m, ds);
    const bool formAcik = faturaFormu() != nullptr;
    if (formAcik)
        duzenlemedeyseKaydet(m.MFaturaHR);
    auto* anahtar = ds.field(QStringLiteral("BLFATURAKODU"));
    if (formAcik) {
        const int kalemsiz = kalemsizSatirlar(m.MFaturaHR);
        const bool kalemYok = m.MFaturaHR.isEmpty() || kalemsiz == m.MFaturaHR.recordCount();
        UyarVeDur(anahtar->asFloat() > 0 && kalemYok, kHareketYokMesaji, MesajModu, nullptr);
        BilgiVerVeDur(kalemsiz > 0, kKalemsizSatirMesaji);
        BilgiVerVeDur(eksiSatirlar(m.MFaturaHR) > 0, kEksiSatirMesaji);
        duzenlemedeyseKaydet(m.MFaturaHR);
    }
    // The lines need the key, so it is drawn before them.
    if (!(anahtar->asFloat() > 0))
        ds.setFieldValue(QStringLiteral("BLFATURAKODU"),
                         m.YeniKodAlVeyaDur(m.kurallar(m.Fatura_Ds).generator, m.Fatura_Ds.transaction()));
    if (ds.state() == DataSetState::Insert)
        FaturaTaksitModu = true;
    // The lines and the header's totals follow the header's write (the
    // module's after-write step).
}

QString faturaSilmeYetkiMesaji()
{
    const TVnKPassword* giris = appContext().VnKPassword1;
    return QStringLiteral("Kullanıcı : ") + (giris ? giris->UserFirstName : QString()) + QLatin1Char(' ') +
           (giris ? giris->UserLastName : QString()) + QStringLiteral(" Fatura Silme Yetkiniz Yok !");
}

// The lines go with the invoice wherever it is deleted, on its transaction,
// so they land with the header's delete.
void satirlariSil(TD_Genel& m, qint64 kod)
{
    Statement q(m.Fatura_Tr);
    q.setParamCheck(true);
    q.setSql(QStringLiteral("DELETE FROM FATURAHR WHERE BLFTKODU=:KOD"));
    q.setParam(QStringLiteral("KOD"), kod);
    q.execute();
}

void faturaSilmedenOnce(const AbstractDataSet& ds)
{
    const double kod = ds.field(QStringLiteral("BLFATURAKODU"))->asFloat();
    const bool fForm = acikMi(kFaturaFormu);
    BilgiVerVeDur(fForm && !(kod > 0), kSilinecekFaturaYokMesaji);
    if (!FaturaSilmeYetkisi())
        throw SilentAbort();
    if (fForm && SoruSor(kFaturaSilmeSorusu, 256) != platform::ui::mrYes)
        throw SilentAbort();
}

void ozelDegerYukle()
{
    if (FaturaFormu* f = faturaFormu())
        f->OzelDegerYukle();
}

void faturaHesapla(TD_Genel& m, AbstractDataSet& ds)
{
    if (!acikMi(kFaturaFormu))
        return;
    ds.setFieldValue(QStringLiteral("KDVDAHILSTR"), metin(ds, "KDVDAHIL") == QStringLiteral("1"));
    ds.setFieldValue(QStringLiteral("ADISOYADI"), kurs::data::kural::adSoyadi(ds));
    const bool ayarVar = m.Ayar_Ds.isActive() && !m.Ayar_Ds.isEmpty();
    ds.setFieldValue(QStringLiteral("ToplamTutarSTR"),
                     TutarYaziyla(ayarVar ? metin(m.Ayar_Ds, "PARASIMGE") : QString(),
                                  ayarVar ? metin(m.Ayar_Ds, "PARAKUCUKSIMGE") : QString(), ParaOndalik(),
                                  sayi(ds, "TOPLAMTUTAR")));
}

void faturaKurallari(TD_Genel& m)
{
    m.Fatura_Ds.setTransaction(&m.Fatura_Tr);
    m.FaturaHr_Ds.setTransaction(&m.Fatura_Tr);
    m.AltToplam_Q.setTransaction(&m.Fatura_Tr);

    TableRules& r = m.kurallar(m.Fatura_Ds);
    r.checkRight = [](int tur) {
        if (tur == YetkiEkle)
            return rightsChecker().YetkiKontrol(tur, QStringLiteral("OGR_KAYIT_FATURAEKLE"));
        if (tur == YetkiDuzenle)
            return rightsChecker().YetkiKontrol(tur, QStringLiteral("OGR_KAYIT_FATURADUZENLE"));
        return true; // deleting has its own refusal, after its own first check
    };
    r.beforeInsert = [](AbstractDataSet&) {
        if (auto* kart = acikForm<OgrenciKarti>(kOgrenciKarti))
            kart->BakiyeHesapla();
    };
    r.afterInsert = [&m](AbstractDataSet& ds) { yeniFatura(m, ds); };
    r.beforePost = [&m](AbstractDataSet& ds) { faturaKaydetmedenOnce(m, ds); };
    r.afterLock = [&m](AbstractDataSet&) { faturayiYenidenOku(m, m.Fatura_Ds); };
    r.writeDependents = [&m](AbstractDataSet&) {
        if (!acikMi(kFaturaFormu))
            return;
        FaturaSatirlariKaydet(m);
        basligiSatirlardanTopla(m);
    };
    r.afterPost = [](AbstractDataSet&) { ozelDegerYukle(); };
    r.beforeDelete = [](AbstractDataSet& ds) { faturaSilmedenOnce(ds); };
    r.deleteDependents = [&m](AbstractDataSet& ds) {
        satirlariSil(m, qint64(ds.field(QStringLiteral("BLFATURAKODU"))->asFloat()));
    };
    r.afterDelete = [&m](AbstractDataSet&) {
        Fatura_DsAfterScroll(m);
        // Not while rows are being deleted without questions, one by one.
        if (acikMi(kOgrenciKarti) && !m.SilmeOnayiSorma && m.Ogrenci_Ds.afterScroll)
            m.Ogrenci_Ds.afterScroll(m.Ogrenci_Ds);
        ozelDegerYukle();
    };
    r.afterCancel = [&m](AbstractDataSet&) {
        ozelDegerYukle();
        Fatura_DsAfterScroll(m);
    };
    m.Fatura_Ds.afterScroll = [&m](AbstractDataSet&) { Fatura_DsAfterScroll(m); };
    m.Fatura_Ds.addCalculatedField(QStringLiteral("KDVDAHILSTR"), FieldType::Boolean)
        ->setDisplayValues(QStringLiteral("Dahil;Hariç"));
    m.Fatura_Ds.addCalculatedField(QStringLiteral("ADISOYADI"), FieldType::String, 50);
    m.Fatura_Ds.addCalculatedField(QStringLiteral("ToplamTutarSTR"), FieldType::String, 100);
    m.Fatura_Ds.onCalcFields = [&m](AbstractDataSet& ds) { faturaHesapla(m, ds); };
}

// --- the lines in memory

void bellekSatirKurallari(TD_Genel& m)
{
    MemoryTable& t = m.MFaturaHR;
    t.beforeInsert = [&m](AbstractDataSet&) { satirDegisecek(m, false); };
    t.beforeEdit = [&m](AbstractDataSet&) { satirDegisecek(m, true); };
    t.beforeDelete = [&m](AbstractDataSet&) { satirDegisecek(m, true); };
    t.beforePost = [&m](AbstractDataSet& ds) {
        ds.setFieldValue(QStringLiteral("BLKODU"), ds.recordCount() + 1);
        if (const qint64 kod = faturaKodu(m); kod > 0)
            ds.setFieldValue(QStringLiteral("BLFTKODU"), kod);
    };
    t.afterDelete = [&m](AbstractDataSet&) { SatirToplamHesapla(m); };
}

void bellekTablolari(TD_Genel& m)
{
    MemoryTable& t = m.MFaturaHR;
    if (t.fieldCount() == 0) {
        t.addField(QStringLiteral("BLKODU"), FieldType::LargeInt)->setRequired(true);
        t.addField(QStringLiteral("BLFTKODU"), FieldType::LargeInt);
        t.addField(QStringLiteral("BLCRKODU"), FieldType::LargeInt);
        t.addField(QStringLiteral("FAT_NO"), FieldType::String, 20);
        t.addField(QStringLiteral("BLSTKODU"), FieldType::LargeInt);
        t.addField(QStringLiteral("STOKADI"), FieldType::String, 100);
        t.addField(QStringLiteral("BIRIM_FIYAT"), FieldType::Float);
        t.addField(QStringLiteral("MIKTAR"), FieldType::Float);
        t.addField(QStringLiteral("BIRIMI"), FieldType::String, 10);
        for (const char* alan :
             {"ARA_TUTAR", "KDV_ORAN", "KDV_TUTAR", "ISK_ORAN", "ISK_TUTAR", "TOPLAM_TUTAR"})
            t.addField(QLatin1String(alan), FieldType::Float);
    }
    if (m.MToplamFat.fieldCount() == 0) {
        for (const char* alan : {"TopFiyat", "TopMiktar", "TopKDV", "TopISK", "AraToplam", "GenelToplam"})
            m.MToplamFat.addField(QLatin1String(alan), FieldType::Float);
    }
    if (m.RxKDV.fieldCount() == 0) {
        m.RxKDV.addField(QStringLiteral("BLKODU"), FieldType::AutoInc);
        for (const char* alan : {"ARATOPLAM", "KDV_ORAN", "KDV_TUTARI"})
            m.RxKDV.addField(QLatin1String(alan), FieldType::Float);
    }
    if (m.RxFaturaOzel.fieldCount() == 0) {
        for (const char* alan : {"KDVORANI", "KDVMATRAHI", "HESAPLANANKDV"})
            m.RxFaturaOzel.addField(QLatin1String(alan), FieldType::String, 100);
    }
}

} // namespace

bool FaturaSilmeYetkisi()
{
    if (rightsChecker().YetkiVarMi(QStringLiteral("OGR_KAYIT_FATURASILME")))
        return true;
    BilgiMesaji(faturaSilmeYetkiMesaji());
    return false;
}

QList<FaturaSatiri> BellektekiSatirlar(TD_Genel& m)
{
    QList<FaturaSatiri> satirlar;
    MemoryTable& t = m.MFaturaHR;
    if (!t.isActive() || t.isEmpty())
        return satirlar;
    const SatirAlanlari alanlar(t);
    satirlar.reserve(t.recordCount());
    satirlariGez(t, [&] { satirlar << alanlar.oku(); });
    return satirlar;
}

// Changes the current line as the computation does: in edit, with the field
// events held back, then posted and the totals worked out again.
template <class Degistir>
static void satiriDegistir(TD_Genel& m, MemoryTable& t, Degistir degistir)
{
    duzenlemeyeAl(t);
    m.SatirHesaplaniyor = true;
    const auto son = qScopeGuard([&m, &t] {
        m.SatirHesaplaniyor = false;
        duzenlemedeyseKaydet(t);
        SatirToplamHesapla(m);
    });
    degistir();
}

// A line of no quantity or no price is worth nothing: amounts it had before
// must not stay in it or in the totals. A line that never had any is left alone.
static void satiriBosalt(TD_Genel& m, MemoryTable& t)
{
    static const char* const tutarlar[] = {"ARA_TUTAR", "KDV_TUTAR", "ISK_TUTAR", "TOPLAM_TUTAR"};
    if (std::none_of(std::begin(tutarlar), std::end(tutarlar), [&t](const char* a) { return sayi(t, a) != 0; }))
        return;
    satiriDegistir(m, t, [&m, &t] {
        for (const char* a : tutarlar)
            t.setFieldValue(QLatin1String(a), 0.0);
        m.OncekiIskontoTutari = 0;
    });
}

// A refused discount gives way to the last accepted amount: the line is
// computed again with it, and takes the rate that gives it back. A line of
// no quantity or no price has no discount to go back to.
static void iskontoyuGeriAl(TD_Genel& m, MemoryTable& t, FaturaSatirGirdisi g)
{
    g.girilenIskontoTutari = m.IskontoTutarGirildi ? m.OncekiIskontoTutari : sayi(t, "ISK_TUTAR");
    satiriDegistir(m, t, [&] {
        if (const auto s = FaturaSatiriHesapla(g)) {
            satirYaz(m, t, *s);
            return;
        }
        t.setFieldValue(QStringLiteral("ISK_ORAN"), 0.0);
        t.setFieldValue(QStringLiteral("ISK_TUTAR"), 0.0);
        m.OncekiIskontoTutari = 0;
    });
}

void FaturaSatirHesapla(TD_Genel& m)
{
    const FaturaFormu* fForm = faturaFormu();
    MemoryTable& t = m.MFaturaHR;
    if (m.SatirHesaplaniyor || !acikMi(kFaturaFormu) || !t.isActive())
        return;
    FaturaSatirGirdisi g;
    g.miktar = sayi(t, "MIKTAR");
    g.birimFiyat = sayi(t, "BIRIM_FIYAT");
    g.kdvOraniMetni = oranMetni(fForm ? fForm->kdvOraniMetni() : std::nullopt, t, "KDV_ORAN");
    g.iskontoOraniMetni = oranMetni(fForm ? fForm->iskontoOraniMetni() : std::nullopt, t, "ISK_ORAN");
    g.kdvDahil = metin(m.Fatura_Ds, "KDVDAHIL") == QStringLiteral("1");
    if (m.IskontoTutarGirildi)
        g.girilenIskontoTutari = sayi(t, "ISK_TUTAR");
    g.ondalik = ParaOndalik();
    if (const QString red = IskontoReddi(g); !red.isEmpty()) {
        iskontoyuGeriAl(m, t, g);
        BilgiVerVeDur(true, red);
    }
    if (!(g.miktar > 0) || !(g.birimFiyat > 0)) {
        satiriBosalt(m, t);
        return;
    }
    satiriDegistir(m, t, [&] {
        if (const auto s = FaturaSatiriHesapla(g))
            satirYaz(m, t, *s);
    });
}

// The line is computed with the typed amount, which gives it its rate.
void IskontoOraniHesapla(TD_Genel& m)
{
    if (!faturaFormu() || !m.MFaturaHR.isActive())
        return;
    m.IskontoTutarGirildi = true;
    const auto son = qScopeGuard([&m] { m.IskontoTutarGirildi = false; });
    FaturaSatirHesapla(m);
}

void SatirToplamHesapla(TD_Genel& m)
{
    MemoryTable& toplam = m.MToplamFat;
    MemoryTable& t = m.MFaturaHR;
    if (!faturaFormu())
        return;
    yenidenBaslat(toplam);
    if (!t.isActive() || t.isEmpty())
        return;
    const FaturaToplami f = FaturaToplamlari(BellektekiSatirlar(m), ParaOndalik());
    toplam.appendRecord({f.birimFiyat, f.miktar, f.kdvTutar, f.iskTutar, f.araTutar, f.toplamTutar});
}

void FaturaSatirlariKaydet(TD_Genel& m)
{
    MemoryTable& t = m.MFaturaHR;
    if (!t.isActive())
        return;
    BilgiVerVeDur(kalemsizSatirlar(t) > 0, kKalemsizSatirMesaji);
    BilgiVerVeDur(eksiSatirlar(t) > 0, kEksiSatirMesaji);
    const qint64 kod = faturaKodu(m);
    // A new invoice has no lines yet.
    if (m.Fatura_Ds.state() != DataSetState::Insert)
        satirlariSil(m, kod);
    // The invoice's own values go to every line; the others come from the line.
    const QVariant musteriKodu = m.Fatura_Ds.fieldValue(QStringLiteral("BLKRKODU"));
    const QHash<QString, QVariant> faturadan{
        {QStringLiteral("BLFTKODU"), kod},
        {QStringLiteral("BLCRKODU"),
         musteriKodu.isNull() ? QVariant() : QVariant(qint64(musteriKodu.toDouble()))},
        {QStringLiteral("FAT_NO"), m.Fatura_Ds.fieldValue(QStringLiteral("FATURANO"))}};
    struct Kaynak {
        const platform::db::Field* alan;
        QVariant deger;
    };
    const QStringList& sutunlar = satirSutunlari();
    QList<Kaynak> kaynaklar;
    for (const QString& sutun : sutunlar)
        kaynaklar << (faturadan.contains(sutun) ? Kaynak{nullptr, faturadan.value(sutun)}
                                                : Kaynak{t.field(sutun), {}});

    Statement ekle(m.Fatura_Tr);
    ekle.setSql(QStringLiteral("INSERT INTO FATURAHR (BLKODU, ") + sutunlar.join(QStringLiteral(", ")) +
                QStringLiteral(") VALUES (GEN_ID(FATURAHR_GEN, 1)") +
                QStringLiteral(", ?").repeated(sutunlar.size()) + QLatin1Char(')'));
    ekle.prepare();
    satirlariGez(t, [&] {
        for (int i = 0; i < kaynaklar.size(); ++i)
            ekle.setParam(i, kaynaklar[i].alan ? kaynaklar[i].alan->value() : kaynaklar[i].deger);
        ekle.execute();
    });
}

void FaturaToplamHesapla(TD_Genel& m)
{
    const DataSet& q = satirToplamlariniOku(m);
    if (q.isEmpty() || q.field(QStringLiteral("GENELTOPLAM"))->isNull())
        return;
    basligaYaz(m, okunanToplamlar(q));
}

void FaturaYazisiniYaz(TD_Genel& m, double toplamTutar)
{
    const AbstractDataSet& ayar = m.Ayar_Ds;
    const bool ayarVar = ayar.isActive() && !ayar.isEmpty();
    const auto ayarMetni = [&](const char* alan) {
        return ayarVar ? ayar.field(QLatin1String(alan))->asString() : QString();
    };
    const int hassasiyet = ayarVar ? ayar.field(QStringLiteral("HASSASIYET"))->asInteger() : 2;
    const int paraOran = ayarVar ? ayar.field(QStringLiteral("PARAORAN"))->asInteger() : 1;
    const int basamak = hassasiyet == 0 ? 0 : paraOran + 1;
    platform::db::MemoryTable& t = m.Rx_T;
    if (!t.isActive())
        t.open();
    if (t.isEmpty())
        t.append();
    else
        t.edit();
    t.setFieldValue(QStringLiteral("YAZIILE"),
                    TutarYaziyla(ayarMetni("PARASIMGE"), ayarMetni("PARAKUCUKSIMGE"), basamak, toplamTutar));
    t.post();
}

void KdvDokumuHazirla(TD_Genel& m)
{
    if (!faturaFormu())
        return;
    const QList<KdvDokumSatiri> dokum = KdvDokumu(BellektekiSatirlar(m), ParaOndalik());
    m.RxKDV.close();
    yenidenBaslat(m.RxKDV);
    for (const KdvDokumSatiri& d : dokum)
        m.RxKDV.appendRecord({QVariant(), d.araToplam, d.kdvOran, d.kdvTutari});
    m.RxFaturaOzel.close();
    yenidenBaslat(m.RxFaturaOzel);
    const KdvDokumMetni metinler = KdvDokumMetinleri(dokum, ParaBicimi());
    m.RxFaturaOzel.appendRecord({metinler.kdvOrani, metinler.kdvMatrahi, metinler.hesaplananKdv});
    m.MFaturaHR.first();
}

void Fatura_DsAfterScroll(TD_Genel& m)
{
    yenidenBaslat(m.MFaturaHR);
    yenidenBaslat(m.MToplamFat);
    const qint64 kod = faturaKodu(m);
    // A new invoice has no stored lines to show.
    if (!faturaFormu() || kod <= 0 || m.Fatura_Ds.state() == DataSetState::Insert)
        return;
    DataSet& hr = m.FaturaHr_Ds;
    TabloAc(hr, QStringLiteral("FATURAHR"), QStringLiteral("BLFTKODU =") + QString::number(kod));
    if (hr.isEmpty())
        return;
    m.SatirHesaplaniyor = true;
    m.SatirlarKopyalaniyor = true;
    {
        const auto son = qScopeGuard([&m] {
            m.SatirHesaplaniyor = false;
            m.SatirlarKopyalaniyor = false;
        });
        for (hr.first(); !hr.eof(); hr.next()) {
            m.MFaturaHR.append();
            AlanlariKopyala(hr, m.MFaturaHR);
            m.MFaturaHR.post();
        }
        hr.first();
    }
    SatirToplamHesapla(m);
}

void FaturaKurallariniKur(TD_Genel& m)
{
    bellekTablolari(m);
    faturaKurallari(m);
    bellekSatirKurallari(m);
}

} // namespace kurs::data
