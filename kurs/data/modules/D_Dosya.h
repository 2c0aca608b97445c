#pragma once
// The file database module (files and photographs of students and teachers,
// table DOSYA of DOSYA.FDB) and the old picture database module (RESIM.FDB,
// read once by the picture migration when an old installation has it).
//
// Owner tags in DOSYA.BAGKODU: "OGRN_" + student key (attached files),
// "OGRENCI_" + student key (photograph), "OGRT_" + teacher key (attached
// files), "OGRETMEN_" + teacher key (photograph).
#include <memory>
#include <QObject>
#include <QSet>
#include <QVariant>

#include "kurs/data/schema/SchemaUpgrader.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace kurs::data {

inline const QString kFileDatabaseFile = QStringLiteral("DOSYA.FDB");
inline const QString kPictureDatabaseFile = QStringLiteral("RESIM.FDB");

// The cards whose file previews and photographs the rules fill, found among
// the open forms by name; they show pictures as ResimliKart.
inline const QString kOgrenciKarti = QStringLiteral("K_OgrenciF");
inline const QString kOgretmenKarti = QStringLiteral("K_OgretmenF");
// The names of the cards' picture controls.
inline const QString kDosyaOnizleme = QStringLiteral("ImageDOSYA");
inline const QString kFotograf = QStringLiteral("Image1");

// A picture row that cannot be previewed, by its file name.
inline const QString kBozukDosyaMesaji = QStringLiteral("\"%1\" dosyasının saklı verisi bozuk, önizlenemiyor.");
inline const QString kOnizlenemeyenResimMesaji = QStringLiteral("\"%1\" resmi okunamadı, önizlenemiyor.");

class ResimAlani;

class TD_Dosya : public QObject {
    Q_OBJECT
  public:
    explicit TD_Dosya(QObject* parent = nullptr);
    ~TD_Dosya() override;

    DatabaseConnection Dosya_DB{QStringLiteral("Dosya_DB")};
    platform::db::Transaction Dosya_Tr{Dosya_DB.database()};

    // All on "select * from DOSYA"; a null BLKODU takes DOSYA_GEN when posted.
    platform::db::DataSet Dosya_Ds{Dosya_Tr};       // attached files of the current owner
    platform::db::DataSet Dosya2_Ds{Dosya_Tr};      // photograph row of the current owner
    platform::db::DataSet DosyaKayit_Ds{Dosya_Tr};  // the one row read or written, for Dosya_Ds
    platform::db::DataSet DosyaKayit2_Ds{Dosya_Tr}; // the same for Dosya2_Ds
    platform::db::DataSource* Dosya_S = nullptr;
    platform::db::DataSource* Dosya2_S = nullptr;
    platform::db::DataSource* DosyaKayit_S = nullptr;
    platform::db::DataSource* DosyaKayit2_S = nullptr;

    // GRANT and REVOKE on the file database. Made anew at every disconnect:
    // a prepared statement belongs to its attachment.
    std::unique_ptr<platform::db::Statement> Dosya_SQL;

    // Shows the picture of the current row of Dosya_Ds (kind 1) or Dosya2_Ds
    // (kind 2) in the picture place, scaled down to it; a row that is not a
    // picture clears it. A picture row whose stored data is broken or does not
    // read as a picture clears it too, and is told once (kBozukDosyaMesaji,
    // kOnizlenemeyenResimMesaji), the first time the row is shown.
    // Nothing happens without a place.
    void FormResimAktar(ResimAlani* resim, int tur);

    // The data-set rules (wired in the constructor).
    void Dosya_DsAfterScroll(platform::db::AbstractDataSet& ds);
    void Dosya2_DsAfterScroll(platform::db::AbstractDataSet& ds);
    void Dosya_DsBeforeEdit(platform::db::AbstractDataSet& ds);

    QList<platform::db::DataSet*> veriKumeleri();

  private:
    void Dosya_DBBeforeDisconnect();
    // A written row is committed while the data set still edits it; a failed
    // commit leaves nothing of it in the database and the values in edit. (An
    // edited row that another user deleted already failed in the post: its
    // update touched no row.)
    void yazilaniKaydet();
    // A deleted row is committed gone; a failed commit brings it back.
    void silineniKaydet(platform::db::AbstractDataSet& ds);
    void yazilaniGeriAl();

    QVariant m_silinenKod; // key of the row being deleted
    QSet<qint64> m_bildirilenSatirlar; // rows whose preview fault was told
};

class TD_Resim : public QObject {
    Q_OBJECT
  public:
    explicit TD_Resim(QObject* parent = nullptr);
    ~TD_Resim() override;

    DatabaseConnection Resim_DB{QStringLiteral("Resim_DB")};
    platform::db::Transaction Resim_Tr{Resim_DB.database()};
    // "select BLRSKODU, RESIM from RESIM"; the migration gives it its own text.
    platform::db::DataSet ResimBul_Q{Resim_Tr};
};

// The instances created at start (each constructor sets its own); null before and after.
extern TD_Dosya* D_Dosya;
extern TD_Resim* D_Resim;

// Creates the file database named in params with its table DOSYA and the
// generator DOSYA_GEN; a database that could not be built whole is dropped.
void createFileDatabase(platform::db::Database& db, const platform::db::ConnectionParams& params);

} // namespace kurs::data
