#pragma once
// The outside files and addresses of the main form's help menu and grid
// popup: the help files, the maker's web site and support mail, and the
// developer marker file. They are settings of the installation, in "Ayar.Ini"
// under "DisProgramlar"; a relative path is taken in the program folder.
#include <QString>

namespace kurs::help {

inline const QString kDisProgramBolumu = QStringLiteral("DisProgramlar");

struct DisProgramAyarlari {
    QString yardimDosyasi;      // "Zefturan Yardım"
    QString irtibatDosyasi;     // "İrtibat"
    QString webSitesi;          // the maker's web site; empty: no such item
    QString destekEPosta;       // the about box's support address; empty: none
    QString gelistiriciIsareti; // while this file exists the grid popup offers the field export; empty: never

    // Missing keys take the defaults: "yardim.chm" and "yardim_irtibat.chm"
    // in the program folder, no address, no marker.
    static DisProgramAyarlari oku(const QString& iniDosyasi, const QString& programDizini);
};

// The installation's settings (the ini folder's "Ayar.Ini").
DisProgramAyarlari disProgramAyarlari();

// Opens a help file through the desktop; a missing one is reported by name.
bool yardimDosyasiniAc(const QString& yol);
// Opens the maker's web site in the browser; only a web address is opened.
bool webSitesiniAc(const QString& adres);

} // namespace kurs::help
