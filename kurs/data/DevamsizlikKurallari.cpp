#include "kurs/data/DevamsizlikKurallari.h"

#include <QDate>

#include "kurs/data/D_Genel.h"
#include "kurs/data/GenelBicimler.h"
#include "kurs/data/KuralYardimcilari.h"
#include "kurs/data/VeriErisim.h"
#include "platform/db/SilentAbort.h"

namespace kurs::data {

using platform::db::AbstractDataSet;
using platform::db::FieldType;
using namespace kural;

namespace {

// Marks the absence's enrolment as missed (1) or attended (0), committed at once,
// whatever then becomes of the absence itself.
void dersDevamIsareti(TD_Genel& m, const AbstractDataSet& ds, int deger)
{
    SqlDegerAl(m.Kurs_Tr,
               QStringLiteral(
                   "UPDATE OGRENCIDERS SET DEVAM_OGRENCI = %1 WHERE BLOGRKODU = %2 AND BLOGRDERSKODU = %3")
                   .arg(deger)
                   .arg(anahtarMetni(ds, "BLOGRKODU"), anahtarMetni(ds, "BLOGRDERSKODU")),
               true, true, {});
}

void formunDevamDurumu()
{
    QObject* form = acikForm(kDevamsizlikFormuAdi);
    QString durum;
    if (form &&
        QMetaObject::invokeMethod(form, "DevamDurumBul", Qt::DirectConnection, Q_RETURN_ARG(QString, durum)))
        QMetaObject::invokeMethod(form, "DevamDurumuYaz", Qt::DirectConnection, Q_ARG(QString, durum));
}

void yeniDevamsizlik(AbstractDataSet& ds)
{
    ds.setFieldValue(QStringLiteral("KAYITTARIHI"), QDate::currentDate());
    ds.setFieldValue(QStringLiteral("DERSTARIHI"), QDate::currentDate());
    ds.setFieldValue(QStringLiteral("DEVAM_DURUMU"), 0);
}

// An absence without an enrolment is dropped silently.
void kaydetmedenOnce(AbstractDataSet& ds)
{
    if (!ds.field(QStringLiteral("BLOGRDERSKODU"))->isNull())
        return;
    ds.cancel();
    throw platform::db::SilentAbort();
}

void kaydettiktenSonra(TD_Genel& m, AbstractDataSet& ds)
{
    if (!m.DevamTopluIslem)
        KonumluYenile(ds);
    formunDevamDurumu();
    dersDevamIsareti(m, ds, 1);
}

void hesapla(AbstractDataSet& ds)
{
    ds.setFieldValue(QStringLiteral("DEVAM_DURUMU_STR"),
                     DevamDurumuAdi(ds.field(QStringLiteral("DEVAM_DURUMU"))->asInteger()));
    ds.setFieldValue(QStringLiteral("OGRENCI_ADSOY"),
                     metin(ds, "ADI") + QLatin1Char(' ') + metin(ds, "SOYADI"));
}

} // namespace

QString DevamDurumuAdi(int durum)
{
    static const char16_t* const kDurumlar[] = {u"Gelmedi", u"Geç Kaldı", u"İzinli", u"Raporlu"};
    return durum >= 0 && durum <= 3 ? QString::fromUtf16(kDurumlar[durum]) : QString();
}

void DevamsizlikKurallariniKur(TD_Genel& m)
{
    TableRules& r = m.kurallar(m.Devamsizlik_Ds);
    r.afterInsert = yeniDevamsizlik;
    r.beforePost = kaydetmedenOnce;
    r.afterPost = [&m](AbstractDataSet& ds) { kaydettiktenSonra(m, ds); };
    r.confirmDelete = true;
    r.skipConfirmWhenSilmeOnayiSorma = true;
    r.deleteDependents = [&m](AbstractDataSet& ds) { dersDevamIsareti(m, ds, 0); };
    r.afterDelete = [](AbstractDataSet&) { formunDevamDurumu(); };

    m.Devamsizlik_Ds.addCalculatedField(QStringLiteral("DEVAM_DURUMU_STR"), FieldType::String, 30);
    m.Devamsizlik_Ds.addCalculatedField(QStringLiteral("OGRENCI_ADSOY"), FieldType::String, 100);
    m.Devamsizlik_Ds.onCalcFields = hesapla;
}

} // namespace kurs::data
