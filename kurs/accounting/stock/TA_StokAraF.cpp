/*
 * Builds the item search dialog and runs its searches on the shared data set D_Genel->StokAra_Q.
 * The checked radio button and the typed text form a StokAramaSecimi, StokAramaSorgusu turns that
 * into a select, and reopening the data set on it feeds the grid and the record count. Closing
 * leaves its outcome in the globals KalemSecimSonucu and AramaSecildi as well as in the modal
 * result, and StokAra reads the globals once the modal call returns. The search kind outlives the
 * dialog in an ini file, read in the constructor and written in done().
 */
#include "kurs/accounting/stock/TA_StokAraF.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "kurs/accounting/stock/TK_StokF.h"
#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/components/panels/PaylasilanMenuler.h"
#include "kurs/components/panels/VNFormHeader.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/MuhasebeDegerleri.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/lists/ListeHizmetleri.h"
#include "kurs/students/search/A_OgrenciAraF.h"
#include "kurs/ui/windows/ModalFormlar.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/files/IniFile.h"
#include "platform/text/Utf8.h"
#include "platform/uicore/OpenFormRegistry.h"

namespace kurs::accounting::stock {

using kurs::components::TVnWinButton;
using kurs::data::D_Genel;

TA_StokAraF* A_StokAraF = nullptr;

namespace {

// Used as object name, as part of the settings file name and as the section inside that file, so
// changing it cuts the dialog off from the choices already kept.
const QString kFormAdi = QStringLiteral("A_StokAraF");

using platform::text::U;

TVnWinButton* dugme(QWidget* sahip, const char* ad, const QString& baslik, const QString& ipucu = {})
{
    auto* b = new TVnWinButton(sahip);
    b->setObjectName(QLatin1String(ad));
    b->setText(baslik);
    b->setToolTip(ipucu);
    return b;
}

// Null while the data module does not exist, so callers test the result. The same test in
// FiltreleExecute also covers its later direct use of D_Genel.
platform::db::DataSet* liste()
{
    return D_Genel ? &D_Genel->StokAra_Q : nullptr;
}

} // namespace

TA_StokAraF::TA_StokAraF(QWidget* parent) : BaseDialog(parent)
{
    setObjectName(kFormAdi);
    setPosition(Position::MainFormCenter);

    VNFormHeader1 = new kurs::components::TVNFormHeader(this);
    VNFormHeader1->setObjectName(QStringLiteral("VNFormHeader1"));
    VNFormHeader1->SetTitle(QStringLiteral("Kalem Ara"));

    EditArama = new QLineEdit(this);
    EditArama->setObjectName(QStringLiteral("EditArama"));
    EditArama->setToolTip(QStringLiteral("Arama Bilgisi"));
    // The filter sees the keys before the line edit does, which lets Up and Down move the list
    // while the user keeps typing.
    EditArama->installEventFilter(this);

    auto* turler = new QGroupBox(this);
    auto* turDuzeni = new QHBoxLayout(turler);
    const auto radyo = [turler, turDuzeni](const char* ad, const QString& baslik) {
        auto* r = new QRadioButton(baslik, turler);
        // The object name is also the key in the settings file, for example "RadioKalAdi.Checked";
        // a renamed button no longer finds its kept state.
        r->setObjectName(QLatin1String(ad));
        turDuzeni->addWidget(r);
        return r;
    };
    RadioKalAdi = radyo("RadioKalAdi", U("Kalem Adı"));
    RadioKalKodu = radyo("RadioKalKodu", QStringLiteral("Kalem Kodu"));
    RadioBirimi = radyo("RadioBirimi", QStringLiteral("Birimi"));

    VNRXDBGrid1 = new kurs::components::TVNRXDBGrid(this);
    VNRXDBGrid1->setObjectName(QStringLiteral("VNRXDBGrid1"));
    VNRXDBGrid1->setReadOnly(true);
    VNRXDBGrid1->setRowSelect(true);
    auto& sutunlar = VNRXDBGrid1->Columns();
    sutunlar.Add(QStringLiteral("BLKODU"), QStringLiteral("Kodu"), 60);
    sutunlar.Add(QStringLiteral("STOKADI"), U("Kalem Adı"), 200);
    sutunlar.Add(QStringLiteral("BIRIMI"), QStringLiteral("Birimi"), 60);
    sutunlar.Add(QStringLiteral("KDV_ORAN"), QStringLiteral("Kdv Orn"), 60);
    sutunlar.Add(QStringLiteral("BIRIM_FIYAT"), U("Birim Fiyatı"), 90);
    // Enter in the grid must choose the row, so the dialog takes that key before the grid can use
    // it.
    VNRXDBGrid1->installEventFilter(this);
    kurs::components::IzgaraMenusuBagla(VNRXDBGrid1);
    connect(VNRXDBGrid1, &QAbstractItemView::doubleClicked, this, [this] { TamamExecute(); });

    BtnFiltrele = dugme(this, "BtnFiltrele", QStringLiteral("Filtrele"), QStringLiteral("F2"));
    BtnTamam = dugme(this, "BtnTamam", QStringLiteral("Tamam"));
    BtnKapat = dugme(this, "BtnKapat", QStringLiteral("Kapat"), QStringLiteral("Esc"));
    BtnYeni = dugme(this, "BtnYeni", U("Yeni\nKayıt"));
    VnWinButton4 = dugme(this, "VnWinButton4", QStringLiteral("..."),
                         U("Varsayılan ,Yerleşim ve\r\nsıralamayı geri yükle"));
    connect(BtnFiltrele, &QAbstractButton::clicked, this, [this] { FiltreleExecute(); });
    connect(BtnTamam, &QAbstractButton::clicked, this, [this] { TamamExecute(); });
    connect(BtnKapat, &QAbstractButton::clicked, this, [this] { KapatExecute(); });
    connect(BtnYeni, &QAbstractButton::clicked, this, [this] { BtnYeniClick(); });
    connect(VnWinButton4, &QAbstractButton::clicked, this, [this] { VnWinButton4Click(); });
    // Esc and the close box end the showing as "Kapat" does.
    setCancelButton(BtnKapat);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->addWidget(new QLabel(U(" Kayıt sayısı"), StatusBar1));
    StatusKayitSayisi = new QLabel(StatusBar1);
    StatusKayitSayisi->setObjectName(QStringLiteral("StatusKayitSayisi"));
    StatusBar1->addWidget(StatusKayitSayisi, 1);

    auto* arama = new QHBoxLayout;
    arama->addWidget(EditArama, 1);
    arama->addWidget(BtnFiltrele);
    arama->addWidget(VnWinButton4);
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addWidget(BtnYeni);
    dugmeler->addStretch(1);
    dugmeler->addWidget(BtnTamam);
    dugmeler->addWidget(BtnKapat);
    auto* govde = new QVBoxLayout;
    govde->setContentsMargins(8, 8, 8, 8);
    govde->addLayout(arama);
    govde->addWidget(turler);
    govde->addWidget(VNRXDBGrid1, 1);
    govde->addLayout(dugmeler);
    auto* ana = new QVBoxLayout(this);
    ana->setContentsMargins(0, 0, 0, 0);
    ana->setSpacing(0);
    ana->addWidget(VNFormHeader1);
    ana->addLayout(govde, 1);
    ana->addWidget(StatusBar1);
    setMinimumSize(527, 450);
    setMaximumSize(700, 570);
    resize(527, 450);

    // Creating the dialog names its settings file and reads the kept choices.
    secimleriYukle();
    A_StokAraF = this;
}

TA_StokAraF::~TA_StokAraF()
{
    // With two instances alive the pointer belongs to the one built last, and destroying the older
    // one must not clear it.
    if (A_StokAraF == this)
        A_StokAraF = nullptr;
}

QString TA_StokAraF::ayarDosyasi()
{
    return QDir(kurs::data::IniDizini())
        .filePath(QStringLiteral("FormStorage") + kFormAdi + QStringLiteral(".ini"));
}

// A missing file or key reads as false, so a first start has no kind checked and lists the items
// unordered. The buttons share one parent and exclude each other, so if a file held several true
// values, the last in radyolar() order would win.
void TA_StokAraF::secimleriYukle()
{
    const platform::files::IniFile ini(ayarDosyasi());
    for (QRadioButton* r : radyolar())
        r->setChecked(ini.readBool(kFormAdi, r->objectName() + QStringLiteral(".Checked"), false));
}

// Writes the state of all three buttons, so the kind chosen before is overwritten with false. The
// search text is not kept.
void TA_StokAraF::secimleriSakla() const
{
    platform::files::IniFile ini(ayarDosyasi());
    for (const QRadioButton* r : radyolar())
        ini.writeBool(kFormAdi, r->objectName() + QStringLiteral(".Checked"), r->isChecked());
    ini.save();
}

// isHidden() is true for a button hidden on its own, not for one whose dialog is not on the screen
// yet; with !isVisible() the kept kind would be ignored before the dialog is shown. If no button
// counts, the kind stays Yok.
StokAramaSecimi TA_StokAraF::secim() const
{
    StokAramaSecimi s;
    if (RadioKalKodu->isChecked() && !RadioKalKodu->isHidden())
        s.tur = StokAramaTuru::KalemKodu;
    else if (RadioKalAdi->isChecked() && !RadioKalAdi->isHidden())
        s.tur = StokAramaTuru::KalemAdi;
    else if (RadioBirimi->isChecked() && !RadioBirimi->isHidden())
        s.tur = StokAramaTuru::Birimi;
    s.metin = EditArama->text();
    return s;
}

// FormShow clears the text and resets the outcome, so it must run for the first showing and not
// again when the same dialog is shown later.
void TA_StokAraF::showEvent(QShowEvent* event)
{
    BaseDialog::showEvent(event);
    if (!m_gosterildi) {
        m_gosterildi = true;
        FormShow();
    }
}

void TA_StokAraF::FormShow()
{
    setWindowTitle(platform::ui::OpenFormRegistry::mainFormCaption(kurs::data::ProgramBasligi()));
    VNRXDBGrid1->setDataSource(D_Genel ? D_Genel->dataSource(QStringLiteral("StokAra_Q_S")) : nullptr);
    // On the first showing the text is still empty, so this lists the items with BLKODU above 0,
    // and a kept kind adds just its order line.
    FiltreleExecute();
    EditArama->clear();
    EditArama->setFocus();
    // The layout loader is an optional hook; when it is not set, the grid keeps the columns and
    // widths given in the constructor.
    if (kurs::lists::listeHizmetleri().izgaraYerlesiminiYukle)
        kurs::lists::listeHizmetleri().izgaraYerlesiminiYukle(VNRXDBGrid1);
    // Starts from "nothing chosen", so that values left by an earlier search cannot pass for the
    // result of this one.
    kurs::data::KalemSecimSonucu = -1;
    kurs::students::AramaSecildi = false;
}

void TA_StokAraF::FiltreleExecute()
{
    EditArama->setFocus();
    platform::db::DataSet* ds = liste();
    if (!ds)
        return;
    // The select is replaced while the data set is closed, and the fields are looked up only after
    // it is open again.
    ds->close();
    ds->setSql(StokAramaSorgusu(secim()));
    ds->open();
    if (platform::db::Field* fiyat = ds->findField(QStringLiteral("BIRIM_FIYAT")))
        fiyat->setDisplayFormat(kurs::data::ParaGosterimBicimi());
    StatusKayitSayisi->setText(QString::number(kurs::data::SorguKayitSayisi(
        *ds, D_Genel->NewKodu_Tr, QStringLiteral("STOK"), QStringLiteral("BLKODU"))));
    // The text stays but is selected, so the next typing replaces it.
    EditArama->selectAll();
}

// Takes the row as it stands and does not search first, so text typed since the last search has no
// effect. On an empty or closed list the result is still 2 and mrOk, but AramaSecildi is false,
// which makes StokAra return false.
void TA_StokAraF::TamamExecute()
{
    const platform::db::DataSet* ds = liste();
    kurs::students::AramaSecildi = ds && ds->isActive() && !ds->isEmpty();
    kurs::data::KalemSecimSonucu = 2;
    setModalResult(platform::ui::mrOk);
}

// AramaSecildi is left as it is; the -1 alone is enough for StokAra to return false.
void TA_StokAraF::KapatExecute()
{
    kurs::data::KalemSecimSonucu = -1;
    setModalResult(platform::ui::mrCancel);
}

// The search runs again however the item form ended. It uses the present kind and text, so a new
// item that does not match them is not listed.
void TA_StokAraF::BtnYeniClick()
{
    kurs::ui::FormuModalGoster(K_StokF, this);
    FiltreleExecute();
}

void TA_StokAraF::VnWinButton4Click()
{
    // Without this, done() would write the file again right after its deletion. The buttons on the
    // screen keep their state; the defaults show in the next dialog that is built.
    m_saklama = false;
    QFile::remove(ayarDosyasi());
}

// The result is not looked at, so the search kind is kept after "Tamam" and "Kapat" alike.
void TA_StokAraF::done(int result)
{
    if (m_saklama)
        secimleriSakla();
    BaseDialog::done(result);
}

bool TA_StokAraF::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true ends the key here, so keyPressEvent does not run TamamExecute a second time.
    // Up and Down are taken from the text box only; in the grid they pass on and move its row as
    // usual.
    if (event->type() == QEvent::KeyPress && (watched == EditArama || watched == VNRXDBGrid1)) {
        const int tus = static_cast<QKeyEvent*>(event)->key();
        if (tus == Qt::Key_Return || tus == Qt::Key_Enter) {
            TamamExecute();
            return true;
        }
        platform::db::DataSet* ds = liste();
        if (watched == EditArama && (tus == Qt::Key_Up || tus == Qt::Key_Down) && ds && ds->isActive()) {
            tus == Qt::Key_Up ? ds->prior() : ds->next();
            return true;
        }
    }
    return BaseDialog::eventFilter(watched, event);
}

// Receives the keys that the focused child leaves unhandled. Enter returns early so that QDialog
// does not press a default button with it, while Esc goes on to the base class and the cancel
// button set in the constructor.
void TA_StokAraF::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_F2:
        FiltreleExecute();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        TamamExecute();
        return;
    default:
        break;
    }
    BaseDialog::keyPressEvent(event);
}

bool StokAra(QWidget* parent)
{
    // Cleared before the showing, because both values are needed afterwards: "Tamam" on an empty
    // list gives 2 without a row, and "Kapat" gives -1.
    kurs::students::AramaSecildi = false;
    kurs::ui::FormuModalGoster(A_StokAraF, parent);
    return kurs::students::AramaSecildi && kurs::data::KalemSecimSonucu == 2;
}

} // namespace kurs::accounting::stock
