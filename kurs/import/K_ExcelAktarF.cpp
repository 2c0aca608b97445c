/*
 * Builds the import form, lets the user tie database fields to sheet columns, and starts the
 * import with those choices. The mapping lives in m_yerlesim, and the grid only mirrors it row for
 * row: clicks and keys change the list first and then repaint the row. The start button checks the
 * input, copies the controls into an AktarimAyarlari, and hands it to Aktar together with a
 * progress object. During the run m_calisiyor blocks closing, because the progress object lets
 * waiting events through. Rejected and skipped rows end up on a second tab that is hidden until
 * there is something to list.
 */
#include "kurs/import/K_ExcelAktarF.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/components/panels/VNProgress.h"
#include "kurs/components/services/VnExcel.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/data/routines/VeriMetinleri.h"
#include "kurs/import/OzelAlanKatalogu.h"
#include "platform/db/SilentAbort.h"
#include "platform/files/IniFile.h"
#include "platform/files/InstallRoot.h"
#include "platform/text/Utf8.h"

namespace kurs::import {

namespace {

using platform::text::U;

// Column positions in DBGrid1; the header labels set in the constructor must keep the same order.
enum Sutun { kAktarSutunu = 0, kAlanSutunu, kAciklamaSutunu, kExcelSutunu };

const QString kAyarBolumu = QStringLiteral("K_ExcelAktarF");

QString ayarDosyasi()
{
    return kurs::data::kurulumKoku().filePath(platform::files::InstallRoot::Folder::Ini,
                                              QStringLiteral("Excel.Ini"));
}

// The loop's progress on the form's bar.
class CubukIlerlemesi : public AktarimIlerlemesi {
  public:
    explicit CubukIlerlemesi(kurs::components::TVNProgress* cubuk) : m_cubuk(cubuk) {}
    // A sheet without rows would give a maximum of 0, so the bar gets at least 1.
    void basla(int satirSayisi) override { m_cubuk->setMax(std::max(1, satirSayisi)); }
    void ilerle(int yapilan) override
    {
        m_cubuk->setPosition(yapilan);
        // The import runs on the window's own thread, so without this the bar would not repaint
        // until the end. It also delivers other waiting events, a close request among them, which
        // is why closeQuery tests m_calisiyor.
        QApplication::processEvents();
    }

