#pragma once
// The forms the money rules look at, found among the open forms by name with
// the shared rule helpers.
#include <QString>

#include "kurs/data/rules/KuralYardimcilari.h"

namespace kurs::data {

inline const QString kOdemeFormu = QStringLiteral("K_OdemeF");
inline const QString kKasaHareketFormu = QStringLiteral("K_KasaF");
inline const QString kCariKarti = QStringLiteral("K_CariF");
inline const QString kCariGrupFormu = QStringLiteral("K_CariGrupF");
inline const QString kKasaTanimFormu = QStringLiteral("K_KasaTanF");
inline const QString kFaturaFormu = QStringLiteral("K_FaturaF");
inline const QString kTopluFaturaFormu = QStringLiteral("K_TopluFaturaF");

} // namespace kurs::data
