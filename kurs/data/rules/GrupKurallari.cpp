/*
 * Installs the insert, delete, post and open handlers of Grup_Ds, and offers the clash search and
 * the row lock to other callers. A post settles the lesson, the keys and the weekday first; with
 * the group form open it then runs the form's checks and the clash search. The search runs through
 * the shared query m.Genel_Q, and its wording is left in m.CakismaMesaji, which the post shows.
 * GrubuKilitle stands apart: it touches neither of these and works only on the transaction it is
 * given.
 */
#include "kurs/data/rules/GrupKurallari.h"

#include <QStringList>
#include <QThread>

#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/data/rules/GenelKayitKurallari.h"
#include "kurs/data/rules/KuralYardimcilari.h"
#include "kurs/data/rules/ZamanAraliklari.h"
#include "platform/db/DbError.h"
#include "platform/db/SilentAbort.h"
#include "platform/db/Statement.h"
#include "platform/text/SqlLiteral.h"

namespace kurs::data {

using platform::db::AbstractDataSet;
using platform::db::DataSet;
using platform::db::DbError;
using platform::db::FieldType;
using platform::db::SilentAbort;
using kurs::data::kural::esittir;
using kurs::data::kural::kayitliSatirda;
using kurs::data::kural::metin;

namespace {

// The groups other than this one that meet the conditions on the date at overlapping hours.
bool cakisanGrupVar(TD_Genel& m, qint64 grupKodu, const QStringList& kosullar, const QDate& tarih,
                    const SaatAraligi& saatler)
{
    DataSet& q = m.Genel_Q;
    q.close();
    // Leaving out the group's own key keeps an edited group from clashing with its own stored row.
    // Each entry of kosullar must bring its own leading AND, as esittir does.
    QStringList satirlar{QStringLiteral("SELECT * FROM GRUP"),
                         QStringLiteral(" WHERE BLGRUPKODU <> ") + QString::number(grupKodu)};
    satirlar << kosullar << QStringLiteral(" AND DERS_TARIHI = :DERS_TARIHI")
             << SaatCakismaKosulu(QStringLiteral("BASLAMASAATI"), QStringLiteral("BITISSAATI"),
                                  QStringLiteral("BASLAMASAATI"), QStringLiteral("BITISSAATI"));
    q.setSql(satirlar);
    q.setParam(QStringLiteral("DERS_TARIHI"), tarih);
    q.setParam(QStringLiteral("BASLAMASAATI"), SaatParametresi(saatler.baslangic));
    q.setParam(QStringLiteral("BITISSAATI"), SaatParametresi(saatler.bitis));
    q.open();
    // The query stays open on a hit, because GrupCakismalariniBul reads the clashing row from it.
    return !q.isEmpty();
}

bool tarihVar(const AbstractDataSet& ds)
{
    return TarihDegeri(ds.fieldValue(QStringLiteral("DERS_TARIHI"))).isValid();
}

bool saatVar(const AbstractDataSet& ds, const char* alan)
{
    return SaatDegeri(ds.fieldValue(QLatin1String(alan))).isValid();
}

// A group whose end does not come after its start would escape every clash
// check; refused whoever writes it, once both times are given.
void saatSirasiKontrolu(const AbstractDataSet& ds)
{
    const SaatAraligi saatler = saatAraligi(ds.fieldValue(QStringLiteral("BASLAMASAATI")),
                                            ds.fieldValue(QStringLiteral("BITISSAATI")));
    // With one time missing nothing is refused here, so a half-filled row is not told that its
    // order is wrong; the form names the missing time itself. 14:00 to 13:00 is refused, and so is
    // 10:00 to 10:00.
    const bool ikisiDeVar = saatler.baslangic.isValid() && saatler.bitis.isValid();
    UyarVeDur(ikisiDeVar && saatler.bosMu(), kBitisSaatiSiraMesaji, MesajModu, nullptr);
}

// The name of the lesson of that key: the current lesson's when it is that
// one, else the stored one.
QString dersinAdi(TD_Genel& m, const QVariant& dersKodu)
{
    const DataSet& ders = m.Dersler_Ds;
    if (kayitliSatirda(ders) && ders.fieldValue(QStringLiteral("BLDERSKODU")).toDouble() == dersKodu.toDouble())
        return metin(ders, "DERSADI");
    // Reads through a statement of its own, so a result held in Genel_Q is not disturbed. A key
    // with no stored lesson gives an empty name, not an error.
    platform::db::Statement q(m.Kurs_Tr);
    q.setParamCheck(true);
    q.setSql(QStringLiteral("SELECT DERSADI FROM DERSLER WHERE BLDERSKODU = :BLDERSKODU"));
    q.setParam(QStringLiteral("BLDERSKODU"), dersKodu.toDouble());
    q.execute();
    return q.fetch() ? q.value(0).toString() : QString();
}

// A group carries its lesson's name, which its enrolments copy and the
// lists and the roll call look for: a new group takes the chosen lesson's.
void grupEklendi(TD_Genel& m, AbstractDataSet& ds)
{
    // Without a saved current lesson the name stays blank here, and the post looks it up by the
    // lesson's key.
    if (kayitliSatirda(m.Dersler_Ds))
        ds.setFieldValue(QStringLiteral("DERSADI"), metin(m.Dersler_Ds, "DERSADI"));
}

// The checks of the group form, each stopping with a message box.
void formKontrolleri(const AbstractDataSet& ds)
{
    // Each check ends the post, so the order of the calls below decides which message the user
    // sees when several fields are wrong.
    const auto dur = [](bool kosul, const char* mesaj) {
        UyarVeDur(kosul, QString::fromUtf8(mesaj), MesajModu, nullptr);
    };
    dur(!tarihVar(ds), " Ders Tarihi boş geçilemez.");
    dur(metin(ds, "GRUPADI").trimmed().isEmpty(), " Grup Adı boş geçilemez.");
    dur(ds.field(QStringLiteral("KONTENJAN"))->asInteger() < 1, " Kontenjan girişi boş geçilemez.");
    dur(!saatVar(ds, "BASLAMASAATI"), " Başlama Saati boş geçilemez.");
    dur(!saatVar(ds, "BITISSAATI"), " Bitiş Saati boş geçilemez.");
    // Both times are known to be valid by now, so the order check cannot be skipped for a missing
    // one.
    saatSirasiKontrolu(ds);
    dur(metin(ds, "OGRETMEN").trimmed().isEmpty(), " Öğretmen bilgisi boş geçilemez.");
    dur(metin(ds, "SINIFADI").trimmed().isEmpty(), " Sınıf Adı boş geçilemez.");
}

// The order matters: the lesson's key is needed to find its name, and the group's key must exist
// before the clash search leaves that key out. The steps down to the weekday run for every writer,
// the rest only while the group form is open.
void grupKaydetmedenOnce(TD_Genel& m, AbstractDataSet& ds)
{
    if (metin(ds, "GRUPADI").isEmpty()) {
        BilgiMesaji(kGrupAdiYokMesaji);
        throw SilentAbort();
    }
    DataSet& ders = m.Dersler_Ds;
    // The current lesson replaces the key the row came with, on an edit too. The row's own key
    // counts only when no saved lesson is current.
    if (kayitliSatirda(ders))
        ds.setFieldValue(QStringLiteral("BLDERSKODU"), ders.fieldValue(QStringLiteral("BLDERSKODU")));
    // A group of no lesson would show up in no lesson's list but in the
    // enrolment's; refused before a key is spent on it.
    UyarVeDur(ds.field(QStringLiteral("BLDERSKODU"))->isNull(), kDersSecilmeliMesaji, MesajModu, nullptr);
    if (metin(ds, "DERSADI").trimmed().isEmpty())
        ds.setFieldValue(QStringLiteral("DERSADI"), dersinAdi(m, ds.fieldValue(QStringLiteral("BLDERSKODU"))));
    // Drawn only while the key is null, so an edited group keeps its key and the enrolments that
    // refer to it.
    if (ds.field(QStringLiteral("BLGRUPKODU"))->isNull())
        ds.setFieldValue(QStringLiteral("BLGRUPKODU"), m.YeniKodAlVeyaDur(QStringLiteral("GRUP_GEN")));
    const QDate tarih = TarihDegeri(ds.fieldValue(QStringLiteral("DERS_TARIHI")));
    // dayOfWeek counts from Monday as 1 to Sunday as 7, so a Wednesday stores 3. Without a valid
    // date GUNU keeps the value it had.
    if (tarih.isValid())
        ds.setFieldValue(QStringLiteral("GUNU"), tarih.dayOfWeek());
    // With the form closed neither the required fields nor clashes are checked. Code that writes
    // groups this way has to search for clashes itself, for instance with GrupCakismalariniBul.
    if (!kurs::data::kural::acikMi(kGrupFormuAdi)) {
        saatSirasiKontrolu(ds);
        return;
    }
    formKontrolleri(ds);
    // The end time goes before the start time, and both are QVariant, so swapping them would still
    // compile.
    const bool cakisiyor = GrupCakismaKontrol(
        m, metin(ds, "GRUPADI"), metin(ds, "DERSADI"), metin(ds, "SINIFADI"), metin(ds, "OGRETMEN"),
        ds.field(QStringLiteral("BLGRUPKODU"))->asLargeInt(), ds.fieldValue(QStringLiteral("BITISSAATI")),
        ds.fieldValue(QStringLiteral("BASLAMASAATI")), ds.fieldValue(QStringLiteral("DERS_TARIHI")));
    BilgiVerVeDur(cakisiyor, m.CakismaMesaji);
    // The lesson's substitute teacher is only a default: a name already entered stays.
    if (metin(ds, "YEDEK_OGRETMEN").isEmpty() && kayitliSatirda(ders))
        ds.setFieldValue(QStringLiteral("YEDEK_OGRETMEN"), ders.fieldValue(QStringLiteral("YEDEK_OGRETMEN")));
    // The class typed is stored as typed: the clash check above ran on it.
    DataSet& sinif = m.SinifKodu_Ds;
    if (kayitliSatirda(sinif))
        ds.setFieldValue(QStringLiteral("BLSINIFKODU"), sinif.fieldValue(QStringLiteral("BLSKKODU")));
}

// 0 is no weekday; any number outside 0 .. 7 becomes that.
void gunuDegisti(platform::db::Field& gunu)
{
    const int deger = gunu.asInteger();
    if (deger >= 0 && deger <= 7)
        return;
    // 8 and -1 both become 0. Should this assignment fire the change handler again, 0 is within
    // the range and the nested call returns at once.
    gunu.setValue(0);
    BilgiMesaji(kGunSiniriMesaji);
}

} // namespace

// Runs up to three searches on the same date and hours, from the narrowest condition to the
// widest. Say teacher A has class 9A from 10:00 to 11:00, and a stored group has A with 9B from
// 10:30 to 11:30 that day: only ogretmen is filled. A hit of the first search also meets the other
// two conditions, so it fills all three.
GrupCakismalari GrupCakismalariniBul(TD_Genel& m, const QString& grupAdi, const QString& dersAdi,
                                     const QString& sinifAdi, const QString& ogretmen, qint64 grupKodu,
                                     const QVariant& bitisSaati, const QVariant& baslamaSaati,
                                     const QVariant& dersTarihi)
{
    GrupCakismalari bulunan;
    const QDate tarih = TarihDegeri(dersTarihi);
    const SaatAraligi saatler = saatAraligi(baslamaSaati, bitisSaati);
    if (!tarih.isValid() || saatler.bosMu())
        return bulunan;
    const QString ogretmenKosulu = esittir("OGRETMEN", ogretmen);
    const QString sinifKosulu = esittir("SINIFADI", sinifAdi);
    // The searches share one query, so deger must take its text out of the found row before the
    // next search replaces it. The teacher and class returned are therefore spelled as stored, not
    // as passed in.
    const auto bul = [&](const QStringList& kosullar, auto&& deger) -> std::optional<QString> {
        if (!cakisanGrupVar(m, grupKodu, kosullar, tarih, saatler))
            return std::nullopt;
        return deger(m.Genel_Q);
    };
    bulunan.ayniGrupKodu =
        bul({esittir("GRUPADI", grupAdi), esittir("DERSADI", dersAdi), ogretmenKosulu, sinifKosulu},
            [](const DataSet& q) { return kurs::data::kural::anahtarMetni(q, "BLGRUPKODU"); });
    bulunan.ogretmen = bul({ogretmenKosulu}, [](const DataSet& q) { return metin(q, "OGRETMEN"); });
    bulunan.sinif = bul({sinifKosulu}, [](const DataSet& q) { return metin(q, "SINIFADI"); });
    m.Genel_Q.close();
    return bulunan;
}

bool GrupCakismaKontrol(TD_Genel& m, const QString& grupAdi, const QString& dersAdi, const QString& sinifAdi,
                        const QString& ogretmen, qint64 grupKodu, const QVariant& bitisSaati,
                        const QVariant& baslamaSaati, const QVariant& dersTarihi)
{
    const GrupCakismalari bulunan = GrupCakismalariniBul(m, grupAdi, dersAdi, sinifAdi, ogretmen, grupKodu,
                                                         bitisSaati, baslamaSaati, dersTarihi);
    // Cleared before every check, since the return value is read off this text and a message left
    // from an earlier check would count as a clash.
    m.CakismaMesaji.clear();
    if (bulunan.ayniGrupKodu) {
        m.CakismaMesaji =
            QStringLiteral(" Aynı şartlarda Ders Grubu daha önceden oluşturulmuştur. BLKodu : ") +
            *bulunan.ayniGrupKodu + QStringLiteral("\r\n");
    }
    if (bulunan.ogretmen) {
        m.CakismaMesaji +=
            QStringLiteral(
                " İlgili Eğitmenin aynı Gün ve Saatde girdiği ders bulunmaktadır. Eğitmen Adı : ") +
            *bulunan.ogretmen + QStringLiteral("\r\n");
    }
    if (bulunan.sinif) {
        m.CakismaMesaji +=
            QStringLiteral(" İlgili Sınıfda aynı Gün ve Saatde bir ders kaydı zaten mevcut. Sınıf Adı : ") +
            *bulunan.sinif;
    }
    return !m.CakismaMesaji.isEmpty();
}

// Tries until the row is locked, found missing or the tries run out, and blocks the calling thread
// meanwhile. With the defaults of 8 tries and 250 ms there are at most 7 pauses, 1750 ms in all,
// besides the time the statements take.
GrupKilidi GrubuKilitle(platform::db::Transaction& tr, qint64 grupKodu, const KilitBeklemesi& bekleme)
{
    for (int deneme = 1;; ++deneme) {
        try {
            // Made anew for each try, so a failed statement is gone before the pause. The lock
            // belongs to the transaction and outlives this object.
            platform::db::Statement q(tr);
            q.setSql(QStringLiteral("SELECT KONTENJAN FROM GRUP WHERE BLGRUPKODU = ? WITH LOCK"));
            q.setParam(0, double(grupKodu));
            q.execute();
            if (!q.fetch())
                return {GrupKilidi::Yok, 0};
            return {GrupKilidi::Alindi, q.value(0).toInt()};
        } catch (const DbError& e) {
            // Only a lock conflict is worth another try; any other database error goes up to the
            // caller.
            if (!e.isLockConflict())
                throw;
            // Tested before the pause, so the last failure returns without waiting. A deneme of 0
            // or less still makes one try.
            if (deneme >= bekleme.deneme)
                return {GrupKilidi::Mesgul, 0};
        }
        // A negative pause would turn into a huge unsigned number, hence the floor of 0.
        QThread::msleep(static_cast<unsigned long>(qMax(0, bekleme.araMs)));
    }
}

void GrupKurallariniKur(TD_Genel& m)
{
    TableRules& r = m.kurallar(m.Grup_Ds);
    // The handlers hold m by reference, so it has to outlive the rules. A group that enrolments
    // still use is refused here.
    r.beforeDelete = [&m](AbstractDataSet& ds) {
        BilgiVerVeDur(kurs::data::kural::ogrenciDersleriVar(m, ds, "BLGRUPKODU"), kKullanilanKayitMesaji);
    };
    r.confirmDelete = true;
    r.skipConfirmWhenSilmeOnayiSorma = false;
    r.skipConfirmWhenDersSiliniyor = true;
    r.afterInsert = [&m](AbstractDataSet& ds) { grupEklendi(m, ds); };
    r.beforePost = [&m](AbstractDataSet& ds) { grupKaydetmedenOnce(m, ds); };

    DataSet& grup = m.Grup_Ds;
    // Ten characters hold the longest Turkish weekday name, Pazartesi, which has nine.
    grup.addCalculatedField(QStringLiteral("GunSTR"), FieldType::String, 10);
    grup.onCalcFields = [](AbstractDataSet& ds) {
        ds.setFieldValue(QStringLiteral("GunSTR"),
                         GunAdi(DersGunu(ds.fieldValue(QStringLiteral("DERS_TARIHI")),
                                         ds.field(QStringLiteral("GUNU"))->asInteger())));
    };
    // The weekday field is made by the first open.
    grup.afterOpen = [](AbstractDataSet& ds) {
        // Runs after every open and sets the handler again on the field found then; a result
        // without GUNU is passed over.
        if (platform::db::Field* gunu = ds.findField(QStringLiteral("GUNU")))
            gunu->onChange = gunuDegisti;
    };
}

} // namespace kurs::data
