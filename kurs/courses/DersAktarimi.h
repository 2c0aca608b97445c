#pragma once
// The data of the group form's page "Öğrenci Ders Aktar", kept apart from its
// window: the list of students to enrol, the filtered group list with its
// quota figures, the lessons the current student takes, the memory table of
// one student's enrolments, and the transfer that enrols the listed students
// in groups. Every refused enrolment becomes one line of the log.
#include <functional>
#include <memory>
#include <QList>
#include <QString>
#include <QStringList>

#include "kurs/courses/GrupFormuKurallari.h"
#include "kurs/data/rules/GrupKurallari.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemoryTable.h"

namespace kurs::data {
class TD_Genel;
}

namespace kurs::courses {

class KayitKontrolleri;

// The student of an enrolment: key and the name the log shows. A student
// marked deleted (KAYDISILINDI '1') takes no place of a group's quota.
struct AktarilanOgrenci {
    qint64 anahtar = 0;
    QString adiSoyadi;
    bool kaydiSilindi = false;
};

// Enrols the student in the group of the group list's current row: the
// quota state handed in; then, under the group's row lock on the enrolling
// unit of work, the duplicate check, the places left, the time clash against
// the student's other lessons on the group's date; then the row of
// OGRENCIDERS posted through D_Genel's OgrenciDers_Ds (open for appending).
// Returns the log message of a refusal, or an empty text when enrolled.
QString OgrenciyiGrubaKaydet(kurs::data::TD_Genel& m, const AktarilanOgrenci& ogrenci,
                             const platform::db::AbstractDataSet& grup, bool kontenjanYetersiz,
                             const kurs::data::KilitBeklemesi& bekleme = {});

// The students with an enrolment on one date (:DERS_TARIHI) whose stored
// hours overlap the parameters :1 (start) and :2 (end).
QStringList saatCakismaSorgusu();

class TDersAktarimi {
  public:
    explicit TDersAktarimi(kurs::data::TD_Genel& m);
    ~TDersAktarimi();

    platform::db::DataSet QOgrenciList;
    platform::db::DataSet QGrupList;
    platform::db::DataSet QAlinanDersler;
    platform::db::MemoryTable TopluDers_T;
    platform::db::DataSource QOgrenciList_S;
    platform::db::DataSource QGrupList_S;
    platform::db::DataSource QAlinanDersler_S;
    platform::db::DataSource TopluDers_S;

    // The log memo's lines; LogYazildi tells the page of each new line.
    QStringList MemoLog;
    std::function<void(const QString&)> LogYazildi;
    // Whenever the student list opens (the page enables its panel by it).
    std::function<void(bool satirVar)> OgrenciListesiAcildi;

    // --- the student list
    void OgrenciListesiAc(const QStringList& sql);
    void OgrenciListesiAnahtarlarla(const QString& anahtarListesi);
    // The list's row count with every row fetched.
    int ogrenciSayisi();
    QList<qint64> ogrenciAnahtarlari();
    AktarilanOgrenci cariOgrenci() const;
    // Takes the current student off the list (no row is deleted).
    void CariOgrenciyiCikar();

    // --- the group list: "SELECT * FROM GRUP" with the filter's conditions
    // (each beginning with " AND "), in lesson date and hour order.
    void GrupListesiAc(const QStringList& kosullar = {});
    // Reopens on the last conditions (recounts Mevcut and Kalan).
    void GrupListesiYenile();

    // --- the current student's lessons
    void AlinanDersleriAc();
    // One student's enrolments into TopluDers_T as existing lessons.
    void OgrenciDersleriniYukle(qint64 ogrenciKodu);

    // The transfer of the listed students into the groups the kind and the
    // selection choose (rows of the group list). Log lines as they come.
    void Aktar(AktarimTuru tur, const QList<int>& seciliSatirlar);
    // Enrols the current student in the current group, logging a refusal.
    bool CariOgrenciyiKaydet(bool kontenjanYetersiz);
    // Whether the last transfer showed a quota line as a message too.
    QString SonKontenjanMesaji;
    // How long an enrolment waits for a group another desk is enrolling into.
    kurs::data::KilitBeklemesi GrupKilidiBeklemesi;

  private:
    void alanlariTanimla();
    void logYaz(const AktarilanOgrenci& ogrenci, const QString& mesaj);
    void grupAdimi(const AktarimAdimi& adim);

    kurs::data::TD_Genel& m_modul;
    QStringList m_grupKosullari;
    int m_ogrenciSayisi = -1;                       // cached while the list stays open
    std::unique_ptr<KayitKontrolleri> m_kontroller; // while a transfer runs
};

} // namespace kurs::courses
