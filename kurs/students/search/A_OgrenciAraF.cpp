/*
 * Searches the student table, or another one named in TabloAdi, and lets the user pick a row.
 * secim() gathers the table, key, columns and the user's choices; OgrenciAramaSorgusu turns them
 * into SQL lines, which DFWAOLButton1Click runs in VeriKumesi, the data set behind the grid. The
 * pick goes back in two parts: AramaSecildi tells whether a row was chosen, and the data set's
 * current record tells which. The first search runs when the form is shown, so the table, key and
 * columns must be set by then.
 */
#include "kurs/students/search/A_OgrenciAraF.h"

#include <algorithm>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

#include "kurs/components/panels/PaylasilanMenuler.h"
#include "kurs/components/panels/VNFormHeader.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/data/routines/VeriMetinleri.h"
#include "kurs/ui/windows/ModalFormlar.h"
#include "platform/db/DataSet.h"
#include "platform/files/IniFile.h"
#include "platform/text/SqlLiteral.h"
#include "platform/text/Utf8.h"
#include "platform/uicore/DialogPresenter.h"

namespace kurs::students {

using kurs::components::TVNFormHeader;
using kurs::components::TVNRXDBGrid;
using kurs::components::TVnWinButton;
using platform::ui::mrCancel;
using platform::ui::mrOk;

TA_OgrenciAraF* A_OgrenciAraF = nullptr;
// Set by Sec() and read by OgrenciAra() after the form has closed. It is a global, so it outlives
// the form, and it is reset before each search.
bool AramaSecildi = false;

namespace {

// Serves as the form's object name, as the ini file's name and as the section inside it, so
// changing it loses the stored choices.
const QString kFormAdi = QStringLiteral("A_OgrenciAraF");
const QString kSifir = platform::text::sqlQuoted(QStringLiteral("0"));

using platform::text::U;

// The digits of a citizen ID, and a few pixels besides the cell's margins.
constexpr int kKimlikHanesi = 11;
constexpr int kKimlikPayi = 6;

// Grid columns in order: the search columns by their number, then the key.
constexpr int kSutunSirasi[] = {1, 2, 4, 3, 5, 6, 7};

} // namespace

bool ogrenciTablosuMu(const OgrenciAramaSecimi& secim)
{
    return secim.tablo == QStringLiteral("OGRENCI");
}

// Builds the query one line at a time. With kriter 1, column ADI and the text "kaya" the search
// line becomes AND UPPERTR(ADI)  LIKE ('%KAYA%'), followed by the student filters and ORDER BY
// ADI. An empty text leaves the search line out, so all rows that pass the other conditions are
// listed.
QStringList OgrenciAramaSorgusu(const OgrenciAramaSecimi& secim)
{
    QStringList satirlar{QStringLiteral("SELECT * FROM ") + secim.tablo,
                         QStringLiteral("WHERE (") + secim.anahtar + QStringLiteral(">0)"), secim.ekKosul};
    const bool ogrenci = ogrenciTablosuMu(secim);
    // The mobile-number choice exists only for students.
    const bool secimGecerli = secim.kriter >= 1 && secim.kriter <= kAramaKriteriSayisi &&
                              (secim.kriter != kAramaKriteriSayisi || ogrenci);
    // Without a valid choice there is no column to search or sort by, so the base query goes out
    // alone, without the check box filters too. This happens with kriter 0, when no radio button
    // is checked, and with the last criterion on a table other than OGRENCI.
    if (!secimGecerli)
        return satirlar;
    // kriter counts from 1 and the array from 0; the check above keeps the index in range.
    const QString& sutun = secim.sutunlar[std::size_t(secim.kriter - 1)];
    if (!secim.aramaMetni.isEmpty()) {
        // Both sides are put in Turkish capitals, the text here and the column by UPPERTR in the
        // database, so that the case typed does not matter.
        const QString desen =
            QLatin1Char('%') + kurs::data::TurkceBuyukHarf(secim.aramaMetni) + QLatin1Char('%');
        satirlar << QStringLiteral(" AND UPPERTR(") + sutun + QStringLiteral(")  LIKE (") +
                        platform::text::sqlQuoted(desen) + QLatin1Char(')');
    }
    // ISLEMLERIBITTI and KAYDISILINDI are filtered for students alone; another table need not have
    // these columns.
    if (ogrenci && secim.islemleriBitenleriGosterme)
        satirlar << QStringLiteral("AND ") + kurs::data::BayrakIfadesi(QStringLiteral("ISLEMLERIBITTI")) +
                        QLatin1Char('=') + kSifir;
    if (ogrenci && secim.kaydiSilinenleriGosterme)
        satirlar << QStringLiteral("AND ") + kurs::data::BayrakIfadesi(QStringLiteral("KAYDISILINDI")) +
                        QLatin1Char('=') + kSifir;
    satirlar << QStringLiteral("ORDER BY ") + sutun;
    return satirlar;
}

// ------------------------------------------------------------------ dialog

TA_OgrenciAraF::TA_OgrenciAraF(QWidget* parent) : BaseDialog(parent)
{
    setObjectName(kFormAdi);
    setPosition(Position::MainFormCenter);
    // The form can also be built without the data module. The methods below therefore test
    // VeriKumesi before they use it.
    if (kurs::data::D_Genel) {
        VeriKumesi = &kurs::data::D_Genel->OgrenciAra_Ds;
        VeriKaynagi = kurs::data::D_Genel->dataSource(QStringLiteral("OgrenciAra_S"));
    }

    VNFormHeader1 = new TVNFormHeader(this);
    VNFormHeader1->setObjectName(QStringLiteral("VNFormHeader1"));
    VNFormHeader1->SetTitle(U(" Öğrenci Arama"));

    auto* aramaKutusu = new QGroupBox(QStringLiteral("  Arama"), this);
    EditArama = new QLineEdit(aramaKutusu);
    EditArama->setObjectName(QStringLiteral("EditArama"));
    EditArama->setToolTip(QStringLiteral("Arama Bilgisi"));
    // Lets the form see Enter and the arrow keys before the edit field does; see eventFilter.
    EditArama->installEventFilter(this);
    (new QVBoxLayout(aramaKutusu))->addWidget(EditArama);

    auto* kriterKutusu = new QGroupBox(QStringLiteral("  Arama Kriteri"), this);
    auto* kriterler = new QHBoxLayout(kriterKutusu);
    // In the order of the search criteria, so the button at index i stands for kriter i + 1. The
    // grid uses a slightly different order.
    const char* basliklar[kAramaKriteriSayisi] = {
        "Adı", "Soyadı", "Sınıfı", "Bölümü", "T.C. Kimlik No", "Öğrenci No", "Cep Telefonu"};
    for (int i = 0; i < kAramaKriteriSayisi; ++i) {
        RadioButtons[i] = new QRadioButton(U(basliklar[i]), kriterKutusu);
        // The object name is also the key under which the button's state is stored, as in
        // "RadioButton1.Checked", so it has to be set before secimleriYukle() runs.
        RadioButtons[i]->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
        kriterler->addWidget(RadioButtons[i]);
    }
    RadioButtons[0]->setChecked(true);

    CheckBoxIslemleriBiten = new QCheckBox(U("lşlemleri Bitenleri Gösterme"), this);
    CheckBoxIslemleriBiten->setObjectName(QStringLiteral("CheckBoxIslemleriBiten"));
    CheckBoxIslemleriBiten->setChecked(true);
    CheckBoxKaydiSilinen = new QCheckBox(U("Kaydı Silinenleri Gösterme"), this);
    CheckBoxKaydiSilinen->setObjectName(QStringLiteral("CheckBoxKaydiSilinen"));
    CheckBoxKaydiSilinen->setChecked(true);

    DFWAOLButton1 = new TVnWinButton(this);
    DFWAOLButton1->setObjectName(QStringLiteral("DFWAOLButton1"));
    DFWAOLButton1->setText(QStringLiteral("Filtrele (F2)"));
    connect(DFWAOLButton1, &QAbstractButton::clicked, this, [this] { DFWAOLButton1Click(); });
    ButtonVarsayilan = new TVnWinButton(this);
    ButtonVarsayilan->setObjectName(QStringLiteral("ButtonVarsayilan"));
    ButtonVarsayilan->setText(QStringLiteral("..."));
    ButtonVarsayilan->setToolTip(U("Varsayılan ,Yerleşim ve \nsıralamayı geri yükle"));
    connect(ButtonVarsayilan, &QAbstractButton::clicked, this, [this] { VarsayilanlaraDon(); });

    DBGrid1 = new TVNRXDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    DBGrid1->setRowSelect(true);
    kurs::components::IzgaraMenusuBagla(DBGrid1);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { Sec(); });

