#include "kurs/accounting/movementreport/HareketRaporu.h"

#include <cmath>
#include <QHash>
#include <QScopeGuard>

#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/VeriMetinleri.h"
#include "platform/db/DataSet.h"
#include "platform/db/MemoryTable.h"
#include "platform/db/Statement.h"
#include "platform/text/Utf8.h"

namespace kurs::accounting::movementreport {

using kurs::data::D_Genel;
using platform::db::AbstractDataSet;
using platform::db::FieldType;

namespace {

using platform::text::U;

double para(double deger)
{
    const double olcek = std::pow(10.0, kurs::data::ParaOndalik());
    return std::round(deger * olcek) / olcek;
}

QString metin(const AbstractDataSet& ds, const char* alan)
{
    return ds.field(QLatin1String(alan))->asString();
}

// The term names by key, from the data layer's open term query.
QHash<qint64, QString> donemAdlari()
{
    QHash<qint64, QString> adlar;
    if (!D_Genel || !D_Genel->Donemi_Q.isActive())
        return adlar;
    platform::db::DataSet& q = D_Genel->Donemi_Q;
    const auto yer = q.bookmark();
    q.disableControls();
    const auto geri = qScopeGuard([&q, yer] {
        if (q.bookmarkValid(yer))
            q.gotoBookmark(yer);
        q.enableControls();
    });
    for (q.first(); !q.eof(); q.next())
        adlar.insert(q.field(QStringLiteral("BLGKKODU"))->asLargeInt(), metin(q, "KAYITADI"));
    return adlar;
}

} // namespace

double Toplam::bakiye() const
{
    return para(std::abs(borc - alacak));
}

QString Toplam::bakiyeTuru() const
{
    return kurs::data::BakiyeTuru(borc, alacak);
}

THareketRaporu::THareketRaporu(QObject* parent) : QObject(parent)
{
    QArama = D_Genel ? new platform::db::DataSet(D_Genel->Kurs_Tr, this) : new platform::db::DataSet(this);
    QArama->setObjectName(QStringLiteral("QArama"));
    QArama->addCalculatedField(QStringLiteral("TUTARTURUSTR"), FieldType::String, 10);
    QArama->addCalculatedField(QStringLiteral("ADISOYADI"), FieldType::String, 50);
    QArama->addCalculatedField(QStringLiteral("DONEMI_STR"), FieldType::String, 50);
    auto donemler = std::make_shared<QHash<qint64, QString>>();
    QArama->beforeOpen = [donemler](AbstractDataSet&) { *donemler = donemAdlari(); };
    QArama->onCalcFields = [donemler](AbstractDataSet& ds) {
        ds.setFieldValue(QStringLiteral("TUTARTURUSTR"),
                         metin(ds, "TUTARTURU") == QLatin1String("1") ? U("Borç") : U("Alacak"));
        ds.setFieldValue(QStringLiteral("ADISOYADI"), metin(ds, "ADI") + QLatin1Char(' ') + metin(ds, "SOYADI"));
        const platform::db::Field* donem = ds.findField(QStringLiteral("DONEMI"));
        ds.setFieldValue(QStringLiteral("DONEMI_STR"),
                         donem && !donem->isNull() ? donemler->value(donem->asLargeInt()) : QString());
    };

    MToplam = new platform::db::MemoryTable(this);
    MToplam->setObjectName(QStringLiteral("MToplam"));
    MToplam->addField(QStringLiteral("ACIKLAMA"), FieldType::String, 25)->setDisplayLabel(U("Açıklama"));
    MToplam->addField(QStringLiteral("BORC"), FieldType::Float)->setDisplayLabel(U("Borç"));
    MToplam->addField(QStringLiteral("ALACAK"), FieldType::Float)->setDisplayLabel(QStringLiteral("Alacak"));
    MToplam->addField(QStringLiteral("BAKIYE"), FieldType::Float)->setDisplayLabel(QStringLiteral("Bakiye"));
    MToplam->addField(QStringLiteral("BTR"), FieldType::String, 10)->setDisplayLabel(QStringLiteral("B/S/ A"));
    MToplam->open();
}

THareketRaporu::~THareketRaporu() = default;

Toplam THareketRaporu::toplamAl(const QStringList& sorgu) const
{
    Toplam t;
    if (!D_Genel)
        return t;
    platform::db::Statement q(D_Genel->Kurs_Tr);
    q.setSql(sorgu);
    q.execute();
    if (q.fetch()) {
        t.borc = para(q.value(0).toDouble());
        t.alacak = para(q.value(1).toDouble());
    }
    return t;
}

void THareketRaporu::calistir(const HareketRaporuFiltresi& f, bool devirGoster)
{
    QArama->disableControls();
    const auto ac = qScopeGuard([this] { QArama->enableControls(); });
    QArama->close();
    m_sonFiltre.reset();
    QArama->setSql(HareketRaporuSorgusu(f));
    QArama->open();
    toplamlariHesapla(f, devirGoster);
}

void THareketRaporu::toplamlariHesapla(const HareketRaporuFiltresi& f, bool devirGoster)
{
    MToplam->emptyTable();
    m_alt = toplamAl(ListeToplamiSorgusu(f));
    m_ust = toplamAl(DevirToplamiSorgusu(f));
    const auto satir = [this](const QString& aciklama, const Toplam& t) {
        MToplam->appendRecord({aciklama, t.borc, t.alacak, t.bakiye(), t.bakiyeTuru()});
    };
    satir(QStringLiteral("Liste Toplamı : "), m_alt);
    if (f.tarih1.isValid() && devirGoster) {
        satir(U("Önceki Günler Toplamı : "), m_ust);
        satir(QStringLiteral("Genel Toplam : "), {para(m_alt.borc + m_ust.borc), para(m_alt.alacak + m_ust.alacak)});
    }
    MToplam->first();
    if (D_Genel)
        ToplamlariAktar(D_Genel->Rx_T);
    m_sonFiltre = f;
}

QStringList THareketRaporu::KosulMetni() const
{
    return m_sonFiltre ? HareketRaporuKosullari(*m_sonFiltre) : QStringList();
}

bool THareketRaporu::doluMu() const
{
    return QArama->isActive() && !QArama->isEmpty();
}

void THareketRaporu::ToplamlariAktar(platform::db::MemoryTable& rx) const
{
    if (!rx.isActive())
        rx.open();
    rx.emptyTable();
    rx.append();
    rx.setFieldValue(QStringLiteral("ALTTOPLAMBORC"), m_alt.borc);
    rx.setFieldValue(QStringLiteral("ALTTOPLAMALACAK"), m_alt.alacak);
    rx.setFieldValue(QStringLiteral("ALTTOPLAMBAKIYE"), m_alt.bakiye());
    rx.setFieldValue(QStringLiteral("ALTTOPLAMBTR"), m_alt.bakiyeTuru());
    rx.setFieldValue(QStringLiteral("USTTOPLAMBORC"), m_ust.borc);
    rx.setFieldValue(QStringLiteral("USTTOPLAMALACAK"), m_ust.alacak);
    rx.setFieldValue(QStringLiteral("USTTOPLAMBAKIYE"), m_ust.bakiye());
    rx.setFieldValue(QStringLiteral("USTTOPLAMBTR"), m_ust.bakiyeTuru());
    rx.post();
}

QList<qint64> THareketRaporu::ogrenciAnahtarlari(const HareketRaporuFiltresi& tarihler) const
{
    QList<qint64> anahtarlar;
    if (!D_Genel)
        return anahtarlar;
    HareketRaporuFiltresi f;
    if (m_sonFiltre) {
        f = *m_sonFiltre;
    } else {
        f.tarih1 = tarihler.tarih1;
        f.tarih2 = tarihler.tarih2;
    }
    platform::db::Statement q(D_Genel->Kurs_Tr);
    q.setSql(SahipAnahtarlariSorgusu(f));
    q.execute();
    while (q.fetch())
        if (q.value(1).toString() == QLatin1String("KURSIYER"))
            anahtarlar << q.value(0).toLongLong();
    return anahtarlar;
}

} // namespace kurs::accounting::movementreport
