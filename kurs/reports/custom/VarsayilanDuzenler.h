#pragma once
// The layouts the program ships, written from code (code -> model -> file) so
// that a change is reviewed as code; the files in the tree are compared with
// what the code writes, and are built into the program as resources.
#include <functional>
#include <QString>
#include <vector>

#include "platform/files/InstallRoot.h"
#include "reportlayout/LayoutFile.h"

namespace kurs::reports::custom {

struct VarsayilanDuzen {
    QString dosyaAdi;
    std::function<reportlayout::ReportLayout()> yap;
    // The folders its prints read it from: the default designs for the fixed
    // prints, the report folder for a custom report setting's default name.
    std::vector<platform::files::InstallRoot::Folder> klasorler;
};

// Every shipped layout with its file name and folders.
const std::vector<VarsayilanDuzen>& varsayilanDuzenler();

// A plain student list: a title band with the heading and the report date,
// a detail band with the running number, first name and surname per student.
reportlayout::ReportLayout ogrenciListesiDuzeni();

// The student register, on a landscape page: one framed line per student of
// the list with the numbers, names, birth and registration.
reportlayout::ReportLayout kutukDefteriDuzeni();

// The student-and-lesson list: one framed line per listed enrolment.
reportlayout::ReportLayout ogrenciDersListesiDuzeni();

// The cash report: one framed line per listed movement, the report's
// income, expense and balance with its sign under them.
reportlayout::ReportLayout kasaRaporuDuzeni();

// The movement report: one framed line per listed movement, the list's
// total and the total carried over from before its start date under them.
reportlayout::ReportLayout cariHareketRaporuDuzeni();

// The list of one kind of the student list ("TELEFON", "ADRES", "DOGUM",
// "CINSIYET", "SINAV", "REFERANS"): the names and the kind's columns.
reportlayout::ReportLayout listeTuruDuzeni(const QString& tur);
// The student balance list's prints, by layout name without ".RAP".
reportlayout::ReportLayout bakiyeListesiDuzeni(const QString& tur);

// The documents of the student card: the school's name, the student's
// details and a line per lesson the student takes; the contract ends with
// its terms and the signatures.
reportlayout::ReportLayout sozlesmeDuzeni();
reportlayout::ReportLayout ogrenciKartiDuzeni();

// The receipt of the card's current payment after a down payment: the
// school, the student, the movement's date, amount and description, the down
// payment, the open instalments and the general balance; one page.
reportlayout::ReportLayout makbuzDuzeni();

// The invoice form's custom print: the school, the buyer, the invoice's
// number and dates, its totals and the total in words; one page.
reportlayout::ReportLayout faturaDuzeni();

// The account balance list: one framed line per listed account with its
// sums and side, the list's totals at the end.
reportlayout::ReportLayout cariBakiyeDuzeni();

// Writes every shipped layout into the folder; false when one cannot be written.
bool varsayilanDuzenleriYaz(const QString& klasor);

// Puts the receipt list "MakbuzOZR.ini" (its default "MAKBUZ.RAP") and the
// invoice list "FaturaOZR.ini" (its default "FATURA.RAP") into the ini folder
// when they are missing, and each shipped layout (the built-in copy) into each of its folders of
// the installation when no file of its name is there, whatever the case of the name; a
// file that is there is the user's and stays as it is. False when one could
// not be written.
bool varsayilanDuzenleriKur(const platform::files::InstallRoot& kok);

} // namespace kurs::reports::custom
