/*
 * Builds the bulk mail window and sends one message, with its placeholders filled from each
 * record, on a worker thread. Hazirla hands over the dataset; pressing Gonder checks the fields,
 * copies the records into plain values and lets baslat start the thread. The worker posts
 * progress, errors and its result back to the GUI thread, where bitir joins it and remembers a
 * stopped run in m_calisma so that devamEt can go on. m_iptal is the stop flag both sides share.
 * Certificate and clear-text permission are kept per server in m_sunucular, the rest of the
 * settings directly in the ini file.
 */
#include "kurs/messaging/mail/MailFormF.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextEdit>
#include <QUrl>
#include <QVBoxLayout>

#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/messaging/mail/MailParolasi.h"
#include "kurs/messaging/mail/TusGonderici.h"
#include "kurs/messaging/mail/VnMailer.h"
#include "platform/db/AbstractDataSet.h"
#include "platform/db/Field.h"
#include "platform/uicore/DialogPresenter.h"

namespace kurs::messaging::mail {

namespace {

// The ini group in which this window reads and writes its settings; another name here would leave
// the stored ones unread.
const QString kBolum = QStringLiteral("TMailFormF");
const QString kMesajFiltresi = QStringLiteral(
    "HTML Dosyalari (*.html);;HTM Dosyalari (*.htm);;Metin Dosyalari (*.txt);;Tumu (*)");

QString ayarDosyasi()
{
    return kurs::data::kurulumKoku().filePath(platform::files::InstallRoot::Folder::Ini,
                                               QStringLiteral("Mail.ini"));
}

// The origin comes first because AlanEkle inserts the names given to Hazirla, which are matched
// against origins. A field with origin T.ADI is written [T.ADI]; one without an origin falls back
// to its field name.
QString yerTutucu(const platform::db::Field& f)
{
    return u'[' + (f.origin().isEmpty() ? f.fieldName() : f.origin()) + u']';
}

// The button is made without a parent; the layout it is added to gives it one, and with that its
// owner.
QPushButton* dugme(const QString& ad, const QString& baslik, const QString& ipucu = {})
{
    auto* b = new QPushButton(baslik);
    b->setObjectName(ad);
    b->setToolTip(ipucu);
    return b;
}

} // namespace

TMailFormF::TMailFormF(TVnMailer* mailer, QWidget* parent) : QDialog(parent), m_mailer(mailer)
{
    setObjectName(QStringLiteral("MailFormF"));
    setWindowTitle(QStringLiteral("Toplu Mail"));
    auto* ana = new QVBoxLayout(this);

    auto* gonderen = new QGroupBox(QStringLiteral("Gonderenin"));
    auto* gf = new QFormLayout(gonderen);
    EditGONMAIL = new QLineEdit;
    EditGonPas = new QLineEdit;
    EditGonPas->setEchoMode(QLineEdit::Password);
    EditHost = new QLineEdit;
    EditKulAdi = new QLineEdit;
    EditPort = new QSpinBox;
    EditPort->setRange(1, 65535);
    EditPort->setValue(25);
    CheckOKUNDU = new QCheckBox(QStringLiteral("Okundu onayi iste"));
    CheckAcikMetin = new QCheckBox(QStringLiteral("Bu sunucuya sifrelenmemis baglantiya izin ver"));
    EditSertifika = new QLineEdit;
    EditSertifika->setObjectName(QStringLiteral("EditSertifika"));
    EditSertifika->setToolTip(QStringLiteral("Sunucunun kendi sertifikasi ya da onu imzalayan CA dosyasi (PEM). "
                                             "Bos ise bilgisayarin guvendigi sertifikalar kullanilir."));
    auto* sertifikaSatiri = new QHBoxLayout;
    sertifikaSatiri->addWidget(EditSertifika, 1);
    QPushButton* sertifikaB = dugme(QStringLiteral("ButtonSertifika"), QStringLiteral("..."),
                                    QStringLiteral("Sertifika dosyasi sec"));
    connect(sertifikaB, &QPushButton::clicked, this, [this] { sertifikaSec(); });
    sertifikaSatiri->addWidget(sertifikaB);
    EditEkKlasoru = new QLineEdit;
    EditEkKlasoru->setToolTip(QStringLiteral("Kayitlarin kendi ek dosyalari (MAIL_ATTACHMENT) yalniz bu klasorden eklenir"));
    gf->addRow(QStringLiteral("Mail Adresi"), EditGONMAIL);
    LabelParolaSaklanmaz = new QLabel(
        QStringLiteral("Bu bilgisayarda parola deposu yok: parola saklanamaz, her acilista yeniden yazilmalidir."));
    LabelParolaSaklanmaz->setObjectName(QStringLiteral("LabelParolaSaklanmaz"));
    LabelParolaSaklanmaz->setWordWrap(true);
    LabelParolaSaklanmaz->hide();
    auto* parolaSatiri = new QVBoxLayout;
    parolaSatiri->setContentsMargins(0, 0, 0, 0);
    parolaSatiri->addWidget(EditGonPas);
    parolaSatiri->addWidget(LabelParolaSaklanmaz);
    gf->addRow(QStringLiteral("Parola"), parolaSatiri);
    gf->addRow(QStringLiteral("Mail Sunucusu"), EditHost);
    gf->addRow(QStringLiteral("Kullanici Adi"), EditKulAdi);
    gf->addRow(QStringLiteral("Port"), EditPort);
    gf->addRow(QStringLiteral("Sunucu Sertifikasi"), sertifikaSatiri);
    gf->addRow(QStringLiteral("Ek Klasoru"), EditEkKlasoru);
    gf->addRow(CheckOKUNDU);
    gf->addRow(CheckAcikMetin);
    ana->addWidget(gonderen);

    Sayfalar = new QTabWidget;
    // "Mesaj"
    auto* mesaj = new QWidget;
    auto* ml = new QVBoxLayout(mesaj);
    auto* konuSatiri = new QHBoxLayout;
    EditKonu = new QLineEdit;
    konuSatiri->addWidget(new QLabel(QStringLiteral("Konu")));
    konuSatiri->addWidget(EditKonu);
    ml->addLayout(konuSatiri);
    auto* mod = new QGroupBox(QStringLiteral("Mail hazirlama sekli"));
    auto* modl = new QHBoxLayout(mod);
    RadioGrafik = new QRadioButton(QStringLiteral("Grafik HTML Editor"));
    RadioMetin = new QRadioButton(QStringLiteral("Metin HTML Editor"));
    RadioDuz = new QRadioButton(QStringLiteral("Duz metin"));
    // Checked before the connections below are made: modDegisti uses Editor and MemoMesaj, which
    // are created further down.
    RadioGrafik->setChecked(true);
    for (QRadioButton* r : {RadioGrafik, RadioMetin, RadioDuz}) {
        modl->addWidget(r);
        // A switch of mode fires toggled for two buttons, the one going off and the one going on.
        // Acting on the second alone runs modDegisti once.
        connect(r, &QRadioButton::toggled, this, [this](bool secili) {
            if (secili)
                modDegisti();
        });
    }
    ml->addWidget(mod);
    auto* govde = new QHBoxLayout;
    auto* editorler = new QVBoxLayout;
    Editor = new QTextEdit;
    Editor->setObjectName(QStringLiteral("Editor"));
    MemoMesaj = new QPlainTextEdit;
    MemoMesaj->setObjectName(QStringLiteral("MemoMesaj"));
    MemoMesaj->hide();
    editorler->addWidget(Editor);
    editorler->addWidget(MemoMesaj);
    auto* dugmeler = new QHBoxLayout;
    QPushButton* dosyaAcB = dugme(QStringLiteral("VnWinButtonDosyaAc"), QStringLiteral("Ac"));
    QPushButton* kaydetB = dugme(QStringLiteral("VnWinButtonKaydet"), QStringLiteral("Kaydet"));
    QPushButton* resimB = dugme(QStringLiteral("ButtonResim"), QStringLiteral("Resim Ekle"));
    connect(dosyaAcB, &QPushButton::clicked, this, [this] { dosyaAc(); });
    connect(kaydetB, &QPushButton::clicked, this, [this] { dosyaKaydet(); });
    connect(resimB, &QPushButton::clicked, this, [this] { resimEkle(); });
    dugmeler->addWidget(dosyaAcB);
    dugmeler->addWidget(kaydetB);
    dugmeler->addWidget(resimB);
    dugmeler->addStretch();
    editorler->addLayout(dugmeler);
    govde->addLayout(editorler, 3);
    auto* alanKutusu = new QGroupBox(QStringLiteral("Kullanilabilecek alanlar"));
    auto* al = new QVBoxLayout(alanKutusu);
    RxFieldList = new QListWidget;
    al->addWidget(RxFieldList);
    connect(RxFieldList, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* i) { AlanEkle(RxFieldList->row(i)); });
    govde->addWidget(alanKutusu, 1);
    ml->addLayout(govde);
    Sayfalar->addTab(mesaj, QStringLiteral("Mesaj"));
    // "On Izleme"
    WebBrowserPreview = new QTextBrowser;
    Sayfalar->addTab(WebBrowserPreview, QStringLiteral("On Izleme"));
    // "Ekler"
    auto* ekler = new QWidget;
    auto* el = new QVBoxLayout(ekler);
    Ekler_T = new QListWidget;
    el->addWidget(Ekler_T);
    auto* ekDugmeleri = new QHBoxLayout;
    QPushButton* ekSec = dugme(QStringLiteral("VnWinButtonDosyaSec"), QStringLiteral("Ekle"));
    QPushButton* ekSil = dugme(QStringLiteral("VnWinButtonDosyaSil"), QStringLiteral("Sil"));
    connect(ekSec, &QPushButton::clicked, this, [this] {
        const QString f = QFileDialog::getOpenFileName(this);
        if (!f.isEmpty() && QFileInfo::exists(f))
            Ekler_T->addItem(f);
    });
    // Deleting an item also takes it out of its list. With nothing selected currentItem is null,
    // and the delete does nothing.
    connect(ekSil, &QPushButton::clicked, this, [this] { delete Ekler_T->currentItem(); });
    ekDugmeleri->addWidget(ekSec);
    ekDugmeleri->addWidget(ekSil);
    ekDugmeleri->addStretch();
    el->addLayout(ekDugmeleri);
    Sayfalar->addTab(ekler, QStringLiteral("Ekler"));
    // "Hatalar"
    Memo2 = new QPlainTextEdit;
    Memo2->setReadOnly(true);
    Sayfalar->addTab(Memo2, QStringLiteral("Hatalar"));
    // The preview is rebuilt each time its tab comes up, so it shows the text as last edited and
    // the values of the record the dataset stands on.
    connect(Sayfalar, &QTabWidget::currentChanged, this, [this](int i) {
        if (Sayfalar->widget(i) == WebBrowserPreview)
            onIzle();
    });
    ana->addWidget(Sayfalar, 1);

