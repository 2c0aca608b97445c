/*
 * Runs the modal staff search and hands back the key of the chosen row. PersonelAra clears the
 * global key and shows the dialog; the dialog builds a select from the typed text and the chosen
 * option, opens it in the data module's shared PersonelAra_Ds, and the grid shows that data set.
 * Choosing a row stores its key in SecilenPersonelKodu and closes the form, so a cancelled search
 * leaves 0. Enter serves both searching and choosing, and the changed-text flag tells which one is
 * meant. The selected option is kept in an ini file between openings.
 */
#include "kurs/staff/TA_PersonelAramaF.h"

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

#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/components/panels/VNFormHeader.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/data/routines/KosulMetinleri.h"
#include "kurs/ui/windows/ModalFormlar.h"
#include "platform/db/DataSet.h"
#include "platform/files/IniFile.h"
#include "platform/uicore/OpenFormRegistry.h"

namespace kurs::staff {

using kurs::components::TVNRXDBGrid;
using kurs::components::TVnWinButton;
using kurs::data::D_Genel;

TA_PersonelAramaF* A_PersonelAramaF = nullptr;
int SecilenPersonelKodu = 0;

namespace {

const QString kFormAdi = QStringLiteral("A_PersonelAramaF");
// The index is the option number, so the order must match the radio button captions in the
// constructor.
constexpr const char* kSutunlar[kPersonelAramaSecenegi] = {"ADI", "SOYADI", "USERNAME", "SICIL_NO"};
// The options whose checked state is kept between openings.
constexpr int kSaklananSecenek = 3;

} // namespace

// With option 1 and a typed text, the result is the select, the fixed WHERE, an AND on
// UPPER(SOYADI) with the condition made by KosulOlustur, and ORDER BY SOYADI. An empty text leaves
// out the AND line but keeps the order.
QStringList PersonelAramaSorgusu(int secenek, const QString& metin)
{
    // The fixed WHERE lets the search condition be added with a plain AND, whether or not there is
    // a text.
    QStringList satirlar{QStringLiteral("SELECT * FROM PERSONEL"), QStringLiteral("WHERE BLPERKODU>0")};
    // An option outside 0 to 3 would read past the column table; it gets the unfiltered, unordered
    // select instead.
    if (secenek < 0 || secenek >= kPersonelAramaSecenegi)
        return satirlar;
    const QString sutun = QLatin1String(kSutunlar[secenek]);
    // The typed text enters as a quoted literal.
    if (!metin.isEmpty())
        satirlar << QStringLiteral(" AND UPPER(") + sutun + QStringLiteral(") ") +
                        kurs::data::KosulOlustur(metin, 8);
    satirlar << QStringLiteral("ORDER BY ") + sutun;
    return satirlar;
}

TA_PersonelAramaF::TA_PersonelAramaF(QWidget* parent) : BaseDialog(parent)
{
    setObjectName(kFormAdi);
    setPosition(Position::MainFormCenter);

    auto* baslik = new kurs::components::TVNFormHeader(this);
    baslik->SetTitle(QStringLiteral(" Personel Arama"));

    EditArama = new QLineEdit(this);
    EditArama->setObjectName(QStringLiteral("EditArama"));
    EditArama->setToolTip(QStringLiteral("Arama Bilgisi"));
    // The form sees the edit's keys first, so Enter and the up and down arrows can act on the
    // search and its rows.
    EditArama->installEventFilter(this);
    connect(EditArama, &QLineEdit::textChanged, this, [this] { m_metinDegisti = true; });

    auto* secenekKutusu = new QGroupBox(this);
    auto* secenekDuzeni = new QHBoxLayout(secenekKutusu);
    const char* basliklar[kPersonelAramaSecenegi] = {"Adi", "Soyadi", "Kullanici Adi", "Sicil No"};
    for (int i = 0; i < kPersonelAramaSecenegi; ++i) {
        Secenekler[i] = new QRadioButton(QLatin1String(basliklar[i]), secenekKutusu);
        Secenekler[i]->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
        secenekDuzeni->addWidget(Secenekler[i]);
    }
    Secenekler[0]->setChecked(true);

    BtnFiltrele = new TVnWinButton(this);
    BtnFiltrele->setText(QStringLiteral("Filtrele"));
    BtnFiltrele->setToolTip(QStringLiteral("Filtrele (F2)"));
    connect(BtnFiltrele, &QAbstractButton::clicked, this, [this] { Filtrele(); });
    BtnVarsayilan = new TVnWinButton(this);
    BtnVarsayilan->setText(QStringLiteral("..."));
    BtnVarsayilan->setToolTip(QStringLiteral("Varsayilan, Yerlesim ve\nsiralamayi geri yukle"));
    connect(BtnVarsayilan, &QAbstractButton::clicked, this, [this] { VarsayilanlaraDon(); });

    DBGrid1 = new TVNRXDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    DBGrid1->setRowSelect(true);
    // Without the data module the grid stays without source and columns; the other methods that
    // need data check the same pointer.
    if (D_Genel) {
        DBGrid1->setDataSource(D_Genel->dataSource(QStringLiteral("PersonelAra_S")));
        auto& sutunlar = DBGrid1->Columns();
        sutunlar.Add(QStringLiteral("ADI"), QStringLiteral("Adi"), 140);
        sutunlar.Add(QStringLiteral("SOYADI"), QStringLiteral("Soyadi"), 140);
        sutunlar.Add(QStringLiteral("USERNAME"), QStringLiteral("Kullanici Adi"), 140);
    }
    DBGrid1->installEventFilter(this);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { Sec(); });

