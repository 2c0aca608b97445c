/*
 * Builds the attached-files page and the photo panel for a person's card and carries out the
 * page's file commands. The page works on two data sets of the file module: Dosya_Ds is the list
 * behind the grid, the navigator and the edits, while DosyaKayit_Ds is reopened for each command
 * to hold new rows or the one row being opened. Adding stores the chosen files under the owner's
 * tag and reloads the list; opening, printing and editing share dosyaIslemi and differ only in its
 * arguments. What depends on the card comes in through KartDosyaAyari, and the free functions at
 * the end serve the photo buttons.
 */
#include "kurs/students/photo/KartDosyalari.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "kurs/components/buttons/BiDiDBNavigator.h"
#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/components/edits/DBKontroller.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/components/panels/PaylasilanMenuler.h"
#include "kurs/data/login/VnKPassword.h"
#include "kurs/data/login/Yetki.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Dosya.h"
#include "kurs/data/routines/DosyaBlob.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/ui/windows/TamEkranGosterimi.h"
#include "platform/db/DataSet.h"
#include "platform/text/SqlLiteral.h"
#include "platform/text/Utf8.h"
#include "platform/ui/BaseDialog.h"
#include "platform/uicore/DialogPresenter.h"

namespace kurs::students::photo {

using kurs::components::TVnWinButton;
using kurs::data::D_Dosya;
using platform::db::DataSet;

namespace {

using platform::text::U;

const QString kDosyaYokMesaji = QStringLiteral("Hic dosya eklenmemis.");

// The minimum width follows the text in the button's own font plus 20 pixels, so a longer caption
// is not cut off.
TVnWinButton* dugme(const QString& ad, const QString& metin, QWidget* parent)
{
    auto* b = new TVnWinButton(parent);
    b->setObjectName(ad);
    b->setText(metin);
    b->setFixedHeight(26);
    b->setMinimumWidth(b->fontMetrics().horizontalAdvance(metin) + 20);
    return b;
}

// The data set is closed before its SQL is replaced, so the rows and the current position of the
// previous query are gone afterwards.
void yenidenAc(DataSet& ds, const QStringList& sql)
{
    ds.close();
    ds.setSql(sql);
    ds.open();
}

} // namespace

// Refusing also shows the message, so callers just return on false and must not tell the user
// again. Without a login object the name parts stay empty.
bool DosyaYetkisiVar(const QString& yetki)
{
    if (kurs::data::YetkiVarMi(yetki))
        return true;
    const kurs::data::TVnKPassword* giris = kurs::data::appContext().VnKPassword1;
    kurs::data::BilgiMesaji(QStringLiteral("Kullanıcı : ") + (giris ? giris->UserFirstName : QString()) +
                            QLatin1Char(' ') + (giris ? giris->UserLastName : QString()) +
                            U(" Bu islemi yapmak için yetkiniz yok !"));
    return false;
}

// The card is the Qt parent, so it deletes this object; m_kart therefore stays valid for as long
// as the buttons can call in here.
TKartDosyalari::TKartDosyalari(KartDosyaAyari ayar, QWidget* kart)
    : QObject(kart), m_ayar(std::move(ayar)), m_kart(kart)
{
}

// The caller places the returned page in the card. DosyaGrid, DosyaNavigator and ImageDOSYA are
// set only by this call, so nothing may use them earlier.
QWidget* TKartDosyalari::sayfaKur()
{
    using namespace kurs::components;
    auto* sayfa = new QWidget(m_kart);
    sayfa->setObjectName(QStringLiteral("TabSheetDosya"));
    // Without the file module the page is still built, with no data source behind its controls;
    // the click methods check D_Dosya again for themselves.
    platform::db::DataSource* kaynak = D_Dosya ? D_Dosya->Dosya_S : nullptr;
    // One list feeds both the grid columns and the edits, so a field added here appears in both,
    // its edit named after the column, such as DBEditDosyaACIKLAMA.
    const QList<std::pair<const char*, const char*>> sutunlar = {
        {"DOSYAADI", "Dosya Adi"}, {"ACIKLAMA", "Aciklama"}, {"OZELKODU", "Ozel Kodu"}};

    DosyaGrid = new TVNRXDBGrid(sayfa);
    DosyaGrid->setObjectName(QStringLiteral("DosyaGrid"));
    DosyaGrid->setReadOnly(true);
    for (const auto& [alan, baslik] : sutunlar)
        DosyaGrid->Columns().Add(QLatin1String(alan), U(baslik), 110);
    DosyaGrid->setDataSource(kaynak);
    IzgaraMenusuBagla(DosyaGrid);
    DosyaNavigator = new TBiDiDBNavigator(sayfa);
    DosyaNavigator->setObjectName(QStringLiteral("DosyaNavigator"));
    DosyaNavigator->setDataSource(kaynak);
    DosyaNavigator->setOldCreator(false);
    // A new row needs its file content and the owner's tag, which DosyaEkleClick supplies and a
    // plain insert would not.
    DosyaNavigator->setButtonVisible(nbInsert, false);
    DosyaNavigator->setButtonVisible(nbEdit, false);

    auto* editorler = new QWidget(sayfa);
    auto* form = new QFormLayout(editorler);
    for (const auto& [kolon, etiket] : sutunlar) {
        auto* d = new TDBEdit(editorler);
        d->setObjectName(QStringLiteral("DBEditDosya") + QLatin1String(kolon));
        d->setDataSource(kaynak);
        d->setDataField(QLatin1String(kolon));
        form->addRow(U(etiket), d);
    }
    ImageDOSYA = new QLabel(sayfa);
    // Nothing in this class fills the label; DosyaTamEkranClick only reads the pixmap it finds
    // there.
    ImageDOSYA->setObjectName(kurs::data::kDosyaOnizleme);
    ImageDOSYA->setToolTip(U("Fotograf Onizleme"));
    ImageDOSYA->setFrameShape(QFrame::Box);
    ImageDOSYA->setFixedSize(160, 160);
    // Only the drawing is stretched to 160 x 160; the label's pixmap keeps its own size, and that
    // is what the full-screen view receives.
    ImageDOSYA->setScaledContents(true);
    form->addRow(ImageDOSYA);

    auto* dugmeler = new QWidget(sayfa);
    auto* dl = new QVBoxLayout(dugmeler);
    dl->setContentsMargins(0, 0, 0, 0);
    // Each entry gives the object name, the caption and the member function for the click, so a
    // further button needs just one more line here.
    const struct {
        const char* ad;
        const char* metin;
        void (TKartDosyalari::*islem)();
    } tanimlar[] = {{"BtnDosyaEkle", "Dosya Ekle", &TKartDosyalari::DosyaEkleClick},
                    {"BtnDosyaAc", "Dosyayi Ac", &TKartDosyalari::DosyaAcClick},
                    {"BtnDosyaYazdir", "Dosyayi Yazdir", &TKartDosyalari::DosyaYazdirClick},
                    {"BtnDosyaDuzenle", "Dosyayi Duzenle", &TKartDosyalari::DosyaDuzenleClick},
                    {"BtnDosyaTamEkran", "Tam Ekran", &TKartDosyalari::DosyaTamEkranClick}};
    for (const auto& t : tanimlar) {
        TVnWinButton* b = dugme(QLatin1String(t.ad), U(t.metin), dugmeler);
        connect(b, &QAbstractButton::clicked, this, t.islem);
        dl->addWidget(b);
    }
    dl->addStretch(1);

    auto* sol = new QVBoxLayout;
    sol->addWidget(DosyaGrid, 1);
    sol->addWidget(DosyaNavigator, 0, Qt::AlignLeft);
    auto* ana = new QHBoxLayout(sayfa);
    ana->setContentsMargins(4, 4, 4, 4);
    ana->addLayout(sol, 2);
    ana->addWidget(editorler, 1);
    ana->addWidget(dugmeler);
    return sayfa;
}

// Stores the chosen files one by one through an empty DosyaKayit_Ds, then reloads the grid's list.
// An empty choice skips the loop but still reloads.
void TKartDosyalari::DosyaEkleClick()
{
    // The order decides which message the user sees: a missing right is reported first, and the
    // card's row check is not even run then.
    if (!DosyaYetkisiVar(m_ayar.ekleYetkisi) || !m_ayar.kayitVarMi() || !D_Dosya)
        return;
    const QString anahtar = m_ayar.anahtar();
    // A row not saved yet has no key to own the files.
    if (anahtar.isEmpty()) {
        kurs::data::BilgiMesaji(m_ayar.kayitTamamlaMesaji);
        return;
    }
    platform::ui::FileRequest istek;
    istek.kind = platform::ui::FileRequest::Kind::OpenMany;
    istek.caption = U("Dosya Ekle");
    istek.filter = U("Tüm dosyalar (*)");
    istek.parent = m_kart;
    const QStringList dosyalar = platform::ui::dialogPresenter().chooseFiles(istek);
    // Key 42 with the prefix "OGRN_" gives "OGRN_42". The photo rows in the same table carry
    // another prefix, so deleting photos by their tag leaves these files alone.
    const QString etiket = m_ayar.dosyaOnEki + anahtar;
    DataSet& kayit = D_Dosya->DosyaKayit_Ds;
    // The key -1 is there to match no row: the data set opens empty but with its fields, and
    // FILEDATA can be handed to DosyaKaydet.
    yenidenAc(kayit, {QStringLiteral("SELECT * FROM DOSYA"), QStringLiteral("WHERE BLKODU=-1")});
    // A path that is not an existing regular file, such as a folder, is skipped without a message.
    for (const QString& yol : dosyalar)
        if (QFileInfo(yol).isFile())
            kurs::data::DosyaKaydet(yol, etiket, *kayit.field(QStringLiteral("FILEDATA")), true);
    // The tag goes into the SQL as text, so it has to pass through sqlQuoted.
    yenidenAc(D_Dosya->Dosya_Ds,
              {QStringLiteral("SELECT * FROM DOSYA"), QStringLiteral("WHERE BAGKODU=") + platform::text::sqlQuoted(etiket)});
}

// fiil is the verb handed on to BlobDosyaAc, geriYaz asks for changes to be written back, and
// kilitle lets the card be disabled meanwhile. Opening uses neither flag, printing only locks,
// editing does both.
void TKartDosyalari::dosyaIslemi(const QString& fiil, bool geriYaz, bool kilitle)
{
    if (!m_ayar.kayitVarMi() || !D_Dosya)
        return;
    DataSet& liste = D_Dosya->Dosya_Ds;
    if (!liste.isActive() || liste.isEmpty()) {
        kurs::data::BilgiMesaji(kurs::data::MesajCevir(kDosyaYokMesaji));
        return;
    }
    DataSet& kayit = D_Dosya->DosyaKayit_Ds;
    // The row is loaded by its key into the second data set, so the list keeps its position. The
    // key is converted to a whole number first, which leaves only a number in the SQL.
    yenidenAc(kayit, {QStringLiteral("SELECT * FROM DOSYA"),
                      QStringLiteral("WHERE BLKODU=") +
                          QString::number(liste.fieldValue(QStringLiteral("BLKODU")).toLongLong())});
    // The row may have been deleted since the list was loaded; then there is nothing to open.
    if (kayit.isEmpty())
        return;
    // Stays empty when no lock is wanted; otherwise true disables the whole card and false enables
    // it again.
    std::function<void(bool)> kilit;
    if (kilitle)
        kilit = [this](bool k) { m_kart->setEnabled(!k); };
    kurs::data::BlobDosyaAc(kayit.fieldValue(QStringLiteral("DOSYAADI")).toString(), nullptr,
                            *kayit.field(QStringLiteral("FILEDATA")), geriYaz, true, kilit, fiil);
    // Only a write-back can have changed the stored row, so the list is refreshed just for that
    // case.
    if (geriYaz)
        liste.refresh();
}

void TKartDosyalari::DosyaAcClick()
{
    dosyaIslemi(QStringLiteral("open"), false, false);
}

void TKartDosyalari::DosyaYazdirClick()
{
    dosyaIslemi(QStringLiteral("print"), false, true);
}

// Only editing asks for a right here; opening and printing go straight to dosyaIslemi.
void TKartDosyalari::DosyaDuzenleClick()
{
    if (DosyaYetkisiVar(m_ayar.duzenleYetkisi))
        dosyaIslemi(QStringLiteral("open"), true, true);
}

void TKartDosyalari::DosyaTamEkranClick()
{
    if (!ImageDOSYA->pixmap().isNull())
        kurs::ui::ShowPicture(ImageDOSYA->pixmap(), kurs::data::ProgramBasligi());
}

// The layout has no parent yet, so the caller must add it to one of its own. The clicks and the
// double click on Image1 are not connected here either; that is left to the card.
FotoPaneli fotoPaneliKur(QWidget* parent)
{
    FotoPaneli p;
    p.yerlesim = new QVBoxLayout;
    p.yerlesim->setSpacing(2);
    p.Image1 = new QLabel(parent);
    p.Image1->setObjectName(kurs::data::kFotograf);
    p.Image1->setFixedSize(110, 130);
    p.Image1->setFrameShape(QFrame::Box);
    p.Image1->setAlignment(Qt::AlignCenter);
    p.Image1->setScaledContents(true);
    p.Image1->setToolTip(U("Resim eklemek için çift tıklayınız"));
    p.yerlesim->addWidget(p.Image1, 0, Qt::AlignHCenter);
    auto* resimDugmeleri = new QHBoxLayout;
    resimDugmeleri->setSpacing(2);
    p.BtnResimEkle = dugme(QStringLiteral("BtnResimEkle"), QStringLiteral("+"), parent);
    p.BtnResimEkle->setToolTip(U("Resim ekle"));
    p.BtnResimGoster = dugme(QStringLiteral("BtnResimGoster"), QStringLiteral("[ ]"), parent);
    p.BtnResimGoster->setToolTip(U("Resmi orjinal boyutunda göster"));
    p.BtnResimKaldir = dugme(QStringLiteral("BtnResimKaldir"), QStringLiteral("-"), parent);
    p.BtnResimKaldir->setToolTip(U("Resmi kaldır"));
    for (TVnWinButton* b : {p.BtnResimEkle, p.BtnResimGoster, p.BtnResimKaldir}) {
        // Overrides the minimum width set in dugme, so the three small buttons come out equally
        // wide whatever their captions.
        b->setFixedWidth(34);
        resimDugmeleri->addWidget(b);
    }
    p.yerlesim->addLayout(resimDugmeleri);
    p.BtnFotoCek = dugme(QStringLiteral("BtnFotoCek"), U("Fotoğraf Çek"), parent);
    p.yerlesim->addWidget(p.BtnFotoCek);
    return p;
}

QString ResimDosyasiSec(QWidget* parent)
{
    platform::ui::FileRequest istek;
    istek.caption = U("Resim ekle");
    istek.filter = U("Resimler (*.jpg *.jpeg *.png *.bmp *.gif);;Tüm dosyalar (*)");
    istek.parent = parent;
    const QStringList secilen = platform::ui::dialogPresenter().chooseFiles(istek);
    // Only the first path counts, and a name that is no existing file is treated like no choice.
    if (secilen.isEmpty() || !QFileInfo(secilen.first()).isFile())
        return {};
    return secilen.first();
}

bool ResmiKaldirSor()
{
    // Any answer other than mrYes counts as no, so the photo stays.
    return kurs::data::SoruSor(QStringLiteral("Resmi kaldirmak istediginizden emin misiniz."), 256) ==
           platform::ui::mrYes;
}

// FotografiKaldir writes 0 into BLRSKODU, so 0 means no photo, while a stored key such as 907
// gives true. An inactive or empty data set gets the same message as a missing photo.
bool ResimVarMi(const DataSet& kisi)
{
    if (kisi.isActive() && !kisi.isEmpty() && kisi.fieldValue(QStringLiteral("BLRSKODU")).toDouble() != 0)
        return true;
    kurs::data::BilgiMesaji(U("Resim eklenmemiş"));
    return false;
}

} // namespace kurs::students::photo
