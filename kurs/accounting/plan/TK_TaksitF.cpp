/*
 * Runs the dialog that splits an amount into instalments. The constructor builds the controls,
 * lays them out and loads the last choices from taksit.ini; FormShow() then refreshes them at each
 * showing and sets m_senetModu, which decides what BitBtn1 does. BitBtn1Click() writes the plan as
 * movements for the student of the open card or invoice, while Taksitlendir3() fills the table of
 * an open SenetFormu. Both read the fields through girdi(), send a refusal to reddet() and end
 * with mrOk. done() stores the choices again whatever the result.
 */
#include "kurs/ui/controls/KontrolRutinleri.h"
#include "kurs/accounting/plan/TK_TaksitF.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "kurs/accounting/core/KasaComboBox.h"
#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/components/edits/ParaEdit.h"
#include "kurs/components/edits/VnDateEdit.h"
#include "kurs/components/panels/VNFormHeader.h"
#include "kurs/data/modules/D_Dosya.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/MuhasebeDegerleri.h"
#include "kurs/data/openforms/OgrenciKarti.h"
#include "kurs/data/openforms/SenetFormu.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/rules/FaturaKurallari.h"
#include "kurs/data/rules/OdemeKurallari.h"
#include "kurs/data/rules/ParaKurallariOrtak.h"
#include "platform/db/DataSet.h"
#include "platform/db/MemoryTable.h"
#include "platform/db/SilentAbort.h"
#include "platform/files/IniFile.h"
#include "platform/uicore/OpenFormRegistry.h"

