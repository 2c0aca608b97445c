/*
 * Turns the group and definition queries into plain lists, selects from them what a module shows,
 * and computes where labels and controls stand. The readers copy the rows once, and the later
 * functions work on those copies without touching a data set. SecilenTanimlar combines the group
 * and definition filters, and the report catalogue update builds its lines from that result. Row
 * heights and column offsets are shared by the label and control calculations, so they must change
 * together.
 */
#include "kurs/components/customfields/OzelAlanKurallari.h"

#include <QRegularExpression>

#include "kurs/components/customfields/OzelAlanDDL.h"
#include "platform/db/AbstractDataSet.h"
#include "platform/text/FieldLine.h"

namespace kurs::components {

using platform::db::AbstractDataSet;

namespace {

const QString kBir = QStringLiteral("1");

bool bayrak(const AbstractDataSet& ds, const char* name)
{
    // A column absent from the query counts as not set, as does any text other than exactly "1".
    const platform::db::Field* f = ds.findField(QLatin1String(name));
    return f && f->asString() == kBir;
}

qint64 anahtar(const AbstractDataSet& ds, const char* name)
{
    const platform::db::Field* f = ds.findField(QLatin1String(name));
    return f ? f->asLargeInt() : 0;
}

QString metin(const AbstractDataSet& ds, const char* name)
{
    const platform::db::Field* f = ds.findField(QLatin1String(name));
    return f ? f->asString() : QString();
}

// The lines of a text as a string list holds them: a last line break adds no line.
QStringList satirlar(const QString& text)
{
    if (text.isEmpty())
        return {};
    // The "\r\n" alternative stands first so that a Windows line break splits once, not twice.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(breaks);
    // "A\nB\n" splits into "A", "B" and an empty piece, which is dropped here; blank lines in the
    // middle stay as empty entries.
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Width of the entry control of a type.
int kayitGenisligi(int veriTipi)
{
    switch (veriTipi) {
    case vtTamsayi:
    case vtOndalikliSayi:
    case vtTarih:
        return 150;
    case vtSaat:
    case vtVarYok:
        return 50;
    default:
        return 250;
    }
}

constexpr int kEtiketYuksekligi = 13;
constexpr int kKontrolYuksekligi = 21;
constexpr int kOnayYuksekligi = 17;

int kontrolYuksekligi(int veriTipi)
{
    return veriTipi == vtVarYok ? kOnayYuksekligi : kKontrolYuksekligi;
}

// The controls of one definition on a filter page; the row counter moves on
// by the extra row a pair one above the other takes.
QList<QRect> filtreKontrolleri(int veriTipi, int& satir)
{
    // Taken before the date and time case advances satir, so the first control of a pair stays on
    // the label's row.
    const int top = satir * kOzelAlanSatir + 10;
    switch (veriTipi) {
    case vtTamsayi:
    case vtOndalikliSayi:
        return {QRect(100, top, 63, kKontrolYuksekligi), QRect(167, top, 63, kKontrolYuksekligi)};
    case vtTarih:
    case vtSaat: {
        // At row 2 the pair stands at tops 56 and 79; the counter is left at 3, and the caller's
        // own increment moves the next definition to row 4.
        ++satir;
        return {QRect(100, top, 130, kKontrolYuksekligi),
                QRect(100, satir * kOzelAlanSatir + 10, 130, kKontrolYuksekligi)};
    }
    case vtVarYok:
        // The lower control starts 2 pixels further down, which centres its 17 pixels on the 21 of
        // the other controls.
        return {QRect(100, satir * kOzelAlanSatir + 12, 130, kOnayYuksekligi)};
    default:
        return {QRect(100, top, 130, kKontrolYuksekligi)};
    }
}

} // namespace

QString OzelAlanTanimi::kolonAdi() const
{
    return OzelAlanKolonAdi(blkodu);
}

QList<OzelAlanGrubu> OzelAlanGruplariniOku(AbstractDataSet& queryGrup)
{
    QList<OzelAlanGrubu> out;
    // A closed query yields an empty list instead of being opened here.
    if (!queryGrup.isActive())
        return out;
    for (queryGrup.first(); !queryGrup.eof(); queryGrup.next())
        out.append({anahtar(queryGrup, "BLKODU"), metin(queryGrup, "BASLIK"), bayrak(queryGrup, "AKTIF"),
                    metin(queryGrup, "MODUL")});
    return out;
}

QList<OzelAlanTanimi> OzelAlanTanimlariniOku(AbstractDataSet& queryAlan)
{
    QList<OzelAlanTanimi> out;
    if (!queryAlan.isActive())
        return out;
    for (queryAlan.first(); !queryAlan.eof(); queryAlan.next()) {
        OzelAlanTanimi t;
        t.blkodu = anahtar(queryAlan, "BLKODU");
        t.grupKodu = anahtar(queryAlan, "BLGRUPKODU");
        t.baslik = metin(queryAlan, "BASLIK");
        t.aktif = bayrak(queryAlan, "AKTIF");
        t.veriTipi = int(anahtar(queryAlan, "VERITIPI"));
        t.uzunluk = int(anahtar(queryAlan, "UZUNLUK"));
        t.secenekler = satirlar(metin(queryAlan, "SECENEKLER"));
        t.filtrele = bayrak(queryAlan, "FILTRELEMEAKTIF");
        out.append(t);
    }
    return out;
}

QList<OzelAlanGrubu> AktifGruplar(const QList<OzelAlanGrubu>& gruplar, const QString& modulKodu)
{
    QList<OzelAlanGrubu> out;
    for (const OzelAlanGrubu& g : gruplar)
        if (g.modul == modulKodu && g.aktif)
            out.append(g);
    return out;
}

QList<OzelAlanTanimi> GrubunTanimlari(const QList<OzelAlanTanimi>& tanimlar, qint64 grupKodu,
                                      TVnOzelAlanTip tip, bool filtreKurali)
{
    QList<OzelAlanTanimi> out;
    // The filter flag matters only when tip is aotFiltre and filtreKurali is true; in the other
    // cases being active in the right group is enough.
    for (const OzelAlanTanimi& t : tanimlar)
        if (t.grupKodu == grupKodu && t.aktif && (!filtreKurali || tip != aotFiltre || t.filtrele))
            out.append(t);
    return out;
}

QList<OzelAlanTanimi> SecilenTanimlar(const QList<OzelAlanGrubu>& gruplar,
                                      const QList<OzelAlanTanimi>& tanimlar, const QString& modulKodu,
                                      TVnOzelAlanTip tip, bool filtreKurali)
{
    QList<OzelAlanTanimi> out;
    // Going through the active groups also leaves out active definitions whose group is inactive
    // or belongs to another module.
    for (const OzelAlanGrubu& g : AktifGruplar(gruplar, modulKodu))
        out.append(GrubunTanimlari(tanimlar, g.blkodu, tip, filtreKurali));
    return out;
}

OzelAlanSayfaYerlesimi OzelAlanYerlesimi(TVnOzelAlanTip tip, const QList<int>& veriTipleri, QSize kutu)
{
    OzelAlanSayfaYerlesimi y;
    y.panel = QSize(kOzelAlanPanelIlkGenislik, kutu.height());
    int satir = 0;
    int sutun = 0;
    int sag = 0;
    for (int veriTipi : veriTipleri) {
        // Entry pages start a new column when the row would not fit. With a box 200 high the limit
        // is 177: row 7 gives 176 and stays, row 8 gives 199 and becomes row 0 of the next column.
        // Filter pages never wrap.
        if (tip == aotKayit && kutu.height() - kOzelAlanSatir < satir * kOzelAlanSatir + 15) {
            ++sutun;
            satir = 0;
        }
        OzelAlanYeri yer;
        // Must be computed before filtreKontrolleri runs, since that call may advance satir
        // through its reference.
        const int etiketTop = satir * kOzelAlanSatir + 15;
        yer.etiket = tip == aotKayit ? QRect(sutun * kOzelAlanSutun + 10, etiketTop, 188, kEtiketYuksekligi)
                                     : QRect(10, etiketTop, 88, kEtiketYuksekligi);
        // QRect::bottom() is the last pixel inside, hence the + 1. On a filter page 100 high, the
        // label of row 4 ends at 120, so the panel grows to 125.
        if (yer.etiket.bottom() + 1 > y.panel.height())
            y.panel.setHeight(yer.etiket.bottom() + 1 + 5);
        if (tip == aotKayit)
            yer.kontroller = {QRect(sutun * kOzelAlanSutun + 200, satir * kOzelAlanSatir + 10,
                                    kayitGenisligi(veriTipi), kontrolYuksekligi(veriTipi))};
        else
            yer.kontroller = filtreKontrolleri(veriTipi, satir);
        for (const QRect& r : std::as_const(yer.kontroller))
            sag = qMax(sag, r.right() + 1);
        y.alanlar.append(yer);
        ++satir;
    }
    // The first width is a minimum: an empty group keeps 185, while a filter pair of number
    // controls ending at 230 widens the panel to 235.
    y.panel.setWidth(qMax(y.panel.width(), sag + 5));
    return y;
}

QString UzunSecenek(const QString& secenekler, int uzunluk)
{
    // An option exactly as long as the limit passes; with a limit of 5, "ABCDE" is accepted and
    // "ABCDEF" is returned.
    for (const QString& secenek : satirlar(secenekler))
        if (secenek.size() > uzunluk)
            return secenek;
    return {};
}

QString UzunSecenekMesaji(const QString& secenek, int uzunluk)
{
    return QString::fromUtf8("\"%1\" seçeneği alanın uzunluğundan uzun. Seçenekler en çok %2 karakter "
                             "olabilir.")
        .arg(secenek)
        .arg(uzunluk);
}

QStringList OzelAlanYenilemeCumlesi(const QString& tablo, const QString& anahtar)
{
    // The two entries are consecutive lines of one statement; with the key BLKODU the second is
    // "WHERE BLKODU = :OLD_BLKODU".
    return {QStringLiteral("SELECT * FROM ") + tablo,
            QStringLiteral("WHERE ") + anahtar + QStringLiteral(" = :OLD_") + anahtar};
}

void UpdateReportFieldList(QStringList& fieldList, const QString& modulKodu, const QStringList& groups,
                           const QStringList& datasets, const QList<OzelAlanGrubu>& gruplar,
                           const QList<OzelAlanTanimi>& tanimlar)
{
    // The work is done on a copy, and the caller's list is replaced only at the end.
    QStringList lines = fieldList;
    // Runs backwards so that removing a line does not shift those still to be visited.
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        if (!lines[i].contains(kOzelAlanOnEki))
            continue;
        // The name is matched with its brackets, so data set "A" does not take away the lines of
        // "[AB]". These are the brackets the last part of each added line carries, which lets a
        // repeated call replace its own lines instead of piling them up.
        for (const QString& ds : datasets)
            if (lines[i].contains(u'[' + ds + u']')) {
                lines.removeAt(i);
                // Needed after the removal, because index i now holds another line or lies past
                // the end.
                break;
            }
    }
    // The report offers every selected definition, whether or not it is marked for filtering.
    const QList<OzelAlanTanimi> secilen = SecilenTanimlar(gruplar, tanimlar, modulKodu, aotKayit, false);
    for (qsizetype i = 0; i < groups.size(); ++i) {
        // Groups and data sets pair up by index; value() gives an empty name when datasets is the
        // shorter list, where operator[] would be out of range.
        const QString ds = datasets.value(i);
        for (const OzelAlanTanimi& t : secilen)
            lines.append(platform::text::joinFields(
                {groups[i], QString(), ds, QString(), t.kolonAdi(), t.baslik, u'[' + ds + u']'}, u'|'));
    }
    fieldList = lines;
}

} // namespace kurs::components
