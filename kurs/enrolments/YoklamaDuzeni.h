#pragma once
// The roll-call sheet "YOKLAMA.RAP", written from code: a title band with the
// picked group (class, lesson, group, teacher and hours from the one-row
// D_Genel.Rx_T, the custom report runner's "Özel Değerler"), a column header
// and one framed line per listed enrolment ("Öğrenci ve Ders Bilgileri", the
// list's OgrenciDers_Q) with empty boxes to mark attendance in.
#include <QString>

#include "platform/files/InstallRoot.h"
#include "reportlayout/LayoutFile.h"

namespace kurs::enrolments {

inline const QString kYoklamaDuzeniDosyasi = QStringLiteral("YOKLAMA.RAP");

// How many attendance boxes a line has.
inline constexpr int kYoklamaKutusu = 8;

reportlayout::ReportLayout yoklamaDuzeni();

// Puts the sheet into the installation's default-designs folder, where the
// list prints it from, when no file of its name is there whatever the case of
// the name; a file that is there is the user's and stays. False when it could
// not be written.
bool yoklamaDuzeniniKur(const platform::files::InstallRoot& kok);

} // namespace kurs::enrolments