    auto* alt = new QHBoxLayout;
    Gauge1b = new QProgressBar;
    Gauge1b->setFormat(QStringLiteral("%v/%m"));
    Gauge1b->hide();
    ButtonGonder = dugme(QStringLiteral("ButtonGonder"), QStringLiteral("Gonder"), QStringLiteral("E-Maili Gondermeye Basla"));
    ButtonIptal = dugme(QStringLiteral("ButtonIptal"), QStringLiteral("Iptal"), QStringLiteral("Gondermeyi Bitir"));
    ButtonIptal->setEnabled(false);
    connect(ButtonGonder, &QPushButton::clicked, this, [this] { ButtonGonderClick(); });
    connect(ButtonIptal, &QPushButton::clicked, this, [this] { ButtonIptalClick(); });
    alt->addWidget(Gauge1b, 1);
    alt->addWidget(ButtonGonder);
    alt->addWidget(ButtonIptal);
    ana->addLayout(alt);
    resize(900, 700);
    // Connected before ayarlariOku runs, since setting the stored host there must reach
    // sunucuDegisti, which fills the certificate and clear-text widgets.
    connect(EditHost, &QLineEdit::textChanged, this, [this] { sunucuDegisti(); });
    ayarlariOku();
}

// The worker uses this object, and destroying a std::thread that is still joinable ends the
// program. The flag is raised before the join so that the wait is not for the whole list.
TMailFormF::~TMailFormF()
{
    m_iptal = true;
    if (m_is.joinable())
        m_is.join();
}