  private:
    // Not owned: the bar belongs to the form, and this object lives only for one run inside
    // VnWinButton1Click.
    kurs::components::TVNProgress* m_cubuk;
};

} // namespace

TK_ExcelAktarF::TK_ExcelAktarF(QWidget* parent) : BaseDialog(parent)
{
    setObjectName(QStringLiteral("K_ExcelAktarF"));
    auto* ana = new QVBoxLayout(this);
    auto* arac = new QHBoxLayout;
    TabloKaydet = new QToolButton(this);
    TabloKaydet->setObjectName(QStringLiteral("TabloKaydet"));
    TabloKaydet->setText(U("Yerleşimi Kaydet"));
    TabloKaydet->setShortcut(QKeySequence(QStringLiteral("Alt+F2")));
    Kapat = new QToolButton(this);
    Kapat->setObjectName(QStringLiteral("Kapat"));
    Kapat->setText(QStringLiteral("Kapat (Esc)"));
    arac->addWidget(TabloKaydet);
    arac->addWidget(Kapat);
    arac->addStretch();
    ana->addLayout(arac);
    auto* baslik = new QLabel(U(" Excelden Veri Transferi"), this);
    baslik->setObjectName(QStringLiteral("FormHeader"));
    ana->addWidget(baslik);

    Sayfalar = new QTabWidget(this);
    auto* ayarSayfasi = new QWidget(Sayfalar);
    auto* g = new QGridLayout(ayarSayfasi);
    ComboAktarilacakIslem = new QComboBox(ayarSayfasi);
    ComboAktarilacakIslem->setObjectName(QStringLiteral("ComboAktarilacakIslem"));
    // The order of these entries matters, since secilenTur decides by index.
    ComboAktarilacakIslem->addItems(aktarimTurleri());
    g->addWidget(new QLabel(QStringLiteral("Aktarilacak Islem Turu :"), ayarSayfasi), 0, 0);
    g->addWidget(ComboAktarilacakIslem, 0, 1, 1, 2);
    FilenameEdit1 = new QLineEdit(ayarSayfasi);
    FilenameEdit1->setObjectName(QStringLiteral("FilenameEdit1"));
    FilenameButton = new QToolButton(ayarSayfasi);
    FilenameButton->setText(QStringLiteral("..."));
    g->addWidget(new QLabel(QStringLiteral("Excel Dosyasi Yolu :"), ayarSayfasi), 1, 0);
    g->addWidget(FilenameEdit1, 1, 1);
    g->addWidget(FilenameButton, 1, 2);
    SpinCLSY = new QSpinBox(ayarSayfasi);
    SpinCLSY->setObjectName(QStringLiteral("SpinCLSY"));
    // Sheets are counted from 1, as in AktarimAyarlari::sayfa.
    SpinCLSY->setRange(1, 100);
    g->addWidget(new QLabel(QStringLiteral("Bilgilerin alinacagi calisma sayfasi"), ayarSayfasi), 2, 0);
    g->addWidget(SpinCLSY, 2, 1);
    CheckBASLIK = new QCheckBox(QStringLiteral("Ilk Satir Basliklari icerir"), ayarSayfasi);
    CheckBASLIK->setObjectName(QStringLiteral("CheckBASLIK"));
    CheckBASLIK->setChecked(true);
    CheckEXCEL = new QCheckBox(QStringLiteral("OpenOffice kullan"), ayarSayfasi);
    CheckEXCEL->setObjectName(QStringLiteral("CheckEXCEL"));
    CheckKayitKontroluYap = new QCheckBox(ayarSayfasi);
    CheckKayitKontroluYap->setObjectName(QStringLiteral("CheckKayitKontroluYap"));
    g->addWidget(CheckBASLIK, 3, 0);
    g->addWidget(CheckEXCEL, 3, 1);
    g->addWidget(CheckKayitKontroluYap, 4, 0, 1, 3);
    auto* uyari = new QLabel(U("   Ödemelere aktarım yaparken sadece borçlandırmak için kullanınız?"), ayarSayfasi);
    g->addWidget(uyari, 5, 0, 1, 3);
    DBGrid1 = new QTableWidget(0, 4, ayarSayfasi);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels(
        {QStringLiteral("Aktar"), QStringLiteral("Alan"), QStringLiteral("Aciklama"), QStringLiteral("Excel Sutunu")});
    // In-place editing is off because the cells are only a picture of m_yerlesim; text typed into
    // an item would never reach the list. The event filter installed below takes the keys instead.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->horizontalHeader()->setSectionResizeMode(kAciklamaSutunu, QHeaderView::Stretch);
    DBGrid1->installEventFilter(this);
    g->addWidget(DBGrid1, 6, 0, 1, 3);
    VnWinButton1 = new kurs::components::TVnWinButton(ayarSayfasi);
    VnWinButton1->setObjectName(QStringLiteral("VnWinButton1"));
    VnWinButton1->setText(QStringLiteral("Bilgileri Aktar"));
    g->addWidget(VnWinButton1, 7, 0, 1, 3);
    Sayfalar->addTab(ayarSayfasi, QStringLiteral("Ayarlar"));
    HatalarListBox = new QListWidget(Sayfalar);
    HatalarListBox->setObjectName(QStringLiteral("HatalarListBox"));
    // Added second, so its index is 1, the number hatalarSayfasi uses.
    Sayfalar->addTab(HatalarListBox, QStringLiteral("Hatalar"));
    ana->addWidget(Sayfalar);
    VNProgress1 = new kurs::components::TVNProgress(this);
    VNProgress1->setObjectName(QStringLiteral("VNProgress1"));
    VNProgress1->setStatement(QStringLiteral("Excel den aktariliyor"));
    VNProgress1->setVisible(false);
    ana->addWidget(VNProgress1);
    resize(760, 620);

    hatalarSayfasi(false);
    ayarlariOku();
    // Connected only after the combo was filled, so filling it does not load a mapping while the
    // form is half built.
    connect(ComboAktarilacakIslem, &QComboBox::currentIndexChanged, this, [this] { AlanlariYukle(); });
    connect(FilenameButton, &QToolButton::clicked, this, [this] {
        // The old path goes before the dialog opens. A cancelled dialog returns an empty string,
        // so the box then stays empty.
        FilenameEdit1->clear();
        const QString ad = QFileDialog::getOpenFileName(
            this, {}, {},
            QStringLiteral("Excel Dosyalari (*.XLS *.xls *.xlsx);;OpenOffice Calc Dosyalari (*.ODS *.ods);;"
                           "All files (*.*)"));
        FilenameEdit1->setText(ad);
    });
    connect(DBGrid1, &QTableWidget::cellClicked, this, [this](int satir, int sutun) {
        if (sutun == kAktarSutunu)
            aktarDegistir(satir);
    });
    connect(VnWinButton1, &QAbstractButton::clicked, this, [this] { VnWinButton1Click(); });
    connect(TabloKaydet, &QToolButton::clicked, this, [this] { YerlesimKaydet(); });
    connect(Kapat, &QToolButton::clicked, this, [this] { reject(); });
    ComboAktarilacakIslem->setCurrentIndex(0);
    // Called directly because setCurrentIndex sends no change signal when index 0 is already
    // current, as it is once the first entries are added to an empty combo.
    AlanlariYukle();
    setWindowTitle(U(" Excelden Veri Transferi"));
}

TK_ExcelAktarF::~TK_ExcelAktarF() = default;

void TK_ExcelAktarF::showEvent(QShowEvent* event)
{
    BaseDialog::showEvent(event);
    // Replaces the title set in the constructor each time the form is shown.
    setWindowTitle(kurs::data::ProgramBasligi());
}

// Refuses while an import runs. Settings are written and the Cari_Ds data set is closed only after
// the base class has agreed, so a refused close changes nothing here.
bool TK_ExcelAktarF::closeQuery(int result)
{
    if (m_calisiyor)
        return false;
    if (!BaseDialog::closeQuery(result))
        return false;
    ayarlariYaz();
    if (kurs::data::D_Genel)
        kurs::data::D_Genel->Cari_Ds.close();
    return true;
}

AktarimTuru TK_ExcelAktarF::secilenTur() const
{
    // Any index other than 1 means students, including the -1 of a combo without a selection.
    return ComboAktarilacakIslem->currentIndex() == 1 ? AktarimTuru::Borc : AktarimTuru::Ogrenci;
}

// Rebuilds the mapping for the chosen kind from its file and the catalogue. Marks and letters not
// saved with YerlesimKaydet are lost when the kind changes, since m_yerlesim is replaced whole.
void TK_ExcelAktarF::AlanlariYukle()
{
    const AktarimTuru tur = secilenTur();
    QList<KatalogSatiri> alanlar = katalog(tur);
    // The extra student fields need an open database. Without one they are not added from there,
    // but those already in the mapping file still appear, because yerlesimOlustur keeps the file's
    // rows.
    if (tur == AktarimTuru::Ogrenci && kurs::data::D_Genel && kurs::data::D_Genel->Kurs_DB.database().isAttached())
        alanlar += ogrenciOzelAlanlari(*kurs::data::D_Genel);
    m_yerlesim = yerlesimOlustur(alanlar, yerlesimDosyasi(tur));
    CheckKayitKontroluYap->setText(QLatin1Char('"') + ComboAktarilacakIslem->currentText() +
                                   U("\" aktarımında kayıt kontrolü yap. Kayıt var ise bilgilerini güncelle."));
    gridiDoldur();
}

void TK_ExcelAktarF::YerlesimKaydet()
{
    // Saves under the kind selected now, which matches m_yerlesim because each change of the combo
    // reloads the list.
    if (!yerlesimKaydet(yerlesimDosyasi(secilenTur()), m_yerlesim))
        kurs::data::BilgiMesaji(yerlesimDosyasi(secilenTur()) + U("\ndosyası yazılamadı."));
}

// Grid row i shows m_yerlesim[i]. The handlers use the grid's row number as the list index, so
// sorting or hiding entries in only one of the two would edit the wrong field.
void TK_ExcelAktarF::gridiDoldur()
{
    DBGrid1->setRowCount(int(m_yerlesim.size()));
    for (int i = 0; i < int(m_yerlesim.size()); ++i) {
        const YerlesimSatiri& s = m_yerlesim[i];
        DBGrid1->setItem(i, kAktarSutunu, new QTableWidgetItem(s.aktar ? QStringLiteral("X") : QString()));
        DBGrid1->setItem(i, kAlanSutunu, new QTableWidgetItem(s.alanAdi));
        DBGrid1->setItem(i, kAciklamaSutunu, new QTableWidgetItem(s.aciklama));
        DBGrid1->setItem(i, kExcelSutunu, new QTableWidgetItem(s.excelAlani));
        // Must follow the four setItem calls, as satiriBoya uses the mark and letter items without
        // testing them.
        satiriBoya(i);
    }
    // Starts in the letter column so that a typed letter goes straight to the first field.
    if (!m_yerlesim.isEmpty())
        DBGrid1->setCurrentCell(0, kExcelSutunu);
}

void TK_ExcelAktarF::satiriBoya(int satir)
{
    const YerlesimSatiri& s = m_yerlesim[satir];
    // An empty brush gives an unmarked row its normal background back. A marked row is light blue,
    // or light red when its letter is missing, the state yerlesimHatasi later refuses.
    QBrush renk;
    if (s.aktar)
        renk = s.excelAlani.trimmed().isEmpty() ? QColor(255, 230, 230) : QColor(234, 245, 251);
    for (int c = 0; c < DBGrid1->columnCount(); ++c)
        if (auto* item = DBGrid1->item(satir, c))
            item->setBackground(renk);
    DBGrid1->item(satir, kAktarSutunu)->setText(s.aktar ? QStringLiteral("X") : QString());
    DBGrid1->item(satir, kExcelSutunu)->setText(s.excelAlani);
}

// A field is marked only with a column to read it from.
void TK_ExcelAktarF::aktarDegistir(int satir)
{
    if (satir < 0 || satir >= int(m_yerlesim.size()))
        return;
    YerlesimSatiri& s = m_yerlesim[satir];
    // Without a letter the result is unmarked whatever it was before, so a marked row whose letter
    // was deleted can still be cleared.
    s.aktar = s.excelAlani.trimmed().isEmpty() ? false : !s.aktar;
    satiriBoya(satir);
}

// Changes only the letter and leaves the mark alone: clearing the letter of a marked row turns it
// light red instead of unmarking it.
void TK_ExcelAktarF::harfYaz(int satir, const QString& harf)
{
    if (satir < 0 || satir >= int(m_yerlesim.size()))
        return;
    m_yerlesim[satir].excelAlani = harf;
    satiriBoya(satir);
}

// Sees the grid's key presses before the grid does. Returning true swallows a key that was used
// here; anything else goes on to the base class, so arrows and other keys keep their usual effect.
bool TK_ExcelAktarF::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != DBGrid1 || event->type() != QEvent::KeyPress)
        return BaseDialog::eventFilter(watched, event);
    auto* tus = static_cast<QKeyEvent*>(event);
    const int satir = DBGrid1->currentRow();
    const int sutun = DBGrid1->currentColumn();
    // Tested before the letter handling, so a blank toggles the mark in the letter column too and
    // is never added to the letter. With no current cell both numbers are -1 and this branch is
    // not taken.
    if (tus->key() == Qt::Key_Space && (sutun == kAktarSutunu || sutun == kExcelSutunu)) {
        aktarDegistir(satir);
        return true;
    }
    if (sutun != kExcelSutunu || satir < 0)
        return BaseDialog::eventFilter(watched, event);
    if (tus->key() == Qt::Key_Delete) {
        harfYaz(satir, {});
        return true;
    }
    QString eklenen;
    // One key press can carry several characters, so each goes through KarakterFiltrele and those
    // it returns as null are dropped.
    for (const QChar c : tus->text()) {
        const QChar f = kurs::data::KarakterFiltrele(c);
        if (f == QChar(8)) {
            // Character 8 is backspace and takes off the last letter. chopped must not get more
            // than the text's length, hence the minimum: "AB" becomes "A", and an empty letter
            // stays empty.
            harfYaz(satir, m_yerlesim[satir].excelAlani.chopped(
                               std::min<qsizetype>(1, m_yerlesim[satir].excelAlani.size())));
            return true;
        }
        if (!f.isNull())
            eklenen += f;
    }
    if (eklenen.isEmpty())
        return BaseDialog::eventFilter(watched, event);
    // Two letters at most: a third starts the letter anew.
    QString harf = m_yerlesim[satir].excelAlani + eklenen;
    // With "A" in the cell, B gives "AB"; a following C would make "ABC", so the cell restarts
    // with "C". Whether the result is a usable column is left to yerlesimHatasi.
    if (harf.size() > 2)
        harf = eklenen.right(2);
    harfYaz(satir, harf);
    return true;
}

