// Amounts, whole numbers and rates typed into the number edits as a person
// types them, slips and corrections included: the text is free while it is
// typed and read whole when the edit is left or the row saved; the value
// typed, or the old value with a word and the text kept to be mended.
#include <gtest/gtest.h>
#include <cmath>
#include <optional>
#include <random>
#include <QApplication>
#include <QTest>

#include "ComponentPrinters.h"
#include "TusDizisi.h"
#include "kurs/components/edits/DBKontroller.h"
#include "kurs/components/edits/ParaEdit.h"
#include "kurs/components/edits/SayiYazimi.h"
#include "platform/db/MemoryTable.h"
#include "platform/db/SilentAbort.h"
#include "platform/text/DecimalRounding.h"
#include "platform/uicore/ScriptedDialogPresenter.h"

using kurs::components::kEksiDegerMesaji;
using kurs::components::kKusuratMesaji;
using platform::ui::ScriptedDialogPresenter;
using tus_dizisi::tusla;
using Kind = ScriptedDialogPresenter::Kind;

namespace {

const QString kEskiDeger = QStringLiteral("999");

// The edits of a payment form: a money amount bound to its field, the same
// without a field, a whole quantity and a percentage rate.
class SayiGirisi : public ::testing::Test {
  protected:
    enum Kutu { Tutar, Para, Adet, Oran };