// Keeps the dataset pointer rather than a copy, so the dataset must outlive its use by the window.
// It may be null: the list then shows the raw field names. The count is a first maximum for the
// gauge, with a negative one taken as 0; baslat replaces it with the number of records collected.
void TMailFormF::Hazirla(const QStringList& alanlar, platform::db::AbstractDataSet* veri, int kayitSayisi,
                         const QString& epostaAlani)
{
    m_veri = veri;
    m_epostaAlani = epostaAlani;
    Gauge1b->setMaximum(qMax(kayitSayisi, 0));
    RxFieldList->clear();
    for (const QString& alan : alanlar) {
        QString baslik = alan;
        if (veri)
            for (const platform::db::Field* f : veri->fields())
                if (f->origin() == alan)
                    baslik = f->displayLabel();
        auto* satir = new QListWidgetItem(baslik, RxFieldList);
        // The row shows the caption, but the placeholder is built from the name kept here. A name
        // that matches no origin serves as its own caption.
        satir->setData(Qt::UserRole, alan);
    }
    if (RxFieldList->count() > 0)
        RxFieldList->setCurrentRow(0);
}

// Both HTML editors count as HTML, the graphic one and the one showing the source. The answer goes
// into the request and into the filling of the placeholders.
bool TMailFormF::HtmlModu() const
{
    return !RadioDuz->isChecked();
}

