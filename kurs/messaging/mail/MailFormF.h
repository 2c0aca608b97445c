#pragma once
// "Toplu Mail": one HTML message to every record of a data set, each copy with
// the record's values in its placeholders, sent through the school's own mail
// server. The run works in a worker thread; the window stays alive and "Iptal"
// stops it between records.
#include <QDialog>
#include <QHash>
#include <QStringList>

#include <atomic>
#include <memory>
#include <thread>

#include "kurs/messaging/mail/MailGonderimi.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTextBrowser;
class QTextEdit;

namespace platform::db {
class AbstractDataSet;
}

namespace kurs::messaging::mail {

class TVnMailer;

class TMailFormF : public QDialog {
    Q_OBJECT
  public:
    TMailFormF(TVnMailer* mailer, QWidget* parent = nullptr);
    ~TMailFormF() override;

    // Set before the form is shown.
    void Hazirla(const QStringList& alanlar, platform::db::AbstractDataSet* veri, int kayitSayisi,
                 const QString& epostaAlani);

    // The template with the placeholders filled for the data set's current record.
    QString AlanlariDoldur(const QString& sablon) const;
    // The text of the current editing mode.
    QString MetinAl() const;
    bool HtmlModu() const;
    // Puts the placeholder of a listed field at the editor's caret.
    void AlanEkle(int satir);
    void ButtonGonderClick();
    void ButtonIptalClick();
    bool Calisiyor() const { return m_is.joinable(); }

    // Controls under their resource names.
    QLineEdit *EditGONMAIL, *EditGonPas, *EditHost, *EditKulAdi, *EditKonu, *EditEkKlasoru;
    // The certificate (or CA file) the server's certificate is checked against,
    // kept with the server's name; empty: the system's trusted certificates.
    QLineEdit* EditSertifika;
    QSpinBox* EditPort;
    // Shown under the password when the computer has no keyring to keep it.
    QLabel* LabelParolaSaklanmaz;
    QCheckBox *CheckOKUNDU, *CheckAcikMetin;
    QRadioButton *RadioGrafik, *RadioMetin, *RadioDuz;
    QTextEdit* Editor;
    QPlainTextEdit* MemoMesaj;
    QListWidget* RxFieldList;
    QListWidget* Ekler_T;
    QTextBrowser* WebBrowserPreview;
    QPlainTextEdit* Memo2;
    QProgressBar* Gauge1b;
    QPushButton *ButtonGonder, *ButtonIptal;
    QTabWidget* Sayfalar;

  signals:
    void gonderimBitti();

  protected:
    void closeEvent(QCloseEvent* e) override;

  private:
    void modDegisti();
    void onIzle();
    void dosyaAc();
    void dosyaKaydet();
    void resimEkle();
    void ayarlariOku();
    void ayarlariYaz();
    void sertifikaSec();
    // "Mail Sunucusu" changed: the settings kept with the server shown so far
    // are put aside and those of the new name come up.
    void sunucuDegisti();
    QList<MailKaydi> kayitlariTopla() const;
    QList<AlanDegeri> kaydinDegerleri() const;
    // The server settings as they stand on the form.
    SmtpAyarlari smtpAyarlari() const;
    // Starts a run (or the rest of one) in the worker thread.
    void baslat(const GonderimIstegi& istek, const QList<MailKaydi>& kayitlar, const QSet<int>& gonderilmisler);
    // The stopped run again, with the server settings as they now stand.
    void devamEt();
    void bitir(const GonderimSonucu& sonuc);

    TVnMailer* m_mailer;
    platform::db::AbstractDataSet* m_veri = nullptr;
    QString m_epostaAlani;
    bool m_grafik = true; // the mode the text is in
    // The settings that go with one server, by its name.
    struct SunucuAyari {
        QString sertifika;
        bool acikMetin = false; // the server may be used without encryption
    };
    QHash<QString, SunucuAyari> m_sunucular;
    QString m_sunucu; // the server whose settings the form shows
    // The run in progress, and the one that stopped before its end: its
    // message, its records and which of them got the message.
    struct Calisma {
        GonderimIstegi istek;
        QList<MailKaydi> kayitlar;
        QSet<int> gonderilenler;
    };
    Calisma m_calisma;
    bool m_yarida = false;
    int m_parcaHatalari = 0; // lines the running part added to the error list
    std::atomic<bool> m_iptal{false};
    std::thread m_is;
};

} // namespace kurs::messaging::mail
