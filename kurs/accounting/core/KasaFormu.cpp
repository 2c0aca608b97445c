/*
 * Reads the box names with a new query on each call, and tells from the text of a transaction type
 * whether it needs a box and which caption it gets.
 */
#include "kurs/accounting/core/KasaFormu.h"

#include "kurs/data/modules/D_Genel.h"
#include "platform/db/DataSet.h"

namespace kurs::accounting {

std::function<void(QWidget*)> KasaTanimiGoster;

QStringList KasaAdlari(kurs::data::TD_Genel& m)
{
    platform::db::DataSet q(m.Kurs_Tr);
    q.setSql(QStringList{QStringLiteral("SELECT KASA_ADI FROM KASA WHERE KASA_ADI IS NOT NULL ORDER BY KASA_ADI")});
    q.open();
    QStringList adlar;
    for (q.first(); !q.eof(); q.next())
        adlar << q.fieldValue(QStringLiteral("KASA_ADI")).toString();
    return adlar;
}

bool KasaliIslemTuru(const QString& islemTuru)
{
    // An exact comparison: other letter case or extra spaces give false.
    return islemTuru == QStringLiteral("Nakit") || islemTuru == QString::fromUtf8("Kredi Kartı");
}

QString KasaGrubuBasligi(const QString& islemTuru)
{
    return islemTuru + QString::fromUtf8(" İşlem Kasasını Seçiniz");
}

} // namespace kurs::accounting