    ButtonTamam = new TVnWinButton(this);
    ButtonTamam->setObjectName(QStringLiteral("ButtonTamam"));
    ButtonTamam->setText(QStringLiteral("Tamam"));
    connect(ButtonTamam, &QAbstractButton::clicked, this, [this] { Sec(); });
    ButtonVazgec = new TVnWinButton(this);
    ButtonVazgec->setObjectName(QStringLiteral("ButtonVazgec"));
    ButtonVazgec->setText(U("Vazgeç"));
    // Leaves with mrCancel without passing through Sec(), so AramaSecildi stays false.
    setButtonResult(ButtonVazgec, mrCancel);
    setCancelButton(ButtonVazgec);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->addWidget(new QLabel(U(" Kayıt sayısı "), StatusBar1));
    StatusKayitSayisi = new QLabel(StatusBar1);
    StatusKayitSayisi->setObjectName(QStringLiteral("StatusKayitSayisi"));
    StatusBar1->addWidget(StatusKayitSayisi, 1);

    auto* secenekler = new QHBoxLayout;
    secenekler->addWidget(CheckBoxIslemleriBiten);
    secenekler->addWidget(CheckBoxKaydiSilinen);
    secenekler->addStretch(1);
    secenekler->addWidget(DFWAOLButton1);
    secenekler->addWidget(ButtonVarsayilan);
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch(1);
    dugmeler->addWidget(ButtonTamam);
    dugmeler->addWidget(ButtonVazgec);
    auto* govde = new QVBoxLayout;
    govde->setContentsMargins(8, 8, 8, 8);
    govde->addWidget(aramaKutusu);
    govde->addWidget(kriterKutusu);
    govde->addLayout(secenekler);
    govde->addWidget(DBGrid1, 1);
    govde->addLayout(dugmeler);
    auto* ana = new QVBoxLayout(this);
    ana->setContentsMargins(0, 0, 0, 0);
    ana->setSpacing(0);
    ana->addWidget(VNFormHeader1);
    ana->addLayout(govde, 1);
    ana->addWidget(StatusBar1);
    resize(760, 480);

