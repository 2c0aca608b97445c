/*
 * Fills an attendance grid with its columns and answers the keys pressed in it. The column setup
 * also drives the keys: the colour it gives to closed columns is what the Enter step later tests
 * to skip them, and the status field name decides where a status change is accepted. No state is
 * kept here; each call works on the grid passed in and its data set.
 */
#include "kurs/attendance/lists/DevamIzgarasi.h"

#include <Qt>

#include "kurs/attendance/DevamKurallari.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/components/paint/DelphiColor.h"
#include "platform/db/AbstractDataSet.h"
#include "platform/db/Field.h"

namespace kurs::attendance {

namespace {

// Columns the user does not type into are painted in the menu-bar colour.
constexpr kurs::components::TColor kMenuCubuguRengi = kurs::components::colors::clSystemColor | 30;
const QString kDurumAlani = QStringLiteral("DEVAM_DURUMU_STR");

} // namespace

void DevamSutunlariniKur(kurs::components::TVNRXDBGrid* grid, bool ogrenciSutunlari)
{
    static const char* const ogrenci[][2] = {{"NUMARA", "Öğr.No"}, {"OGRENCI_ADSOY", "Adı Soyadı"}};
    static const char* const devam[][2] = {
        {"DERSADI", "Ders Adı"},     {"DERSTARIHI", "Ders Tarihi"},     {"DERSSAATI", "Ders Saati"},
        {"DEVAM_DURUMU_STR", "Devam Durumu"}, {"KAYDEDEN", "Kaydeden"}, {"DUZENLEYEN", "Düzenleyen"},
        {"MAZERET", "Mazeret"},      {"ACIKLAMA", "Açıklama"},          {"KAYITTARIHI", "İşlem Tarihi"},
        {"BLDEVAMKODU", "Bil.Devam Kodu"}};
    auto& s = grid->Columns();
    s.BeginUpdate();
    if (ogrenciSutunlari)
        for (const auto& c : ogrenci)
            s.Add(QLatin1String(c[0]), QString::fromUtf8(c[1]));
    // Titles carry Turkish letters and so are decoded as UTF-8, while the field names are plain
    // ASCII.
    for (const auto& c : devam)
        s.Add(QLatin1String(c[0]), QString::fromUtf8(c[1]));
    // Each name here must also be in the devam table, as the column found is used without a null
    // check.
    for (const char* alan : {"DERSADI", "DEVAM_DURUMU_STR", "KAYDEDEN", "DUZENLEYEN", "BLDEVAMKODU"}) {
        s.ColumnByField(QLatin1String(alan))->setReadOnly(true);
        // The status column is read-only too but keeps its own colour, so Enter still stops on it
        // and Space can change it there.
        if (QLatin1String(alan) != kDurumAlani)
            s.ColumnByField(QLatin1String(alan))->setColor(kMenuCubuguRengi);
    }
    auto* durum = s.ColumnByField(kDurumAlani);
    kurs::components::GridFont kirmizi = durum->Font();
    kirmizi.color = kurs::components::colors::clRed;
    kirmizi.bold = true;
    durum->setFont(kirmizi);
    s.EndUpdate();
}

bool DevamDurumunuDegistir(kurs::components::TVNRXDBGrid* grid)
{
    const platform::db::Field* secili = grid->SelectedField();
    platform::db::AbstractDataSet* devam = grid->dataSet();
    if (!secili || secili->fieldName() != kDurumAlani || !devam || !devam->isActive() || devam->isEmpty())
        return false;
    devam->edit();
    devam->setFieldValue(QStringLiteral("DEVAM_DURUMU"),
                         SonrakiDevamDurumu(devam->field(QStringLiteral("DEVAM_DURUMU"))->asInteger()));
    devam->post();
    return true;
}

void DevamSonrakiSutun(kurs::components::TVNRXDBGrid* grid)
{
    const auto& sutunlar = grid->Columns();
    // The search starts right of the current column and does not wrap; with no match the selection
    // stays put.
    for (int i = grid->SelectedIndex() + 1; i < sutunlar.Count(); ++i) {
        const auto* s = sutunlar.Items(i);
        if (s->Visible() && s->Color() != kMenuCubuguRengi) {
            grid->setSelectedIndex(i);
            return;
        }
    }
}

bool DevamIzgaraTusu(kurs::components::TVNRXDBGrid* grid, int tus)
{
    // Space counts as taken even when no status changed.
    if (tus == Qt::Key_Space) {
        DevamDurumunuDegistir(grid);
        return true;
    }
    if (tus == Qt::Key_Return || tus == Qt::Key_Enter) {
        DevamSonrakiSutun(grid);
        return true;
    }
    const platform::db::AbstractDataSet* devam = grid->dataSet();
    // With 5 rows and nothing left to fetch, the key is taken on row 4 but passes on row 3; while
    // more rows can be fetched it passes even on the last one.
    return tus == Qt::Key_Down && devam && devam->isActive() &&
           (devam->isEmpty() || devam->displayCurrentRow() >= devam->displayRowCount() - 1) &&
           !devam->canFetchMore();
}

} // namespace kurs::attendance
