/*
 * Shows and edits one staff row at a time on a card whose common parts come from TKayitKartiF. The
 * controls are bound to the staff data source, so most fields need no code here; the password is
 * the exception and goes through an unbound edit, so that the stored value is never shown. Signals
 * of the data source lead to durumDegisti, which sets the user name and password edits by the
 * state of the data set. Typing in the password edit goes the other way, through sifreYazildi into
 * the row. The table is opened at the first show, not in the constructor.
 */
#include "kurs/staff/TK_PersonelF.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "kurs/data/login/VnKPassword.h"
#include "kurs/components/buttons/BiDiDBNavigator.h"
#include "kurs/components/calc/VnCalc.h"
#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/components/edits/DBKontroller.h"
#include "kurs/forms/TarihOnayi.h"
#include "kurs/components/services/UrlOpener.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/openforms/PersonelFormlari.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/data/routines/VeriMetinleri.h"
#include "kurs/ui/controls/KontrolRutinleri.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/text/Utf8.h"
#include "platform/uicore/OpenFormRegistry.h"

namespace kurs::staff {

using kurs::components::TDBEdit;
using kurs::components::TDBText;
using kurs::data::D_Genel;
using platform::db::DataSetState;

TK_PersonelF* K_PersonelF = nullptr;

namespace {

using platform::text::U;

const QString kSifreAlani = QStringLiteral("USERPWD");

// Names the control after its column, for example "DBEditADI", and binds it. It returns the
// control with its own type, so a call can create, bind and place it in one expression.
template <class K> K* bagla(K* kontrol, const char* alan, platform::db::DataSource* kaynak)
{
    kontrol->setObjectName(QStringLiteral("DBEdit") + QLatin1String(alan));
    kontrol->setDataSource(kaynak);
    kontrol->setDataField(QLatin1String(alan));
    return kontrol;
}

} // namespace

// D_Genel is dereferenced while the base class is being built, so the data module must exist
// before a card is created.
TK_PersonelF::TK_PersonelF(QWidget* parent)
    : TKayitKartiF(kurs::data::kPersonelKarti, U("Personel Kayıt"),
                   kurs::forms::KartVerisi{D_Genel->Personel_Ds, D_Genel->dataSource(QStringLiteral("Personel_S")),
                                           QStringLiteral("PERSONEL"), QStringLiteral("BLPERKODU")},
                   parent)
{
    // The navigator moves through the staff rows itself.
    BtnOncekiKayit->hide();
    BtnSonrakiKayit->hide();
    KayitBul->hide();
    static const char* const ipuclari[] = {"İlk kayıt",
                                           "Önceki kayıt",
                                           "Sonraki kayıt",
                                           "Son kayıt",
                                           "Yeni kayıt ekle (Ctrl+F2)",
                                           "Kaydı sil (Ctrl+F3)",
                                           "Kayıtta düzeltme yap",
                                           "Kaydet (Alt+F2)",
                                           "Değişiklikleri iptal et (F3)",
                                           "Kaydı yenile"};
    // The texts are matched to the buttons by position, from the first navigator button up to
    // nbRefresh, so their order must follow TNavigateBtn and there must be one for each value.
    for (int i = 0; i <= kurs::components::nbRefresh; ++i)
        BiDiDBNavigator1->button(kurs::components::TNavigateBtn(i))->setToolTip(U(ipuclari[i]));
    BtnKapat->setText(QStringLiteral(" Kapat "));
    BtnKapat->setToolTip(QStringLiteral("Kapat (Esc)"));

    platform::db::DataSource* kaynak = VeriKaynagi();
    auto* sistem = new QGroupBox(U("Sistem bilgileri"), this);
    DBEditUSERNAME = bagla(new TDBEdit(sistem), "USERNAME", kaynak);
    DBEditUSERNAME->setMaxLength(kurs::data::kKullaniciAdiUzunlugu);
    EditSifre = new QLineEdit(sistem);
    EditSifre->setObjectName(QStringLiteral("EditSifre"));
    EditSifre->setEchoMode(QLineEdit::Password);
    // The password is what is typed, letter case and Turkish letters kept: the
    // login box compares it as typed.
    EditSifre->setMaxLength(kurs::data::kSifreUzunlugu);
    // Both edits go through eventFilter: Enter moves on in either of them, and the user name's
    // characters are filtered as well.
    for (QWidget* w : {static_cast<QWidget*>(DBEditUSERNAME), static_cast<QWidget*>(EditSifre)})
        w->installEventFilter(this);
    // textEdited reports only the user's typing. With textChanged, the clear() in durumDegisti
    // would also reach sifreYazildi and alter the row.
    connect(EditSifre, &QLineEdit::textEdited, this, &TK_PersonelF::sifreYazildi);
    auto* sistemDuzeni = new QFormLayout(sistem);
    sistemDuzeni->addRow(new QLabel(U("Kullanıcı Adı"), sistem), DBEditUSERNAME);
    sistemDuzeni->addRow(new QLabel(QStringLiteral("Parolası"), sistem), EditSifre);
    UstAlan->addWidget(sistem);

    sayfaEkle(genelSayfa(), QStringLiteral("Genel Bilgiler"));
    sayfaEkle(ozelSayfa(), U("Özel Bilgiler"));

    // The name and surname of the row, whichever page is shown.
    auto* ad = new TDBText(this);
    ad->setDataSource(kaynak);
    ad->setDataField(QStringLiteral("ADI"));
    auto* soyad = new TDBText(this);
    soyad->setDataSource(kaynak);
    soyad->setDataField(QStringLiteral("SOYADI"));
    // After the navigator, so that its buttons stay put while a name is typed.
    const int yer = AltCubuk->indexOf(BtnSonrakiKayit) + 1;
    // Each insertion takes one place in the layout, so the four calls use yer to yer + 3. If the
    // hidden next button stands at 4, they fill 5, 6, 7 and 8. A hidden widget keeps its place, so
    // its index can still be used.
    AltCubuk->insertSpacing(yer, 12);
    AltCubuk->insertWidget(yer + 1, ad);
    AltCubuk->insertSpacing(yer + 2, 6);
    AltCubuk->insertWidget(yer + 3, soyad);

    // F12: the program's calculator, above the card.
    auto* f12 = new QShortcut(QKeySequence(Qt::Key_F12), this);
    connect(f12, &QShortcut::activated, this, [this] { kurs::components::calc::programHesapMakinesi().Execute(this); });

    // Both signals are needed: moving from one row to another leaves the state at Browse, yet the
    // password hint must follow the new row.
    if (kaynak) {
        connect(kaynak, &platform::db::DataSource::stateChanged, this, [this] { durumDegisti(); });
        connect(kaynak, &platform::db::DataSource::recordChanged, this, [this] { durumDegisti(); });
    }
    resize(620, 520);
    K_PersonelF = this;
}

TK_PersonelF::~TK_PersonelF()
{
    // Cleared only when it still points to this card, so a card created later is not forgotten.
    if (K_PersonelF == this)
        K_PersonelF = nullptr;
}

QWidget* TK_PersonelF::genelSayfa()
{
    platform::db::DataSource* kaynak = VeriKaynagi();
    auto* sayfa = new QWidget(this);
    auto* f = new QFormLayout(sayfa);
    DBTextBLPERKODU = new TDBText(sayfa);
    DBTextBLPERKODU->setDataSource(kaynak);
    DBTextBLPERKODU->setDataField(QStringLiteral("BLPERKODU"));
    f->addRow(new QLabel(QStringLiteral("Bil.Per.Kodu"), sayfa), DBTextBLPERKODU);
    DBEditADI = bagla(new TDBEdit(sayfa), "ADI", kaynak);
    f->addRow(new QLabel(U("Adı"), sayfa), DBEditADI);
    DBEditSOYADI = bagla(new TDBEdit(sayfa), "SOYADI", kaynak);
    f->addRow(new QLabel(U("Soyadı"), sayfa), DBEditSOYADI);
    f->addRow(new QLabel(U("Baba Adı"), sayfa), bagla(new TDBEdit(sayfa), "BABA_ADI", kaynak));
    f->addRow(new QLabel(U("Özel Kodu"), sayfa), bagla(new TDBEdit(sayfa), "OZELKODU", kaynak));
    f->addRow(new QLabel(QStringLiteral("Sicil No"), sayfa), bagla(new TDBEdit(sayfa), "SICIL_NO", kaynak));
    f->addRow(new QLabel(QStringLiteral("Telefonu"), sayfa), bagla(new TDBEdit(sayfa), "TELEFONU", kaynak));
    DBDateEditDOG_TARIHI = bagla(new kurs::components::TDBDateEdit(sayfa), "DOG_TARIHI", kaynak);
    DBDateEditDOG_TARIHI->setTarihOnayi(kurs::forms::tarihOnayi(kurs::components::TarihTuru::DogumTarihi));
    f->addRow(new QLabel(U("Doğum Tarihi"), sayfa), DBDateEditDOG_TARIHI);
    f->addRow(new QLabel(U("Doğum Yeri"), sayfa), bagla(new TDBEdit(sayfa), "DOG_YERI", kaynak));
    f->addRow(new QLabel(QStringLiteral("Adres"), sayfa), bagla(new TDBEdit(sayfa), "ADRES1", kaynak));
    // The empty label keeps the second address line in the field column, below the first.
    f->addRow(new QLabel(sayfa), bagla(new TDBEdit(sayfa), "ADRES2", kaynak));
    return sayfa;
}

QWidget* TK_PersonelF::ozelSayfa()
{
    platform::db::DataSource* kaynak = VeriKaynagi();
    auto* sayfa = new QWidget(this);
    auto* f = new QFormLayout(sayfa);
    f->addRow(new QLabel(QStringLiteral("Cep Telefonu"), sayfa), bagla(new TDBEdit(sayfa), "CEP_TEL", kaynak));
    DBEditE_MAIL = bagla(new TDBEdit(sayfa), "E_MAIL", kaynak);
    // The button stands beside the address edit but works on the data set's current row, not on
    // the edit's text.
    BtnMailYaz = new kurs::components::TVnWinButton(sayfa);
    BtnMailYaz->setText(QStringLiteral("Mail yaz"));
    connect(BtnMailYaz, &QAbstractButton::clicked, this, [this] { MailYazClick(); });
    auto* mail = new QHBoxLayout;
    mail->addWidget(DBEditE_MAIL, 1);
    mail->addWidget(BtnMailYaz);
    f->addRow(new QLabel(QStringLiteral("E-Mail"), sayfa), mail);
    f->addRow(new QLabel(U("Banka Adı"), sayfa), bagla(new TDBEdit(sayfa), "BANKA_ADI", kaynak));
    f->addRow(new QLabel(QStringLiteral("Hesap No"), sayfa), bagla(new TDBEdit(sayfa), "BANKA_NO", kaynak));
    f->addRow(new QLabel(U("Açıklama"), sayfa), bagla(new TDBEdit(sayfa), "ACIKLAMA1", kaynak));
    f->addRow(new QLabel(sayfa), bagla(new TDBEdit(sayfa), "ACIKLAMA2", kaynak));
    f->addRow(new QLabel(sayfa), bagla(new TDBEdit(sayfa), "ACIKLAMA3", kaynak));
    return sayfa;
}

void TK_PersonelF::showEvent(QShowEvent* event)
{
    TKayitKartiF::showEvent(event);
    // The rest runs once per card; a later show keeps the page, the focus and the data as they
    // are.
    if (m_gosterildi)
        return;
    m_gosterildi = true;
    setWindowTitle(platform::ui::OpenFormRegistry::mainFormCaption(kurs::data::ProgramBasligi()));
    platform::db::DataSet& ds = VeriKumesi();
    // The transaction is started before the table is opened, and one that is already active is
    // used as it is.
    if (!D_Genel->Kurs_Tr.isActive())
        D_Genel->Kurs_Tr.start();
    if (!ds.isActive())
        kurs::data::TabloAc(ds, QStringLiteral("PERSONEL"));
    // Called directly because the data set may already be open, in which case no signal would set
    // the edits for the current row.
    durumDegisti();
    sayfaSec(0);
    DBEditADI->setFocus();
}

// Brings the two login edits in line with the data set. Insert: the name is enabled and the
// password empty. Edit: the name is disabled and the password left alone. Browse: the name is
// disabled and the password emptied, with a hint if the row has one. A closed data set counts as
// Inactive and gets no hint.
void TK_PersonelF::durumDegisti()
{
    const platform::db::DataSet& ds = VeriKumesi();
    const DataSetState durum = ds.isActive() ? ds.state() : DataSetState::Inactive;
    // A server user cannot be renamed: its name is typed only for a new row.
    DBEditUSERNAME->setEnabled(durum == DataSetState::Insert);
    // The first character typed over a browsed row makes sifreYazildi call edit(), and that state
    // change leads back here. Without this return the character would be wiped at once.
    if (durum == DataSetState::Edit)
        return; // a password being typed stays
    EditSifre->clear();
    // The order of the tests matters: the field is read only when the data set is open and has a
    // row.
    const bool sifreVar = durum == DataSetState::Browse && !ds.isEmpty() &&
                          !ds.field(kSifreAlani)->asString().isEmpty();
    // The hint is always eight stars, so it shows that a password exists but not its length. As a
    // placeholder it is not part of the edit's text and cannot be written back.
    EditSifre->setPlaceholderText(sifreVar ? QStringLiteral("********") : QString());
}

// Puts each change of the typed password into the row. If the row holds "abc" and the user types
// "x", the field becomes "x"; deleting the "x" brings back "abc" through oldValue. In a new row
// there is nothing to go back to, so an emptied edit gives null.
void TK_PersonelF::sifreYazildi(const QString& metin)
{
    platform::db::DataSet& ds = VeriKumesi();
    // A browsed row must be put into edit state before its field can be changed; a row already in
    // Edit or Insert goes straight on.
    if (ds.state() == DataSetState::Browse)
        ds.edit();
    platform::db::Field* f = ds.field(kSifreAlani);
    // Emptied again: the row keeps the password it had.
    if (metin.isEmpty())
        f->setValue(ds.state() == DataSetState::Insert ? QVariant() : f->oldValue());
    else
        f->setValue(metin);
}

void TK_PersonelF::MailYazClick()
{
    // Trimmed first, so an address made only of spaces counts as empty and gives the message
    // instead of opening a mail window.
    const QString adres = VeriKumesi().field(QStringLiteral("E_MAIL"))->asString().trimmed();
    if (adres.isEmpty()) {
        kurs::data::BilgiMesaji(U("Mail adresi boş olduğu için E-mail atılamaz"));
        return;
    }
    kurs::components::openAddress(QUrl(QStringLiteral("mailto:") + adres));
}

bool TK_PersonelF::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == DBEditUSERNAME || watched == EditSifre) && event->type() == QEvent::KeyPress) {
        auto* tus = static_cast<QKeyEvent*>(event);
        if (tus->key() == Qt::Key_Return || tus->key() == Qt::Key_Enter) {
            // Enter works like Tab in these two edits; returning true keeps the key from going any
            // further.
            kurs::ui::TabGonder(this);
            return true;
        }
        const QString metin = tus->text();
        // Only a single printable character is filtered. Backspace, arrows and similar keys have
        // no printable text and go on to the edit unchanged. The password is left out, since it is
        // kept as typed.
        if (watched == DBEditUSERNAME && metin.size() == 1 && metin.at(0).isPrint()) {
            const QChar c = kurs::data::KarakterFiltrele(metin.at(0));
            // A null character means that this one is not allowed in a user name, so the key is
            // dropped.
            if (c.isNull())
                return true;
            // The key is replaced by one carrying the filtered character, and the original is
            // swallowed. The new event passes through this same filter, so KarakterFiltrele must
            // return its own results unchanged; otherwise each event would send another.
            if (c != metin.at(0)) {
                QKeyEvent yeni(QEvent::KeyPress, tus->key(), tus->modifiers() & ~Qt::ShiftModifier, QString(c));
                QCoreApplication::sendEvent(watched, &yeni);
                return true;
            }
        }
    }
    // Keys not handled above and events of other watched objects are left to the base card, which
    // may have filters of its own.
    return TKayitKartiF::eventFilter(watched, event);
}

} // namespace kurs::staff