    // Comes after all the widgets exist and have their defaults, because a key missing from the
    // ini file falls back on the widget's present state.
    secimleriYukle();
    A_OgrenciAraF = this;
}

// Clears the global only if it still points here, so a newer form registered in the meantime is
// not lost.
TA_OgrenciAraF::~TA_OgrenciAraF()
{
    if (A_OgrenciAraF == this)
        A_OgrenciAraF = nullptr;
}

QString TA_OgrenciAraF::ayarDosyasi()
{
    return QDir(kurs::data::IniDizini()).filePath(kFormAdi + QStringLiteral(".ini"));
}

// The radio buttons share a parent and exclude one another: checking one clears the one before,
// and the checked one cannot simply be unchecked. If the file names the third, the first stays
// checked until the loop reaches the third. Without a file the first keeps its default.
void TA_OgrenciAraF::secimleriYukle()
{
    const platform::files::IniFile ini(ayarDosyasi());
    for (QRadioButton* r : RadioButtons)
        r->setChecked(ini.readBool(kFormAdi, r->objectName() + QStringLiteral(".Checked"), r->isChecked()));
    CheckBoxKaydiSilinen->setChecked(
        ini.readBool(kFormAdi, CheckBoxKaydiSilinen->objectName() + QStringLiteral(".Checked"),
                     CheckBoxKaydiSilinen->isChecked()));
}

