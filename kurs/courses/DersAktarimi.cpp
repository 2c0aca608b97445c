#include "kurs/courses/DersAktarimi.h"

#include <optional>
#include <utility>

#include <QScopeGuard>
#include <QSet>

#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/TekCommit.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/routines/ListeRutinleri.h"
#include "kurs/data/rules/GrupKurallari.h"
#include "kurs/data/rules/ZamanAraliklari.h"

namespace kurs::courses {

using kurs::data::TD_Genel;
using platform::db::AbstractDataSet;
using platform::db::DataSet;
using platform::db::FieldType;

namespace {

const QString kOgrenciSecimi = QStringLiteral("SELECT * FROM OGRENCI");

// A date later than the zero date, else null (the column stays empty).
QVariant tarihVeyaBos(const AbstractDataSet& ds, const QString& alan)
{
    const QDate tarih = kurs::data::TarihDegeri(ds.fieldValue(alan));
    return tarih.isValid() ? QVariant(tarih) : QVariant();
}

// Opens the enrolments for appending on none of the stored rows: an append
// would first read every row the data set holds, which made each transfer
// read the whole enrolment table. The student card reloads its own rows after
// a transfer.
void eklemeIcinAc(DataSet& ogrenciDersleri)
{
    kurs::data::TabloAc(ogrenciDersleri, QStringLiteral("OGRENCIDERS"),
                        QStringLiteral("BLOGRDERSKODU IS NULL"));
}

QVariant saatParametresi(const AbstractDataSet& grup, const char* alan)
{
    return kurs::data::SaatParametresi(kurs::data::SaatDegeri(grup.fieldValue(QLatin1String(alan))));
}

} // namespace

// The checks against one group, made under the group's row lock on the
// enrolling unit of work (taken when the group is first met, held until that
// unit commits): the students already in the group, those with an overlapping
// lesson on its date and the places taken, read once per group after the lock.
// No other desk can enrol into the group while the lock is held, so the places
// taken then only grow by the rows this unit writes, counted as they are
// written: two desks never fill the same place nor enrol the same student twice.
class KayitKontrolleri {
  public:
    KayitKontrolleri(platform::db::Transaction& tr, const kurs::data::KilitBeklemesi& bekleme)
        : m_tr(tr), m_bekleme(bekleme)
    {
    }

    // The refusal of the student for the group, or an empty text when the
    // student may be enrolled. A group without a date meets no lesson.
    QString red(qint64 ogrenci, const AbstractDataSet& grup)
    {
        hazirla(grup);
        if (m_kilit.durum == kurs::data::GrupKilidi::Mesgul)
            return kGrupMesgul;
        if (m_kilit.durum == kurs::data::GrupKilidi::Yok)
            return kGrupBulunamadi;
        if (m_kayitli.contains(ogrenci))
            return kGrupKaydiMevcut;
        if (m_mevcut >= m_kilit.kontenjan)
            return kEksikKontenjan;
        if (m_cakisan.contains(ogrenci))
            return kSaatCakisiyor;
        return {};
    }

    void yazildi(const AktarilanOgrenci& ogrenci)
    {
        m_kayitli.insert(ogrenci.anahtar);
        if (!ogrenci.kaydiSilindi)
            ++m_mevcut;
    }

  private:
    void hazirla(const AbstractDataSet& grup)
    {
        const qint64 kod = grup.field(QStringLiteral("BLGRUPKODU"))->asLargeInt();
        if (kod == m_grupKodu)
            return;
        m_grupKodu = kod;
        m_kayitli.clear();
        m_cakisan.clear();
        m_kilit = kurs::data::GrubuKilitle(m_tr, kod, m_bekleme);
        if (m_kilit.durum != kurs::data::GrupKilidi::Alindi)
            return;
        m_mevcut = kurs::data::GrupOgrenciSayisi(m_tr, kod);
        m_kayitli =
            ogrenciler({QStringLiteral("SELECT BLOGRKODU FROM OGRENCIDERS"),
                        QStringLiteral("WHERE BLGRUPKODU = :BLGRUPKODU")},
                       {{QStringLiteral("BLGRUPKODU"), grup.fieldValue(QStringLiteral("BLGRUPKODU"))}});
        const QDate tarih = kurs::data::TarihDegeri(grup.fieldValue(QStringLiteral("DERS_TARIHI")));
        if (tarih.isValid())
            m_cakisan = ogrenciler(saatCakismaSorgusu(),
                                   {{QStringLiteral("DERS_TARIHI"), tarih},
                                    {QStringLiteral("1"), saatParametresi(grup, "BASLAMASAATI")},
                                    {QStringLiteral("2"), saatParametresi(grup, "BITISSAATI")}});
    }

