#pragma once
// The catalogue of right keys: every right of the program as one ordered
// table, depth first, each row naming its parent. The rights editor builds
// its tree from it, the menus and data-set rules test its keys.
#include <QList>
#include <QString>

namespace kurs::data {

struct YetkiKatalogSatiri {
    QString anahtar;
    QString ustAnahtar; // empty for the root
    QString baslik;
};

// Every right key in tree order; a parent comes before its children.
const QList<YetkiKatalogSatiri>& yetkiKatalogu();

} // namespace kurs::data
