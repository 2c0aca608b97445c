#pragma once
// Collecting, clearing and collation of a form's filter controls. The
// controls live in the component library beside this layer; they are found
// by class name and asked through the meta-object system (GetFilterCode,
// their F_ settings). The comparison part of hand-built conditions is
// kurs/data's KosulOlustur.
#include <QString>
#include <QStringList>

class QObject;

namespace platform::db {
class DataSet;
class Statement;
} // namespace platform::db

namespace kurs::ui {

// The fragments of the filter controls the container holds (not those of its
// custom-field pages), each asked for the empty group, one a line.
QString FiltreKoduTopla(QObject* kap);

// The form's fragments and then those of each of its custom-field pages, as
// one more line of the query text; nothing when there are none.
void FiltreKosuluEkle(QStringList& sql, QObject* form);
void FiltreKosuluEkle(platform::db::Statement& sorgu, QObject* form);
void FiltreKosuluEkle(platform::db::DataSet& veri, QObject* form);

// Resets every filter control of the form and of its custom-field pages.
void FiltreTemizle(QObject* form);

// Gives the filter edits and filter combo boxes of the container (and of its
// custom-field pages) the collation; a blank or unsafe name changes nothing.
void FiltreCollateAyarla(QObject* kap, const QString& collation);
// The same with the login's collation.
void FiltreCollateAyarla(QObject* kap);

} // namespace kurs::ui