    QSet<qint64> ogrenciler(const QStringList& sql, const QList<std::pair<QString, QVariant>>& parametreler)
    {
        platform::db::Statement q(m_tr);
        q.setParamCheck(true);
        q.setSql(sql);
        for (const auto& [ad, deger] : parametreler)
            q.setParam(ad, deger);
        q.execute();
        QSet<qint64> anahtarlar;
        while (q.fetch())
            anahtarlar.insert(qint64(q.value(0).toDouble()));
        return anahtarlar;
    }

    platform::db::Transaction& m_tr;
    kurs::data::KilitBeklemesi m_bekleme;
    qint64 m_grupKodu = -1;
    kurs::data::GrupKilidi m_kilit;
    QSet<qint64> m_kayitli;
    QSet<qint64> m_cakisan;
    int m_mevcut = 0; // the group's places taken
};

namespace {

// Keeps the rows a batch has written so far; the batch itself stops.
void yazilanlariSakla(TD_Genel& m)
{
    if (!m.KayitCommitiErtele)
        return;
    try {
        m.OgrenciDers_Ds.transaction()->commitRetaining();
    } catch (const std::exception&) {
        // A broken connection keeps nothing either way; the first error is the one to show.
    }
}

void dersKaydiYaz(TD_Genel& m, qint64 ogrenci, const AbstractDataSet& grup)
{
    DataSet& od = m.OgrenciDers_Ds;
    if (!od.isActive())
        eklemeIcinAc(od);
    od.append();
    try {
        od.setFieldValue(QStringLiteral("BLOGRKODU"), ogrenci);
        for (const char* alan : {"BLGRUPKODU", "BLDERSKODU", "GRUPADI", "DERSADI", "GUNU", "BASLAMASAATI",
                                 "BITISSAATI", "DERSLIK", "OGRETMEN", "YEDEK_OGRETMEN", "DERS_TARIHI"})
            od.setFieldValue(QLatin1String(alan), grup.fieldValue(QLatin1String(alan)));
        od.setFieldValue(QStringLiteral("BLSKKODU"), grup.fieldValue(QStringLiteral("BLSINIFKODU")));
        od.setFieldValue(QStringLiteral("SINIFKODU"), grup.fieldValue(QStringLiteral("SINIFADI")));
        for (const char* alan : {"BASLAMATARIHI", "BITISTARIHI"})
            od.setFieldValue(QLatin1String(alan), tarihVeyaBos(grup, QLatin1String(alan)));
        for (const char* alan : {"DEVAM_OGRENCI", "DEVAM_OGRETMEN"})
            od.setFieldValue(QLatin1String(alan), 0);
        // The four marks stay empty until an exam is given: a 0 would read as
        // a mark of 0, and the statistics would count an exam nobody sat.
        od.post();
    } catch (...) {
        // Before the cancel, whose rollback would take the batch's rows with it.
        yazilanlariSakla(m);
        // A refused post leaves no half row behind for the next student.
        if (od.isEditing())
            od.cancel();
        throw;
    }
}

QString ogrenciyiKaydet(TD_Genel& m, KayitKontrolleri& kontroller, const AktarilanOgrenci& ogrenci,
                        const AbstractDataSet& grup, bool kontenjanYetersiz)
{
    if (kontenjanYetersiz)
        return kEksikKontenjan;
    const QString red = kontroller.red(ogrenci.anahtar, grup);
    if (!red.isEmpty())
        return red;
    dersKaydiYaz(m, ogrenci.anahtar, grup);
    kontroller.yazildi(ogrenci);
    return {};
}

// The enrolments' unit of work, which the group lock must share.
platform::db::Transaction& kayitIslemi(TD_Genel& m)
{
    return *m.OgrenciDers_Ds.transaction();
}

// Outside a transfer nothing else commits the unit of work after a refusal,
// and the group's lock would stay held by it. (A refused post has already
// rolled its row and the lock back.)
void tekKayittanSonra(TD_Genel& m)
{
    platform::db::Transaction& tr = kayitIslemi(m);
    if (!m.KayitCommitiErtele && tr.isActive())
        tr.commitRetaining();
}

} // namespace

QStringList saatCakismaSorgusu()
{
    return {QStringLiteral("SELECT DISTINCT BLOGRKODU FROM OGRENCIDERS"),
            QStringLiteral("WHERE DERS_TARIHI = :DERS_TARIHI"),
            kurs::data::SaatCakismaKosulu(QStringLiteral("BASLAMASAATI"), QStringLiteral("BITISSAATI"),
                                          QStringLiteral("1"), QStringLiteral("2"))};
}

QString OgrenciyiGrubaKaydet(TD_Genel& m, const AktarilanOgrenci& ogrenci, const AbstractDataSet& grup,
                             bool kontenjanYetersiz, const kurs::data::KilitBeklemesi& bekleme)
{
    KayitKontrolleri kontroller(kayitIslemi(m), bekleme);
    const QString mesaj = ogrenciyiKaydet(m, kontroller, ogrenci, grup, kontenjanYetersiz);
    tekKayittanSonra(m);
    return mesaj;
}

// ------------------------------------------------------------------ the page's data

TDersAktarimi::TDersAktarimi(TD_Genel& m)
    : QOgrenciList(m.Kurs_Tr), QGrupList(m.Kurs_Tr), QAlinanDersler(m.Kurs_Tr), m_modul(m)
{
    QOgrenciList.setObjectName(QStringLiteral("QOgrenciList"));
    QGrupList.setObjectName(QStringLiteral("QGrupList"));
    QAlinanDersler.setObjectName(QStringLiteral("QAlinanDersler"));
    TopluDers_T.setObjectName(QStringLiteral("TopluDers_T"));
    for (DataSet* ds : {&QOgrenciList, &QGrupList, &QAlinanDersler})
        ds->setReadOnly(true);
    QOgrenciList.setSql({kOgrenciSecimi});
    QGrupList.setSql({QStringLiteral("SELECT * FROM GRUP"),
                      QStringLiteral("ORDER BY DERS_TARIHI, BASLAMASAATI, BITISSAATI")});
    QOgrenciList_S.setDataSet(&QOgrenciList);
    QGrupList_S.setDataSet(&QGrupList);
    QAlinanDersler_S.setDataSet(&QAlinanDersler);
    TopluDers_S.setDataSet(&TopluDers_T);
    alanlariTanimla();
}

TDersAktarimi::~TDersAktarimi() = default;

void TDersAktarimi::alanlariTanimla()
{
    QOgrenciList.addCalculatedField(QStringLiteral("AdiSoyadi"), FieldType::String, 51);
    QOgrenciList.onCalcFields = [](AbstractDataSet& ds) {
        ds.setFieldValue(QStringLiteral("AdiSoyadi"), ds.fieldValue(QStringLiteral("ADI")).toString() +
                                                          QLatin1Char(' ') +
                                                          ds.fieldValue(QStringLiteral("SOYADI")).toString());
    };
    QOgrenciList.afterScroll = [this](AbstractDataSet&) { AlinanDersleriAc(); };

    QGrupList.addCalculatedField(QStringLiteral("Mevcut"), FieldType::Integer);
    QGrupList.addCalculatedField(QStringLiteral("Kalan"), FieldType::Integer);
    QGrupList.addCalculatedField(QStringLiteral("GunSTR"), FieldType::String, 10);
    QGrupList.addCalculatedField(QStringLiteral("KontenjanDRM"), FieldType::String, 10);
    QGrupList.onCalcFields = [this](AbstractDataSet& ds) {
        const int mevcut = kurs::data::GrupOgrenciSayisi(ds.field(QStringLiteral("BLGRUPKODU"))->asInteger());
        const int kalan = ds.field(QStringLiteral("KONTENJAN"))->asInteger() - mevcut;
        ds.setFieldValue(QStringLiteral("Mevcut"), mevcut);
        ds.setFieldValue(QStringLiteral("Kalan"), kalan);
        ds.setFieldValue(QStringLiteral("GunSTR"), kurs::data::GunAdi(kurs::data::DersGunu(
                                                       ds.fieldValue(QStringLiteral("DERS_TARIHI")),
                                                       ds.field(QStringLiteral("GUNU"))->asInteger())));
        ds.setFieldValue(QStringLiteral("KontenjanDRM"), kontenjanDurumu(kalan, ogrenciSayisi()));
    };

    QAlinanDersler.addCalculatedField(QStringLiteral("GunSTR"), FieldType::String, 10);
    QAlinanDersler.onCalcFields = [](AbstractDataSet& ds) {
        ds.setFieldValue(QStringLiteral("GunSTR"), kurs::data::GunAdi(kurs::data::DersGunu(
                                                       ds.fieldValue(QStringLiteral("DERS_TARIHI")),
                                                       ds.field(QStringLiteral("GUNU"))->asInteger())));
    };

    struct Alan {
        const char* ad;
        FieldType tur;
        int boy;
    };
    const Alan alanlar[] = {
        {"HRNO", FieldType::AutoInc, 0},     {"BLSKKODU", FieldType::Float, 0},
        {"SKODU", FieldType::String, 15},    {"BLDERSKODU", FieldType::Float, 0},
        {"BLGRUPKODU", FieldType::Float, 0}, {"GRUPADI", FieldType::String, 15},
        {"GUNU", FieldType::SmallInt, 0},    {"GUN_STR", FieldType::String, 10},
        {"BAS_SAATI", FieldType::Time, 0},   {"BIT_SAATI", FieldType::Time, 0},
        {"DERSLIK", FieldType::String, 15},  {"OGRETMEN", FieldType::String, 50},
        {"BAS_TARIHI", FieldType::Date, 0},  {"BIT_TARIHI", FieldType::Date, 0},
        {"DersDrm", FieldType::SmallInt, 0}, {"YEDEK_OGRETMEN", FieldType::String, 50},
        {"DERSADI", FieldType::String, 20},  {"DERS_TARIHI", FieldType::Date, 0},
    };
    for (const Alan& a : alanlar)
        TopluDers_T.addField(QLatin1String(a.ad), a.tur, a.boy);
    TopluDers_T.addCalculatedField(QStringLiteral("DersDrmSTR"), FieldType::String, 15);
    TopluDers_T.onCalcFields = [](AbstractDataSet& ds) {
        const int drm = ds.field(QStringLiteral("DersDrm"))->asInteger();
        ds.setFieldValue(QStringLiteral("DersDrmSTR"), drm == 1   ? QStringLiteral("MevcutDers")
                                                       : drm == 2 ? QStringLiteral("YeniEklendi")
                                                                  : QString());
    };
    TopluDers_T.open();
}

// ------------------------------------------------------------------ student list

void TDersAktarimi::OgrenciListesiAc(const QStringList& sql)
{
    QOgrenciList.close();
    QOgrenciList.setSql(sql);
    m_ogrenciSayisi = -1;
    QOgrenciList.open();
    m_ogrenciSayisi = -1;
    if (QGrupList.isActive())
        QGrupList.recalculate();
    AlinanDersleriAc();
    if (OgrenciListesiAcildi)
        OgrenciListesiAcildi(!QOgrenciList.isEmpty());
}

void TDersAktarimi::OgrenciListesiAnahtarlarla(const QString& anahtarListesi)
{
    OgrenciListesiAc({kOgrenciSecimi, QStringLiteral("WHERE BLOGRKODU IN(%1)").arg(anahtarListesi)});
}

int TDersAktarimi::ogrenciSayisi()
{
    if (!QOgrenciList.isActive())
        return 0;
    if (m_ogrenciSayisi < 0) {
        QOgrenciList.fetchAll();
        m_ogrenciSayisi = QOgrenciList.recordCount();
    }
    return m_ogrenciSayisi;
}

QList<qint64> TDersAktarimi::ogrenciAnahtarlari()
{
    QList<qint64> anahtarlar;
    if (!QOgrenciList.isActive())
        return anahtarlar;
    const platform::db::Bookmark yer = QOgrenciList.bookmark();
    QOgrenciList.disableControls();
    const auto geri = qScopeGuard([&] {
        QOgrenciList.gotoBookmark(yer);
        QOgrenciList.enableControls();
    });
    const auto scroll = std::exchange(QOgrenciList.afterScroll, nullptr);
    const auto scrollGeri = qScopeGuard([&] { QOgrenciList.afterScroll = scroll; });
    for (QOgrenciList.first(); !QOgrenciList.eof(); QOgrenciList.next())
        anahtarlar << QOgrenciList.field(QStringLiteral("BLOGRKODU"))->asLargeInt();
    return anahtarlar;
}

AktarilanOgrenci TDersAktarimi::cariOgrenci() const
{
    // A list without the mark counts every student, so the quota is never passed.
    const platform::db::Field* silindi = QOgrenciList.findField(QStringLiteral("KAYDISILINDI"));
    return {QOgrenciList.field(QStringLiteral("BLOGRKODU"))->asLargeInt(),
            QOgrenciList.fieldValue(QStringLiteral("AdiSoyadi")).toString(),
            silindi && silindi->asString() == QLatin1String("1")};
}

void TDersAktarimi::CariOgrenciyiCikar()
{
    const qint64 cikan = cariOgrenci().anahtar;
    OgrenciListesiAnahtarlarla(kalanOgrenciAnahtarlari(ogrenciAnahtarlari(), cikan));
}

// ------------------------------------------------------------------ group list

void TDersAktarimi::GrupListesiAc(const QStringList& kosullar)
{
    m_grupKosullari = kosullar;
    QStringList sql{QStringLiteral("SELECT * FROM GRUP"), QStringLiteral("WHERE BLGRUPKODU > 0")};
    sql << kosullar << QStringLiteral(" ORDER BY DERS_TARIHI, BASLAMASAATI,BITISSAATI");
    QGrupList.close();
    QGrupList.setSql(sql);
    QGrupList.open();
}

void TDersAktarimi::GrupListesiYenile()
{
    GrupListesiAc(m_grupKosullari);
}

// ------------------------------------------------------------------ the student's lessons

void TDersAktarimi::AlinanDersleriAc()
{
    const qint64 anahtar =
        QOgrenciList.isActive() && !QOgrenciList.isEmpty() ? cariOgrenci().anahtar : qint64(0);
    kurs::data::TabloAc(QAlinanDersler, QStringLiteral("OGRENCIDERS"),
                        QStringLiteral("BLOGRKODU = ") + QString::number(anahtar));
}

void TDersAktarimi::OgrenciDersleriniYukle(qint64 ogrenciKodu)
{
    DataSet q(m_modul.Kurs_Tr);
    q.setSql({QStringLiteral("SELECT * FROM OGRENCIDERS"),
              QStringLiteral("WHERE BLOGRKODU = ") + QString::number(ogrenciKodu)});
    q.open();
    TopluDers_T.emptyTable();
    for (q.first(); !q.eof(); q.next()) {
        TopluDers_T.append();
        const auto kopya = [&](const char* hedef, const char* kaynak) {
            TopluDers_T.setFieldValue(QLatin1String(hedef), q.fieldValue(QLatin1String(kaynak)));
        };
        kopya("BLSKKODU", "BLSKKODU");
        kopya("SKODU", "SINIFKODU");
        kopya("BLDERSKODU", "BLDERSKODU");
        kopya("BLGRUPKODU", "BLGRUPKODU");
        kopya("GRUPADI", "GRUPADI");
        kopya("GUNU", "GUNU");
        kopya("BAS_SAATI", "BASLAMASAATI");
        kopya("BIT_SAATI", "BITISSAATI");
        kopya("DERSLIK", "DERSLIK");
        kopya("OGRETMEN", "OGRETMEN");
        kopya("YEDEK_OGRETMEN", "YEDEK_OGRETMEN");
        kopya("DERSADI", "DERSADI");
        kopya("DERS_TARIHI", "DERS_TARIHI");
        TopluDers_T.setFieldValue(QStringLiteral("GUN_STR"),
                                  kurs::data::GunAdi(q.field(QStringLiteral("GUNU"))->asInteger()));
        TopluDers_T.setFieldValue(QStringLiteral("BAS_TARIHI"),
                                  tarihVeyaBos(q, QStringLiteral("BASLAMATARIHI")));
        TopluDers_T.setFieldValue(QStringLiteral("BIT_TARIHI"),
                                  tarihVeyaBos(q, QStringLiteral("BITISTARIHI")));
        TopluDers_T.setFieldValue(QStringLiteral("DersDrm"), 1);
        TopluDers_T.post();
    }
}

// ------------------------------------------------------------------ transfer

void TDersAktarimi::logYaz(const AktarilanOgrenci& ogrenci, const QString& mesaj)
{
    const QString satir =
        logSatiri(ogrenci.adiSoyadi, QGrupList.fieldValue(QStringLiteral("GRUPADI")).toString(),
                  QGrupList.fieldValue(QStringLiteral("DERSADI")).toString(), mesaj);
    MemoLog << satir;
    if (LogYazildi)
        LogYazildi(satir);
}

bool TDersAktarimi::CariOgrenciyiKaydet(bool kontenjanYetersiz)
{
    const AktarilanOgrenci ogrenci = cariOgrenci();
    std::optional<KayitKontrolleri> yerel;
    KayitKontrolleri& kontroller =
        m_kontroller ? *m_kontroller : yerel.emplace(kayitIslemi(m_modul), GrupKilidiBeklemesi);
    const QString mesaj = ogrenciyiKaydet(m_modul, kontroller, ogrenci, QGrupList, kontenjanYetersiz);
    if (yerel)
        tekKayittanSonra(m_modul);
    if (!mesaj.isEmpty()) {
        logYaz(ogrenci, mesaj);
        return false;
    }
    // A whole transfer reopens the lessons once, at its end.
    if (!m_kontroller)
        AlinanDersleriAc();
    return true;
}

void TDersAktarimi::grupAdimi(const AktarimAdimi& adim)
{
    QGrupList.setRecNo(adim.grupSatiri + 1);
    if (adim.kontenjanYetersiz) {
        const QString satir =
            kontenjanSatiri(kurs::data::TarihDegeri(QGrupList.fieldValue(QStringLiteral("DERS_TARIHI"))),
                            QGrupList.fieldValue(QStringLiteral("GRUPADI")).toString(),
                            QGrupList.field(QStringLiteral("Kalan"))->asInteger());
        MemoLog << satir;
        if (LogYazildi)
            LogYazildi(satir);
        SonKontenjanMesaji = satir;
        return;
    }
    // The group's quota state as it stood before its first student.
    const bool yetersiz =
        QGrupList.fieldValue(QStringLiteral("KontenjanDRM")).toString() == kKontenjanYetersiz;
    if (adim.yalnizCariOgrenci) {
        CariOgrenciyiKaydet(yetersiz);
        return;
    }
    // Each enrolment reopens the student's lessons itself; the list's own
    // reload on every step would only repeat it.
    const platform::db::Bookmark yer = QOgrenciList.bookmark();
    const auto scroll = std::exchange(QOgrenciList.afterScroll, nullptr);
    const auto geri = qScopeGuard([&] {
        QOgrenciList.gotoBookmark(yer);
        QOgrenciList.afterScroll = scroll;
    });
    for (QOgrenciList.first(); !QOgrenciList.eof(); QOgrenciList.next())
        CariOgrenciyiKaydet(yetersiz);
}

void TDersAktarimi::Aktar(AktarimTuru tur, const QList<int>& seciliSatirlar)
{
    SonKontenjanMesaji.clear();
    eklemeIcinAc(m_modul.OgrenciDers_Ds);
    QGrupList.fetchAll();
    QList<int> kalanlar;
    const int cari = QGrupList.recNo() - 1;
    for (QGrupList.first(); !QGrupList.eof(); QGrupList.next())
        kalanlar << QGrupList.field(QStringLiteral("Kalan"))->asInteger();
    QGrupList.setRecNo(cari + 1);
    const QList<AktarimAdimi> adimlar = aktarimAdimlari(tur, cari, seciliSatirlar, kalanlar, ogrenciSayisi());
    m_kontroller = std::make_unique<KayitKontrolleri>(kayitIslemi(m_modul), GrupKilidiBeklemesi);
    const auto bitir = qScopeGuard([this] { m_kontroller.reset(); });
    {
        kurs::data::TekCommit tekCommit(m_modul);
        // A refusal of the data-set rules ends the transfer; rows posted before it stay.
        try {
            for (const AktarimAdimi& adim : adimlar)
                grupAdimi(adim);
        } catch (...) {
            yazilanlariSakla(m_modul);
            throw;
        }
        m_modul.OgrenciDers_Ds.transaction()->commitRetaining();
    }
    AlinanDersleriAc();
}

} // namespace kurs::courses