QString TMailFormF::MetinAl() const
{
    return RadioGrafik->isChecked() ? Editor->toHtml() : MemoMesaj->toPlainText();
}

void TMailFormF::modDegisti()
{
    // The text goes with the mode, so that nothing typed is lost.
    const bool grafik = RadioGrafik->isChecked();
    // m_grafik holds the mode before the switch. Between Metin and Duz neither branch runs, as
    // both use MemoMesaj and its text simply stays. Without the comparison, choosing Duz after
    // Metin would overwrite the memo with the old content of Editor.
    if (grafik && !m_grafik)
        Editor->setHtml(MemoMesaj->toPlainText());
    else if (!grafik && m_grafik)
        MemoMesaj->setPlainText(Editor->toHtml());
    m_grafik = grafik;
    Editor->setVisible(grafik);
    MemoMesaj->setVisible(!grafik);
}

// Inserts the placeholder by pasting, so it lands at the cursor or over the selection of the
// editor in use. The clipboard must be filled before the keystroke is sent, and what it held
// before is replaced. A row outside the list has no item and is ignored.
void TMailFormF::AlanEkle(int satir)
{
    QListWidgetItem* i = RxFieldList->item(satir);
    if (!i)
        return;
    QApplication::clipboard()->setText(u'[' + i->data(Qt::UserRole).toString() + u']');
    QWidget* hedef = RadioGrafik->isChecked() ? static_cast<QWidget*>(Editor) : MemoMesaj;
    hedef->setFocus();
    SendKeyString(hedef, QStringLiteral("^V"));
}

// Takes the values of the record the dataset stands on, so the caller positions it first:
// kayitlariTopla calls this once per record, the preview for the current one. Memo fields give
// their full string, the others their display text. Without a dataset the list is empty.
QList<AlanDegeri> TMailFormF::kaydinDegerleri() const
{
    QList<AlanDegeri> degerler;
    if (!m_veri)
        return degerler;
    for (const platform::db::Field* f : m_veri->fields())
        degerler.append({yerTutucu(*f),
                         f->dataType() == platform::db::FieldType::Memo ? f->asString() : f->displayText()});
    return degerler;
}

QString TMailFormF::AlanlariDoldur(const QString& sablon) const
{
    // The namespace is needed: without it the name would find this member, which takes a single
    // argument, and not the free function.
    return mail::AlanlariDoldur(sablon, kaydinDegerleri(), HtmlModu());
}

void TMailFormF::onIzle()
{
    WebBrowserPreview->setHtml(AlanlariDoldur(MetinAl()));
}

void TMailFormF::dosyaAc()
{
    const QString f = QFileDialog::getOpenFileName(this, {}, {}, kMesajFiltresi);
    QFile dosya(f);
    if (f.isEmpty() || !dosya.open(QIODevice::ReadOnly))
        return;
    const QString metin = QString::fromUtf8(dosya.readAll());
    if (RadioGrafik->isChecked()) {
        // Relative image names are resolved against this URL, and the closing slash keeps the last
        // folder: x.png against /a/b becomes /a/x.png, against /a/b/ it becomes /a/b/x.png.
        Editor->document()->setBaseUrl(QUrl::fromLocalFile(QFileInfo(f).absolutePath() + u'/'));
        Editor->setHtml(QString(metin).replace(QStringLiteral("%20"), QStringLiteral(" ")));
    } else {
        MemoMesaj->setPlainText(metin);
    }
}

