#pragma once
// The news component: every few days, some minutes after the start, it asks
// the maker's news service whether there is a news page, and shows the page
// when its moment comes. Its state lives in "haberayar.dat" (HaberAyarlari.h).
// The query runs on the program's event loop (no worker thread), driven by the
// check timer; an empty or non-https service address turns it all off.
#include "kurs/desktop/AdDegerListesi.h"

#include <functional>
#include <QDateTime>
#include <QPointer>
#include <QUrl>

class QTimer;

namespace kurs::online {

class ServisIstemcisi;
class TBrowserF;

class TVnHaber : public QObject {
    Q_OBJECT
  public:
    // `ayarDosyasi` is "haberayar.dat" beside the program.
    TVnHaber(const QString& ayarDosyasi, const QUrl& servisAdresi, QObject* parent = nullptr);
    ~TVnHaber() override;

    // Whether a usable service address is set.
    bool etkin() const;

    void Start(const QString& programKodu, const QString& programSurumu, const QString& dil);
    // A news page is waiting whose link the service's rule lets open.
    bool HasNews();
    // Opens the news window with the caption of the owning window (else
    // PencereBasligi); nothing without a news page.
    void ShowNews();
    void TimerTick();

    QString PencereBasligi;
    // The clock and the minutes until the query (1 to 359); tests set both.
    std::function<QDateTime()> Saat;
    std::function<int()> RastgeleDakika;
    int PencereGecikmesiMs = 1000;

    ServisIstemcisi& istemci() { return *m_istemci; }
    QTimer* zamanlayici() const { return m_zamanlayici; }
    const desktop::AdDegerListesi& ayarlar() const { return m_ayarlar; }
    // The news window while it is open.
    TBrowserF* sonPencere() const;
    bool sorguda() const { return m_sorguda; }

  signals:
    // A query's answer was handled (whatever it was).
    void sorguBitti();
    // HasNews may have changed.
    void haberDurumuDegisti();

  private:
    void ayarlariYukle();
    void kaydet();
    void QueryNews();

    QString m_dosya;
    QUrl m_servis;
    QString m_programKodu, m_programSurumu, m_dil;
    desktop::AdDegerListesi m_ayarlar;
    QTimer* m_zamanlayici;
    ServisIstemcisi* m_istemci;
    QPointer<TBrowserF> m_pencere;
    bool m_sorguda = false;
};

} // namespace kurs::online