// Writes the keys that secimleriYukle() reads, so the two must change together.
// CheckBoxIslemleriBiten is in neither, so a new form starts with it checked.
void TA_OgrenciAraF::secimleriSakla() const
{
    platform::files::IniFile ini(ayarDosyasi());
    for (const QRadioButton* r : RadioButtons)
        ini.writeBool(kFormAdi, r->objectName() + QStringLiteral(".Checked"), r->isChecked());
    ini.writeBool(kFormAdi, CheckBoxKaydiSilinen->objectName() + QStringLiteral(".Checked"),
                  CheckBoxKaydiSilinen->isChecked());
    ini.save();
}

void TA_OgrenciAraF::VarsayilanlaraDon()
{
    // Without this, done() would write the current choices back on closing and the removed file
    // would reappear. The widgets on screen stay as they are; the defaults apply to the next form.
    m_saklama = false;
    QFile::remove(ayarDosyasi());
}

OgrenciAramaSecimi TA_OgrenciAraF::secim() const
{
    OgrenciAramaSecimi s;
    s.tablo = TabloAdi;
    s.anahtar = AnahtarAlan;
    s.sutunlar = AramaAlanlari;
    s.ekKosul = EkKosul;
    // Stays 0 when no button is checked, which OgrenciAramaSorgusu takes as no criterion.
    s.kriter = 0;
    for (int i = 0; i < kAramaKriteriSayisi; ++i) {
        if (RadioButtons[i]->isChecked())
            s.kriter = i + 1;
    }
    s.aramaMetni = EditArama->text();
    s.islemleriBitenleriGosterme = CheckBoxIslemleriBiten->isChecked();
    s.kaydiSilinenleriGosterme = CheckBoxKaydiSilinen->isChecked();
    return s;
}

// Rebuilds the grid's columns from AramaAlanlari, inside one BeginUpdate and EndUpdate pair. The
// titles follow the grid's order, not that of the radio buttons.
void TA_OgrenciAraF::sutunlariBagla()
{
    DBGrid1->setDataSource(VeriKaynagi);
    auto& sutunlar = DBGrid1->Columns();
    const char* basliklar[] = {"Adı",         "Soyadı",     "Bölümü",   "Sınıfı",
                               "T.C. Kimlik", "Öğrenci No", "Cep Tel.", "Bil. Kodu"};
    sutunlar.BeginUpdate();
    sutunlar.Clear();
    // kSutunSirasi maps a grid position to a criterion number. At i = 2 it gives 4, so
    // AramaAlanlari[3] goes under "Bölümü", and at i = 3 it gives 3, so AramaAlanlari[2] goes
    // under "Sınıfı". Titles and order must be changed together.
    for (int i = 0; i < kAramaKriteriSayisi; ++i)
        sutunlar.Add(AramaAlanlari[std::size_t(kSutunSirasi[i] - 1)], U(basliklar[i]));
    sutunlar.Add(AnahtarAlan, U(basliklar[kAramaKriteriSayisi]));
    // A citizen ID is 11 digits: its column shows them whole, with the cell's margins.
    if (kurs::components::TVNRXDBGridColumn* kimlik = sutunlar.ColumnByField(QStringLiteral("VATRAPONO"))) {
        const int kenar = DBGrid1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, DBGrid1) + 1;
        const int rakamlar = QFontMetrics(DBGrid1->font()).horizontalAdvance(QString(kKimlikHanesi, u'0'));
        // Widens the column when needed but does not narrow it. If eleven zeros take 77 pixels and
        // kenar is 3, the least width is 77 + 6 + 6 = 89.
        kimlik->setWidth(std::max(kimlik->Width(), rakamlar + 2 * kenar + kKimlikPayi));
    }
    sutunlar.EndUpdate();
}