void TMailFormF::dosyaKaydet()
{
    const QString f = QFileDialog::getSaveFileName(this, {}, {}, kMesajFiltresi);
    if (f.isEmpty())
        return;
    QFile dosya(f);
    // Written as UTF-8 because dosyaAc decodes files that way. A failed open and a failed write
    // end in the same message.
    if (!dosya.open(QIODevice::WriteOnly | QIODevice::Truncate) || dosya.write(MetinAl().toUtf8()) < 0)
        kurs::data::BilgiMesaji(QStringLiteral("Dosya yazilamadi : %1").arg(f));
}

void TMailFormF::resimEkle()
{
    if (!RadioGrafik->isChecked())
        return;
    const QString f = QFileDialog::getOpenFileName(this, {}, {}, QStringLiteral("Resimler (*.png *.jpg *.jpeg *.gif *.bmp)"));
    // The path goes into an HTML attribute, so it is escaped: a&b.png is written as a&amp;b.png.
    if (!f.isEmpty())
        Editor->textCursor().insertHtml(QStringLiteral("<img src=\"%1\"/>").arg(QUrl::fromLocalFile(f).toString().toHtmlEscaped()));
}

// Copies the records on the GUI thread, so that the worker does not have to touch the dataset. A
// record without an address is kept, with an empty one, and so is every record when the address
// field is not found. A missing or inactive dataset gives an empty list.
QList<MailKaydi> TMailFormF::kayitlariTopla() const
{
    QList<MailKaydi> kayitlar;
    if (!m_veri || !m_veri->isActive())
        return kayitlar;
    const platform::db::Field* adres = m_veri->findField(m_epostaAlani);
    const platform::db::Field* ek = m_veri->findField(QStringLiteral("MAIL_ATTACHMENT"));
    for (m_veri->first(); !m_veri->eof(); m_veri->next()) {
        MailKaydi k;
        k.anahtar = m_veri->fields().isEmpty() ? QString() : m_veri->fields().first()->asString();
        k.adres = adres ? adres->asString() : QString();
        k.degerler = kaydinDegerleri();
        k.ozelEk = ek ? ek->asString() : QString();
        kayitlar << k;
    }
    // The loop leaves the dataset past its end; going back to the first record gives the preview
    // values to show again.
    m_veri->first();
    return kayitlar;
}

void TMailFormF::ButtonGonderClick()
{
    struct Zorunlu {
        QLineEdit* alan;
        const char* mesaj;
    };
    // A server that offers no authentication needs no user name; a user name
    // wants its password.
    const bool kullaniciVar = !EditKulAdi->text().trimmed().isEmpty();
    const Zorunlu zorunlular[] = {
        {EditHost, "Mail sunucu adresini giriniz."},
        {EditGONMAIL, "Mail adresinizi giriniz."},
        {kullaniciVar ? EditGonPas : nullptr, "Kullanici parolanizi giriniz."},
        {EditKonu, "Mail konusunu giriniz."},
    };
    // The first empty field in the order of the table gets the message and the focus. A null entry
    // is skipped, which is how the password stops being required when no user name is given.
    for (const Zorunlu& z : zorunlular)
        if (z.alan && z.alan->text().trimmed().isEmpty()) {
            kurs::data::BilgiMesaji(QString::fromUtf8(z.mesaj));
            z.alan->setFocus();
            return;
        }
    if (EditHost->text().contains(u'/') || EditHost->text().contains(u' ') || !AdresGecerliMi(EditGONMAIL->text().trimmed())) {
        kurs::data::BilgiMesaji(QStringLiteral("Mail adresinizi giriniz."));
        EditGONMAIL->setFocus();
        return;
    }
    // Assigning to a std::thread that is still joinable ends the program, so a former one is
    // joined before baslat stores the next.
    if (m_is.joinable())
        m_is.join();
    ayarlariYaz();
    // Yes goes on with the stored message and records, so changes made since to the text, subject
    // or attachments do not enter that run; the server settings are read anew. Another answer
    // forgets the stopped run and builds a fresh request for all records.
    if (m_yarida) {
        const QString soru =
            QStringLiteral("Yarida kalan bir gonderim var (Gonderilen mail : %1 / %2).\r\n%3\r\n"
                           "(Hayir: mail tum kayitlara bastan gonderilir.)")
                .arg(m_calisma.gonderilenler.size())
                .arg(m_calisma.kayitlar.size())
                .arg(kKaldigiYerdenDevam);
        if (kurs::data::SoruSor(soru) == platform::ui::mrYes) {
            devamEt();
            return;
        }
        m_yarida = false;
    }
    Memo2->clear();

    // The request takes plain values out of the widgets here, on the GUI thread, as the worker
    // must not read widgets.
    GonderimIstegi istek;
    istek.smtp = smtpAyarlari();
    istek.gonderen = EditGONMAIL->text().trimmed();
    istek.konu = EditKonu->text();
    istek.okunduOnayi = CheckOKUNDU->isChecked();
    istek.html = HtmlModu();
    istek.govde = HtmlHazirla(MetinAl());
    for (int i = 0; i < Ekler_T->count(); ++i)
        if (QFileInfo::exists(Ekler_T->item(i)->text()))
            istek.ekler << Ekler_T->item(i)->text();
    istek.ekKlasoru = EditEkKlasoru->text().trimmed();
    baslat(istek, kayitlariTopla(), {});
}