    BtnTamam = new TVnWinButton(this);
    BtnTamam->setText(QStringLiteral("Tamam"));
    connect(BtnTamam, &QAbstractButton::clicked, this, [this] { Sec(); });
    BtnVazgec = new TVnWinButton(this);
    BtnVazgec->setText(QStringLiteral("Vazgec"));
    setButtonResult(BtnVazgec, platform::ui::mrCancel);
    setCancelButton(BtnVazgec);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->addWidget(new QLabel(QStringLiteral(" Kayit sayisi "), StatusBar1));
    StatusKayitSayisi = new QLabel(StatusBar1);
    StatusBar1->addWidget(StatusKayitSayisi, 1);

    auto* arama = new QHBoxLayout;
    arama->addWidget(EditArama, 1);
    arama->addWidget(BtnFiltrele);
    arama->addWidget(BtnVarsayilan);
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch(1);
    dugmeler->addWidget(BtnTamam);
    dugmeler->addWidget(BtnVazgec);
    auto* govde = new QVBoxLayout;
    govde->setContentsMargins(8, 8, 8, 8);
    govde->addLayout(arama);
    govde->addWidget(secenekKutusu);
    govde->addWidget(DBGrid1, 1);
    govde->addLayout(dugmeler);
    auto* ana = new QVBoxLayout(this);
    ana->setContentsMargins(0, 0, 0, 0);
    ana->addWidget(baslik);
    ana->addLayout(govde, 1);
    ana->addWidget(StatusBar1);
    resize(520, 420);

    const platform::files::IniFile ini(ayarDosyasi());
    // Only the first three options are stored. Checking one unchecks the others, as radio buttons
    // in one box exclude each other. If "Sicil No" was selected at closing, all three are stored
    // as false and the form opens on "Adi".
    for (int i = 0; i < kSaklananSecenek; ++i) {
        QRadioButton* r = Secenekler[i];
        if (ini.readBool(kFormAdi, r->objectName() + QStringLiteral(".Checked"), r->isChecked()))
            r->setChecked(true);
    }
    A_PersonelAramaF = this;
}

TA_PersonelAramaF::~TA_PersonelAramaF()
{
    // The global is cleared only if it still points here, so a dialog created later keeps its own
    // entry.
    if (A_PersonelAramaF == this)
        A_PersonelAramaF = nullptr;
}

QString TA_PersonelAramaF::ayarDosyasi()
{
    return QDir(kurs::data::IniDizini()).filePath(kFormAdi + QStringLiteral("_Ayar.ini"));
}

// Falls back to 0, the first name, when no button is checked, so the query gets a valid column.
int TA_PersonelAramaF::secenek() const
{
    for (int i = 0; i < kPersonelAramaSecenegi; ++i)
        if (Secenekler[i]->isChecked())
            return i;
    return 0;
}

void TA_PersonelAramaF::FormShow()
{
    setWindowTitle(platform::ui::OpenFormRegistry::mainFormCaption(kurs::data::ProgramBasligi()));
    EditArama->clear();
    EditArama->setFocus();
    // The first search runs with an empty text, so the form opens listing every row that has a
    // positive key.
    Filtrele();
    SecilenPersonelKodu = 0;
    m_metinDegisti = false;
}

