#pragma once
// Report places. A place is one print button of one form; its name is the
// form's name, "_" and the button's name. Its place file, the place name and
// ".ini" in Data/Ini/, lists the designs users added (one of them perhaps
// marked "[def]" as the place's default), whether to pick a design before
// every output, and the place's printer and copies. It is plain text in code
// page 1254, every line ended by CR LF. The place's shipped default design
// (named by RaporAyarlari, in DefDizayn/) is never written to it.
#include <optional>
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/files/InstallRoot.h"

namespace kurs::reports {

// The marker in front of the default design's line.
inline const QString kVarsayilanIsareti = QStringLiteral("[def]");
// Settings lines begin with it; they are never designs.
inline const QString kAyarIsareti = QStringLiteral("[*]");
// Present anywhere in the text: the user picks a design before every output.
inline const QString kRaporSecenekleriniGoster = QStringLiteral("[*]RAPORSECENEKLERINIGOSTER");
inline const QString kYaziciAnahtari = QStringLiteral("[*]PRINTER");
inline const QString kKopyaAnahtari = QStringLiteral("[*]COPY");

// One design line: the design file (a full path) and the description shown in
// the list; `isDefault` when the line carries "[def]".
struct PlaceDesign {
    QString file;
    QString description;
    bool isDefault = false;
    bool operator==(const PlaceDesign&) const = default;
};

// What a place file holds.
struct PlaceSettings {
    QList<PlaceDesign> designs; // in file order
    bool askForChoice = false;
    QString printer; // by its name in the system's printer list; may be empty
    int copies = 1;
    bool operator==(const PlaceSettings&) const = default;
};

// The lines of a text file as the system reads one: split at CR LF, LF or a
// lone CR; a final line break adds no empty line.
QStringList placeFileLines(const QByteArray& bytes);
// The lines of a place file; none when it is missing or cannot be read.
QStringList readPlaceFile(const QString& placeFile);

// "[*]RAPORSECENEKLERINIGOSTER" anywhere in the text of the lines.
bool placeAsksForChoice(const QStringList& lines);
// The first line that begins with "[def]": the rest up to its first "|" (the
// whole rest without one); nothing when no line begins with "[def]".
std::optional<QString> placeDefaultDesign(const QStringList& lines);
// The value after the first "=" of the first line whose text before that "="
// is `name`; nothing when no line is so named.
std::optional<QString> placeValue(const QStringList& lines, const QString& name);
// "[*]COPY" as a whole number; 1 when it is missing, empty or not a number.
int placeCopies(const QStringList& lines);

// A design line: "[def]" in front marks the default; the file is the text
// before the first "|", the description the text after it (empty without one).
PlaceDesign parseDesignLine(const QString& line);
QString designLine(const PlaceDesign& design);
// Every line not beginning with "[*]", in file order.
QList<PlaceDesign> placeDesigns(const QStringList& lines);

PlaceSettings readPlaceSettings(const QStringList& lines);
// The lines the report list dialog writes: the designs in order, the choice
// line when asked for, then always the printer and the copies.
QStringList placeSettingsLines(const PlaceSettings& settings);
// The file's bytes: code page 1254, each line followed by CR LF.
QByteArray placeFileBytes(const QStringList& lines);
// Writes the place file whole, creating its folder when missing; false when it
// cannot be written (the old file is then left as it was).
bool writePlaceFile(const QString& placeFile, const PlaceSettings& settings);

// --- the places of the program and their shipped default designs

// The main form's list `RaporAyarlari`: one line per place, the place name,
// "=" and the file name of its default design in DefDizayn/.
const QStringList& RaporAyarlari();
// The default design file RaporAyarlari names for a place (the place name
// compared without regard to case); empty when it names none.
QString raporAyariDosyasi(const QString& placeName);

// The place of a print button: the form's name, "_" and the button's name.
QString reportPlaceName(const QString& formName, const QString& buttonName);

// Where a place's settings and its shipped default design are.
struct ReportPlace {
    QString placeFile;     // Data/Ini/ + place name + ".ini"
    QString defaultDesign; // DefDizayn/ + the RaporAyarlari file
};
// Both files found without regard to the case of their names (a shipped
// "DevamListe.Arp", a dotless "ı" where the file has "i"); a name that exists
// in no spelling is kept as given.
ReportPlace reportPlace(const platform::files::InstallRoot& root, const QString& placeName);

} // namespace kurs::reports
