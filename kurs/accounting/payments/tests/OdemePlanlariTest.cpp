/*
 * Checks the payment plans built by TaksitOdemePlani (one instalment) and TopluOdemePlani (one
 * amount over several) without a form or a database. Each case fills an input through odeme() or
 * toplu(), changes the fields under test and calls the planner. satirlar() turns the returned plan
 * into text lines, so an expected plan is a list of strings and a failure shows the row that
 * differs. The order of the lines is compared too, and a refused input must give its message and
 * an empty plan.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "kurs/accounting/payments/OdemePlanlari.h"
#include "platform/text/Utf8.h"
#include "platform/text/testing/QtPrinters.h"

namespace kurs::accounting {
namespace {

using platform::text::U;

const QDate kBugun(2026, 5, 10);
const QDate kHaziran(2026, 6, 1);
// The dated notes as the user reads them on 10 May 2026.
const QString kTarih = QStringLiteral(" (\"10.05.2026\"");

// Gives a column value a fixed text: 300 becomes "300.00", 1 June becomes "01.06", and a null
// string or date becomes nothing, as in "KASA_ADI=".
QString deger(const QVariant& v)
{
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'f', 2);
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd.MM"));
    return v.toString();
}

// One change as a line: "edit 7: ODEDI=1 TUTAR=300.00 +note" or
// "add: ODEDI=1 ...", the columns in name order.
QString satir(const HareketDegisikligi& d)
{
    QStringList alanlar;
    for (const AlanDegeri& a : d.alanlar)
        alanlar << a.alan + QLatin1Char('=') + deger(a.deger);
    // Sorting frees the expected texts from the order in which the planner fills the columns.
    // TUTAR comes before TUTARTURU because '=' sorts below the letters.
    std::sort(alanlar.begin(), alanlar.end());
    QString s = d.tur == HareketDegisikligi::Tur::Duzenle ? QStringLiteral("edit %1:").arg(d.anahtar)
                                                          : QStringLiteral("add:");
    s += QLatin1Char(' ') + alanlar.join(QLatin1Char(' '));
    if (!d.aciklamaEki.isEmpty())
        s += QStringLiteral(" +") + d.aciklamaEki;
    return s;
}

QStringList satirlar(const HareketPlani& plan)
{
    QStringList l;
    for (const HareketDegisikligi& d : plan)
        l << satir(d);
    return l;
}

// The sum of the credit rows a plan adds (what the student paid, as stored).
double odemeToplami(const HareketPlani& plan)
{
    // Reads the raw doubles, not the two-decimal text of deger(). Edits and rows with TUTARTURU 1
    // are left out: for 300 paid on 500 it gives 300 and skips the added 200 rest.
    double toplam = 0;
    for (const HareketDegisikligi& d : plan)
        if (d.tur == HareketDegisikligi::Tur::Ekle &&
            d.deger(QStringLiteral("TUTARTURU")) == QStringLiteral("0"))
            toplam += d.deger(QStringLiteral("TUTAR"))->toDouble();
    return toplam;
}

// Instalment 7 of 500 due 15 May paid in cash from box "MERKEZ" on 10 May.
TaksitOdemesi odeme(double odenen)
{
    TaksitOdemesi o;
    o.anahtar = 7;
    o.tutar = 500;
    o.odenen = odenen;
    o.odemeTarihi = kBugun;
    o.kalanVadesi = QDate(2026, 5, 15);
    o.islemTuru = QStringLiteral("Nakit");
    o.kasaAdi = QStringLiteral("MERKEZ");
    o.bugun = kBugun;
    o.ondalik = 2;
    return o;
}

// %1 takes the amount and %2 the day and month of VADE. The columns stand in the sorted order
// satir() gives them, so a new column must be put in at its sorted place.
const QString kOdeme = U("add: ISLEMTURU=Nakit KASA_ADI=MERKEZ ODEDI=1 OZELKODU=Taksit TARIH=10.05 TUTAR=%1 "
                         "TUTARTURU=0 VADE=%2");

TEST(TaksitOdemePlani, PaymentsTurnIntoTheRowsTheRequirementLists)
{
    struct Durum {
        const char* ad;
        TaksitOdemesi o;
        QStringList beklenen;
        double odenenToplam;
    };
    // 300 on 500 leaves 200, which becomes a new unpaid row due on kHaziran, while instalment 7
    // itself shrinks to the 300 paid.
    TaksitOdemesi kismi = odeme(300);
    kismi.kalanVadesi = kHaziran;
    // The excess is 600 - 500 = 100. Instalment 7 grows to 600 and instalment 9 drops from 400 to
    // 300, so the two still add up to 900.
    TaksitOdemesi dus = odeme(600);
    dus.fazla = FazlaOdeme::SecilenTaksittenDus;
    dus.secilenAnahtar = 9;
    dus.secilenTutar = 400;
    // Instalment 9 is filled in here too, yet the expected plan has no edit of it: with
    // AlacakOlarakBirak the 100 goes into a credit row of its own.
    TaksitOdemesi alacak = odeme(600);
    alacak.fazla = FazlaOdeme::AlacakOlarakBirak;
    alacak.secilenAnahtar = 9;
    alacak.secilenTutar = 400;
    TaksitOdemesi aday = odeme(600); // no open instalment could take the excess: no choice
    TaksitOdemesi esit = odeme(900);
    esit.fazla = FazlaOdeme::SecilenTaksittenDus;
    esit.secilenAnahtar = 9;
    esit.secilenTutar = 400;
    TaksitOdemesi cek = odeme(500);
    cek.islemTuru = U("Çek");
    cek.kasaAdi.clear();
    const Durum durumlar[] = {
        {"exact", odeme(500), {QStringLiteral("edit 7: ODEDI=1"), kOdeme.arg("500.00", "15.05")}, 500},
        {"part",
         kismi,
         {QStringLiteral("edit 7: ODEDI=1 TUTAR=300.00"), kOdeme.arg("300.00", "01.06"),
          U("add: ACIKLAMA=Eksik ödenen taksitten kalan miktar ISLEMTURU=Evrak ODEDI=0 OZELKODU=Taksit "
            "TARIH=10.05 TUTAR=200.00 TUTARTURU=1 VADE=01.06")},
         300},
        {"excess off the chosen",
         dus,
         {QStringLiteral("edit 7: ODEDI=1 TUTAR=600.00 +") + kTarih + U(" Tarihli Fazla ödeme eklendi)"),
          kOdeme.arg("600.00", "15.05"),
          QStringLiteral("edit 9: TUTAR=300.00 +") + kTarih + U(" Tarihli Fazla ödeme düşüldü)")},
         600},
        {"excess as credit",
         alacak,
         {QStringLiteral("edit 7: ODEDI=1"), kOdeme.arg("500.00", "15.05"),
          QStringLiteral("add: ACIKLAMA=") + kTarih +
              U(" Tarihli Fazla ödeme) ISLEMTURU=Nakit KASA_ADI=MERKEZ "
                "ODEDI=1 OZELKODU=Taksit TARIH=10.05 TUTAR=100.00 "
                "TUTARTURU=0 VADE=10.05")},
         600},
        {"excess without a candidate",
         aday,
         {QStringLiteral("edit 7: ODEDI=1"), kOdeme.arg("600.00", "15.05")},
         600},
        // The excess settles the chosen instalment whole: each instalment is
        // paid by a row of its own amount, together what was paid.
        {"excess equal to the chosen",
         esit,
         {QStringLiteral("edit 7: ODEDI=1 +") + kTarih + U(" Tarihli Fazla ödeme eklendi)"),
          kOdeme.arg("500.00", "15.05"),
          QStringLiteral("edit 9: ODEDI=1 +") + kTarih + U(" Tarihli Fazla ödeme ile ödendi)"),
          U("add: ISLEMTURU=Nakit KASA_ADI=MERKEZ ODEDI=1 OZELKODU=Taksit TARIH=10.05 TUTAR=400.00 "
            "TUTARTURU=0")},
         900},
        // A type without a cash box keeps no box text and asks for none.
        {"cheque",
         cek,
         {QStringLiteral("edit 7: ODEDI=1"),
          U("add: ISLEMTURU=Çek KASA_ADI= ODEDI=1 OZELKODU=Taksit TARIH=10.05 TUTAR=500.00 TUTARTURU=0 "
            "VADE=15.05")},
         500},
    };
    for (const Durum& d : durumlar) {
        const OdemePlaniYaniti y = TaksitOdemePlani(d.o);
        EXPECT_FALSE(y.reddedildi()) << d.ad << ": " << y.ret.toStdString();
        EXPECT_EQ(satirlar(y.plan), d.beklenen) << d.ad;
        // satirlar() compares amounts rounded to two decimals; this sum compares the stored
        // doubles.
        EXPECT_DOUBLE_EQ(odemeToplami(y.plan), d.odenenToplam) << d.ad;
    }
}

TEST(TaksitOdemePlani, AmountsAreComparedAtTheMoneyDecimals)
{
    // 499.999 paid on 500 at two decimals is the whole instalment: no rest
    // (even without a due date for one) and no excess.
    TaksitOdemesi o = odeme(499.999);
    // If the missing 0.001 counted as a rest, the plan would be refused for want of a due date, so
    // the null date makes the check strict.
    o.kalanVadesi = QDate();
    OdemePlaniYaniti y = TaksitOdemePlani(o);
    ASSERT_FALSE(y.reddedildi()) << y.ret.toStdString();
    EXPECT_EQ(satirlar(y.plan), (QStringList{QStringLiteral("edit 7: ODEDI=1"), kOdeme.arg("500.00", "")}));

    // An excess of 100.004 against a chosen instalment of 100 settles it.
    o = odeme(600.004);
    o.fazla = FazlaOdeme::SecilenTaksittenDus;
    o.secilenAnahtar = 9;
    o.secilenTutar = 100;
    y = TaksitOdemePlani(o);
    // The four rows are edit 7, a payment of 500, edit 9 and a payment of 100. ASSERT stops here
    // on another size, as plan[2] is read next.
    ASSERT_EQ(y.plan.size(), 4);
    EXPECT_EQ(y.plan[2].deger(QStringLiteral("ODEDI")), QStringLiteral("1"));
    // The sum must be 600 and not 600.004: the amounts are stored already rounded.
    EXPECT_DOUBLE_EQ(odemeToplami(y.plan), 600);
}

TEST(TaksitOdemePlani, RefusalsStopBeforeAnyRow)
{
    struct Durum {
        const char* ad;
        TaksitOdemesi o;
        QString mesaj;
    };
    // An empty box name is refused for cash and for a card, whereas the cheque above passes
    // without one.
    TaksitOdemesi kasasiz = odeme(500);
    kasasiz.kasaAdi.clear();
    TaksitOdemesi kartKasasiz = odeme(500);
    kartKasasiz.islemTuru = U("Kredi Kartı");
    kartKasasiz.kasaAdi.clear();
    TaksitOdemesi vadesiz = odeme(300);
    vadesiz.kalanVadesi = QDate();
    const Durum durumlar[] = {
        {"cash without a box", kasasiz, U(" Kasa Adı boş geçilmez.Lütfen bir kasa seçiniz?")},
        {"card without a box", kartKasasiz, U(" Kasa Adı boş geçilmez.Lütfen bir kasa seçiniz?")},
        {"rest without a due date", vadesiz,
         U("Eksik ödeme yapıldı. Kalan tutarın vadesini giriniz ya da \ntaksit hareketini tekrar "
           "düzenleyiniz")},
    };
    for (const Durum& d : durumlar) {
        const OdemePlaniYaniti y = TaksitOdemePlani(d.o);
        EXPECT_EQ(y.ret, d.mesaj) << d.ad;
        EXPECT_TRUE(y.plan.isEmpty()) << d.ad;
    }
}

// Open instalments 11, 12, 13 of 300 each; 700 paid in cash from "MERKEZ".
TopluOdeme toplu(double tutar)
{
    TopluOdeme o;
    // The list order is the order of payment. The amounts must add up to kalanTaksitToplami below,
    // the limit that 900.01 exceeds in the refusal test.
    o.taksitler = {{11, 300}, {12, 300}, {13, 300}};
    o.tutar = tutar;
    o.kalanVadesi = kHaziran;
    o.islemTuru = QStringLiteral("Nakit");
    o.kasaAdi = QStringLiteral("MERKEZ");
    o.bugun = kBugun;
    o.kalanTaksitToplami = 900;
    o.ondalik = 2;
    return o;
}

// VADE is the payment day here, not a due date of the instalments, so only the amount varies.
const QString kTopluOdeme =
    U("add: ISLEMTURU=Nakit KASA_ADI=MERKEZ ODEDI=1 OZELKODU=Taksit TARIH=10.05 TUTAR=%1 "
      "TUTARTURU=0 VADE=10.05");

TEST(TopluOdemePlani, TheAmountPaysTheOpenInstalmentsInListOrder)
{
    struct Durum {
        const char* ad;
        TopluOdeme o;
        QStringList beklenen;
    };
    // 700 is spent as 300 + 300 + 100: instalment 13 is cut to the 100 paid and its other 200
    // becomes a new unpaid row. All added rows come before the edits. With 300 the money ends at
    // instalment 11, so 12 and 13 do not appear.
    const Durum durumlar[] = {
        {"700 over three of 300",
         toplu(700),
         {kTopluOdeme.arg("300.00"), kTopluOdeme.arg("300.00"), kTopluOdeme.arg("100.00"),
          U("add: ISLEMTURU=Evrak ODEDI=0 OZELKODU=Taksit TARIH=10.05 TUTAR=200.00 TUTARTURU=1 VADE=01.06"),
          QStringLiteral("edit 11: ODEDI=1"), QStringLiteral("edit 12: ODEDI=1"),
          QStringLiteral("edit 13: ODEDI=1 TUTAR=100.00")}},
        {"the open total",
         toplu(900),
         {kTopluOdeme.arg("300.00"), kTopluOdeme.arg("300.00"), kTopluOdeme.arg("300.00"),
          QStringLiteral("edit 11: ODEDI=1"), QStringLiteral("edit 12: ODEDI=1"),
          QStringLiteral("edit 13: ODEDI=1")}},
        {"a residue below the decimals is the open total",
         toplu(900.004),
         {kTopluOdeme.arg("300.00"), kTopluOdeme.arg("300.00"), kTopluOdeme.arg("300.00"),
          QStringLiteral("edit 11: ODEDI=1"), QStringLiteral("edit 12: ODEDI=1"),
          QStringLiteral("edit 13: ODEDI=1")}},
        {"exactly the first", toplu(300), {kTopluOdeme.arg("300.00"), QStringLiteral("edit 11: ODEDI=1")}},
    };
    for (const Durum& d : durumlar) {
        const OdemePlaniYaniti y = TopluOdemePlani(d.o);
        EXPECT_FALSE(y.reddedildi()) << d.ad << ": " << y.ret.toStdString();
        EXPECT_EQ(satirlar(y.plan), d.beklenen) << d.ad;
    }
    // A type without a box stores no box text.
    TopluOdeme evrak = toplu(300);
    // kasaAdi still holds MERKEZ, so the planner itself has to drop it for this type.
    evrak.islemTuru = QStringLiteral("Evrak");
    const OdemePlaniYaniti y = TopluOdemePlani(evrak);
    ASSERT_FALSE(y.plan.isEmpty());
    EXPECT_EQ(y.plan[0].deger(QStringLiteral("KASA_ADI")), QString());
}

TEST(TopluOdemePlani, RefusalsComeInTheirOrderWithTheirField)
{
    using Odak = OdemePlaniYaniti::Odak;
    struct Durum {
        const char* ad;
        TopluOdeme o;
        QString mesaj;
        Odak odak;
    };
    // Each case also breaks every check after its own: the first one wins.
    TopluOdeme vadesiz = toplu(0);
    // Due date, type and amount are all missing; the date is reported.
    vadesiz.kalanVadesi = QDate();
    vadesiz.islemTuru = QStringLiteral("  ");
    TopluOdeme tursuz = toplu(1000);
    // A type of blanks counts as none, and it is reported before the amount that exceeds 900.
    tursuz.islemTuru = QStringLiteral("  ");
    TopluOdeme sifir = toplu(0.004);
    // 0.004 rounds to 0.00 at two decimals, and that message comes ahead of the one for the empty
    // box.
    sifir.kasaAdi.clear();
    TopluOdeme kasasiz = toplu(700);
    kasasiz.islemTuru = QString::fromUtf8("Kredi Kartı");
    // A box name of one blank counts as no box.
    kasasiz.kasaAdi = QStringLiteral(" ");
    // 900.01 is over the open total by the smallest step at two decimals, while 900.004 passed
    // above as 900.00.
    const Durum durumlar[] = {
        {"no due date", vadesiz, U("Eksik ödeme için lütfen vadeyi girin"), Odak::Vade},
        {"no type", tursuz, U("Lütfen işlem türünü girin"), Odak::Tur},
        {"over the open total", toplu(900.01), U("Ödenmemiş taksit tutarından fazla giriş yaptınız"),
         Odak::Tutar},
        {"no amount", sifir, U("İşleme devam etmek için lütfen tutarı girin"), Odak::Tutar},
        {"no box for a card payment", kasasiz, U(" Kasa Adı boş geçilmez.Lütfen bir kasa seçiniz?"), Odak::Kasa},
    };
    for (const Durum& d : durumlar) {
        const OdemePlaniYaniti y = TopluOdemePlani(d.o);
        EXPECT_EQ(y.ret, d.mesaj) << d.ad;
        EXPECT_EQ(y.odak, d.odak) << d.ad;
        EXPECT_TRUE(y.plan.isEmpty()) << d.ad;
    }
}

} // namespace
} // namespace kurs::accounting