// The password is passed exactly as typed, since a space may belong to it; the host, user name and
// certificate path lose their outer spaces.
SmtpAyarlari TMailFormF::smtpAyarlari() const
{
    SmtpAyarlari smtp;
    smtp.sunucu = EditHost->text().trimmed();
    smtp.port = EditPort->value();
    smtp.kullanici = EditKulAdi->text().trimmed();
    smtp.parola = EditGonPas->text();
    smtp.acikMetneIzin = CheckAcikMetin->isChecked();
    smtp.caDosyasi = EditSertifika->text().trimmed();
    return smtp;
}

void TMailFormF::devamEt()
{
    // The same message to the records not yet reached; the server settings may
    // have been mended meanwhile.
    m_calisma.istek.smtp = smtpAyarlari();
    // A copy, because baslat takes references and assigns m_calisma while using them.
    const Calisma c = m_calisma;
    baslat(c.istek, c.kayitlar, c.gonderilenler);
}

// Starts a new run or a continued one, the difference being the set of records already sent: empty
// for a new run. The previous thread must have been joined by then.
void TMailFormF::baslat(const GonderimIstegi& istek, const QList<MailKaydi>& kayitlar, const QSet<int>& gonderilmisler)
{
    m_calisma = {istek, kayitlar, gonderilmisler};
    m_yarida = false;
    m_parcaHatalari = 0;
    ButtonIptal->setEnabled(true);
    ButtonGonder->setEnabled(false);
    // The records the run goes through: an opener's count may be stale or none.
    Gauge1b->setMaximum(int(kayitlar.size()));
    // The maximum is set first and the value held within it, as a progress bar ignores a value
    // beyond its range. Continuing after 30 of 50 shows 30/50 at once.
    Gauge1b->setValue(qMin(int(gonderilmisler.size()), Gauge1b->maximum()));
    Gauge1b->show();
    // Cleared before the thread starts; left raised by an earlier Iptal, it would stop the new run
    // too.
    m_iptal = false;

    GonderimOlaylari olaylar;
    // The callbacks are meant to be called from the worker, while widgets belong to the GUI
    // thread. invokeMethod with this as its context queues the call there, and the arguments are
    // captured by value because the worker does not wait for it.
    olaylar.ilerleme = [this](int n) {
        QMetaObject::invokeMethod(this, [this, n] { Gauge1b->setValue(qMin(n, Gauge1b->maximum())); });
    };
    olaylar.hata = [this](const QString& s) {
        QMetaObject::invokeMethod(this, [this, s] {
            Memo2->appendPlainText(s);
            ++m_parcaHatalari;
        });
    };
    olaylar.gonderiliyor = [this](const QString& govde, const QString& konu) {
        QMetaObject::invokeMethod(this, [this, govde, konu] {
            m_mailer->LastBody = govde;
            m_mailer->LastSubject = konu;
        });
    };
    olaylar.gonderildi = [this] { QMetaObject::invokeMethod(this, [this] { m_mailer->DoMailSent(); }); };
    // The request, records and callbacks are copied into the thread, but m_iptal is reached
    // through this. The window must therefore outlive the thread, which the joins in closeEvent
    // and the destructor ensure.
    m_is = std::thread([this, istek, kayitlar, olaylar, gonderilmisler] {
        const GonderimSonucu sonuc = TopluMailGonder(istek, kayitlar, m_iptal, olaylar, gonderilmisler);
        // Posted after the other callbacks of the run and delivered in the same order, so
        // m_parcaHatalari is complete when bitir reads it.
        QMetaObject::invokeMethod(this, [this, sonuc] { bitir(sonuc); });
    });
}

