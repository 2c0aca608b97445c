#pragma once
// The four classification fields the user may rename (class, department,
// course kind, special code): their captions in the report field list.
#include <QStringList>

namespace kurs::maintenance {

struct SinifBasliklari {
    QString sinifi;   // CAPT_SINIFI
    QString bolumu;   // CAPT_BOLUMU
    QString kursTuru; // CAPT_KURS_TURU
    QString ozelKodu; // CAPT_OZELKODU
};

// Each line of the field list ("group key|group caption|data set key|data set
// caption|field|display name|") that names one of the four fields is cut after
// the field name and gets the stored caption and a final "|" as its display name.
QStringList raporAlanBasliklari(QStringList alanListesi, const SinifBasliklari& basliklar);

} // namespace kurs::maintenance