// Prepares the form for the table it was given. The columns are bound before the first search, and
// the text is cleared before it too, so the list starts without a text filter.
void TA_OgrenciAraF::FormShow()
{
    setWindowTitle(parentWidget() ? parentWidget()->window()->windowTitle() : kurs::data::ProgramBasligi());
    sutunlariBagla();
    const bool ogrenci = ogrenciTablosuMu(secim());
    // These choices concern students alone, so they are hidden for another table. Hiding does not
    // uncheck them, which is why the query tests the table again.
    CheckBoxIslemleriBiten->setVisible(ogrenci);
    CheckBoxKaydiSilinen->setVisible(ogrenci);
    RadioButtons[kAramaKriteriSayisi - 1]->setVisible(ogrenci);
    EditArama->clear();
    DFWAOLButton1Click();
    EditArama->setFocus();
    AramaSecildi = false;
}

void TA_OgrenciAraF::showEvent(QShowEvent* event)
{
    BaseDialog::showEvent(event);
    // Qt can send a show event more than once, for instance after a hide. Running FormShow() again
    // would wipe the search text and reset AramaSecildi.
    if (!m_gosterildi) {
        m_gosterildi = true;
        FormShow();
    }
}

// Runs the search again from the current choices, for the button, for F2 and for the first show.
// The data set is closed before its SQL is replaced and opened afterwards.
void TA_OgrenciAraF::DFWAOLButton1Click()
{
    EditArama->setFocus();
    if (!VeriKumesi)
        return;
    platform::db::DataSet& ds = *VeriKumesi;
    ds.close();
    ds.setSql(OgrenciAramaSorgusu(secim()));
    ds.open();
    if (kurs::data::D_Genel) {
        const int sayi =
            kurs::data::SorguKayitSayisi(ds, kurs::data::D_Genel->NewKodu_Tr, TabloAdi, AnahtarAlan);
        StatusKayitSayisi->setText(QString::number(sayi));
    }
    // The text stays selected, so the next key typed replaces it and a new search can begin at
    // once.
    EditArama->selectAll();
}

// An empty or closed list still closes the form with mrOk, but leaves AramaSecildi false. Callers
// must therefore go by AramaSecildi and not by the modal result.
void TA_OgrenciAraF::Sec()
{
    AramaSecildi = VeriKumesi && VeriKumesi->isActive() && !VeriKumesi->isEmpty();
    setModalResult(mrOk);
}

// Stores the choices whatever the result is, so a cancelled search remembers them as well, unless
// VarsayilanlaraDon() has switched storing off.
void TA_OgrenciAraF::done(int result)
{
    if (m_saklama)
        secimleriSakla();
    BaseDialog::done(result);
}

// Lets the user work the list while the cursor stays in the search field: Enter picks the current
// row, and Up and Down move the data set's record. Returning true consumes the key, so neither the
// field nor the dialog handles it a second time. Other keys go on as usual.
bool TA_OgrenciAraF::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == EditArama && event->type() == QEvent::KeyPress) {
        const int tus = static_cast<QKeyEvent*>(event)->key();
        if (tus == Qt::Key_Return || tus == Qt::Key_Enter) {
            Sec();
            return true;
        }
        if ((tus == Qt::Key_Up || tus == Qt::Key_Down) && VeriKumesi && VeriKumesi->isActive()) {
            tus == Qt::Key_Up ? VeriKumesi->prior() : VeriKumesi->next();
            return true;
        }
    }
    return BaseDialog::eventFilter(watched, event);
}

// The edit field has no use for F2 and passes it up, so the key reaches this method while the user
// is typing.
void TA_OgrenciAraF::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F2) {
        DFWAOLButton1Click();
        return;
    }
    BaseDialog::keyPressEvent(event);
}

// Shows the form modally and returns true only if a row was picked; otherwise blogrkodu is left
// untouched. The key is read from the data module's OgrenciAra_Ds, which closing the form leaves
// open on the chosen record.
bool OgrenciAra(QWidget* parent, int& blogrkodu)
{
    // Reset here as well as in FormShow(), so a pick from an earlier search cannot count if the
    // form does not get as far as being shown.
    AramaSecildi = false;
    kurs::ui::FormuModalGoster(A_OgrenciAraF, parent);
    if (!AramaSecildi || !kurs::data::D_Genel)
        return false;
    blogrkodu = int(kurs::data::D_Genel->OgrenciAra_Ds.field(QStringLiteral("BLOGRKODU"))->asLargeInt());
    return true;
}

} // namespace kurs::students
