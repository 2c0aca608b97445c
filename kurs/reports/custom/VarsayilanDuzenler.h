#pragma once
// The layouts the program ships, written from code (code -> model -> file) so
// that a change is reviewed as code; the files in the tree are compared with
// what the code writes, and are built into the program as resources.
#include <QString>
#include <vector>

#include "platform/files/InstallRoot.h"
#include "reportlayout/LayoutFile.h"

namespace kurs::reports::custom {

struct VarsayilanDuzen {
    QString dosyaAdi;
    reportlayout::ReportLayout (*yap)();
};

// Every shipped layout with its file name.
const std::vector<VarsayilanDuzen>& varsayilanDuzenler();

// A plain student list: a title band with the heading and the report date,
// a detail band with the running number, first name and surname per student.
reportlayout::ReportLayout ogrenciListesiDuzeni();

// Writes every shipped layout into the folder; false when one cannot be written.
bool varsayilanDuzenleriYaz(const QString& klasor);

// Puts each shipped layout (the built-in copy) into the installation's report
// folder when no file of its name is there, whatever the case of the name; a
// file that is there is the user's and stays as it is. False when one could
// not be written.
bool varsayilanDuzenleriKur(const platform::files::InstallRoot& kok);

} // namespace kurs::reports::custom