namespace kurs::accounting::plan {

using kurs::components::TParaEdit;
using kurs::components::TVnDateEdit;
using kurs::components::TVNFormHeader;
using kurs::components::TVnWinButton;
using platform::ui::OpenFormRegistry;

TK_TaksitF* K_TaksitF = nullptr;

namespace {

// The student of the invoice being edited when the invoice form is open
// (with no student card): the key, and the owner's columns of the rows from
// the student's stored row; 0 when there is no such student.
qint64 acikFaturaninOgrencisi(kurs::data::TD_Genel& m, QList<kurs::accounting::AlanDegeri>& sahip)
{
    const platform::db::DataSet& fatura = m.Fatura_Ds;
    if (!OpenFormRegistry::isOpen(kurs::data::kFaturaFormu) || !fatura.isActive() || fatura.isEmpty())
        return 0;
    const qint64 anahtar = fatura.field(QStringLiteral("BLKRKODU"))->asLargeInt();
    if (anahtar <= 0)
        return 0;
    platform::db::DataSet ogrenci(m.Kurs_Tr);
    ogrenci.setSql(QStringList{QStringLiteral("SELECT * FROM OGRENCI WHERE BLOGRKODU = %1").arg(anahtar)});
    ogrenci.open();
    // The rows are added among the student's own movements.
    kurs::data::TabloAc(m.Odeme_Ds, QStringLiteral("ODEME"),
                        QStringLiteral("BLCARIKODU = %1 AND KARTTIPI = 'KURSIYER'").arg(anahtar));
    // Odeme_Ds has just been reopened on this student, and it stays so even if 0 is returned
    // below.
    sahip.clear();
    // Columns that Odeme_Ds does not have are left out, so the plan names only fields that can be
    // set.
    for (const auto& [alan, deger] : kurs::data::OgrenciHareketAlanlari(ogrenci))
        if (m.Odeme_Ds.findField(alan))
            sahip << kurs::accounting::AlanDegeri{alan, deger};
    // No columns means no usable student row, so the caller gets 0 and never a key without its
    // owner columns.
    return sahip.isEmpty() ? 0 : anahtar;
}

const QString kBolum = QStringLiteral("K_TaksitF");

QDate ayinSonGunu(const QDate& gun)
{
    return QDate(gun.year(), gun.month(), gun.daysInMonth());
}

QLabel* etiket(QWidget* sahip, const char* ad, const char* metin)
{
    auto* l = new QLabel(QString::fromUtf8(metin), sahip);
    l->setObjectName(QLatin1String(ad));
    return l;
}

QComboBox* secimKutusu(QWidget* sahip, const char* ad, const QStringList& ogeler, int secili, bool yazilir)
{
    auto* c = new QComboBox(sahip);
    c->setObjectName(QLatin1String(ad));
    c->setEditable(yazilir);
    c->addItems(ogeler);
    c->setCurrentIndex(secili);
    return c;
}

QCheckBox* isaretKutusu(QWidget* sahip, const char* ad, const char* metin)
{
    auto* c = new QCheckBox(QString::fromUtf8(metin), sahip);
    // The name also forms the key in taksit.ini, for example CheckBoxPazar.Checked, so renaming a
    // box loses its stored state.
    c->setObjectName(QLatin1String(ad));
    c->setChecked(true);
    return c;
}

} // namespace

TK_TaksitF::TK_TaksitF(QWidget* parent) : BaseDialog(parent)
{
    setObjectName(QStringLiteral("K_TaksitF"));
    setPosition(Position::MainFormCenter);
    // The order matters: the layout needs the controls, loading replaces the defaults set before
    // it, and the state of ComboKasa is set last.
    kontrolleriKur();
    yerlesimiKur();
    // The date is not kept in taksit.ini, so a new form starts at the end of the current month.
    DateEdit1->setTarih(ayinSonGunu(QDate::currentDate()));
    degerleriYukle();
    kasaDurumunuAyarla();
}

TK_TaksitF::~TK_TaksitF() = default;

void TK_TaksitF::kontrolleriKur()
{
    VNFormHeader1 = new TVNFormHeader(this);
    VNFormHeader1->setObjectName(QStringLiteral("VNFormHeader1"));
    VNFormHeader1->SetTitle(QStringLiteral(" Taksitlendirme"));

    Label1 = etiket(this, "Label1", "Tutar : ");
    CurrencyEdit1 = new TParaEdit(this);
    CurrencyEdit1->setObjectName(QStringLiteral("CurrencyEdit1"));
    Label8 = etiket(this, "Label8", "Peşinat : ");
    CurrencyEdit3 = new TParaEdit(this);
    CurrencyEdit3->setObjectName(QStringLiteral("CurrencyEdit3"));
    Label9 = etiket(this, "Label9", "Kasa Adı : ");
    ComboKasa = new TKasaComboBox(this);
    ComboKasa->setObjectName(QStringLiteral("ComboKasa"));
    Label2 = etiket(this, "Label2", "İlk Taksit : ");
    DateEdit1 = new TVnDateEdit(this);
    DateEdit1->setObjectName(QStringLiteral("DateEdit1"));
    QStringList adetler;
    for (int i = 1; i <= 12; ++i)
        adetler << QString::number(i);
    Label3 = etiket(this, "Label3", "Taksit Adedi : ");
    // Index 2 preselects 3 instalments. The box is editable, so counts outside 1 to 12 and plain
    // text can be typed and reach the planner as text.
    ComboBox1 = secimKutusu(this, "ComboBox1", adetler, 2, true);
    Label4 = etiket(this, "Label4", "Ay Aralığı : ");
    // Not editable, so girdi() can turn the text into a number without checking it.
    ComboBox2 = secimKutusu(this, "ComboBox2",
                            {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}, 0, false);
    Label5 = etiket(this, "Label5", "Minimum Küsur : ");
    CurrencyEdit2 = new TParaEdit(this);
    CurrencyEdit2->setObjectName(QStringLiteral("CurrencyEdit2"));
    CurrencyEdit2->setAzamiUzunluk(10);
    Label6 = etiket(this, "Label6", "Küsüratı  : ");
    // girdi() reads index 1 as KusuratYeri::SonAy and taksit.ini stores the index, so the order of
    // these two items must stay.
    ComboBox3 =
        secimKutusu(this, "ComboBox3", {QStringLiteral("İlk aya"), QStringLiteral("Son aya")}, 0, false);
    Label7 = etiket(this, "Label7", "ekle");
    Label10 = etiket(this, "Label10", "Açıklama : ");
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    CheckBoxSonGun = isaretKutusu(this, "CheckBoxSonGun", "Her Ayın Son Gününe ");
    CheckBoxCumartesi = isaretKutusu(this, "CheckBoxCumartesi", "Cumartesi Atlat");
    CheckBoxPazar = isaretKutusu(this, "CheckBoxPazar", "Pazar Atlat");

    BitBtn1 = new TVnWinButton(this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setText(QStringLiteral("Taksitlendir"));
    BitBtn1->setToolTip(QStringLiteral("Taksitlendirme Yap"));
    // The mode is tested at the click, since FormShow() may change it each time the dialog is
    // shown.
    connect(BitBtn1, &QAbstractButton::clicked, this,
            [this] { m_senetModu ? Taksitlendir3() : BitBtn1Click(); });
    BitBtn2 = new TVnWinButton(this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setText(QStringLiteral("İptal"));
    BitBtn2->setToolTip(QStringLiteral("Kapat"));
    setButtonResult(BitBtn2, platform::ui::mrCancel);
    setCancelButton(BitBtn2);

    for (QLabel* l : {Label1, Label8, Label9, Label2, Label3, Label4, Label5, Label10})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label1->setBuddy(CurrencyEdit1);
    Label8->setBuddy(CurrencyEdit3);
    Label9->setBuddy(ComboKasa);
    Label2->setBuddy(DateEdit1);
    Label3->setBuddy(ComboBox1);
    Label4->setBuddy(ComboBox2);
    Label5->setBuddy(CurrencyEdit2);
    Label6->setBuddy(ComboBox3);
    Label10->setBuddy(Edit1);

    // Enter walks these fields as Tab does.
    for (QWidget* w :
         std::initializer_list<QWidget*>{CurrencyEdit1, CurrencyEdit3, ComboKasa, DateEdit1, ComboBox1,
                                         ComboBox1->lineEdit(), ComboBox2, CurrencyEdit2, ComboBox3})
        w->installEventFilter(this);
    connect(CurrencyEdit3, &TParaEdit::degerDegisti, this, [this] { kasaDurumunuAyarla(); });
}

void TK_TaksitF::yerlesimiKur()
{
    auto* alanlar = new QGridLayout;
    alanlar->setHorizontalSpacing(6);
    int satir = 0;
    const auto ekle = [&](QLabel* l, QWidget* w) {
        alanlar->addWidget(l, satir, 0);
        alanlar->addWidget(w, satir, 1, 1, 2);
        ++satir;
    };
    ekle(Label1, CurrencyEdit1);
    ekle(Label8, CurrencyEdit3);
    ekle(Label9, ComboKasa);
    ekle(Label2, DateEdit1);
    ekle(Label3, ComboBox1);
    ekle(Label4, ComboBox2);
    ekle(Label5, CurrencyEdit2);
    // This row is placed by hand because Label7 needs column 2: it reads as "Küsüratı : İlk aya
    // ekle".
    alanlar->addWidget(Label6, satir, 0);
    alanlar->addWidget(ComboBox3, satir, 1);
    alanlar->addWidget(Label7, satir, 2);
    ++satir;
    ekle(Label10, Edit1);
    for (QCheckBox* c : {CheckBoxSonGun, CheckBoxCumartesi, CheckBoxPazar})
        alanlar->addWidget(c, satir++, 1, 1, 2);

    kurs::ui::BaslikliDuzenKur(this, VNFormHeader1, alanlar, {BitBtn1, BitBtn2});
    resize(360, 420);
}

QString TK_TaksitF::IniDosyasi()
{
    return QDir(kurs::data::IniDizini()).filePath(QStringLiteral("taksit.ini"));
}

// Each read passes the control's present value as the default, so a missing file or key leaves the
// control as it was.
void TK_TaksitF::degerleriYukle()
{
    const platform::files::IniFile ini(IniDosyasi());
    CurrencyEdit2->setDeger(
        ini.readFloat(kBolum, QStringLiteral("CurrencyEdit2.Value"), CurrencyEdit2->deger()));
    // On an editable box setCurrentText() sets the text itself, so a stored 18 comes back though
    // the list ends at 12.
    ComboBox1->setCurrentText(
        ini.readString(kBolum, QStringLiteral("ComboBox1.Text"), ComboBox1->currentText()));
    const int yer = ini.readInteger(kBolum, QStringLiteral("ComboBox3.ItemIndex"), ComboBox3->currentIndex());
    // An index outside the list would leave the box without a selection.
    if (yer >= 0 && yer < ComboBox3->count())
        ComboBox3->setCurrentIndex(yer);
    Edit1->setText(ini.readString(kBolum, QStringLiteral("Edit1.Text"), Edit1->text()));
    for (QCheckBox* c : {CheckBoxSonGun, CheckBoxCumartesi, CheckBoxPazar})
        c->setChecked(ini.readBool(kBolum, c->objectName() + QStringLiteral(".Checked"), c->isChecked()));
}

void TK_TaksitF::degerleriSakla() const
{
    platform::files::IniFile ini(IniDosyasi());
    ini.writeFloat(kBolum, QStringLiteral("CurrencyEdit2.Value"), CurrencyEdit2->deger());
    ini.writeString(kBolum, QStringLiteral("ComboBox1.Text"), ComboBox1->currentText());
    // The amount is one student's: the next student's plan starts without it.
    ini.writeInteger(kBolum, QStringLiteral("ComboBox3.ItemIndex"), ComboBox3->currentIndex());
    ini.writeString(kBolum, QStringLiteral("Edit1.Text"), Edit1->text());
    for (QCheckBox* c : {CheckBoxSonGun, CheckBoxCumartesi, CheckBoxPazar})
        ini.writeBool(kBolum, c->objectName() + QStringLiteral(".Checked"), c->isChecked());
    ini.save();
}

void TK_TaksitF::showEvent(QShowEvent* event)
{
    BaseDialog::showEvent(event);
    FormShow();
}

void TK_TaksitF::FormShow()
{
    setWindowTitle(OpenFormRegistry::mainFormCaption(kurs::data::ProgramBasligi()));
    // The money decimals may have changed since the form was made.
    for (TParaEdit* k : {CurrencyEdit1, CurrencyEdit3, CurrencyEdit2})
        k->setOndalik(kurs::data::ParaOndalik());
    if (kurs::data::TaksitlendirmeTutari > 0)
        CurrencyEdit1->setDeger(kurs::data::TaksitlendirmeTutari);
    m_senetModu = OpenFormRegistry::find<kurs::data::SenetFormu>(kurs::data::kSeriSenetFormu) != nullptr;
    Label8->setVisible(!m_senetModu);
    CurrencyEdit3->setVisible(!m_senetModu);
    // A down payment left from an earlier showing would stay hidden yet make closeQuery() ask its
    // question and enable ComboKasa.
    if (m_senetModu)
        CurrencyEdit3->setDeger(0);
    // The list is filled first, because kasaDurumunuAyarla() may select its first item.
    ComboKasa->doldur();
    kasaDurumunuAyarla();
    CurrencyEdit1->setFocus();
    // Taken last, after the decimals and the preset amount are set, so these do not count as
    // typed. Opened with 1500 and left alone, the dialog closes without a question; at 1600 it
    // asks.
    m_acilisTutari = CurrencyEdit1->deger();
}

bool TK_TaksitF::closeQuery(int result)
{
    if (result == platform::ui::mrOk)
        return true;
    // A change in only the other fields closes without a question.
    const bool yazildi = CurrencyEdit1->deger() != m_acilisTutari || CurrencyEdit3->deger() != 0;
    return !yazildi || kurs::data::SoruSor(kCikisSorusu, 256) == platform::ui::mrYes;
}

void TK_TaksitF::done(int result)
{
    // Also runs on cancel, so the choices are remembered even when no plan was made.
    degerleriSakla();
    BaseDialog::done(result);
}

bool TK_TaksitF::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* tus = static_cast<QKeyEvent*>(event);
        // Enter on the number pad carries KeypadModifier, which is masked out; with Ctrl, Shift or
        // Alt held the key goes on to the base class.
        if ((tus->key() == Qt::Key_Return || tus->key() == Qt::Key_Enter) &&
            (tus->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            focusNextChild();
            // Returning true swallows the key, so it cannot also press the dialog's default
            // button.
            return true;
        }
    }
    return BaseDialog::eventFilter(watched, event);
}

void TK_TaksitF::kasaDurumunuAyarla()
{
    const bool pesinatVar = CurrencyEdit3->deger() != 0;
    ComboKasa->setEnabled(pesinatVar);
    // An existing choice is kept; the first box is taken only when none is selected. At zero the
    // box is disabled but keeps its selection.
    if (pesinatVar && ComboKasa->currentIndex() < 0 && ComboKasa->count() > 0)
        ComboKasa->setCurrentIndex(0);
}

TaksitGirdisi TK_TaksitF::girdi() const
{
    TaksitGirdisi g;
    g.tutar = CurrencyEdit1->deger();
    g.pesinat = m_senetModu ? 0 : CurrencyEdit3->deger();
    g.adet = ComboBox1->currentText();
    g.ayAraligi = ComboBox2->currentText().toInt();
    g.kusurat = CurrencyEdit2->deger();
    g.kusuratYeri = ComboBox3->currentIndex() == 1 ? KusuratYeri::SonAy : KusuratYeri::IlkAy;
    g.ilkVade = DateEdit1->tarih();
    g.vade = {CheckBoxSonGun->isChecked(), CheckBoxCumartesi->isChecked(), CheckBoxPazar->isChecked()};
    g.aciklama = Edit1->text();
    g.kasa = ComboKasa->currentIndex() < 0 ? QString() : ComboKasa->currentText();
    // Lets the planner tell an empty list of boxes from a list in which nothing is chosen.
    g.kasaTanimli = ComboKasa->count() > 0;
    g.bugun = QDate::currentDate();
    g.ondalik = kurs::data::ParaOndalik();
    return g;
}

// Shows the message and then moves the focus to the field it concerns; with RedAlani::Yok the
// focus is not moved.
void TK_TaksitF::reddet(const PlanReddi& red)
{
    kurs::data::BilgiMesaji(red.mesaj);
    switch (red.alan) {
    case RedAlani::Kusurat:
        CurrencyEdit2->setFocus();
        break;
    case RedAlani::Adet:
        ComboBox1->setFocus();
        break;
    case RedAlani::Pesinat:
        CurrencyEdit3->setFocus();
        break;
    case RedAlani::IlkVade:
        DateEdit1->setFocus();
        break;
    case RedAlani::Kasa:
        ComboKasa->setFocus();
        break;
    case RedAlani::Yok:
        break;
    }
}

void TK_TaksitF::BitBtn1Click()
{
    // An amount typed and not yet read is read first; one that is none stops here, said.
    if (kurs::components::TParaEdit::okunamayanVarsaSoyle(this))
        return;
    TaksitGirdisi g = girdi();
    auto* kart = OpenFormRegistry::find<kurs::data::OgrenciKarti>(kurs::data::kOgrenciKarti);
    qint64 faturaOgrencisi = 0;
    // An open student card comes first; the invoice's student is looked up only without one.
    // D_Genel can be null, hence the test before it is dereferenced.
    if (!kart && kurs::data::D_Genel) {
        faturaOgrencisi = acikFaturaninOgrencisi(*kurs::data::D_Genel, g.sahip);
        if (faturaOgrencisi <= 0)
            g.sahip.clear();
    }
    // With a card g.sahip stays empty and the card alone is enough; without one the owner columns
    // must have been found.
    const bool sahipBelli = kurs::data::D_Genel && (kart || !g.sahip.isEmpty());
    const TaksitPlaniSonucu sonuc = TaksitPlaniHazirla(g, sahipBelli);
    if (sonuc.red) {
        reddet(*sonuc.red);
        return;
    }
    QList<qint64> eklenenler;
    try {
        // D_Genel is dereferenced without a test, so this relies on TaksitPlaniHazirla() refusing
        // when sahipBelli is false. On either exception the dialog stays open with its entries.
        eklenenler = HareketPlaniniUygula(*kurs::data::D_Genel, sonuc.plan);
    } catch (const PlanHatasi& hata) {
        kurs::data::BilgiMesaji(hata.mesaj);
        return;
    } catch (const platform::db::SilentAbort&) {
        return; // the data layer has told why
    }
    // The down payment's credit is the second row; its receipt is offered.
    if (g.pesinat != 0 && eklenenler.size() > 1)
        makbuzSor(eklenenler[1]);
    // Reached only once the rows are written; a refused or failed plan leaves the invoice form
    // open and the flag as it was.
    kurs::data::FaturaTaksitModu = false;
    if (auto* fatura = qobject_cast<QWidget*>(OpenFormRegistry::find(kurs::data::kFaturaFormu)))
        fatura->close();
    // mrOk lets closeQuery() pass without asking about the typed amounts.
    setModalResult(platform::ui::mrOk);
}

void TK_TaksitF::makbuzSor(qint64 pesinatAnahtari)
{
    if (kurs::data::SoruSor(kMakbuzSorusu) != platform::ui::mrYes)
        return;
    // The receipt is printed for the card's current movement: the down payment.
    kurs::data::D_Genel->Odeme_Ds.locate(QStringLiteral("BLODEMEKODU"), double(pesinatAnahtari));
    // OzryazClick() belongs to the card, so nothing is called when the plan was made from an
    // invoice.
    if (auto* kart = OpenFormRegistry::find<kurs::data::OgrenciKarti>(kurs::data::kOgrenciKarti))
        kart->OzryazClick();
}

void TK_TaksitF::Taksitlendir3()
{
    auto* senetFormu = OpenFormRegistry::find<kurs::data::SenetFormu>(kurs::data::kSeriSenetFormu);
    // The form is looked up again because it may have closed since FormShow() set the mode.
    if (!senetFormu || TParaEdit::okunamayanVarsaSoyle(this))
        return;
    const SenetPlaniSonucu sonuc = SenetPlaniHazirla(girdi());
    if (sonuc.red) {
        reddet(*sonuc.red);
        return;
    }
    platform::db::MemoryTable& senetler = senetFormu->senetler();
    if (!senetler.isActive())
        senetler.open();
    // Old rows go only after the new plan is accepted, so a refusal leaves the table as it was.
    // The table has to be open before it is emptied.
    senetler.emptyTable();
    for (const SenetSatiri& s : sonuc.senetler) {
        senetler.append();
        senetler.setFieldValue(QStringLiteral("KayitNo"), s.kayitNo);
        senetler.setFieldValue(QStringLiteral("Tarih"), s.tarih);
        senetler.setFieldValue(QStringLiteral("Miktar"), s.miktar);
        senetler.post();
    }
    setModalResult(platform::ui::mrOk);
}

} // namespace kurs::accounting::plan