void TMailFormF::bitir(const GonderimSonucu& sonuc)
{
    // Posting this call was the worker's last step, so the wait is short. It must come before
    // devamEt below, which starts a new thread in m_is.
    if (m_is.joinable())
        m_is.join();
    m_calisma.gonderilenler = sonuc.gonderilenler;
    // The errors of this part; those of a part before it were told with it.
    const bool hataVar = m_parcaHatalari > 0;
    const QString ozet = GonderimOzeti(sonuc, m_calisma.kayitlar, hataVar);
    if (hataVar)
        Sayfalar->setCurrentWidget(Memo2);
    Gauge1b->hide();
    ButtonGonder->setEnabled(true);
    ButtonIptal->setEnabled(false);
    // A run that stopped is remembered, so that going on from there (now or
    // with the next "Gonder") sends nothing twice.
    m_yarida = sonuc.durduguKayit >= 0;
    if (!m_yarida) {
        kurs::data::BilgiMesaji(ozet);
    } else if (kurs::data::SoruSor(ozet + QStringLiteral("\r\n\r\n") + kKaldigiYerdenDevam, 256) ==
               platform::ui::mrYes) {
        devamEt();
    }
    emit gonderimBitti();
}

// Raises the flag without waiting, so the window stays responsive. The buttons change back when
// bitir arrives.
void TMailFormF::ButtonIptalClick()
{
    m_iptal = true;
}

void TMailFormF::closeEvent(QCloseEvent* e)
{
    // A run ends after the record in progress before the window goes.
    m_iptal = true;
    // The worker's calls are queued and do not wait for the GUI thread, so joining from here
    // cannot lock the two against each other.
    if (m_is.joinable())
        m_is.join();
    // After the join nothing more can be posted by the worker. What still waits, bitir included,
    // is dropped so that no question or message opens over a closing window.
    QCoreApplication::removePostedEvents(this);
    ayarlariYaz();
    QDialog::closeEvent(e);
}

namespace {

// A server's own settings lie in a group named after it.
QString sunucuAnahtari(const QString& sunucu)
{
    // Host names ignore case, so SMTP and smtp share one entry.
    return sunucu.trimmed().toLower();
}

QString sunucuGrubu(const QString& anahtar)
{
    // Encoded because a slash in a settings key opens a further group: a/b becomes Sunucular/a%2Fb
    // and stays a single group.
    return QStringLiteral("Sunucular/") + QString::fromLatin1(QUrl::toPercentEncoding(anahtar));
}

} // namespace

// Runs at each change of the host text. The widgets are first stored under the previous name, then
// filled for the new one. With clear text allowed for smtp, typing smtpx shows a new name with the
// box unticked, and deleting the x ticks it again, so a permission does not follow the text to
// another server.
void TMailFormF::sunucuDegisti()
{
    if (!m_sunucu.isEmpty())
        m_sunucular[m_sunucu] = {EditSertifika->text().trimmed(), CheckAcikMetin->isChecked()};
    m_sunucu = sunucuAnahtari(EditHost->text());
    // The file is read once per name; from then on the entry in memory counts, as it may hold
    // changes not yet saved.
    if (!m_sunucu.isEmpty() && !m_sunucular.contains(m_sunucu)) {
        QSettings s(ayarDosyasi(), QSettings::IniFormat);
        s.beginGroup(kBolum);
        s.beginGroup(sunucuGrubu(m_sunucu));
        m_sunucular.insert(m_sunucu, {s.value(QStringLiteral("Sertifika")).toString(),
                                      s.value(QStringLiteral("AcikMetin"), false).toBool()});
    }
    // A name not met before starts without a certificate and without clear text.
    const SunucuAyari ayar = m_sunucular.value(m_sunucu);
    EditSertifika->setText(ayar.sertifika);
    CheckAcikMetin->setChecked(ayar.acikMetin);
}

