#pragma once
// The roll-call sheet "YOKLAMA.RAP", written from code: a title band with the
// picked group (class, lesson, group, teacher and hours from the one-row
// D_Genel.Rx_T, the custom report runner's "Özel Değerler"), a column header
// with the group's dates (from Rx_T too) and one framed line per listed
// student ("Öğrenci ve Ders Bilgileri", the list's OgrenciDers_Q) with an
// empty box under each date to mark attendance in.
#include <QString>

#include "kurs/data/rules/BakiyeHesap.h"
#include "platform/files/InstallRoot.h"
#include "reportlayout/LayoutFile.h"

namespace kurs::enrolments {

inline const QString kYoklamaDuzeniDosyasi = QStringLiteral("YOKLAMA.RAP");

// How many attendance boxes a line has: one under each of the group's dates.
inline constexpr int kYoklamaKutusu = kurs::data::kYoklamaTarihSayisi;

reportlayout::ReportLayout yoklamaDuzeni();

// Puts the sheet into the installation's default-designs folder, where the
// list prints it from, when no file of its name is there whatever the case of
// the name; a file that is there is the user's and stays. False when it could
// not be written.
bool yoklamaDuzeniniKur(const platform::files::InstallRoot& kok);

} // namespace kurs::enrolments
