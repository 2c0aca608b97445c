#pragma once
// "Ders Tarihi İşle" and "Devam Durumu İşle": one column of every listed
// attendance row set to one value, in one unit of work. Every row is posted
// through the attendance data set (so its rules — rights, the row lock, who
// edited it — hold for each), the per-post refresh is held back, and the one
// commit comes at the end; any refusal or failure rolls every row back and
// reloads the list as it stood.
#include <QString>
#include <QVariant>

namespace kurs::data {
class TD_Genel;
}

namespace kurs::attendance {

void DevamTopluDegistir(kurs::data::TD_Genel& m, const QString& alan, const QVariant& deger);

} // namespace kurs::attendance
