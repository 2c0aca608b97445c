#pragma once
// The rules of attendance entry that need no window: the state cycle, the
// day's attendance text of a student, the conditions of the day view and the
// attendance form's options of the shared student filter.
#include <memory>

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "kurs/students/list/OgrenciListeSorgusu.h"

namespace platform::db {
class Transaction;
}

namespace kurs::attendance {

// The next state of an absence: 0 → 1 → 2 → 3 → 0; 3 or above goes back to 0.
int SonrakiDevamDurumu(int durum);

// One row of the day's absences grouped by lesson name and state.
struct DevamSaati {
    QString dersAdi;
    int durum = 0;
    int saat = 0;
};

// The day's state text from the absences recorded that day, the lessons dated
// that day and the grouped absences: "Tam Gün Gelmedi" when every lesson has
// an absence, "Tam Gün Geldi" when there is neither, else one item per lesson
// and state ("<ders> <saat> Saat <durum>") joined by ", ".
QString DevamDurumMetni(int devamsizlikSayisi, int dersSayisi, const QList<DevamSaati>& saatler);

// The same read from the database for one student and day.
QString DevamDurumBul(platform::db::Transaction& tr, qint64 ogrenci, const QDate& gun);

// The same for the many students of a list: its statements are prepared once
// and kept while the object lives (not past the list's next opening), and the
// two counts are read by one statement.
class DevamDurumSorgulari {
  public:
    explicit DevamDurumSorgulari(platform::db::Transaction& tr);
    ~DevamDurumSorgulari();
    DevamDurumSorgulari(const DevamDurumSorgulari&) = delete;
    DevamDurumSorgulari& operator=(const DevamDurumSorgulari&) = delete;

    QString bul(qint64 ogrenci, const QDate& gun);

  private:
    struct Sorgular;
    std::unique_ptr<Sorgular> m;
};

// The lessons of the day view: the student's enrolments, of the chosen day
// unless all are asked for.
QString DerslerKosulu(qint64 ogrenci, const QDate& gun, bool tumDersler);
// The absences of the day view, of the chosen day when there is one and not
// all are asked for.
QString DevamsizlikKosulu(qint64 ogrenci, const QDate& gun, bool tumDersler);

// The day an absence of a lesson is recorded for: the lesson's own date, or
// for a weekly lesson (no date) the day chosen on the calendar.
QDate DevamsizlikGunu(const QDate& dersTarihi, const QDate& secilenGun);

// The attendance form's "Sıralama" items, in item order.
QStringList DevamSiralamaBasliklari();

// The attendance form's student select: the shared student filter with this
// form's sort items (`siralama` indexes DevamSiralamaBasliklari()).
QStringList DevamOgrenciSorgusu(kurs::students::OgrenciFiltresi filtre);

} // namespace kurs::attendance
