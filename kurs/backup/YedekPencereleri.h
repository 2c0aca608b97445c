#pragma once
#include <memory>

#include "platform/db/Services.h"
// The four windows of the backup component.
#include <functional>
#include <QString>
#include <QStringList>

#include "kurs/backup/YedekIsi.h"
#include "kurs/backup/YedekSeti.h"
#include "kurs/backup/YedekZamani.h"
#include "platform/ui/BaseDialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTimer;
class QTreeWidget;

namespace kurs::components {
class TVnBitBtn;
}

namespace kurs::backup {

class TVNIBYedek;

// The white header with the window's large title, and the progress panel
// every window shows while a job runs.
class YedekPenceresi : public platform::ui::BaseDialog {
    Q_OBJECT
  public:
    YedekPenceresi(const TVNIBYedek& bilesen, const QString& baslik, QWidget* parent = nullptr);

    QLabel* LabelBilgi;     // "... yapılıyor. Lütfen bekleyiniz..."
    QLabel* LabelDurum;     // the progress line
    QProgressBar* Progress; // the strip
    QPushButton* BitBtnIptal; // "İptal": shown while a job runs

    // Shows a service line on the progress line and keeps the window drawn.
    virtual void satirGoster(const QString& satir);
    bool isSuruyor() const { return m_izle != nullptr; }

  protected:
    QWidget* ilerlemePaneli(const QString& bilgi, const QString& durum);
    // A job begins: "İptal" shows and the window waits for the job before it
    // closes; the account it runs under is `servis` with the watch "İptal" stops.
    platform::db::ServiceParams isBasladi(platform::db::ServiceParams servis);
    void isBitti();
    // The server's machine switches the restored set in: "İptal" goes grey, as that cannot be taken back.
    void geriDonusYok();
    bool closeQuery(int result) override;
    const TVNIBYedek& m_bilesen;

  private:
    std::shared_ptr<platform::db::ServiceWatch> m_izle;
};

class TVNIBYedekF : public YedekPenceresi {
    Q_OBJECT
  public:
    explicit TVNIBYedekF(const TVNIBYedek& bilesen, QWidget* parent = nullptr);

    QLineEdit* DirectoryEditKaynak;
    QLineEdit* DirectoryEditHedef;
    QLineEdit* EditBilgiDizini; // hidden
    QCheckBox* CheckUzerineYaz;
    QPushButton* BitBtn1; // "Yedekle"
    QPushButton* BitBtnGeri;
    QPushButton* BitBtnKapat;
    QStackedWidget* Paneller;

    void BitBtn1Click();
    // Asked after a failed job; tests answer it instead of the box.
    std::function<bool(const QString& hata)> devamSor;
};

class TVnIBOtoYedekF : public YedekPenceresi {
    Q_OBJECT
  public:
    explicit TVnIBOtoYedekF(const TVNIBYedek& bilesen, QWidget* parent = nullptr);

    QTimer* Timer1;
    OtoYedekSonucu sonuc;
    void OtoYedekle();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    bool m_ilk = true;
};

class TVNIBRestoreF : public YedekPenceresi {
    Q_OBJECT
  public:
    TVNIBRestoreF(const TVNIBYedek& bilesen, std::function<void()> baglantilariKapat, QWidget* parent = nullptr);

    QStackedWidget* Sayfalar;
    QTabWidget* PageControl1;
    QTreeWidget* ListView1;
    QPushButton* BitBtn1; // "Geri Yükle" of the list page
    kurs::components::TVnBitBtn* VnBitBtn1;
    QLineEdit* FileEditHedef;
    QLabel* Degerler[5];
    QPushButton* BitBtn4; // "Geri Yükle" of the chosen record
    QPushButton* BitBtn2; // "Kapat"

    void FormShow();
    void BitBtn1Click();
    void BitBtn4Click();
    void FileEditHedefExit();
    void VnBitBtn1Click();
    void DataBaseKapat();
    void satirGoster(const QString& satir) override;

  private:
    // Restores every .IBK file of the folder after one confirmation that
    // names the backup's date (`tarih`), the databases it replaces, the
    // source when it is not this installation's data folder, and the folder
    // the live data are backed up into first.
    void geriYukle(const QString& yedekKlasoru, const QString& kaynak, const QString& tarih);
    std::function<void()> m_baglantilariKapat;
};

class TVNIBOtoRestoreF : public YedekPenceresi {
    Q_OBJECT
  public:
    TVNIBOtoRestoreF(const TVNIBYedek& bilesen, QString yedekDosyasi, QString veritabani, QWidget* parent = nullptr);

    QTimer* Timer1;
    bool tamamlandi = false;
    void GeriYuklemeYap();
    void satirGoster(const QString& satir) override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QString m_yedekDosyasi;
    QString m_veritabani;
    bool m_ilk = true;
};

} // namespace kurs::backup
