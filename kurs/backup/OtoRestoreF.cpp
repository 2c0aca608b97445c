/*
 * Restores one backup file into one database without asking, in a progress window that starts its
 * own work. The first showing queues the restore; the target is then checked, the request is
 * filled from the component's settings, and its callbacks bring lines back to the window while
 * geriYukle works. A success starts a two second timer that closes the window with mrOk, while a
 * refused target or a failed restore leaves its message on screen with the timer unstarted.
 */
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QTimer>

#include "kurs/backup/VNIBYedek.h"
#include "kurs/backup/YedekPencereleri.h"
#include "platform/uicore/DialogPresenter.h"

namespace kurs::backup {

TVNIBOtoRestoreF::TVNIBOtoRestoreF(const TVNIBYedek& bilesen, QString yedekDosyasi, QString veritabani,
                                   QWidget* parent)
    : YedekPenceresi(bilesen, QStringLiteral("Otomatik Geri Yukleme"), parent),
      m_yedekDosyasi(std::move(yedekDosyasi)), m_veritabani(std::move(veritabani))
{
    setObjectName(QStringLiteral("VNIBOtoRestoreF"));
    layout()->addWidget(ilerlemePaneli(QString::fromUtf8("Geri yukleme yapılıyor. Lütfen bekleyiniz..."),
                                       QString::fromUtf8("Geri yukleme işlemi başlatılıyor ...")));
    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setInterval(2000);
    connect(Timer1, &QTimer::timeout, this, [this] { setModalResult(platform::ui::mrOk); });
}

void TVNIBOtoRestoreF::showEvent(QShowEvent* event)
{
    YedekPenceresi::showEvent(event);
    if (m_ilk) {
        m_ilk = false;
        // Queued rather than called, so the show event ends before the restore begins. m_ilk is
        // cleared first, so a window hidden and shown again does not restore twice.
        QTimer::singleShot(0, this, [this] { GeriYuklemeYap(); });
    }
}

void TVNIBOtoRestoreF::satirGoster(const QString& satir)
{
    // A line holding "going home", as in the closing line of the restore tool's log, is shown as a
    // Turkish sentence; other lines pass unchanged.
    YedekPenceresi::satirGoster(satir.contains(QLatin1String("going home"))
                                    ? QString::fromUtf8("Yedek dosyası kapatılıyor...")
                                    : satir);
}

void TVNIBOtoRestoreF::GeriYuklemeYap()
{
    // Only the data folder's .FDB file named after the backup file is restored into.
    const QString hedef = QDir::cleanPath(QFileInfo(m_veritabani).absoluteFilePath());
    const QString izinli = geriYuklemeHedefi(m_bilesen.KaynakDizin, m_yedekDosyasi);
    // Both sides are made absolute and cleaned before comparing, so "veri/../veri/A.FDB" and
    // "veri/A.FDB" count as one file. The empty test comes first because an empty izinli would
    // otherwise match an empty m_veritabani.
    if (izinli.isEmpty() || QDir::cleanPath(QFileInfo(izinli).absoluteFilePath()) != hedef) {
        LabelDurum->setText(QString::fromUtf8("Geri yükleme yalnız %1 klasöründeki, yedek dosyasıyla aynı adlı "
                                              ".FDB dosyasına yapılır.")
                                .arg(m_bilesen.KaynakDizin));
        return;
    }
    GeriYuklemeIstegi istek;
    istek.servis = isBasladi(m_bilesen.servis());
    istek.akisla = m_bilesen.AkisIle;
    istek.yedekDosyalari = QStringList{m_yedekDosyasi};
    istek.veriKlasoru = m_bilesen.KaynakDizin;
    istek.baglantiAdi = m_bilesen.BaglantiAdi;
    istek.uzak = m_bilesen.SunucuDegisimi;
    istek.satir = [this](const QString& s) { satirGoster(s); };
    istek.geriDonusYok = [this] { geriDonusYok(); };
    const GeriYuklemeSonucu r = geriYukle(istek);
    isBitti();
    LabelDurum->setText(r.mesaj);
    if (r.basarili) {
        tamamlandi = true;
        Timer1->start();
    }
}

} // namespace kurs::backup
