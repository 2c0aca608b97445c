/*
 * A modal dialog that searches accounts by name, surname or group and reports whether one was
 * chosen. The grid shows the shared CariAra_Ds dataset of D_Genel; Filtrele() reopens it with a
 * select built from the criterion and the typed text. Choosing runs through Sec(), which sets the
 * shared AramaSecildi flag and closes, and CariAra() returns that flag. The checked criterion is
 * kept in an ini file between openings.
 */
#include "kurs/accounting/accounts/TA_CariAraF.h"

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
#include "kurs/components/panels/PaylasilanMenuler.h"
#include "kurs/components/panels/VNFormHeader.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/students/search/A_OgrenciAraF.h"
#include "kurs/ui/windows/ModalFormlar.h"
#include "platform/db/DataSet.h"
#include "platform/files/IniFile.h"
#include "platform/uicore/OpenFormRegistry.h"

namespace kurs::accounting {

using kurs::components::TVnWinButton;
using kurs::data::D_Genel;

// Points at the latest instance once its constructor has finished, and is emptied by that
// instance's destructor.
TA_CariAraF* A_CariAraF = nullptr;

namespace {

// Serves as object name, ini file name and ini section at once, so changing it would leave saved
// settings behind.
const QString kFormAdi = QStringLiteral("A_CariAraF");

TVnWinButton* aramaDugmesi(QWidget* sahip, const char* ad, const QString& metin, const QString& ipucu = {})
{
    auto* b = new TVnWinButton(sahip);
    b->setObjectName(QLatin1String(ad));
    b->setText(metin);
    b->setToolTip(ipucu);
    return b;
}

} // namespace

TA_CariAraF::TA_CariAraF(QWidget* parent) : BaseDialog(parent)
{
    setObjectName(kFormAdi);
    setPosition(Position::MainFormCenter);

    VNFormHeader1 = new kurs::components::TVNFormHeader(this);
    VNFormHeader1->setObjectName(QStringLiteral("VNFormHeader1"));
    VNFormHeader1->SetTitle(QStringLiteral(" Cari Arama"));

    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setToolTip(QStringLiteral("Arama Bilgisi"));
    // The filter sees keys before the edit does, so Enter can choose an account and Up and Down
    // can move through the list while the user types.
    Edit2->installEventFilter(this);

    auto* kriterKutusu = new QGroupBox(this);
    auto* kriterler = new QHBoxLayout(kriterKutusu);
    const QString basliklar[] = {QStringLiteral("Ad"), QStringLiteral("Soyad"), QStringLiteral("Grubu")};
    for (int i = 0; i < 3; ++i) {
        RadioButtons[std::size_t(i)] = new QRadioButton(basliklar[i], kriterKutusu);
        RadioButtons[std::size_t(i)]->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
        // Without the filter, Up and Down would move between the radio buttons instead of through
        // the list.
        RadioButtons[std::size_t(i)]->installEventFilter(this);
        kriterler->addWidget(RadioButtons[std::size_t(i)]);
    }
    // Must come before the settings are read below, because the current state is the default for a
    // missing entry; with no ini file the name criterion stays checked.
    RadioButtons[0]->setChecked(true);

    BtnFiltrele = aramaDugmesi(this, "BtnFiltrele", QStringLiteral("Filtrele"), QStringLiteral("F2"));
    connect(BtnFiltrele, &QAbstractButton::clicked, this, [this] { Filtrele(); });
    BtnVarsayilan = aramaDugmesi(this, "BtnVarsayilan", QStringLiteral("..."),
                          QStringLiteral("Varsayılan ,Yerleşim ve \nsıralamayı geri yükle"));
    connect(BtnVarsayilan, &QAbstractButton::clicked, this, [this] { VarsayilanlaraDon(); });

    DBGrid1 = new kurs::components::TVNRXDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    DBGrid1->setRowSelect(true);
    DBGrid1->installEventFilter(this);
    kurs::components::IzgaraMenusuBagla(DBGrid1);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { Sec(); });
    // Without the data module the dialog still builds, but its grid has no source and no columns.
    if (D_Genel) {
        DBGrid1->setDataSource(D_Genel->dataSource(QStringLiteral("CariAra_S")));
        auto& sutunlar = DBGrid1->Columns();
        sutunlar.Add(QStringLiteral("ADI"), QStringLiteral(" Adı"));
        sutunlar.Add(QStringLiteral("SOYADI"), QStringLiteral(" Soyadı"));
        sutunlar.Add(QStringLiteral("GRUBU"), QStringLiteral("Grubu"));
        sutunlar.Add(QStringLiteral("BLCRKODU"), QStringLiteral("Bil.Cr.Kod"));
    }

