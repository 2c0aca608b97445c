#pragma once
// The data grid belongs to the component library, beside this layer; it is
// reached through the meta-object system (class name, its column properties
// and invokable methods).
#include <QString>
#include <QStringList>

class QObject;

namespace kurs::ui {

bool veriIzgarasiMi(const QObject* o);
// Field names and shown titles of the grid's columns; empty for anything else.
QStringList sutunAlanlari(const QObject* grid);
QStringList sutunBasliklari(const QObject* grid);
// The data set the grid shows, or null.
QObject* izgaraVeriKumesi(const QObject* grid);
// The first data grid among the form's descendants that shows the data set
// (any data set when null), or null.
QObject* formunIzgarasi(const QObject* form, const QObject* dataSet = nullptr);
// Index of the first column bound exactly to the field name; -1 when none.
int SutunIndeksi(const QObject* grid, const QString& fieldName);
// Shows or hides that column; nothing when there is none.
void SutunGorunurAyarla(QObject* grid, const QString& fieldName, bool visible);

} // namespace kurs::ui
