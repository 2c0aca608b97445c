/*
 * Runs the teacher search: a text and a choice of name or surname become a query on the shared
 * data set OgretmenAra_Ds, which the grid shows. The dialog works in one of two modes, settled
 * when it is first shown: either a teacher is chosen with the OK panel, or the panel is hidden and
 * a toolbar prints the timetable of the listed teacher. A choice is reported through the shared
 * flag AramaSecildi and the current row of OgretmenAra_Ds, which OgretmenAra() reads after the
 * dialog has closed. The name or surname setting is kept in an ini file between uses.
 */
#include "kurs/teachers/search/A_OgretmenAraF.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/components/panels/PaylasilanMenuler.h"
#include "kurs/components/panels/VNFormHeader.h"
#include "kurs/data/login/Yetki.h"
#include "kurs/data/modules/D_Dosya.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/students/search/A_OgrenciAraF.h"
#include "kurs/ui/windows/ModalFormlar.h"
#include "platform/db/DataSet.h"
#include "platform/files/IniFile.h"
#include "platform/text/Utf8.h"
#include "platform/uicore/OpenFormRegistry.h"

namespace kurs::teachers {

using kurs::components::TVnWinButton;
using kurs::data::D_Genel;
using kurs::students::AramaSecildi;

// Set by the constructor and cleared by the destructor; OgretmenAra passes it to FormuModalGoster.
TA_OgretmenAraF* A_OgretmenAraF = nullptr;

namespace {

// Serves as object name, ini section and base of the ini file name, so changing it would leave
// stored choices unread.
const QString kFormAdi = QStringLiteral("A_OgretmenAraF");

using platform::text::U;

TVnWinButton* dugme(const char* ad, const QString& metin, QWidget* parent)
{
    auto* b = new TVnWinButton(parent);
    b->setObjectName(QLatin1String(ad));
    b->setText(metin);
    b->setFixedHeight(28);
    // Leaves 24 pixels beside the caption: a text 60 pixels wide gives a button of at least 84.
    b->setMinimumWidth(b->fontMetrics().horizontalAdvance(metin) + 24);
    return b;
}

// True only when the settings set is open, has a row and holds "1" in DIZAYN_ARP. With no data
// module or no settings it is false, and the dialog stays in choosing mode.
bool gelismisDizayn()
{
    if (!D_Genel)
        return false;
    const platform::db::DataSet& ayar = D_Genel->Ayar_Ds;
    return ayar.isActive() && !ayar.isEmpty() &&
           ayar.fieldValue(QStringLiteral("DIZAYN_ARP")).toString() == QLatin1String("1");
}

} // namespace

TA_OgretmenAraF::TA_OgretmenAraF(QWidget* parent) : BaseDialog(parent)
{
    setObjectName(kFormAdi);
    setPosition(Position::MainFormCenter);
    resize(620, 460);

    VNFormHeader1 = new kurs::components::TVNFormHeader(this);
    VNFormHeader1->setObjectName(QStringLiteral("VNFormHeader1"));
    VNFormHeader1->SetTitle(U("Öğretmen Arama"));

    ToolBar1 = new QWidget(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolButtonYazdir = dugme("ToolButtonYazdir", QStringLiteral("Ders Prog."), ToolBar1);
    connect(ToolButtonYazdir, &QAbstractButton::clicked, this, [this] { ToolButtonYazdirClick(); });
    auto* arac = new QHBoxLayout(ToolBar1);
    arac->setContentsMargins(6, 2, 6, 2);
    arac->addWidget(ToolButtonYazdir);
    arac->addStretch(1);

    EditArama = new QLineEdit(this);
    EditArama->setObjectName(QStringLiteral("EditArama"));
    EditArama->installEventFilter(this);
    RadioAdi = new QRadioButton(U("Adı"), this);
    RadioAdi->setObjectName(QStringLiteral("RadioAdi"));
    RadioSoyadi = new QRadioButton(U("Soyadı"), this);
    RadioSoyadi->setObjectName(QStringLiteral("RadioSoyadi"));
    RadioSoyadi->setChecked(true);
    // Switching fires toggled on both buttons, one going off and one coming on; testing secili
    // leaves a single search per switch. The m_gosterildi test keeps the setChecked calls of this
    // constructor from querying before the dialog is shown.
    for (QRadioButton* r : {RadioAdi, RadioSoyadi})
        connect(r, &QRadioButton::toggled, this, [this](bool secili) {
            if (secili && m_gosterildi)
                DFWAOLButton1Click();
        });
    DFWAOLButton1 = dugme("DFWAOLButton1", QStringLiteral("Filtrele (F2)"), this);
    connect(DFWAOLButton1, &QAbstractButton::clicked, this, [this] { DFWAOLButton1Click(); });
    SpeedButton1 = dugme("SpeedButton1", QStringLiteral("..."), this);
    SpeedButton1->setToolTip(U("Varsayılan ,Yerleşim ve\nsıralamayı geri yükle"));
    connect(SpeedButton1, &QAbstractButton::clicked, this, [this] { SpeedButton1Click(); });

    DBGrid1 = new kurs::components::TVNRXDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    DBGrid1->setRowSelect(true);
    for (const auto& [alan, baslik] : QList<std::pair<const char*, const char*>>{
             {"ADI", "Adı"}, {"SOYADI", "Soyadı"}, {"BRANSI", "Branşı"}, {"BLOGRETKODU", "Bil. Kodu"}})
        DBGrid1->Columns().Add(QLatin1String(alan), U(baslik), 130);
    // Without the data module the grid is left with no source and stays empty.
    if (D_Genel)
        DBGrid1->setDataSource(D_Genel->dataSource(QStringLiteral("OgretmenAra_S")));
    kurs::components::IzgaraMenusuBagla(DBGrid1);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { IQGrap1Click(); });

    PanelTamam = new QWidget(this);
    PanelTamam->setObjectName(QStringLiteral("PanelTamam"));
    IQGrap1 = dugme("IQGrap1", QStringLiteral("Tamam"), PanelTamam);
    auto* vazgec = dugme("IQGrap2", U("Vazgeç"), PanelTamam);
    connect(IQGrap1, &QAbstractButton::clicked, this, [this] { IQGrap1Click(); });
    setCancelButton(vazgec);
    setButtonResult(vazgec, platform::ui::mrCancel);
    auto* panel = new QHBoxLayout(PanelTamam);
    panel->addStretch(1);
    panel->addWidget(IQGrap1);
    panel->addWidget(vazgec);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->addWidget(new QLabel(U(" Kayıt Sayısı "), StatusBar1));
    StatusKayitSayisi = new QLabel(StatusBar1);
    StatusKayitSayisi->setObjectName(QStringLiteral("StatusKayitSayisi"));
    StatusBar1->addWidget(StatusKayitSayisi, 1);

    auto* arama = new QHBoxLayout;
    arama->addWidget(EditArama, 1);
    arama->addWidget(DFWAOLButton1);
    arama->addWidget(SpeedButton1);
    auto* secenek = new QHBoxLayout;
    secenek->addWidget(RadioAdi);
    secenek->addWidget(RadioSoyadi);
    secenek->addStretch(1);
    auto* ana = new QVBoxLayout(this);
    ana->setContentsMargins(0, 0, 0, 0);
    ana->addWidget(VNFormHeader1);
    ana->addWidget(ToolBar1);
    auto* govde = new QVBoxLayout;
    govde->setContentsMargins(6, 4, 6, 4);
    govde->addLayout(arama);
    govde->addLayout(secenek);
    govde->addWidget(DBGrid1, 1);
    govde->addWidget(PanelTamam);
    ana->addLayout(govde, 1);
    ana->addWidget(StatusBar1);

    // Read after the surname default is set, so a missing file or entry keeps that default through
    // the isChecked() fallback.
    const platform::files::IniFile ini(ayarDosyasi());
    for (QRadioButton* r : {RadioAdi, RadioSoyadi})
        r->setChecked(ini.readBool(kFormAdi, r->objectName() + QStringLiteral(".Checked"), r->isChecked()));
    A_OgretmenAraF = this;
}

TA_OgretmenAraF::~TA_OgretmenAraF()
{
    if (A_OgretmenAraF == this)
        A_OgretmenAraF = nullptr;
}

// The ini folder of the program with the form name, giving A_OgretmenAraF.ini; the constructor,
// done() and SpeedButton1Click all go through here.
QString TA_OgretmenAraF::ayarDosyasi()
{
    return QDir(kurs::data::IniDizini()).filePath(kFormAdi + QStringLiteral(".ini"));
}

// Sets only the column and the text; the table and key names used for counting are the ones
// OgretmenAramaSecimi starts with.
OgretmenAramaSecimi TA_OgretmenAraF::secim() const
{
    OgretmenAramaSecimi secim;
    secim.sutun = RadioAdi->isChecked() ? QStringLiteral("ADI") : QStringLiteral("SOYADI");
    secim.aramaMetni = EditArama->text();
    return secim;
}

// A dialog can get several show events, for instance after being hidden; the flag limits the
// preparation to the first.
void TA_OgretmenAraF::showEvent(QShowEvent* event)
{
    BaseDialog::showEvent(event);
    if (!m_gosterildi) {
        m_gosterildi = true;
        FormShow();
    }
}

// Starts with an empty search text, so the first query runs without one, and then settles the
// mode. AramaSecildi is reset here because closing without a choice must not leave an old true
// behind.
void TA_OgretmenAraF::FormShow()
{
    setWindowTitle(platform::ui::OpenFormRegistry::mainFormCaption(kurs::data::ProgramBasligi()));
    EditArama->clear();
    DFWAOLButton1Click();
    EditArama->setFocus();
    AramaSecildi = false;
    // With the shipped designs and no card to choose for, the search prints
    // the timetable itself.
    const bool yazdirir = gelismisDizayn() && !platform::ui::OpenFormRegistry::find(kurs::data::kOgretmenKarti);
    // The toolbar and the OK panel exclude each other. IQGrap1Click relies on this: it takes the
    // hidden panel as the sign of printing mode.
    ToolBar1->setVisible(yazdirir);
    PanelTamam->setVisible(!yazdirir);
    // The right to print is checked separately, so in printing mode a user without it sees the
    // toolbar without its button.
    ToolButtonYazdir->setVisible(kurs::data::YetkiVarMi(QStringLiteral("OGRT_KAYIT_DERS_PRG")));
    if (yazdirir && DersCizelgesiIcin)
        VNFormHeader1->SetTitle(U("Öğretmen Ders Çizelgesi"));
}

// Closes the search set, gives it the query for the present choices and opens it again, then shows
// the number of matches. Focus returns to the edit even when there is no data module to search
// with.
void TA_OgretmenAraF::DFWAOLButton1Click()
{
    EditArama->setFocus();
    if (!D_Genel)
        return;
    platform::db::DataSet& ds = D_Genel->OgretmenAra_Ds;
    ds.close();
    ds.setSql(OgretmenAramaSorgusu(secim()));
    ds.open();
    const OgretmenAramaSecimi s = secim();
    StatusKayitSayisi->setText(
        QString::number(kurs::data::SorguKayitSayisi(ds, D_Genel->NewKodu_Tr, s.tablo, s.anahtar)));
    // The text is left selected, so the next typing replaces it.
    EditArama->selectAll();
}

// Accepts the current row. The result is OK even on an empty list, but AramaSecildi is then false
// and OgretmenAra() reports that nothing was chosen.
void TA_OgretmenAraF::IQGrap1Click()
{
    // A double click and Enter also arrive here, and in printing mode they must not close the
    // dialog.
    if (PanelTamam->isHidden())
        return;
    const platform::db::DataSet* ds = D_Genel ? &D_Genel->OgretmenAra_Ds : nullptr;
    AramaSecildi = ds && ds->isActive() && !ds->isEmpty();
    setModalResult(platform::ui::mrOk);
}

// Clearing m_saklama matters as much as deleting the file: done() would otherwise write the
// present choice straight back.
void TA_OgretmenAraF::SpeedButton1Click()
{
    m_saklama = false;
    QFile::remove(ayarDosyasi());
}

// Prints for the current row of the search list. The teacher set is opened only if it is closed,
// then moved to the same BLOGRETKODU before the menu appears. An empty or closed list gives a
// message instead.
void TA_OgretmenAraF::ToolButtonYazdirClick()
{
    // The timetable follows the teacher data set: it stands on the listed teacher.
    const platform::db::DataSet& liste = D_Genel->OgretmenAra_Ds;
    if (!liste.isActive() || liste.isEmpty()) {
        kurs::data::BilgiMesaji(kurs::data::MesajCevir(QStringLiteral("Oncelikle kayit girisi yapmalisiniz.")));
        return;
    }
    platform::db::DataSet& ogretmen = D_Genel->Ogretmen_Ds;
    if (!ogretmen.isActive())
        kurs::data::TabloAc(ogretmen, QStringLiteral("OGRETMEN"), {}, QStringLiteral("BLOGRETKODU"));
    ogretmen.locate(QStringLiteral("BLOGRETKODU"), liste.fieldValue(QStringLiteral("BLOGRETKODU")));
    kurs::components::YazdirMenusunuAc(ToolButtonYazdir, kAramaDersProgramiYeri);
}

// Stores the radio choice before the base class ends the dialog, whatever the result, so
// cancelling keeps it too.
void TA_OgretmenAraF::done(int result)
{
    if (m_saklama) {
        platform::files::IniFile ini(ayarDosyasi());
        for (const QRadioButton* r : {RadioAdi, RadioSoyadi})
            ini.writeBool(kFormAdi, r->objectName() + QStringLiteral(".Checked"), r->isChecked());
        ini.save();
    }
    BaseDialog::done(result);
}

// Catches Return and the keypad's Enter in the search edit and treats them as OK. Returning true
// stops the key there, so the dialog's own handling of Enter does not act on it as well.
bool TA_OgretmenAraF::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == EditArama && event->type() == QEvent::KeyPress) {
        const int tus = static_cast<QKeyEvent*>(event)->key();
        if (tus == Qt::Key_Return || tus == Qt::Key_Enter) {
            IQGrap1Click();
            return true;
        }
    }
    return BaseDialog::eventFilter(watched, event);
}

void TA_OgretmenAraF::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F2) {
        DFWAOLButton1Click();
        return;
    }
    BaseDialog::keyPressEvent(event);
}

// Returns true and sets anahtar only when a teacher was chosen; otherwise anahtar keeps its old
// value.
bool OgretmenAra(QWidget* parent, qint64& anahtar)
{
    // The flag is shared with the student search, so a result left by an earlier search is cleared
    // before showing.
    AramaSecildi = false;
    kurs::ui::FormuModalGoster(A_OgretmenAraF, parent);
    if (!AramaSecildi || !D_Genel)
        return false;
    // The key is read after the dialog has closed, which works because closing leaves
    // OgretmenAra_Ds open on the chosen row.
    anahtar = D_Genel->OgretmenAra_Ds.field(QStringLiteral("BLOGRETKODU"))->asLargeInt();
    return true;
}

} // namespace kurs::teachers
