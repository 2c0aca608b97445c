#pragma once
// The data set a report design's data-set key stands for, found among the
// open forms and the general data module. Rows are tried in order and every
// matching row overwrites the answer, so with several forms open the last
// matching row wins; a row whose form is not open is skipped. The invoice
// forms are the exception: with several of them open, only the rows of the
// top-most one count, so a print shows the invoice of the form printed from.
#include <functional>
#include <QList>
#include <QString>

class QObject;
class QWidget;

namespace platform::db {
class AbstractDataSet;
}

namespace kurs::mainform {

struct RaporVeriKaynaklari {
    // The open form of that name, or null.
    std::function<QObject*(const QString& formAdi)> acikForm;
    // A data set or memory table of the general data module by name, or null.
    std::function<platform::db::AbstractDataSet*(const QString& ad)> modulVeriKumesi;
    // The top-most of the open forms given (in the order they opened), or
    // null; left empty, the table order alone decides.
    std::function<QObject*(const QList<QObject*>& formlar)> enUstForm;
};

// The answer for the key; `onceki` when no row matches.
platform::db::AbstractDataSet* raporVeriKumesi(const RaporVeriKaynaklari& kaynaklar, const QString& anahtar,
                                               platform::db::AbstractDataSet* onceki = nullptr);

// The open form of a form type ("TK_GrupF"): registered under its class name
// (namespaces aside) or under the type's name without the "T" ("K_GrupF");
// the last registered wins. Null when none is open.
QWidget* acikFormBul(const QString& tip);

// Of the forms, the shown one registered last (a form shown later sits
// above the ones before it); a form never shown (an invoice form kept as a
// print's context) only when none is shown. Null for none.
QObject* enUstForm(const QList<QObject*>& formlar);

// The program's sources: the open-form registry and the general data module.
RaporVeriKaynaklari programinVeriKaynaklari();

} // namespace kurs::mainform