    BtnTamam = aramaDugmesi(this, "BtnTamam", QStringLiteral("Tamam"));
    connect(BtnTamam, &QAbstractButton::clicked, this, [this] { Sec(); });
    BtnVazgec = aramaDugmesi(this, "BtnVazgec", QStringLiteral("Vazgeç"));
    // Cancelling does not go through Sec(), so AramaSecildi keeps the false it was given on
    // opening.
    setButtonResult(BtnVazgec, platform::ui::mrCancel);
    setCancelButton(BtnVazgec);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->addWidget(new QLabel(QStringLiteral(" Kayıt sayısı"), StatusBar1));
    StatusKayitSayisi = new QLabel(StatusBar1);
    StatusKayitSayisi->setObjectName(QStringLiteral("StatusKayitSayisi"));
    StatusBar1->addWidget(StatusKayitSayisi, 1);

    auto* arama = new QHBoxLayout;
    arama->addWidget(Edit2, 1);
    arama->addWidget(kriterKutusu);
    arama->addWidget(BtnFiltrele);
    arama->addWidget(BtnVarsayilan);
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch(1);
    dugmeler->addWidget(BtnTamam);
    dugmeler->addWidget(BtnVazgec);
    auto* govde = new QVBoxLayout;
    govde->setContentsMargins(8, 8, 8, 8);
    govde->addLayout(arama);
    govde->addWidget(DBGrid1, 1);
    govde->addLayout(dugmeler);
    auto* ana = new QVBoxLayout(this);
    ana->setContentsMargins(0, 0, 0, 0);
    ana->setSpacing(0);
    ana->addWidget(VNFormHeader1);
    ana->addLayout(govde, 1);
    ana->addWidget(StatusBar1);
    resize(640, 440);

    const platform::files::IniFile ini(ayarDosyasi());
    // The checked button of an exclusive group ignores setChecked(false). If the file holds false
    // for the first and true for the second, the first stays checked until the second is set,
    // which then clears it.
    for (QRadioButton* r : RadioButtons)
        r->setChecked(ini.readBool(kFormAdi, r->objectName() + QStringLiteral(".Checked"), r->isChecked()));
    A_CariAraF = this;
}

TA_CariAraF::~TA_CariAraF()
{
    // A newer instance may have taken over the pointer, so it is emptied only if it still points
    // here.
    if (A_CariAraF == this)
        A_CariAraF = nullptr;
}

QString TA_CariAraF::ayarDosyasi()
{
    return QDir(kurs::data::IniDizini()).filePath(kFormAdi + QStringLiteral(".ini"));
}

// Name is the fallback when neither of the other two buttons is checked.
CariAramaKriteri TA_CariAraF::kriter() const
{
    if (RadioButtons[1]->isChecked())
        return CariAramaKriteri::Soyad;
    if (RadioButtons[2]->isChecked())
        return CariAramaKriteri::Grubu;
    return CariAramaKriteri::Ad;
}

void TA_CariAraF::FormShow()
{
    setWindowTitle(platform::ui::OpenFormRegistry::mainFormCaption(kurs::data::ProgramBasligi()));
    // Clearing comes before filtering, so the dialog opens with the unfiltered list.
    Edit2->clear();
    Filtrele();
    // This replaces the count that Filtrele() has just written: on opening the label shows a count
    // taken from the CARI table, and after each later filter the count for that query.
    if (D_Genel)
        StatusKayitSayisi->setText(
            QString::number(kurs::data::KayitSayisiAl(D_Genel->Kurs_DB.database(), D_Genel->NewKodu_Tr,
                                                      QStringLiteral("CARI"), QStringLiteral("BLCRKODU"))));
    Edit2->setFocus();
    kurs::students::AramaSecildi = false;
}

