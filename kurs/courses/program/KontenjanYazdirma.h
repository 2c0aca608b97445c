#pragma once
// The built-in quota print of the group form ("Grup Kontenjan Listesi"):
// per class code its lessons and under each lesson its groups with day,
// teacher, quota, places left and hours, laid out by the report engine from
// the shipped quota design over three memory tables chained class code ->
// lesson -> group.
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <vector>

#include "kurs/reports/engine/ReportEngine.h"
#include "platform/db/MemoryTable.h"

class QWidget;

namespace platform::db {
class Transaction;
}

namespace kurs::courses::program {

struct KontenjanGrubu {
    QString grupAdi;
    QVariant dersTarihi;
    int gunu = 0;
    QString ogretmen;
    int kontenjan = 0;
    int mevcut = 0; // enrolments of students not marked deleted
    QVariant baslama;
    QVariant bitis;
};

struct KontenjanDersi {
    QString dersAdi;
    QString ogretmen; // shown on the lesson's one line when it has no group
    std::vector<KontenjanGrubu> gruplar;
};

struct KontenjanSinifi {
    QString sinifKodu;
    std::vector<KontenjanDersi> dersler;
};

// Every class code (or the one of that key) with its lessons and their
// groups, the groups by date; a group's enrolments count only students not
// marked deleted.
std::vector<KontenjanSinifi> kontenjanVerisiOku(platform::db::Transaction& tr, double sinifAnahtari = 0);

// Hours and minutes of a stored time ("hh:mm"); empty for no time.
QString kisaSaat(const QVariant& saat);

// The print's data: Siniflar (SKODU), Dersler (DERSADI) and Gruplar
// (GRUPADI, GUNSTR, OGRETMEN, KONTENJAN, KALAN, BASLAMASAATI, BITISSAATI,
// DERS_TARIHI: a group of one name meets once per date, told apart by it);
// moving in a table shows only the rows of its current row below it.
class KontenjanYazdirmaVerisi {
  public:
    KontenjanYazdirmaVerisi();
    // A lesson's groups come by weekday; a lesson without groups gets one
    // line with only its teacher, so it is still listed.
    void doldur(const std::vector<KontenjanSinifi>& siniflar);

    platform::db::MemoryTable Siniflar;
    platform::db::MemoryTable Dersler;
    platform::db::MemoryTable Gruplar;
};

// `TPrn_KontenjanF`: answers the quota design's data sets from the print
// data and the school's long name; the caller shows the pages in the preview.
class TPrn_KontenjanF : public kurs::reports::engine::ReportHost {
  public:
    TPrn_KontenjanF(KontenjanYazdirmaVerisi& veri, const QString& kursAdiUzun);
    platform::db::AbstractDataSet* dataSet(const QString& key) override;
    kurs::reports::engine::PreparedReport hazirla(const QDateTime& simdi = QDateTime::currentDateTime());

  private:
    KontenjanYazdirmaVerisi& m_veri;
    platform::db::MemoryTable m_ayar;
};

// "Yazdır" of the group form: reads the quota data, lays the print out and
// shows it in the modal preview.
void kontenjanRaporunuGoster(QWidget* ebeveyn, platform::db::Transaction& tr, const QString& kursAdiUzun);

} // namespace kurs::courses::program
