/*
 * Lets the user pick a backup set, either from the list of recorded backups or by naming an .IBD
 * record file, and restores it over the current databases. Both ways end in the member geriYukle,
 * which collects the set's .IBK files, asks for consent, and passes a request to the free function
 * of the same name. The window has two stacked pages, the choice and the progress; the choice page
 * and the close button are disabled while the restore runs. The connections are let go through the
 * caller's function before either way checks its choice.
 */
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "kurs/backup/VNIBYedek.h"
#include "kurs/backup/YedekPencereleri.h"
#include "kurs/components/buttons/VnBitBtn.h"
#include "kurs/components/files/VnFindFile.h"
#include "platform/uicore/DialogPresenter.h"

namespace kurs::backup {

namespace {

using platform::ui::MessageIcon;

// Shows a message through the shared dialog presenter and returns the chosen button's result;
// callers that ask a question pass mrYes and mrNo and go on only with mrYes.
int kutu(QObject* parent, const QString& caption, const QString& text, MessageIcon icon,
         QList<int> buttons = {platform::ui::mrOk})
{
    platform::ui::MessageRequest r;
    r.caption = caption;
    r.text = text;
    r.icon = icon;
    r.buttons = std::move(buttons);
    r.parent = parent;
    return platform::ui::dialogPresenter().message(r);
}

// This order is relied on by number: 1 is the date, 2 the time, 3 the source and 4 the target,
// both in the columns of ListView1 and in Degerler. Moving an entry means changing the widths,
// FormShow, FileEditHedefExit and both restore buttons with it.
const char* const kBasliklar[5] = {"Yedekleme Tipi", "Yedekleme Tarihi", "Yedekleme Saati", "Kaynak Dizin",
                                   "Hedef Dizin"};

} // namespace

TVNIBRestoreF::TVNIBRestoreF(const TVNIBYedek& bilesen, std::function<void()> baglantilariKapat, QWidget* parent)
    : YedekPenceresi(bilesen, QString::fromUtf8("Geri Yükleme"), parent),
      m_baglantilariKapat(std::move(baglantilariKapat))
{
    setObjectName(QStringLiteral("VNIBRestoreF"));
    Sayfalar = new QStackedWidget(this);
    PageControl1 = new QTabWidget(Sayfalar);

    auto* liste = new QWidget(PageControl1);
    auto* ll = new QVBoxLayout(liste);
    ListView1 = new QTreeWidget(liste);
    // The rows are flat records, so no space is kept for expand marks; editing is off because the
    // cell texts are later read back as the restore's folders.
    ListView1->setRootIsDecorated(false);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QStringList basliklar;
    for (const char* b : kBasliklar)
        basliklar << QString::fromUtf8(b);
    ListView1->setHeaderLabels(basliklar);
    const int genislikler[5] = {75, 85, 85, 150, 150};
    for (int i = 0; i < 5; ++i)
        ListView1->setColumnWidth(i, genislikler[i]);
    BitBtn1 = new QPushButton(QString::fromUtf8("Geri Yükle"), liste);
    VnBitBtn1 = new kurs::components::TVnBitBtn(liste);
    VnBitBtn1->setToolTip(QString::fromUtf8("Tüm Yedekleme Bilgilerini Sıfırla"));
    VnBitBtn1->setText(QStringLiteral("X"));
    auto* ld = new QHBoxLayout;
    ld->addWidget(VnBitBtn1);
    ld->addStretch();
    ld->addWidget(BitBtn1);
    ll->addWidget(ListView1);
    ll->addLayout(ld);
    PageControl1->addTab(liste, QString::fromUtf8("Otomatik Geri Yükleme"));

    auto* manuel = new QWidget(PageControl1);
    auto* ml = new QFormLayout(manuel);
    auto* not_ = new QLabel(QString::fromUtf8(
                                "Yedekleme işlemlerininiz hakkındaki tüm bilgiler yedekleme dizininde tutulan .IBD "
                                "uzantılı dosyalarda saklanır.Sisteminizi geri yüklemek için yedekleme işlemi "
                                "bilgilerini tutan .IBD uzantılı dosyayı seçiniz."),
                            manuel);
    not_->setWordWrap(true);
    not_->setStyleSheet(QStringLiteral("color: red;"));
    ml->addRow(not_);
    FileEditHedef = new QLineEdit(manuel);
    auto* sec = new QPushButton(QStringLiteral("..."), manuel);
    auto* secSatiri = new QHBoxLayout;
    secSatiri->addWidget(FileEditHedef);
    secSatiri->addWidget(sec);
    ml->addRow(secSatiri);
    ml->addRow(new QLabel(QStringLiteral("Yedekleme Bilgileri"), manuel));
    for (int i = 0; i < 5; ++i) {
        Degerler[i] = new QLabel(manuel);
        ml->addRow(QString::fromUtf8(kBasliklar[i]), Degerler[i]);
    }
    BitBtn4 = new QPushButton(QString::fromUtf8("Geri Yükle"), manuel);
    ml->addRow(BitBtn4);
    PageControl1->addTab(manuel, QString::fromUtf8("Manuel Geri Yükleme"));
    Sayfalar->addWidget(PageControl1);

    QWidget* ilerleme = ilerlemePaneli(QString::fromUtf8("Geri Yükleme yapiliyor. Lütfen bekleyiniz..."),
                                       QString::fromUtf8("Geri Yükleme işlemi başlatılıyor ..."));
    BitBtn2 = new QPushButton(QStringLiteral("Kapat"), ilerleme);
    ilerleme->layout()->addWidget(BitBtn2);
    Sayfalar->addWidget(ilerleme);
    layout()->addWidget(Sayfalar);
    resize(640, 420);

    setButtonResult(BitBtn2, platform::ui::mrOk);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(VnBitBtn1, &QPushButton::clicked, this, [this] { VnBitBtn1Click(); });
    // The record is read when editing ends, by Enter or by leaving the box, and not at each key,
    // so half typed paths raise no message.
    connect(FileEditHedef, &QLineEdit::editingFinished, this, [this] { FileEditHedefExit(); });
    connect(sec, &QPushButton::clicked, this, [this] {
        platform::ui::FileRequest r;
        r.caption = QString::fromUtf8("Geri Yükleme");
        r.directory = m_bilesen.HedefDizin;
        r.filter = QString::fromUtf8("InterBase Bilgi Dosyaları (*.IBD)");
        r.parent = this;
        const QStringList secilen = platform::ui::dialogPresenter().chooseFiles(r);
        // An empty answer leaves the path and the labels as they were.
        if (!secilen.isEmpty()) {
            FileEditHedef->setText(secilen.first());
            // setText does not emit editingFinished, so the labels are refreshed by hand here.
            FileEditHedefExit();
        }
    });
    // Comes last because it fills widgets made above, and may already show a message with this
    // window as parent.
    FormShow();
}

void TVNIBRestoreF::FormShow()
{
    // Goes back to the choice page and its first tab, then rebuilds the list from the record
    // folder, so calling it again does not double the rows.
    Sayfalar->setCurrentIndex(0);
    PageControl1->setCurrentIndex(0);
    ListView1->clear();
    // Sets written on the server's disk by a client sharing it are out of
    // sight when it is not shared: every record is listed then. Streamed sets
    // are this machine's.
    const KayitListesi liste =
        kayitlariListele(m_bilesen.YedekBilgiDizini, !m_bilesen.SunucudaMi() || m_bilesen.AkisIle ||
                                                         QFileInfo(m_bilesen.KaynakDizin).isDir());
    for (const YedekKaydi& k : liste.kayitlar)
        new QTreeWidgetItem(ListView1, QStringList{k.tur, k.tarih, k.saat, k.kaynak, k.hedef});
    // An error does not hide the records that could be read: they are already listed when the
    // message appears.
    if (liste.hata)
        kutu(this, QStringLiteral("Dikkat"), *liste.hata, MessageIcon::Information);
}

void TVNIBRestoreF::DataBaseKapat()
{
    if (m_baglantilariKapat)
        m_baglantilariKapat();
}

void TVNIBRestoreF::satirGoster(const QString& satir)
{
    YedekPenceresi::satirGoster(satir.contains(QLatin1String("going home"))
                                    ? QString::fromUtf8("Yedek dosyası kapatılıyor...")
                                    : satir);
}

void TVNIBRestoreF::BitBtn1Click()
{
    DataBaseKapat();
    if (ListView1->topLevelItemCount() == 0) {
        kutu(this, QStringLiteral("Bilgi"), QString::fromUtf8("Geri Yüklenecek Yedekleme bulunamadı..."),
             MessageIcon::Information);
        return;
    }
    QTreeWidgetItem* satir = ListView1->currentItem();
    // The current row can be one that is not highlighted, so both are asked for; otherwise a
    // restore could start from a row the user did not mark.
    if (!satir || !satir->isSelected()) {
        kutu(this, QStringLiteral("Bilgi"),
             QString::fromUtf8("Geri Yükleme için yedeklemelerden birini seçmelisiniz..."), MessageIcon::Information);
        return;
    }
    // Column 4 is where the backup was written, so it becomes the folder to search, and column 3
    // is where the data came from. Date and time are joined as "date time" for the question only.
    geriYukle(satir->text(4), satir->text(3), satir->text(1) + QLatin1Char(' ') + satir->text(2));
}

// Shows what the record file in the box says. A path that is no file, or a record that cannot be
// read, leaves k at its defaults and so replaces the labels of the record shown before.
void TVNIBRestoreF::FileEditHedefExit()
{
    const QString yol = FileEditHedef->text();
    YedekKaydi k;
    if (QFileInfo(yol).isFile()) {
        try {
            k = kayitOku(yol);
        } catch (const KayitOkumaHatasi& e) {
            kutu(this, QStringLiteral("Dikkat"), kKayitOkunamadiMesaji + QStringLiteral("\r\n") + e.mesaj,
                 MessageIcon::Information);
        }
    }
    // Same order as kBasliklar, since Degerler was laid out by it.
    const QString degerler[5] = {k.tur, k.tarih, k.saat, k.kaynak, k.hedef};
    for (int i = 0; i < 5; ++i)
        Degerler[i]->setText(degerler[i]);
}

void TVNIBRestoreF::BitBtn4Click()
{
    DataBaseKapat();
    const QFileInfo kayit(FileEditHedef->text());
    // Checked again at the click, because the file may have gone since its labels were filled.
    if (!kayit.isFile()) {
        kutu(this, QStringLiteral("Bilgi"), QString::fromUtf8("Geri Yükleme için Hedef bilgi dosyası bulunamadı..."),
             MessageIcon::Information);
        return;
    }
    // The backups are looked for in the folder where the record file lies, not in the target
    // folder written inside it, so a set moved together with its record can still be found.
    geriYukle(kayit.absolutePath(), Degerler[3]->text(), Degerler[1]->text() + QLatin1Char(' ') + Degerler[2]->text());
}

// Shared end of both tabs. kaynak and tarih serve only the question's wording; the databases
// written to come from the component's KaynakDizin and the names of the backup files.
void TVNIBRestoreF::geriYukle(const QString& yedekKlasoru, const QString& kaynak, const QString& tarih)
{
    kurs::components::TVnFindFile bul;
    bul.CurDirectory = yedekKlasoru;
    bul.FileName = QStringLiteral("*.IBK");
    bul.ScanFiles(false, true);
    // A set on the server's disk cannot be listed from a client: it holds the
    // backups of the installation's known databases.
    if (bul.Files.isEmpty() && m_bilesen.SunucudaMi() && !m_bilesen.AkisIle &&
        m_bilesen.YedeklemeTuru == TYedeklemeTuru::ytSecilenDosyalar)
        for (const QString& db : m_bilesen.DosyaListesi)
            bul.Files << QDir(yedekKlasoru).filePath(yedekDosyaAdi(db));
    const QString veriKlasoru = m_bilesen.KaynakDizin;
    // Worked out once, before the question, so the folder the user is told about is the same one
    // the request carries.
    const QString guvenlikKlasoru = m_bilesen.GuvenlikYedegiKlasoru(QDateTime::currentDateTime(), kGeriYuklemeOncesiKlasoru);
    if (!bul.Files.isEmpty()) {
        QStringList hedefler;
        // Each backup is paired with the database it will replace, so the user sees the full list:
        // STOK.IBK with the data folder C:/Veri stands for C:/Veri/STOK.FDB.
        for (const QString& f : std::as_const(bul.Files))
            hedefler << geriYuklemeHedefi(veriKlasoru, f);
        // When date and time are both empty the joined text is a single space, which trimmed
        // removes.
        QString soru = QString::fromUtf8("%1 tarihli yedek geri yüklenecek.\r\n").arg(tarih.trimmed());
        // A set taken from another folder is still allowed, but the question says so, since its
        // data replaces this folder's.
        if (!ayniKlasor(kaynak, veriKlasoru))
            soru += QString::fromUtf8("Bu yedek başka bir klasörden alınmış (%1).\r\n").arg(kaynak);
        // Both values go in with one arg call, so a "%2" that happens to be part of a path is not
        // taken for a place to fill.
        soru += QString::fromUtf8("Şu veritabanlarındaki bütün veriler bu yedektekilerle değiştirilecek:\r\n%1\r\n"
                                  "Şimdiki veriler önce şu klasöre yedeklenecek:\r\n%2\r\nDevam edilsin mi?")
                    .arg(hedefler.join(QStringLiteral("\r\n")), guvenlikKlasoru);
        // Anything but mrYes ends here, before a page is switched or a button disabled.
        if (kutu(this, QStringLiteral("Soru"), soru, MessageIcon::Question,
                 {platform::ui::mrYes, platform::ui::mrNo}) != platform::ui::mrYes)
            return;
    }
    // From here on the window is in its running state, and every later exit has to go through
    // tekrarEtkin, or the tabs and the close button would stay disabled.
    Sayfalar->setCurrentIndex(1);
    Progress->show();
    PageControl1->setEnabled(false);
    BitBtn2->setEnabled(false);
    // Used by both exits below. In the empty case it calls isBitti although isBasladi was not
    // called, so isBitti must accept a run that never began.
    const auto tekrarEtkin = [this] {
        isBitti();
        PageControl1->setEnabled(true);
        BitBtn2->setEnabled(true);
    };
    // No question was asked for an empty set. The controls are enabled before the message, so the
    // window is usable once it is dismissed.
    if (bul.Files.isEmpty()) {
        tekrarEtkin();
        kutu(this, QStringLiteral("Bilgi"), QString::fromUtf8("Geri Yüklenecek dosya bulunamadı..."),
             MessageIcon::Information);
        return;
    }
    GeriYuklemeIstegi istek;
    istek.servis = isBasladi(m_bilesen.servis());
    istek.akisla = m_bilesen.AkisIle;
    istek.yedekDosyalari = bul.Files;
    istek.veriKlasoru = veriKlasoru;
    istek.baglantiAdi = m_bilesen.BaglantiAdi;
    istek.uzak = m_bilesen.SunucuDegisimi;
    istek.satir = [this](const QString& s) { satirGoster(s); };
    istek.geriDonusYok = [this] { geriDonusYok(); };
    // The folder for the copy of the present data and the record folder are given only here; the
    // automatic restore window sets neither.
    istek.guvenlikKlasoru = guvenlikKlasoru;
    istek.kayitKlasoru = m_bilesen.YedekBilgiDizini;
    // The full name is needed: inside this class a plain geriYukle finds the member with three
    // arguments.
    const GeriYuklemeSonucu sonuc = kurs::backup::geriYukle(istek);
    tekrarEtkin();
    if (sonuc.basarili) {
        // The safety folder is named only when the result reports one, so the text never points to
        // a copy that was not made known.
        LabelDurum->setText(sonuc.guvenlikYedegi.isEmpty()
                                ? sonuc.mesaj
                                : sonuc.mesaj + QStringLiteral("\r\n") +
                                      QString::fromUtf8("Önceki veriler şu klasöre yedeklendi: %1")
                                          .arg(sonuc.guvenlikYedegi));
        Progress->hide();
    } else {
        // The reason is written on the page too, so it can still be read after the message box is
        // closed.
        LabelDurum->setText(sonuc.mesaj);
        kutu(this, QStringLiteral("Dikkat"),
             QString::fromUtf8("Geri Yüklemede bir sorun ile karşılaşıldı...") + QStringLiteral("\r\n") + sonuc.mesaj,
             MessageIcon::Warning);
    }
}

void TVNIBRestoreF::VnBitBtn1Click()
{
    if (kutu(this, QStringLiteral("Soru"),
             QString::fromUtf8("Tüm Yedekleme bilgilerini silmek istediğinizden eminmisiniz?"), MessageIcon::Question,
             {platform::ui::mrYes, platform::ui::mrNo}) != platform::ui::mrYes)
        return;
    kurs::components::TVnFindFile bul;
    bul.CurDirectory = m_bilesen.YedekBilgiDizini;
    bul.FileName = QStringLiteral("*.IBD");
    bul.ScanFiles(false, true);
    // Only the .IBD records are deleted; the .IBK backups stay where they are, but the list can no
    // longer offer them.
    for (const QString& f : std::as_const(bul.Files))
        QFile::remove(f);
    ListView1->clear();
}

} // namespace kurs::backup