void TA_PersonelAramaF::showEvent(QShowEvent* event)
{
    BaseDialog::showEvent(event);
    // A dialog can receive show events again after being hidden; the flag keeps a repeat from
    // clearing the text and the choice.
    if (!m_gosterildi) {
        m_gosterildi = true;
        FormShow();
    }
}

void TA_PersonelAramaF::Filtrele()
{
    if (!D_Genel)
        return;
    platform::db::DataSet& ds = D_Genel->PersonelAra_Ds;
    // The data set is shared and may still hold the rows of an earlier search, so it is closed
    // before it gets a new select.
    ds.close();
    ds.setSql(PersonelAramaSorgusu(secenek(), EditArama->text()));
    ds.open();
    StatusKayitSayisi->setText(QString::number(kurs::data::KosulluKayitSayisi(
        ds, D_Genel->NewKodu_Tr, QStringLiteral("PERSONEL"), QStringLiteral("BLPERKODU"))));
    // The text stays selected, so the next typed character starts a new search text.
    EditArama->selectAll();
    // The shown rows now match the text, so the next Enter chooses a row instead of searching
    // again.
    m_metinDegisti = false;
}

void TA_PersonelAramaF::Sec()
{
    const platform::db::DataSet* ds = D_Genel ? &D_Genel->PersonelAra_Ds : nullptr;
    // With no row to choose the form stays open and the key keeps its value.
    if (!ds || !ds->isActive() || ds->isEmpty())
        return;
    SecilenPersonelKodu = int(ds->field(QStringLiteral("BLPERKODU"))->asLargeInt());
    setModalResult(platform::ui::mrOk);
}

// Typing a text and pressing Enter searches. If three rows come back the form waits, and a second
// Enter takes the current row; if exactly one comes back it is chosen at once. With the focus in
// the grid, Enter chooses even when the text has changed.
void TA_PersonelAramaF::EnterBasildi()
{
    if (m_metinDegisti && !DBGrid1->hasFocus()) {
        Filtrele();
        if (D_Genel && D_Genel->PersonelAra_Ds.recordCount() == 1)
            Sec();
        return;
    }
    Sec();
}

void TA_PersonelAramaF::VarsayilanlaraDon()
{
    // Without this, done() would write the removed file again when the form closes.
    m_saklama = false;
    QFile::remove(ayarDosyasi());
}

void TA_PersonelAramaF::done(int result)
{
    // The result is not looked at, so the options are stored after a cancelled search as well as
    // after a choice.
    if (m_saklama) {
        platform::files::IniFile ini(ayarDosyasi());
        for (int i = 0; i < kSaklananSecenek; ++i)
            ini.writeBool(kFormAdi, Secenekler[i]->objectName() + QStringLiteral(".Checked"),
                          Secenekler[i]->isChecked());
        ini.save();
    }
    BaseDialog::done(result);
}

bool TA_PersonelAramaF::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == EditArama || watched == DBGrid1) && event->type() == QEvent::KeyPress) {
        const int tus = static_cast<QKeyEvent*>(event)->key();
        if (tus == Qt::Key_Return || tus == Qt::Key_Enter) {
            EnterBasildi();
            // The key is used up here, so neither the edit nor the grid handles Enter a second
            // time.
            return true;
        }
        platform::db::DataSet* ds = D_Genel ? &D_Genel->PersonelAra_Ds : nullptr;
        if (watched == EditArama && (tus == Qt::Key_Up || tus == Qt::Key_Down) && ds && ds->isActive()) {
            // The arrows move the data set's current row while the focus stays in the edit, so the
            // user can type, step to a row and press Enter.
            tus == Qt::Key_Up ? ds->prior() : ds->next();
            return true;
        }
    }
    return BaseDialog::eventFilter(watched, event);
}

void TA_PersonelAramaF::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F2) {
        Filtrele();
        return;
    }
    BaseDialog::keyPressEvent(event);
}

int PersonelAra(QWidget* parent)
{
    // Cleared before the form opens, so a key from an earlier search cannot be returned if the
    // form closes without a choice.
    SecilenPersonelKodu = 0;
    kurs::ui::FormuModalGoster(A_PersonelAramaF, parent);
    return SecilenPersonelKodu;
}

} // namespace kurs::staff
