#pragma once
// The custom report list of a list form ("...OZR.ini"): one report file a
// line in the user's order, the default's line beginning with "*". RaporSec
// loads it, lets the user choose (or takes the default), saves the list as
// the dialog left it and runs the chosen report. The list dialog and the
// report runner sit behind OzelRaporSecimi so that the flow runs without
// windows.
#include <memory>
#include <QString>
#include <QStringList>

#include "kurs/reports/custom/K_RaporSecF.h"

class QWidget;

namespace kurs::mainform {

using kurs::reports::custom::kSecimBos;
using kurs::reports::custom::kSecimTamam;
inline const QString kVarsayilanYok = QStringLiteral("Varsayılan özel rapor dosyası tanımlanmamış.");

struct OzelRaporListesi {
    QStringList dosyalar; // without the "*"
    QString varsayilan;   // empty without one
};

// The list file's lines read: the first line beginning with "*" names the
// default and loses its "*"; a line that was only "*" is dropped.
OzelRaporListesi ozelRaporListesiOku(const QStringList& satirlar);
// The lines to save: "*" in front of the line equal to the default.
QStringList ozelRaporListesiSatirlari(const OzelRaporListesi& liste);
// A file name without a folder is taken from `klasor`.
QString klasorluYol(const QString& dosya, const QString& klasor);

class OzelRaporSecimi {
  public:
    virtual ~OzelRaporSecimi() = default;
    // The list dialog, modal, with the default selected; the user may change
    // the list and the default. Returns the chosen file, "BOŞ" or "Tamam".
    virtual QString sec(OzelRaporListesi& liste) = 0;
    virtual void mesaj(const QString& metin) = 0;
    // The custom report runner on the file: printed or previewed.
    virtual void calistir(const QString& dosya, bool yazdir) = 0;
};

// The program's: the list dialog TK_RaporSecF, an information box and the
// custom report runner TOzelRaporF.
std::unique_ptr<OzelRaporSecimi> programinOzelRaporSecimi(QWidget* parent);

// The whole flow; returns what was chosen (empty when nothing was: no default,
// or the dialog left with the window button).
QString RaporSec(OzelRaporSecimi& secim, const QString& listeDosyasi, const QString& raporDizini, bool yazdir,
                 bool secerek);

} // namespace kurs::mainform
