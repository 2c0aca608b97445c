#pragma once
// The select of the stock search dialog as a pure function of its choices,
// so the dialog and its tests build the same lines.
#include <QString>
#include <QStringList>

namespace kurs::accounting::stock {

// The search kinds of the dialog; Yok: no kind checked.
enum class StokAramaTuru { Yok, KalemKodu, KalemAdi, Birimi };

struct StokAramaSecimi {
    StokAramaTuru tur = StokAramaTuru::Yok;
    QString metin; // the search text as typed
};

// "SELECT * FROM STOK", "WHERE BLKODU>0", then for a chosen kind the part
// condition on its column (only with a search text; the key is matched as
// text) and its order line. Without a kind the text is ignored.
QStringList StokAramaSorgusu(const StokAramaSecimi& secim);

} // namespace kurs::accounting::stock
