#pragma once
// The version check's window: 100 ms after it is created it asks the version
// service, then shows the maker, the program, the newest version and the one
// in use, and offers the download when the service's version is newer. A
// failed request is told and the window closes. Its automatic-check page
// writes "guncellemeayar.ini" when the window closes.
#include "platform/ui/BaseDialog.h"

#include <QPixmap>
#include <QSslCertificate>
#include <QUrl>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;
class QStackedWidget;
class QTabWidget;
class QTimer;
class QWidget;

namespace kurs::online {

class ServisIstemcisi;

struct SurumKontrolBilgisi {
    QString baslik;
    QPixmap resim;
    QString programAdi, programKodu, programSurumu, uretici, indirmeAdresi;
    QUrl servisAdresi;
    QString ayarDosyasi;
    bool otoKontrol = false;
    int zamanAsimiMs = 30000;
    QList<QSslCertificate> ekGuvenilenler; // tests' own certificate
};

class TSurumKontrolF : public platform::ui::BaseDialog {
    Q_OBJECT
  public:
    explicit TSurumKontrolF(SurumKontrolBilgisi bilgi, QWidget* parent = nullptr);

    QTabWidget* PageControl1;
    QWidget* TabSurum;
    QWidget* TabOto;
    QLabel* LabelUretici;
    QLabel* LabelProgramAdi;
    QLabel* LabelProgramKodu;
    QLabel* LabelSonSurum;
    QLabel* LabelKullanilan;
    QLabel* LabelDurum;
    QCheckBox* CheckOto;
    QGroupBox* GroupAralik;
    QSlider* TrackAralik;
    QLabel* LabelAralik;
    QLabel* PanelBekle;
    QWidget* PanelGuncelle; // "Güncelle" and "Kapat"
    QWidget* PanelTamam;    // "Tamam"
    QPushButton* BtnGuncelle;
    QPushButton* BtnKapat;
    QPushButton* BtnTamam;
    QTimer* Timer1;

    // The address "Güncelle" opens: the download, or the maker's news page.
    QUrl guncellemeAdresi() const;
    bool kontrolBitti() const { return m_bitti; }
    void GuncelleClick();

  signals:
    void kontrolTamamlandi();

  protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

  private:
    void Timer1Timer();
    void sonucuGoster(const QString& metin);
    void ayarlariYaz() const;

    SurumKontrolBilgisi m_bilgi;
    QString m_kullanilan;
    ServisIstemcisi* m_istemci;
    QStackedWidget* m_yigin;
    bool m_bitti = false;
    bool m_gosterildi = false;
};

} // namespace kurs::online