void TK_ExcelAktarF::hatalarSayfasi(bool gorunsun)
{
    // Tab 1 is the error list. It is made visible before it is selected, as a hidden tab cannot be
    // shown as the current page.
    Sayfalar->setTabVisible(1, gorunsun);
    if (gorunsun)
        Sayfalar->setCurrentIndex(1);
}

// Checks run from cheap to costly, and each failed one shows its message and returns before the
// form is locked. Only then are the settings gathered and the import started.
void TK_ExcelAktarF::VnWinButton1Click()
{
    using kurs::data::MesajCevir;
    // Selects the program name in the messages and is also passed on to Aktar as openOffice.
    const bool calc = CheckEXCEL->isChecked();
    const QString program = calc ? QStringLiteral("OpenOffice") : QStringLiteral("Excel");
    const QString dosya = FilenameEdit1->text().trimmed();
    if (dosya.isEmpty()) {
        kurs::data::BilgiMesaji(MesajCevir(program + U(" dosyasını belirtiniz...")));
        return;
    }
    // isFile also turns down a folder, which a plain existence test would accept.
    if (!QFileInfo(dosya).isFile()) {
        kurs::data::BilgiMesaji(dosya + QLatin1Char('\n') + U("isimli dosya bulunamadı..."));
        return;
    }
    HatalarListBox->clear();
    const bool isaretliVar =
        std::any_of(m_yerlesim.begin(), m_yerlesim.end(), [](const YerlesimSatiri& s) { return s.aktar; });
    if (!isaretliVar) {
        kurs::data::BilgiMesaji(MesajCevir(program + U(" den bilgi alma islemi tamamlanamadı !")) +
                                QLatin1Char('\n') +
                                MesajCevir(QStringLiteral("Lutfen Aktarilacak alanlari isaretleyiniz (Aktar \"X\")")));
        return;
    }
    // Comes after the test for marks, since an empty result here means only that the marked rows
    // are usable, not that there are any.
    if (const QString hata = yerlesimHatasi(m_yerlesim); !hata.isEmpty()) {
        kurs::data::BilgiMesaji(hata);
        return;
    }
    AktarimAyarlari a;
    a.tur = secilenTur();
    a.dosya = dosya;
    a.sayfa = SpinCLSY->value();
    a.baslikVar = CheckBASLIK->isChecked();
    a.openOffice = calc;
    a.kayitKontrolu = CheckKayitKontroluYap->isChecked();
    // The run works on its own copy of the list, not on m_yerlesim itself.
    a.yerlesim = m_yerlesim;

    hatalarSayfasi(false);
    // Set before Aktar can process events. Disabling the form keeps clicks and keys from starting
    // a second run or changing the mapping, while the flag covers closing.
    m_calisiyor = true;
    setEnabled(false);
    VNProgress1->setPosition(0);
    VNProgress1->setVisible(true);
    // Undoes the lock on every way out, the early returns in the catch blocks and an exception not
    // caught here included. Without it such an exit would leave the form disabled and impossible
    // to close.
    const auto bitir = qScopeGuard([this] {
        m_calisiyor = false;
        setEnabled(true);
        VNProgress1->setVisible(false);
    });
    AktarimSonucu sonuc;
    CubukIlerlemesi ilerleme(VNProgress1);
    try {
        sonuc = Aktar(*kurs::data::D_Genel, a, &ilerleme);
    } catch (const kurs::components::TVnExcelError& e) {
        // The file could not be read, so no row was written and there is no summary to show.
        kurs::data::BilgiMesaji(e.message());
        return;
    } catch (const platform::db::SilentAbort&) {
        // The refusal has already been shown before this is raised, so a second message would only
        // repeat it.
        return;
    }
    const QString ozet = sonucOzeti(sonuc);
    // Skipped empty rows are listed as well, so a run that rejected nothing can still take the
    // path with the error tab.
    if (sonuc.hatalar.isEmpty()) {
        kurs::data::BilgiMesaji(MesajCevir(program + U(" den bilgi alma islemi tamamlandi")) + QLatin1Char('\n') +
                                ozet);
        return;
    }
    // The list was cleared before the checks, so it holds the lines of this run alone.
    HatalarListBox->addItems(sonuc.hatalar);
    hatalarSayfasi(true);
    kurs::data::BilgiMesaji(
        MesajCevir(U("Aktarim sirasinda bazi problemler meydana geldi. Hatalar sayfasinda bu hatalari "
                     "gorebilirsiniz.")) +
        QLatin1Char('\n') + ozet);
}

