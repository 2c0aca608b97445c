#pragma once
// The designs the program ships for the print buttons of its forms, written
// from code (code -> model -> file) so that a change is reviewed as code.
// Most are plain lists or cards made from a table of titles and columns;
// the weekly programme and the quota chain have their own layouts. The
// files in the tree are compared with what the code writes and are built
// into the program as resources.
#include <QString>
#include <QStringList>
#include <vector>

#include "kurs/reports/design/Design.h"
#include "platform/files/InstallRoot.h"

namespace kurs::reports::defaults {

// One column of a list, or one line of a card: the field of the data set,
// its caption, its width in millimetres and the lines a long value wraps to.
struct Sutun {
    QString alan;
    QString baslik;
    double genislikMm = 30;
    int satir = 1;
};

enum class Bicim { Liste, Kart };

struct DizaynTanimi {
    QString baslik;
    QString anahtar; // the DATASET key every item is bound to
    Bicim bicim = Bicim::Liste;
    std::vector<Sutun> sutunlar;
    bool yatay = false; // landscape page
    // The heading prints the report title, which the design holds as the
    // title above and a run may replace (one place printing several lists).
    bool raporBasligiYazar = false;
};

// A list: title with the print date, column captions on every page, one line
// per row, the row count at the end and the page number at the foot.
// A card: the title, then per row a caption and value per line.
Design tanimdanDizayn(const DizaynTanimi& tanim);

// The weekly programme over "DERSPRG": one line per class code, group and
// date with the ten lessons' times and names side by side, on a landscape page.
Design dersProgramiDizayni();

// Per class code ("KONTENJANSINIF") its lessons ("KONTENJANDERS") and under
// each lesson its groups ("KONTENJAN") with day, teacher, quota "/" places
// left and the hours; the page header has the school's long name from
// "AYAR", the title "Grup Kontenjan Listesi" and the print date.
Design kontenjanDizayni();

struct VarsayilanDizayn {
    QString dosyaAdi;
    QStringList yerler; // the report places that take it as their default
    Design (*yap)();
    // SHA-256 (hex) of the copies shipped before this one: an installed file
    // that is still byte for byte one of them was never changed by the
    // school and is brought up to date.
    QStringList oncekiSurumler = {};
};

// Every shipped design with its file name and places.
const std::vector<VarsayilanDizayn>& varsayilanDizaynlar();

// Writes every shipped design into the folder; false when one cannot be written.
bool varsayilanDizaynlariYaz(const QString& klasor);

// Puts each shipped design (the built-in copy) into the installation's
// design folder when no file of its name is there, whatever the case of the
// name, or when the file there is an earlier shipped copy left unchanged; any
// other file there is the user's and stays as it is. Each file is written
// whole or not at all. False when one could not be written.
bool varsayilanDizaynlariKur(const platform::files::InstallRoot& kok);

} // namespace kurs::reports::defaults
