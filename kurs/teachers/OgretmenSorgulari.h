#pragma once
// The select texts of the teacher forms, line by line, from what the user
// chose: the teacher search, the teacher-lesson status list and the lesson
// student count list. Every typed text enters as a quoted literal.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

namespace kurs::teachers {

// The teacher search: the checked column ("ADI" or "SOYADI") and the typed text.
struct OgretmenAramaSecimi {
    QString tablo = QStringLiteral("OGRETMEN");
    QString anahtar = QStringLiteral("BLOGRETKODU");
    QString sutun = QStringLiteral("SOYADI");
    QString aramaMetni;
};
QStringList OgretmenAramaSorgusu(const OgretmenAramaSecimi& secim);

// The filter values of the teacher-lesson status list as they stand.
struct OgretmenDersFiltresi {
    QString blkodu1, blkodu2;
    QString adi, soyadi, brans;
    QString ders1, ders2, ders3;
    QString ogrenim, mezunOkul, aciklama;
    QString sinif, ders, grup;
    QDate tarih1, tarih2; // null: none
    QTime saat1, saat2;   // null: none
    QString ogretmen;     // "Adı Soyadı"
    int sira = -1;        // the sort choice; -1 none
    bool ters = false;
};
QStringList OgretmenDersSorgusu(const OgretmenDersFiltresi& f);

// The lesson student count list: lessons with at least one enrolment of a
// student not deleted, and the panel's total text.
QStringList DersDurumSorgusu();
QString DersDurumToplamMetni(qint64 toplam);

} // namespace kurs::teachers