void TA_CariAraF::showEvent(QShowEvent* event)
{
    BaseDialog::showEvent(event);
    // Qt can send show events again, for instance after a restore from minimised; the flag keeps
    // that from wiping the user's search text and list.
    if (!m_gosterildi) {
        m_gosterildi = true;
        FormShow();
    }
}

void TA_CariAraF::Filtrele()
{
    if (!D_Genel)
        return;
    platform::db::DataSet& ds = D_Genel->CariAra_Ds;
    // The dataset is shared and may still be open from an earlier search, so it is closed before
    // its select is replaced.
    ds.close();
    ds.setSql(CariAramaSorgusu(kriter(), Edit2->text()));
    ds.open();
    StatusKayitSayisi->setText(QString::number(
        kurs::data::SorguKayitSayisi(ds, D_Genel->NewKodu_Tr, QStringLiteral("CARI"), QStringLiteral("BLCRKODU"))));
    Edit2->setFocus();
    // Leaves the text selected, so that the next typing replaces the old search.
    Edit2->selectAll();
}

void TA_CariAraF::Sec()
{
    // With no open dataset or an empty list the dialog still closes with mrOk, but the flag is
    // false, so CariAra() reports that nothing was chosen.
    kurs::students::AramaSecildi = D_Genel && D_Genel->CariAra_Ds.isActive() && !D_Genel->CariAra_Ds.isEmpty();
    setModalResult(platform::ui::mrOk);
}

void TA_CariAraF::VarsayilanlaraDon()
{
    // Without this, done() would write the deleted file again on closing. The controls on screen
    // stay as they are; the defaults appear the next time the dialog is built.
    m_saklama = false;
    QFile::remove(ayarDosyasi());
}

void TA_CariAraF::done(int result)
{
    // The criterion is saved whatever the result is, so cancelling keeps it too.
    if (m_saklama) {
        platform::files::IniFile ini(ayarDosyasi());
        for (const QRadioButton* r : RadioButtons)
            ini.writeBool(kFormAdi, r->objectName() + QStringLiteral(".Checked"), r->isChecked());
        ini.save();
    }
    BaseDialog::done(result);
}

// Moves the dataset itself, not the grid's selection. True means the key was an arrow key and is
// used up, even when no dataset is open to move in.
bool TA_CariAraF::satirdaGez(int tus)
{
    if (tus != Qt::Key_Up && tus != Qt::Key_Down)
        return false;
    if (D_Genel && D_Genel->CariAra_Ds.isActive())
        tus == Qt::Key_Up ? D_Genel->CariAra_Ds.prior() : D_Genel->CariAra_Ds.next();
    return true;
}

void TA_CariAraF::keyPressEvent(QKeyEvent* event)
{
    // Keys arrive here only if the focused control has not consumed them.
    if (event->key() == Qt::Key_F2) {
        Filtrele();
        return;
    }
    if (satirdaGez(event->key()))
        return;
    BaseDialog::keyPressEvent(event);
}

bool TA_CariAraF::eventFilter(QObject* nesne, QEvent* olay)
{
    if (olay->type() == QEvent::KeyPress) {
        const int tus = static_cast<QKeyEvent*>(olay)->key();
        // Taking Enter here keeps it from reaching the dialog's own handling, which could press a
        // default button. On the radio buttons Enter is not caught and goes on as usual.
        if ((nesne == Edit2 || nesne == DBGrid1) && (tus == Qt::Key_Return || tus == Qt::Key_Enter)) {
            Sec();
            return true;
        }
        // The grid moves itself; elsewhere Up and Down move in the list.
        if (nesne != DBGrid1 && satirdaGez(tus))
            return true;
    }
    return BaseDialog::eventFilter(nesne, olay);
}

bool CariAra(QWidget* parent)
{
    // Cleared first, so an earlier search's success cannot be returned if this one is cancelled.
    // Only yes or no comes back; the result set itself stays in the shared CariAra_Ds.
    kurs::students::AramaSecildi = false;
    kurs::ui::FormuModalGoster(A_CariAraF, parent);
    return kurs::students::AramaSecildi;
}

} // namespace kurs::accounting
