/*
 * Turns line breaks into single LFs and counts each as two stored characters when measuring or
 * cutting text.
 */
#include "kurs/components/edits/MetinSiniri.h"

namespace kurs::components {

QString kullanilamazKarakterMesaji(const QString& karakter)
{
    return QStringLiteral("Bu karakter kullanılamaz: ") + karakter;
}

QString memoSatirSonlari(QStringView metin)
{
    QString sonuc = metin.toString();
    // CR LF goes first; otherwise its CR would become a second LF.
    sonuc.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    for (const QChar ayirac : {QChar(u'\r'), QChar(QChar::ParagraphSeparator), QChar(QChar::LineSeparator)})
        sonuc.replace(ayirac, QLatin1Char('\n'));
    return sonuc;
}

int saklananUzunluk(QStringView metin)
{
    return int(metin.size() + metin.count(u'\n'));
}

QString sigacakKadari(QStringView eklenen, int kalanYer)
{
    int yer = kalanYer;
    qsizetype n = 0;
    for (; n < eklenen.size(); ++n) {
        // With 3 places left, "ab\nc" yields "ab": the break needs 2 and 1 remains.
        const int gereken = eklenen[n] == u'\n' ? 2 : 1;
        if (gereken > yer)
            break;
        yer -= gereken;
    }
    return eklenen.left(n).toString();
}

} // namespace kurs::components
