#pragma once
// The version-check component: its settings and the window that asks the
// version service (SurumKontrolF.h); and the scheduled check driven by
// "guncellemeayar.ini" beside the program.
#include "kurs/online/ui/SurumKontrolF.h"

#include <QDate>
#include <QObject>
#include <QPixmap>
#include <QUrl>

namespace kurs::online {

class TVNSurumKontrol : public QObject {
    Q_OBJECT
  public:
    explicit TVNSurumKontrol(QObject* parent = nullptr) : QObject(parent) {}

    QString Caption;
    QPixmap Picture;
    // A file transfer's settings that no operation performs.
    QString Host, UserName, Password, GetFileName = QStringLiteral("version.dll"), SaveFileName;
    int Port = 21;
    QString ProgName, ProgKod, ProgVers;
    QString LCompany = QStringLiteral("VORTELAN Yazılım");
    QString Abuout() const { return QStringLiteral("s1.04"); }
    QString DwnlAdres;
    // The version service's address: a setting; empty turns the check off.
    QUrl WebServicePage;
    bool OtoKontrol = false;
    // The folder of "guncellemeayar.ini".
    QString ProgramDizini;
    int ZamanAsimiMs = 30000;
    QList<QSslCertificate> EkGuvenilenler;

    QString AyarDosyasi() const;
    bool etkin() const;
    // The window, shown modally through the dialog presenter.
    void Execute(QWidget* sahip = nullptr);
    // The scheduled check on `bugun`: true when the window was shown.
    bool OtoKontrolYap(const QDate& bugun = QDate::currentDate());
};

} // namespace kurs::online
