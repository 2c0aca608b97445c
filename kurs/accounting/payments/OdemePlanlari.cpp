#include "kurs/accounting/payments/OdemePlanlari.h"

#include "kurs/accounting/core/KasaFormu.h"

namespace kurs::accounting {

namespace {

const QString kTaksit = QStringLiteral("Taksit");

AlanDegeri A(const char* alan, QVariant deger)
{
    return {QLatin1String(alan), std::move(deger)};
}

// An empty date is stored as none.
QVariant tarih(const QDate& t)
{
    return t.isValid() ? QVariant(t) : QVariant();
}

// The box text a row stores: the chosen box for the types that take one,
// none for the others (their box group is hidden).
QString satirKasasi(const QString& islemTuru, const QString& kasaAdi)
{
    return KasaliIslemTuru(islemTuru) ? kasaAdi : QString();
}

bool pozitif(double tutar, int ondalik)
{
    return tutar > 0 && !ParaEsit(tutar, 0, ondalik);
}

} // namespace

QString TarihliNot(const QDate& bugun, const QString& ifade)
{
    return QStringLiteral(" (\"") + bugun.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char('"') + ifade;
}

double FazlaTutar(double taksit, double odenen, int ondalik)
{
    const double fazla = ParaYuvarla(odenen, ondalik) - ParaYuvarla(taksit, ondalik);
    return pozitif(fazla, ondalik) ? ParaYuvarla(fazla, ondalik) : 0;
}

OdemePlaniYaniti TaksitOdemePlani(const TaksitOdemesi& o)
{
    OdemePlaniYaniti y;
    const int d = o.ondalik;
    const QString kasa = satirKasasi(o.islemTuru, o.kasaAdi);
    if (KasaliIslemTuru(o.islemTuru) && o.kasaAdi.trimmed().isEmpty()) {
        y.ret = kKasaBosMesaji;
        return y;
    }
    const double T = ParaYuvarla(o.tutar, d);
    const double P = ParaYuvarla(o.odenen, d);
    const double R = pozitif(T - P, d) ? ParaYuvarla(T - P, d) : 0; // the rest still owed
    const double E = FazlaTutar(T, P, d);                           // the excess
    if (R > 0 && !o.kalanVadesi.isValid()) {
        y.ret = kKalanVadesiYokMesaji;
        return y;
    }
    const bool dus = E > 0 && o.fazla == FazlaOdeme::SecilenTaksittenDus && o.secilenAnahtar != 0;
    const bool alacak = E > 0 && o.fazla == FazlaOdeme::AlacakOlarakBirak;
    const double Tc = ParaYuvarla(o.secilenTutar, d);
    const bool secilenKapanir = dus && ParaEsit(E, Tc, d);

    // The instalment paid.
    QList<AlanDegeri> taksit{A("ODEDI", QStringLiteral("1"))};
    QString taksitNotu;
    if (dus) {
        if (!secilenKapanir)
            taksit << A("TUTAR", P);
        taksitNotu = TarihliNot(o.bugun, QStringLiteral(" Tarihli Fazla ödeme eklendi)"));
    } else if (R > 0) {
        taksit << A("TUTAR", P);
    }
    y.plan << HareketDegisikligi::duzenle(o.anahtar, taksit, taksitNotu);

    // Its payment row. When the excess settles the chosen instalment whole,
    // that instalment gets a payment row of its own, so this one carries the
    // instalment's amount and the two add up to what was paid.
    double odeme = P;
    if (secilenKapanir || alacak)
        odeme = T;
    y.plan << HareketDegisikligi::ekle({A("OZELKODU", kTaksit), A("TARIH", o.odemeTarihi),
                                        A("VADE", tarih(o.kalanVadesi)), A("ISLEMTURU", o.islemTuru),
                                        A("KASA_ADI", kasa), A("TUTARTURU", QStringLiteral("0")),
                                        A("ODEDI", QStringLiteral("1")), A("TUTAR", odeme)});

    if (R > 0) {
        y.plan << HareketDegisikligi::ekle(
            {A("OZELKODU", kTaksit), A("TARIH", o.odemeTarihi), A("VADE", tarih(o.kalanVadesi)),
             A("ISLEMTURU", QStringLiteral("Evrak")), A("TUTAR", R), A("TUTARTURU", QStringLiteral("1")),
             A("ACIKLAMA", kKalanAciklamasi), A("ODEDI", QStringLiteral("0"))});
    } else if (alacak) {
        y.plan << HareketDegisikligi::ekle(
            {A("OZELKODU", kTaksit), A("TARIH", o.odemeTarihi), A("VADE", o.bugun),
             A("ISLEMTURU", o.islemTuru), A("KASA_ADI", kasa), A("TUTAR", E),
             A("TUTARTURU", QStringLiteral("0")),
             A("ACIKLAMA", TarihliNot(o.bugun, QStringLiteral(" Tarihli Fazla ödeme)"))),
             A("ODEDI", QStringLiteral("1"))});
    }

    if (dus && !secilenKapanir) {
        y.plan << HareketDegisikligi::duzenle(
            o.secilenAnahtar, {A("TUTAR", ParaYuvarla(Tc - E, d))},
            TarihliNot(o.bugun, QStringLiteral(" Tarihli Fazla ödeme düşüldü)")));
    } else if (secilenKapanir) {
        y.plan << HareketDegisikligi::duzenle(
            o.secilenAnahtar, {A("ODEDI", QStringLiteral("1"))},
            TarihliNot(o.bugun, QStringLiteral(" Tarihli Fazla ödeme ile ödendi)")));
        y.plan << HareketDegisikligi::ekle({A("OZELKODU", kTaksit), A("TARIH", o.odemeTarihi),
                                            A("ISLEMTURU", o.islemTuru), A("KASA_ADI", kasa), A("TUTAR", E),
                                            A("TUTARTURU", QStringLiteral("0")),
                                            A("ODEDI", QStringLiteral("1"))});
    }
    return y;
}

QStringList FazlaOdemeSorgusu()
{
    return {QStringLiteral("SELECT * FROM ODEME"),
            QStringLiteral(" WHERE OZELKODU = 'Taksit' AND TUTARTURU = 1 AND ODEDI = 0 "
                           " AND BLCARIKODU=:BLCARIKODU AND KARTTIPI='KURSIYER'"
                           " AND BLODEMEKODU<>:BLODEMEKODU AND TUTAR>=:FAZLA")};
}

OdemePlaniYaniti TopluOdemePlani(const TopluOdeme& o)
{
    using Odak = OdemePlaniYaniti::Odak;
    OdemePlaniYaniti y;
    const int d = o.ondalik;
    const double A0 = ParaYuvarla(o.tutar, d);
    const auto ret = [&y](const QString& mesaj, Odak odak) {
        y.ret = mesaj;
        y.odak = odak;
        return y;
    };
    if (!o.kalanVadesi.isValid())
        return ret(kTopluVadeYokMesaji, Odak::Vade);
    if (o.islemTuru.trimmed().isEmpty())
        return ret(kTopluTurYokMesaji, Odak::Tur);
    if (A0 > o.kalanTaksitToplami && !ParaEsit(A0, o.kalanTaksitToplami, d))
        return ret(kTopluFazlaMesaji, Odak::Tutar);
    if (!pozitif(A0, d))
        return ret(kTopluTutarYokMesaji, Odak::Tutar);
    // Money taken in cash or by card goes into a box, or the cash reports miss it.
    if (KasaliIslemTuru(o.islemTuru) && o.kasaAdi.trimmed().isEmpty())
        return ret(kKasaBosMesaji, Odak::Kasa);

    // Walk the open instalments in list order until the amount is spent; the
    // one it runs out in is lowered to what is left of it.
    QList<AcikTaksitSatiri>& odenenler = y.odenenler;
    double kalanPara = A0;
    double kalan = 0;
    qint64 dusurulen = 0; // the instalment lowered to what was left of the amount
    for (const AcikTaksitSatiri& t : o.taksitler) {
        if (!pozitif(kalanPara, d))
            break;
        const double tutar = ParaYuvarla(t.tutar, d);
        if (tutar > kalanPara && !ParaEsit(tutar, kalanPara, d)) {
            dusurulen = t.anahtar;
            odenenler << AcikTaksitSatiri{t.anahtar, kalanPara};
            kalan = ParaYuvarla(tutar - kalanPara, d);
            break;
        }
        odenenler << AcikTaksitSatiri{t.anahtar, tutar};
        kalanPara = ParaYuvarla(kalanPara - tutar, d);
    }
    const QString kasa = satirKasasi(o.islemTuru, o.kasaAdi);
    for (const AcikTaksitSatiri& t : odenenler)
        if (pozitif(t.tutar, d))
            y.plan << HareketDegisikligi::ekle(
                {A("OZELKODU", kTaksit), A("TARIH", o.bugun), A("VADE", o.bugun), A("KASA_ADI", kasa),
                 A("ISLEMTURU", o.islemTuru), A("TUTARTURU", QStringLiteral("0")),
                 A("ODEDI", QStringLiteral("1")), A("TUTAR", t.tutar)});
    if (pozitif(kalan, d))
        y.plan << HareketDegisikligi::ekle(
            {A("OZELKODU", kTaksit), A("TARIH", o.bugun), A("VADE", tarih(o.kalanVadesi)),
             A("ISLEMTURU", QStringLiteral("Evrak")), A("TUTARTURU", QStringLiteral("1")),
             A("ODEDI", QStringLiteral("0")), A("TUTAR", kalan)});
    // Each instalment is changed once: the lowered one takes its new amount
    // with the paid mark (a second change of a row in the same unit of work
    // would wait on the first).
    for (const AcikTaksitSatiri& t : odenenler) {
        QList<AlanDegeri> alanlar{A("ODEDI", QStringLiteral("1"))};
        if (t.anahtar == dusurulen)
            alanlar << A("TUTAR", t.tutar);
        y.plan << HareketDegisikligi::duzenle(t.anahtar, alanlar);
    }
    return y;
}

} // namespace kurs::accounting