void TMailFormF::sertifikaSec()
{
    platform::ui::FileRequest r;
    r.caption = QStringLiteral("Sunucu Sertifikasi");
    r.filter = QStringLiteral("Sertifikalar (*.pem *.crt *.cer);;Tumu (*)");
    r.parent = this;
    const QStringList secilen = platform::ui::dialogPresenter().chooseFiles(r);
    if (!secilen.isEmpty())
        EditSertifika->setText(secilen.first());
}

void TMailFormF::ayarlariOku()
{
    QSettings s(ayarDosyasi(), QSettings::IniFormat);
    s.beginGroup(kBolum);
    const QString sunucu = s.value(QStringLiteral("Sunucu")).toString();
    // An earlier version kept the clear-text permission apart from the server;
    // it was given for the server stored with it, and goes to that server.
    if (s.contains(QStringLiteral("AcikMetin"))) {
        // Must come before the host is set below: that runs sunucuDegisti, which reads the file
        // just for names not yet in m_sunucular. A permission already stored in the server's own
        // group takes precedence over the old key.
        const QString anahtar = sunucuAnahtari(sunucu);
        if (!anahtar.isEmpty() && !s.contains(sunucuGrubu(anahtar) + QStringLiteral("/AcikMetin")))
            m_sunucular.insert(anahtar, {s.value(sunucuGrubu(anahtar) + QStringLiteral("/Sertifika")).toString(),
                                         s.value(QStringLiteral("AcikMetin")).toBool()});
    }
    EditHost->setText(sunucu);
    EditGONMAIL->setText(s.value(QStringLiteral("Adres")).toString());
    EditKulAdi->setText(s.value(QStringLiteral("Kullanici")).toString());
    // The range set in the constructor also limits a stored value: text that is no number reads as
    // 0 and becomes 1.
    EditPort->setValue(s.value(QStringLiteral("Port"), 25).toInt());
    CheckOKUNDU->setChecked(s.value(QStringLiteral("Okundu"), false).toBool());
    EditEkKlasoru->setText(s.value(QStringLiteral("EkKlasoru")).toString());
    // The password is looked up by host and user name, so both fields are filled before this.
    EditGonPas->setText(ParolaOku(EditHost->text(), EditKulAdi->text()));
    // Told once, where the password is typed, rather than at every run.
    LabelParolaSaklanmaz->setVisible(!ParolaDeposuVar());
}

void TMailFormF::ayarlariYaz()
{
    sunucuDegisti(); // the shown server's own settings into the list
    QSettings s(ayarDosyasi(), QSettings::IniFormat);
    s.beginGroup(kBolum);
    s.setValue(QStringLiteral("Sunucu"), EditHost->text().trimmed());
    s.setValue(QStringLiteral("Adres"), EditGONMAIL->text().trimmed());
    s.setValue(QStringLiteral("Kullanici"), EditKulAdi->text().trimmed());
    s.setValue(QStringLiteral("Port"), EditPort->value());
    s.setValue(QStringLiteral("Okundu"), CheckOKUNDU->isChecked());
    s.setValue(QStringLiteral("EkKlasoru"), EditEkKlasoru->text().trimmed());
    s.remove(QStringLiteral("AcikMetin")); // now kept with each server
    for (auto i = m_sunucular.cbegin(); i != m_sunucular.cend(); ++i) {
        s.beginGroup(sunucuGrubu(i.key()));
        // Just what differs from the defaults is written, as a missing key reads back as empty or
        // false. The list also holds names passed through while typing, such as s and sm on the
        // way to smtp, and untouched ones add no keys to the file.
        if (i->sertifika.isEmpty())
            s.remove(QStringLiteral("Sertifika"));
        else
            s.setValue(QStringLiteral("Sertifika"), i->sertifika);
        if (i->acikMetin)
            s.setValue(QStringLiteral("AcikMetin"), true);
        else
            s.remove(QStringLiteral("AcikMetin"));
        // Groups nest, so without this the next server would be written inside the group of the
        // one before.
        s.endGroup();
    }
    // The password only in the keyring; without one it is typed at each run.
    ParolaYaz(EditHost->text().trimmed(), EditKulAdi->text().trimmed(), EditGonPas->text());
}

} // namespace kurs::messaging::mail
