/*
 * Collects the filter code of a form's filter controls into one text and appends it to a query's
 * SQL; it also resets these controls and sets their collation. Controls are recognised by class
 * name and driven through properties and invokable methods. The walk over child objects stops at
 * custom-field pages, so collecting, clearing and setting the collation each handle the form first
 * and then every such page on its own.
 */
#include "kurs/ui/filters/FiltreToplama.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QMetaObject>
#include <QObject>

#include "kurs/data/routines/KosulMetinleri.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/text/SqlLiteral.h"

namespace kurs::ui {

using kurs::data::girisCollation;
using kurs::data::guvenliCollationMi;

namespace {

// Class names as the meta-object system spells them.
constexpr const char* kEdit = "kurs::components::TVnFiltreEdit";
constexpr const char* kComboBox = "kurs::components::TVnFiltreComboBox";
constexpr const char* kRadioGroup = "kurs::components::TVnFiltreRadioGroup";
constexpr const char* kCheckBox = "kurs::components::TVnFiltreCheckBox";
constexpr const char* kDateEdit = "kurs::components::TVnFiltreDateEdit";
constexpr const char* kCalcEdit = "kurs::components::TVnFiltreCalcEdit";
constexpr const char* kLangCombo = "kurs::components::TVnFiltreLangCombo";
constexpr const char* kTimeEdit = "kurs::components::TVnFiltreTimeEdit";
// The custom-field page control owns the filter controls of its pages.
constexpr const char* kOzelAlan = "kurs::components::TVNOzelAlan";

bool isCollected(const QObject* o)
{
    // The multi-select filter edit is left to its form.
    for (const char* name :
         {kEdit, kComboBox, kRadioGroup, kCheckBox, kDateEdit, kCalcEdit, kLangCombo, kTimeEdit})
        if (o->inherits(name))
            return true;
    return false;
}

// The container's own components in creation order, not looking into
// custom-field pages, which own theirs.
void ownComponents(const QObject* kap, QList<QObject*>& out)
{
    for (QObject* child : kap->children()) {
        // The page itself is listed although its children are not; customFieldPages depends on
        // this to find it. A page passed as kap does have its children walked.
        out.append(child);
        if (!child->inherits(kOzelAlan))
            ownComponents(child, out);
    }
}

QList<QObject*> ownComponents(const QObject* kap)
{
    QList<QObject*> out;
    if (kap)
        ownComponents(kap, out);
    return out;
}

QList<QObject*> customFieldPages(const QObject* form)
{
    QList<QObject*> out;
    for (QObject* o : ownComponents(form))
        if (o->inherits(kOzelAlan))
            out.append(o);
    return out;
}

QString filterCodeOf(QObject* control)
{
    QString code;
    // If the call fails the code stays empty, and the control adds no condition.
    QMetaObject::invokeMethod(control, "GetFilterCode", Qt::DirectConnection, Q_RETURN_ARG(QString, code));
    return code;
}

// The first blank entry of a combo box; -1 when it has none.
int bosSecenek(const QComboBox& combo)
{
    for (int i = 0; i < combo.count(); ++i)
        if (combo.itemText(i).trimmed().isEmpty())
            return i;
    return -1;
}

// Resets each kind of control to its own neutral state. The casts are used without a null check,
// so the edit, combo and check box classes must keep deriving from QLineEdit, QComboBox and
// QAbstractButton.
void clearOwn(QObject* kap)
{
    for (QObject* o : ownComponents(kap)) {
        if (o->inherits(kEdit)) {
            qobject_cast<QLineEdit*>(o)->clear();
        } else if (o->inherits(kComboBox)) {
            auto* combo = qobject_cast<QComboBox*>(o);
            // The empty entry, or none: the first option would filter by it.
            if (combo->isEditable())
                combo->setEditText(QStringLiteral(" "));
            else
                combo->setCurrentIndex(bosSecenek(*combo));
        } else if (o->inherits(kRadioGroup)) {
            // Returns to the control's own default choice, which need not be the first one.
            o->setProperty("ItemIndex", o->property("F_DefaultIndex"));
        } else if (o->inherits(kCheckBox)) {
            qobject_cast<QAbstractButton*>(o)->setChecked(o->property("F_DefaultState").toBool());
        } else if (o->inherits(kDateEdit)) {
            // A null QDate stands for no date.
            o->setProperty("Date", QDate());
        } else if (o->inherits(kCalcEdit)) {
            o->setProperty("Value", 0.0);
        } else if (o->inherits(kLangCombo)) {
            qobject_cast<QComboBox*>(o)->setCurrentIndex(0);
        } else if (o->inherits(kTimeEdit)) {
            // The blank time: a cleared time filter sets no condition.
            o->setProperty("TimeValue", 1.0);
        }
    }
}

} // namespace

QString FiltreKoduTopla(QObject* kap)
{
    QString out;
    for (QObject* o : ownComponents(kap)) {
        if (!isCollected(o))
            continue;
        const QString code = filterCodeOf(o);
        if (!code.isEmpty())
            out += QStringLiteral("\r\n") + code;
    }
    // Every piece starts with a line break, so dropping two characters removes the leading one:
    // codes a and b give "\r\na\r\nb" and then "a\r\nb". With no codes the result is empty.
    return out.mid(2);
}

void FiltreKosuluEkle(QStringList& sql, QObject* form)
{
    // The form's own code comes first, then that of each page, joined into a single entry. When
    // nothing is set the list stays untouched, and the overloads below rely on that to tell
    // whether there is a condition.
    QString text = FiltreKoduTopla(form);
    for (QObject* page : customFieldPages(form)) {
        const QString pageText = FiltreKoduTopla(page);
        if (!text.isEmpty())
            text += QStringLiteral("\r\n");
        text += pageText;
    }
    if (!text.isEmpty())
        sql.append(text);
}

void FiltreKosuluEkle(platform::db::Statement& sorgu, QObject* form)
{
    // Works on a copy of the query's lines; if 3 lines become 4, only the last is new and is added
    // to the query.
    QStringList lines = sorgu.sql();
    const qsizetype before = lines.size();
    FiltreKosuluEkle(lines, form);
    if (lines.size() != before)
        sorgu.addLine(lines.last());
}

void FiltreKosuluEkle(platform::db::DataSet& veri, QObject* form)
{
    // Starts from an empty list, so any entry in it is the condition.
    QStringList lines;
    FiltreKosuluEkle(lines, form);
    if (!lines.isEmpty())
        veri.addSql(lines.last());
}

void FiltreTemizle(QObject* form)
{
    clearOwn(form);
    // The first pass stops at the pages, so their controls are cleared here.
    for (QObject* page : customFieldPages(form))
        clearOwn(page);
}

void FiltreCollateAyarla(QObject* kap, const QString& collation)
{
    const QString c = collation.trimmed();
    // An empty or refused name leaves the controls with the collation they have.
    if (c.isEmpty() || !guvenliCollationMi(c))
        return;
    // Only edits and combo boxes are given the collation; the other filter kinds are passed over.
    auto give = [&](QObject* owner) {
        for (QObject* o : ownComponents(owner))
            if (o->inherits(kEdit) || o->inherits(kComboBox))
                o->setProperty("F_Collate", c);
    };
    give(kap);
    for (QObject* page : customFieldPages(kap))
        give(page);
}

void FiltreCollateAyarla(QObject* kap)
{
    FiltreCollateAyarla(kap, girisCollation());
}

} // namespace kurs::ui
