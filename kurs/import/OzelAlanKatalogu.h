#pragma once
// The custom student fields the import offers after the catalogue: every
// text or number column of OGRENCI named "OZELALANTANIM_<key>", captioned by
// its definition (or "OGRENCI." and its name when none matches).
#include <QList>

#include "kurs/import/AktarimAlanlari.h"

namespace kurs::data {
class TD_Genel;
}

namespace kurs::import {

QList<KatalogSatiri> ogrenciOzelAlanlari(kurs::data::TD_Genel& m);

} // namespace kurs::import