    void SetUp() override
    {
        tablo.addField(QStringLiteral("TUTAR"), platform::db::FieldType::Float);
        tablo.addField(QStringLiteral("ADET"), platform::db::FieldType::Integer);
        tablo.addField(QStringLiteral("ORAN"), platform::db::FieldType::Float);
        tablo.open();
        tablo.appendRecord({999.0, 999, 99.0});
        tablo.first();
        form.resize(300, 240);
        tutar = bagli("TUTAR", "RxDBCalcEdit1", 0);
        tutar->setEksiOlur(false);
        para = new kurs::components::TParaEdit(&form);
        para->setObjectName(QStringLiteral("CurrencyEdit3"));
        para->setGeometry(0, 40, 160, 26);
        para->setDeger(999);
        adet = bagli("ADET", "DBCalcMiktar", 80);
        adet->setDecimalPlaces(0);
        adet->setEksiOlur(false);
        oran = bagli("ORAN", "DBEditISKORAN", 120);
        oran->setDecimalPlaces(12);
        oran->setEksiOlur(false);
        oran->setMinValue(0);
        oran->setMaxValue(100);
        diger = new QLineEdit(&form);
        diger->move(0, 160);
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    kurs::components::TDBCalcEdit* bagli(const char* alan, const char* ad, int y)
    {
        auto* e = new kurs::components::TDBCalcEdit(&form);
        e->setDataSource(&kaynak);
        e->setDataField(QLatin1String(alan));
        e->setObjectName(QLatin1String(ad));
        e->setGeometry(0, y, 160, 26);
        return e;
    }

    QLineEdit* kutu(Kutu k) const
    {
        switch (k) {
        case Tutar:
            return tutar;
        case Para:
            return para;
        case Adet:
            return adet;
        case Oran:
            return oran;
        }
        return nullptr;
    }

    // The value the box gives: its field's, or the money edit's; null when
    // the field is emptied.
    std::optional<double> deger(Kutu k) const
    {
        const char* alan = k == Tutar ? "TUTAR" : k == Adet ? "ADET" : "ORAN";
        if (k == Para)
            return para->deger();
        const platform::db::Field* f = tablo.field(QLatin1String(alan));
        return f->isNull() ? std::nullopt : std::optional<double>(f->asFloat());
    }

    // Every box back at 999 (the rate at 99), shown at rest.
    void eskiyeDon()
    {
        diger->setFocus(Qt::TabFocusReason);
        if (tablo.state() != platform::db::DataSetState::Browse)
            tablo.cancel();
        tablo.edit();
        tablo.field(QStringLiteral("TUTAR"))->setValue(999.0);
        tablo.field(QStringLiteral("ADET"))->setValue(999);
        tablo.field(QStringLiteral("ORAN"))->setValue(99.0);
        tablo.post();
        para->setDeger(999);
    }

    double eski(Kutu k) const { return k == Oran ? 99 : 999; }

    // Reaches the box with Tab (which selects its text), does the sequence
    // and leaves it with Tab.
    void yazVeCik(Kutu k, const QString& dizi)
    {
        QLineEdit* e = kutu(k);
        e->setFocus(Qt::TabFocusReason);
        tusla(e, dizi);
        cik(e);
    }

    // Tab, and the turn of the event loop after it, when a refusal is said
    // (said during the focus move, its balloon would go with the move).
    static void cik(QLineEdit* e)
    {
        QTest::keyClick(e, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }

    ScriptedDialogPresenter presenter;
    platform::ui::ScopedDialogPresenter kapsam{presenter};
    platform::db::MemoryTable tablo;
    platform::db::DataSource kaynak{&tablo};
    QWidget form;
    kurs::components::TDBCalcEdit* tutar = nullptr;
    kurs::components::TParaEdit* para = nullptr;
    kurs::components::TDBCalcEdit* adet = nullptr;
    kurs::components::TDBCalcEdit* oran = nullptr;
    QLineEdit* diger = nullptr;
};

const char* adi(int k)
{
    static const char* const adlar[] = {"TDBCalcEdit amount", "TParaEdit", "whole-number edit", "rate edit"};
    return adlar[k];
}

// One row per case: the keys, then the value left (nullopt: the field emptied)
// and no word, or the old value, the exact word and the text kept.
TEST_F(SayiGirisi, EachBoxTakesTheValueTypedWholeOrKeepsTheOldOneWithAWord)
{
    const QString degilSayi = QStringLiteral("'%1' geçerli bir sayı değil.");
    const QString oranSiniri = QStringLiteral("Bu alana 0 ile 100 arasında bir değer giriniz.");
    const struct {
        std::initializer_list<Kutu> kutular;
        const char* dizi;
        std::optional<double> deger; // when taken
        QString mesaj;               // when refused
    } durumlar[] = {
        // the grouping point, the Turkish way
        {{Tutar, Para}, "1.250", 1250, {}},
        {{Tutar, Para}, "1.250.000", 1250000, {}},
        {{Tutar, Para}, "1.250,50", 1250.5, {}},
        {{Adet}, "1.250", 1250, {}},
        // the decimal comma, the keypad's decimal key, a lone decimal point
        {{Tutar, Para, Oran}, "12,5", 12.5, {}},
        {{Tutar, Para, Oran}, "12{KP.}5", 12.5, {}},
        {{Tutar, Para, Oran}, "12.5", 12.5, {}},
        {{Oran}, "1,1898", 1.1898, {}},
        {{Tutar, Para}, "1,005", 1.01, {}}, // the half kuruş typed goes up
        // a paste lands and is read as typed
        {{Tutar, Para}, "{V:1.250}", 1250, {}},
        {{Tutar, Para}, "{V:-2}", std::nullopt, kEksiDegerMesaji},
        {{Adet}, "{V:12,5}", std::nullopt, kKusuratMesaji},
        // slips, then mended: Backspace, Ctrl+A, a double click on a part
        {{Tutar, Para}, "12,5,3{BS}{BS}", 12.5, {}},
        {{Tutar, Para}, "12,5,3{A}1.250", 1250, {}},
        {{Tutar, Para}, "75TL{A}{V:1.250,50}", 1250.5, {}},
        {{Tutar, Para}, "75 TL{2x:3}{BS}{BS}", 75, {}},
        {{Tutar, Para}, "-2{HOME}{END}{A}2", 2, {}},
        {{Oran}, "185{BS}", 18, {}},
        // no number, or not one this box takes: told, the old value kept
        {{Tutar, Para, Adet, Oran}, "12,5,3", std::nullopt, degilSayi.arg(QStringLiteral("12,5,3"))},
        {{Tutar, Para}, "12.05.2024", std::nullopt, degilSayi.arg(QStringLiteral("12.05.2024"))},
        {{Tutar, Para}, "1.250.00", std::nullopt, degilSayi.arg(QStringLiteral("1.250.00"))},
        {{Tutar, Para, Adet}, "abc", std::nullopt, degilSayi.arg(QStringLiteral("abc"))},
        {{Tutar, Para}, "75TL", std::nullopt, degilSayi.arg(QStringLiteral("75TL"))},
        {{Tutar, Para, Adet, Oran}, "-2", std::nullopt, kEksiDegerMesaji},
        {{Adet}, "12,5", std::nullopt, kKusuratMesaji},
        {{Oran}, "185", std::nullopt, oranSiniri},
        {{Oran}, "100,5", std::nullopt, oranSiniri},
    };
    for (const auto& d : durumlar) {
        for (const Kutu k : d.kutular) {
            SCOPED_TRACE(std::string(adi(k)) + ": " + d.dizi);
            eskiyeDon();
            const int balonlar = presenter.count(Kind::Balloon);
            QLineEdit* e = kutu(k);
            e->setFocus(Qt::TabFocusReason);
            tusla(e, QString::fromUtf8(d.dizi));
            const QString yazilan = e->text();
            cik(e);
            EXPECT_FALSE(e->hasFocus());
            if (d.mesaj.isEmpty()) {
                EXPECT_EQ(presenter.count(Kind::Balloon), balonlar) << presenter.last().text.toStdString();
                ASSERT_TRUE(deger(k).has_value());
                EXPECT_DOUBLE_EQ(*deger(k), *d.deger);
            } else {
                ASSERT_EQ(presenter.count(Kind::Balloon), balonlar + 1);
                EXPECT_EQ(presenter.last().text, d.mesaj);
                EXPECT_EQ(presenter.last().objectName, e->objectName());
                EXPECT_EQ(deger(k), eski(k));
                EXPECT_EQ(e->text(), yazilan) << "the refused text stays to be mended";
            }
        }
    }
}

// Blank is no amount on a money edit without a field, and an empty field on a bound edit.
TEST_F(SayiGirisi, AnEmptiedBoxIsZeroOrAnEmptyField)
{
    yazVeCik(Para, QStringLiteral("{BS}"));
    EXPECT_DOUBLE_EQ(para->deger(), 0);
    yazVeCik(Tutar, QStringLiteral("{BS}"));
    EXPECT_FALSE(deger(Tutar).has_value());
    EXPECT_EQ(presenter.count(Kind::Balloon), 0);
}

// A refused text is there, selected, when the box is reached again: what is
// typed replaces it whole.
TEST_F(SayiGirisi, ARefusedTextIsSelectedWhenTheBoxIsReachedAgain)
{
    for (const Kutu k : {Tutar, Para}) {
        SCOPED_TRACE(adi(k));
        eskiyeDon();
        yazVeCik(k, QStringLiteral("12,5,3"));
        QLineEdit* e = kutu(k);
        ASSERT_EQ(e->text(), QStringLiteral("12,5,3"));
        e->setFocus(Qt::BacktabFocusReason);
        EXPECT_EQ(e->selectedText(), QStringLiteral("12,5,3"));
        QTest::keyClicks(e, QStringLiteral("1.250"));
        cik(e);
        EXPECT_DOUBLE_EQ(*deger(k), 1250);
    }
}

// A save while the box holds a text that is no number stops, says why on
// the box and gives it the focus; the field keeps its value.
TEST_F(SayiGirisi, ASaveStopsAtATextThatIsNoNumber)
{
    diger->setFocus(Qt::TabFocusReason);
    tutar->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(tutar, QStringLiteral("12,5,3"));
    diger->setFocus(Qt::PopupFocusReason); // a menu opened over it: not a leave
    EXPECT_EQ(presenter.count(Kind::Balloon), 0);
    EXPECT_THROW(tablo.post(), platform::db::SilentAbort);
    ASSERT_EQ(presenter.count(Kind::Balloon), 1);
    EXPECT_EQ(presenter.last().text, QStringLiteral("'12,5,3' geçerli bir sayı değil."));
    EXPECT_TRUE(tutar->hasFocus());
    EXPECT_EQ(tutar->text(), QStringLiteral("12,5,3"));
    EXPECT_DOUBLE_EQ(tablo.field(QStringLiteral("TUTAR"))->asFloat(), 999);
    // Mended, the save goes on.
    QTest::keyClick(tutar, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(tutar, QStringLiteral("1.250,5"));
    tablo.post();
    EXPECT_DOUBLE_EQ(tablo.field(QStringLiteral("TUTAR"))->asFloat(), 1250.5);
}

// An action that takes the amounts of a form asks the money edits first: one
// that holds no amount says so and takes the focus, and the action stops.
TEST_F(SayiGirisi, AnActionAsksTheMoneyEditsFirst)
{
    diger->setFocus(Qt::TabFocusReason);
    para->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(para, QStringLiteral("12,5,3"));
    EXPECT_DOUBLE_EQ(para->deger(), 999) << "no amount made from a part of the text";
    diger->setFocus(Qt::PopupFocusReason);
    EXPECT_TRUE(kurs::components::TParaEdit::okunamayanVarsaSoyle(&form));
    EXPECT_EQ(presenter.last().text, QStringLiteral("'12,5,3' geçerli bir sayı değil."));
    EXPECT_TRUE(para->hasFocus());
    EXPECT_EQ(para->selectedText(), QStringLiteral("12,5,3")) << "selected, to be typed over";
    tusla(para, QStringLiteral("{END}{BS}{BS}"));
    EXPECT_FALSE(kurs::components::TParaEdit::okunamayanVarsaSoyle(&form));
    EXPECT_DOUBLE_EQ(para->deger(), 12.5);
}

// ---- random sequences ----

// The number a text stands for, read by hand the way a Turkish reader reads
// it; nullopt for no number, 0 for a blank.
std::optional<double> elleOku(const QString& metin)
{
    QString t = metin.trimmed();
    if (t.isEmpty())
        return 0.0;
    const bool eksi = t.startsWith(u'-');
    if (eksi)
        t.remove(0, 1);
    const QStringList virgulle = t.split(u',');
    if (virgulle.size() > 2)
        return std::nullopt;
    const QString tam = virgulle[0];
    const QString kesir = virgulle.size() == 2 ? virgulle[1] : QString();
    auto rakamlar = [](const QString& s) {
        return std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    if (!rakamlar(kesir))
        return std::nullopt;
    QString c; // in the C way
    const QStringList gruplar = tam.split(u'.');
    bool grupluMu = gruplar.size() > 1 && !gruplar[0].isEmpty() && gruplar[0].size() <= 3 &&
                    gruplar[0][0] != u'0' && rakamlar(gruplar[0]);
    for (int i = 1; grupluMu && i < gruplar.size(); ++i)
        grupluMu = gruplar[i].size() == 3 && rakamlar(gruplar[i]);
    if (grupluMu)
        c = gruplar.join(QString()) + u'.' + kesir;
    else if (gruplar.size() == 1 && rakamlar(tam))
        c = tam + u'.' + kesir;
    else if (gruplar.size() == 2 && virgulle.size() == 1 && rakamlar(gruplar[0]) && rakamlar(gruplar[1]))
        c = tam; // a lone decimal point
    else
        return std::nullopt;
    if (c.size() <= 1)
        return std::nullopt; // no digit at all
    const double v = QLocale::c().toDouble(c.endsWith(u'.') ? c + u'0' : c.startsWith(u'.') ? u'0' + c : c);
    return eksi ? -v : v;
}

QString rastgeleDizi(std::mt19937& r)
{
    static const char* const parcalar[] = {
        "0", "1", "2", "5", "9", ",", ".", "-", "a", "T", "{BS}", "{A}", "{HOME}", "{END}", "{V:-2}",
        "{V:1.250}", "{V:12,5,3}", "{V:19032006}", "{V:abc}", "{V:,}", "{V:.5}",
    };
    const int n = std::uniform_int_distribution<int>(1, 12)(r);
    QString dizi;
    for (int i = 0; i < n; ++i) {
        const int p = std::uniform_int_distribution<int>(0, int(std::size(parcalar)))(r);
        if (p == int(std::size(parcalar)))
            dizi += QStringLiteral("{2x:%1}").arg(std::uniform_int_distribution<int>(0, 6)(r));
        else
            dizi += QLatin1String(parcalar[p]);
    }
    return dizi;
}

unsigned tohum()
{
    const QByteArray verilen = qgetenv("SAYI_TOHUMU");
    return verilen.isEmpty() ? std::random_device{}() : verilen.toUInt();
}

// Any sequence leaves the value of the whole text as it was left, or the old
// value with a word and the text kept; one that ends with Ctrl+A and a whole
// amount leaves exactly that amount. Set SAYI_TOHUMU to replay a seed.
TEST_F(SayiGirisi, RandomSequencesLeaveAValueTypedWholeOrTheOldOneWithAWord)
{
    const unsigned t = tohum();
    std::cout << "seed (SAYI_TOHUMU): " << t << std::endl;
    std::mt19937 r(t);
    const struct {
        const char* yazi;
        double deger;
    } tamlar[] = {{"1.250", 1250}, {"1.250.000", 1250000}, {"1.250,50", 1250.5}, {"12,5", 12.5},
                  {"12.5", 12.5},  {"0", 0},               {"40", 40}};
    for (int tur = 0; tur < 150; ++tur) {
        const Kutu k = tur % 2 ? Para : Tutar;
        const QString dizi = rastgeleDizi(r);
        const auto& tam = tamlar[std::uniform_int_distribution<int>(0, int(std::size(tamlar)) - 1)(r)];
        const bool sonundaTam = tur % 3 == 0;
        const QString hepsi = sonundaTam ? dizi + QStringLiteral("{A}") + QLatin1String(tam.yazi) : dizi;
        SCOPED_TRACE("seed " + std::to_string(t) + ", " + adi(k) + ": " + hepsi.toStdString());
        eskiyeDon();
        const int balonlar = presenter.count(Kind::Balloon);
        QLineEdit* e = kutu(k);
        e->setFocus(Qt::TabFocusReason);
        tusla(e, hepsi);
        const QString yazilan = e->text();
        cik(e);
        const bool soylendi = presenter.count(Kind::Balloon) > balonlar;
        const std::optional<double> okunan = elleOku(yazilan);
        if (sonundaTam) {
            ASSERT_FALSE(soylendi) << presenter.last().text.toStdString();
            ASSERT_EQ(deger(k).value_or(0), tam.deger);
        } else if (soylendi) {
            ASSERT_EQ(deger(k), 999.0) << "the old value stays";
            ASSERT_EQ(e->text(), yazilan) << "the text stays";
            ASSERT_TRUE(!okunan || std::signbit(*okunan)) << "a number typed whole was refused: " << *okunan;
        } else {
            ASSERT_TRUE(okunan && !std::signbit(*okunan)) << "taken without a word: '" << yazilan.toStdString() << "'";
            ASSERT_EQ(deger(k).value_or(0), platform::text::roundDecimal(*okunan, 2))
                << "'" << yazilan.toStdString() << "'";
        }
    }
}

} // namespace
