/*
 * Turns the opening modes of the two entry forms into column values and SQL lines, without
 * touching a form or data set. The row functions return nullopt for "add no row" and a list,
 * possibly empty, for "add one", so callers must test the optional and not the list's length.
 */
#include "kurs/accounting/movements/HareketModlari.h"

#include "kurs/data/routines/VeriMetinleri.h"
#include "platform/text/SqlLiteral.h"

namespace kurs::accounting {

using platform::text::sqlQuoted;

std::optional<QList<AlanMetni>> OdemeFormuYeniSatiri(bool yeniHareket, bool maasHareketi, bool avansHareketi)
{
    // The order of the tests is the precedence: with both yeniHareket and maasHareketi set, the
    // salary columns win.
    if (maasHareketi)
        return QList<AlanMetni>{{QStringLiteral("TUTARTURU"), QStringLiteral("0")},
                                {QStringLiteral("ISLEMTURU"), QStringLiteral("Evrak")},
                                {QStringLiteral("OZELKODU"), QString::fromUtf8("Maaş")}};
    if (avansHareketi)
        return QList<AlanMetni>{{QStringLiteral("TUTARTURU"), QStringLiteral("1")},
                                {QStringLiteral("ISLEMTURU"), QStringLiteral("Nakit")},
                                {QStringLiteral("OZELKODU"), QStringLiteral("Avans")}};
    if (yeniHareket)
        return QList<AlanMetni>{};
    return std::nullopt;
}

std::optional<QList<AlanMetni>> KasaFormuYeniSatiri(const QString& kasaIslemTuru)
{
    // An exact comparison, dotted İ included: "gelir" yields nullopt.
    if (kasaIslemTuru == QString::fromUtf8("GELİR"))
        return QList<AlanMetni>{{QStringLiteral("TUTARTURU"), QStringLiteral("0")}};
    if (kasaIslemTuru == QString::fromUtf8("GİDER"))
        return QList<AlanMetni>{{QStringLiteral("TUTARTURU"), QStringLiteral("1")}};
    return std::nullopt;
}

QStringList KasaHareketleriSorgusu(bool tumKullanicilariGorur, const QString& kullaniciAdi)
{
    QStringList satirlar{QStringLiteral("SELECT * FROM ODEME"), QStringLiteral("WHERE BLCARIKODU = -1"),
                         QStringLiteral("AND KARTTIPI=") + sqlQuoted(QStringLiteral("KASA"))};
    // The outer brackets keep the OR inside the AND chain; without them a row the user last edited
    // would match whatever its KARTTIPI.
    if (!tumKullanicilariGorur) {
        const QString kullanici = sqlQuoted(kurs::data::TurkceBuyukHarf(kullaniciAdi));
        satirlar << QStringLiteral(" AND ((UPPERTR(KAYDEDEN) =") + kullanici +
                        QStringLiteral(") OR (UPPERTR(DUZENLEYEN) =") + kullanici + QStringLiteral("))");
    }
    return satirlar;
}

bool YoneticiGirisi(const QString& kullaniciAdi)
{
    // Case counts here: "sysdba" is not accepted.
    return kullaniciAdi == QStringLiteral("SYSDBA");
}

} // namespace kurs::accounting
