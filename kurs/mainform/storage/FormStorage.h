#pragma once
// The main form's stored program values in "Ayar.Ini", each with its type and
// default. The three passwords are kept in the file only enciphered, with the
// installation's key; readers get them back in clear.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "kurs/reports/custom/OzelRaporAyarDosyasi.h"

namespace kurs::mainform {

class TFormStorage {
  public:
    // The section the values live under.
    inline static const QString Section = QStringLiteral("AnaF");

    TFormStorage() = default;

    // Defaults of the values the installation decides.
    struct Defaults {
        QString serverAdi = QStringLiteral("127.0.0.1");
        QString dbYolu;
        QString yedekDizin;
    };

    QString IniFileName;
    QByteArray CipherKey; // key of the protected values

    // Reads the file (a missing file: every default).
    void Load(const Defaults& defaults);
    // Writes every value; the file is readable by its owner only. False when it could not be written.
    bool Save() const;

    QVariant value(const QString& name) const;
    QString text(const QString& name) const { return value(name).toString(); }
    bool flag(const QString& name) const { return value(name).toBool(); }
    void setValue(const QString& name, const QVariant& v);

    // Names of the stored values in file order, and the ones kept protected.
    static QStringList names();
    static bool isProtected(const QString& name);

  private:
    QVariantMap m_values;
};

// The custom report settings "OzelRapor.ini" are read and written by the
// custom reports' own routines.
using kurs::reports::custom::readOzelRaporValues;
using kurs::reports::custom::writeOzelRaporValues;

} // namespace kurs::mainform
