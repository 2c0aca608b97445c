#pragma once
// What the two balance lists do alike: their queries, the component names
// they give the list base's controls, money formats, the account card.
#include <initializer_list>
#include <QString>
#include <QStringList>

class QWidget;

namespace platform::db {
class AbstractDataSet;
class DataSet;
class Transaction;
} // namespace platform::db

namespace kurs::components {
class TVNRXDBGridColumn;
}

namespace kurs::lists {
class TListeFormu;
}

namespace kurs::accounting::balancereports {

// A read-only query on the main database's transaction, named for the report keys.
platform::db::DataSet* bakiyeSorgusu(const QString& ad);

// The grid "VNRXDBGrid1", the filter buttons "IQGrap...", the count "BtnKAYIT_SAYI"
// and the open-filled box under the form's own name.
void listeAdlariniVer(kurs::lists::TListeFormu& form, const QString& doluGelsinAdi);

// The money display format on the fields that the data set has.
void paraBiciminiVer(platform::db::AbstractDataSet& ds, std::initializer_list<const char*> alanlar);

// A red title in white letters.
void kirmiziBaslik(kurs::components::TVNRXDBGridColumn& sutun);

// The first column of every row of the select.
QStringList sutunDegerleri(platform::db::Transaction& tr, const QString& sql);

// Whether the logged-in user is the administrator.
bool yoneticiMi();

// D_Genel.Cari_Ds moved to the account and the account card shown modally;
// false (and nothing shown) when the account is not found.
bool cariKartiniAc(qint64 anahtar, QWidget* parent);

} // namespace kurs::accounting::balancereports