// The defaults apply when a key is absent, as on a first start: titles on, OpenOffice off, no
// path.
void TK_ExcelAktarF::ayarlariOku()
{
    const platform::files::IniFile ini(ayarDosyasi());
    CheckBASLIK->setChecked(ini.readBool(kAyarBolumu, QStringLiteral("CheckBASLIK.Checked"), true));
    FilenameEdit1->setText(ini.readString(kAyarBolumu, QStringLiteral("FilenameEdit1.Text")));
    CheckEXCEL->setChecked(ini.readBool(kAyarBolumu, QStringLiteral("CheckEXCEL.Checked"), false));
}

// Writes the same three keys ayarlariOku reads. The kind, the sheet number and the update check
// are not kept, so they start afresh with each new form.
void TK_ExcelAktarF::ayarlariYaz() const
{
    platform::files::IniFile ini(ayarDosyasi());
    ini.writeBool(kAyarBolumu, QStringLiteral("CheckBASLIK.Checked"), CheckBASLIK->isChecked());
    ini.writeString(kAyarBolumu, QStringLiteral("FilenameEdit1.Text"), FilenameEdit1->text());
    ini.writeBool(kAyarBolumu, QStringLiteral("CheckEXCEL.Checked"), CheckEXCEL->isChecked());
    ini.save();
}

} // namespace kurs::import
