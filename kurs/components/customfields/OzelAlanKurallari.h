#pragma once
// The rules of the custom-field pages that need no window: which definitions
// a module shows, where their labels and controls stand, the refresh of the
// module's data set and the report catalogue's lines.
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

namespace platform::db {
class AbstractDataSet;
}

namespace kurs::components {

// Entry pages (data-aware editors) or filter pages (filter controls).
enum TVnOzelAlanTip { aotKayit, aotFiltre };

// A row of OZELALANGRUP.
struct OzelAlanGrubu {
    qint64 blkodu = 0;
    QString baslik;
    bool aktif = false;
    QString modul;

    bool operator==(const OzelAlanGrubu&) const = default;
};

// A row of OZELALANTANIM.
struct OzelAlanTanimi {
    qint64 blkodu = 0;
    qint64 grupKodu = 0;
    QString baslik;
    bool aktif = false;
    int veriTipi = 0;
    int uzunluk = 0;
    QStringList secenekler;
    bool filtrele = false;

    QString kolonAdi() const;
    bool operator==(const OzelAlanTanimi&) const = default;
};

// The rows of the group and definition queries, first to last (the cursor moves).
QList<OzelAlanGrubu> OzelAlanGruplariniOku(platform::db::AbstractDataSet& queryGrup);
QList<OzelAlanTanimi> OzelAlanTanimlariniOku(platform::db::AbstractDataSet& queryAlan);

// The active groups of the module, in their order.
QList<OzelAlanGrubu> AktifGruplar(const QList<OzelAlanGrubu>& gruplar, const QString& modulKodu);
// The active definitions of one group, in their order; filter pages take
// only those offered as filters when `filtreKurali` holds.
QList<OzelAlanTanimi> GrubunTanimlari(const QList<OzelAlanTanimi>& tanimlar, qint64 grupKodu,
                                      TVnOzelAlanTip tip, bool filtreKurali = true);
// The selected definitions of the module: group by group, each group's in order.
QList<OzelAlanTanimi> SecilenTanimlar(const QList<OzelAlanGrubu>& gruplar,
                                      const QList<OzelAlanTanimi>& tanimlar, const QString& modulKodu,
                                      TVnOzelAlanTip tip, bool filtreKurali = true);

// Where one definition's label and controls stand on its group's panel.
struct OzelAlanYeri {
    QRect etiket;
    QList<QRect> kontroller; // one, or the "from" and the "to" control of a pair
};
struct OzelAlanSayfaYerlesimi {
    QList<OzelAlanYeri> alanlar;
    QSize panel;
};
inline constexpr int kOzelAlanSatir = 23;
inline constexpr int kOzelAlanSutun = 460;
// The size of a group panel before its fields are placed: as high as its
// scroll box, the panel's own first width.
inline constexpr int kOzelAlanPanelIlkGenislik = 185;
// Places the definitions of one group (their VERITIPI in order) on a page
// whose scroll box has the size given.
OzelAlanSayfaYerlesimi OzelAlanYerlesimi(TVnOzelAlanTip tip, const QList<int>& veriTipleri, QSize kutu);

// The first option (a line of the options text) longer than a choice field's length, which the column
// would cut so that filtering by it finds nothing; empty when all fit.
QString UzunSecenek(const QString& secenekler, int uzunluk);
// The refusal of such an option, naming the limit.
QString UzunSecenekMesaji(const QString& secenek, int uzunluk);

// The module data set's refresh: the whole row by its key, so that custom
// columns added or dropped elsewhere never break it. (Rows are written by
// the data set's own statements, which name only the columns that changed.)
QStringList OzelAlanYenilemeCumlesi(const QString& tablo, const QString& anahtar);

// Replaces the custom-field lines of the report service's field catalogue:
// drops the lines of custom fields of the data sets named, then adds one
// line per selected definition for each group and data set pair. A "|" in a
// caption is escaped as the catalogue's reader expects (joinFields).
void UpdateReportFieldList(QStringList& fieldList, const QString& modulKodu, const QStringList& groups,
                           const QStringList& datasets, const QList<OzelAlanGrubu>& gruplar,
                           const QList<OzelAlanTanimi>& tanimlar);

} // namespace kurs::components
