#pragma once
// The quick lesson plan without its window: the inputs, the rule that lets
// the rows be made, the generation of one group row per ticked weekday of a
// date range, the plan's memory table, the clash marks of a row and the
// transfer of the clean rows into class codes, lessons and groups.
//
// Times come as the time edits give them: an empty edit gives 1.0 (a whole
// day), which is no time and is refused, never read as midnight; 00:00 typed
// is midnight. The end must come after the start (an end at 00:00 being the
// midnight that closes the day).
#include <optional>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>

namespace platform::db {
class AbstractDataSet;
class MemoryTable;
} // namespace platform::db

namespace kurs::data {
class TD_Genel;
struct GrupCakismalari;
} // namespace kurs::data

namespace kurs::lessonplan {

// What the form's controls hold.
struct DersPlaniGirdisi {
    QString sinifAdi;
    QString grupAdi;
    QString dersAdi;
    QString ogretmen;
    QString yedekOgretmen;
    QDate baslamaTarihi; // null: not set
    QDate bitisTarihi;
    QVariant baslamaSaati; // the time edits' day fractions
    QVariant bitisSaati;
    int kontenjan = 0;
    QList<int> gunler; // the ticked weekdays, 1 Monday .. 7 Sunday
};

// Whether "Kayıtları Oluştur" may run: a day ticked, every name given, both
// dates set, both times given, and a quota of at least 1.
bool KayitOlusturulabilir(const DersPlaniGirdisi& girdi);
// The captions of the inputs still missing, in the form's order; empty when
// the plan may be made.
QStringList EksikGirdiler(const DersPlaniGirdisi& girdi);
// The line that tells them: "Eksik: Sınıf Adı, Yedek Öğretmen"; empty with none.
QString EksikGirdiSatiri(const DersPlaniGirdisi& girdi);

// One generated group.
struct PlanSatiri {
    QString sinifAdi;
    QString grupAdi;
    QString dersAdi;
    QString ogretmen;
    QString yedekOgretmen;
    int gunu = 0;
    QString gunStr;
    QDate dersTarihi;
    QTime baslamaSaati;
    QTime bitisSaati;
    QDate baslamaTarihi;
    QDate bitisTarihi;
    int kontenjan = 0;
    friend bool operator==(const PlanSatiri&, const PlanSatiri&) = default;
};

// The control a refusal points at.
enum class PlanAlani { BaslamaSaati, BitisSaati, BitisTarihi };

struct PlanReddi {
    QString mesaj;
    PlanAlani alan;
    friend bool operator==(const PlanReddi&, const PlanReddi&) = default;
};

struct PlanSonucu {
    std::optional<PlanReddi> red; // set: no row was made
    QList<PlanSatiri> satirlar;
};

// The rows of the range in date order, or the refusal of the inputs.
PlanSonucu PlanOlustur(const DersPlaniGirdisi& girdi);

inline const QString kBitisTarihiMesaji = QStringLiteral("Bitiş Tarihi Başlangıç Tarihinden büyük olmalıdır");
inline const QString kBitisSaatiMesaji = QStringLiteral("Bitiş Saati Başlangıç Saatinden büyük olmalıdır");
inline const QString kBaslamaSaatiBosMesaji = QStringLiteral(" Başlama Saati boş geçilemez.");
inline const QString kBitisSaatiBosMesaji = QStringLiteral(" Bitiş Saati boş geçilemez.");
inline const QString kPlanBosMesaji = QStringLiteral(" Aktarılacak ders planı kaydı mevcut değil.");

// --- the plan's memory table (MDersPlani)
void DersPlaniTablosuTanimla(platform::db::MemoryTable& tablo);
// Appends the row and posts it (which runs the table's before-post work).
void PlanSatiriEkle(platform::db::MemoryTable& tablo, const PlanSatiri& satir);

// The clash marks of a row: how many kinds clash and their messages.
struct PlanCakismasi {
    int hataDrm = 0;
    QString mesaj;
    friend bool operator==(const PlanCakismasi&, const PlanCakismasi&) = default;
};
PlanCakismasi planCakismasi(const kurs::data::GrupCakismalari& bulunan);

// The plan row's clash check against the stored groups (the table's
// before-post work): sets HataDrm and HataDrmSTR. True when it clashes.
bool CakismaKontrol(kurs::data::TD_Genel& m, platform::db::AbstractDataSet& plan);

// Writes the rows without clashes, in order, into the module's class codes,
// lessons and groups (making a missing class code or lesson), then empties
// the plan. A row refused by the group rules ends the transfer with the
// rule's stop; what was written before it stays and the plan is kept.
void PlanKayitlariniAktar(kurs::data::TD_Genel& m, platform::db::MemoryTable& plan);

} // namespace kurs::lessonplan
