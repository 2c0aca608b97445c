/*
 * Keeps one process-wide list of forms in registration order and, apart from it, a guarded pointer
 * to the main window. Both name lookups pass a test to one shared backward scan, so the newest
 * match wins. A destroyed form leaves the list by itself, without a call to remove().
 */
#include "platform/uicore/OpenFormRegistry.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QVariant>

namespace platform::ui {
namespace {

QList<QObject*>& registry()
{
    static QList<QObject*> list;
    return list;
}

QPointer<QObject>& mainWindow()
{
    static QPointer<QObject> window;
    return window;
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Forms are asked for by the class name alone, so "kurs::x::TK_F" answers "TK_F" too.
bool hasClass(const QObject* form, const QString& name)
{
    const QString className = QString::fromLatin1(form->metaObject()->className());
    return sameName(className, name) || sameName(className.section(QStringLiteral("::"), -1), name);
}

template <typename Match> QObject* latest(Match matches)
{
    const QList<QObject*>& all = registry();
    for (auto it = all.crbegin(); it != all.crend(); ++it)
        if (matches(*it))
            return *it;
    return nullptr;
}

} // namespace

void OpenFormRegistry::add(QObject* form)
{
    // A form already listed keeps its place: adding it again does not make it the most recent.
    if (!form || registry().contains(form))
        return;
    registry().append(form);
    // Dropped on destruction; the pointer is only compared, never used, there.
    QObject::connect(form, &QObject::destroyed, [form] { registry().removeAll(form); });
}

void OpenFormRegistry::remove(QObject* form)
{
    // Leaves the main window pointer alone, so a main form removed here is still what mainForm()
    // returns.
    registry().removeAll(form);
}

void OpenFormRegistry::addMainForm(QObject* form)
{
    add(form);
    // A null form passes add() without effect but clears the main window here.
    mainWindow() = form;
}

QObject* OpenFormRegistry::find(const QString& name)
{
    return latest(
        [&](const QObject* form) { return sameName(form->objectName(), name) || hasClass(form, name); });
}

QObject* OpenFormRegistry::findOfType(const QString& typeName)
{
    // "TF_Stok" is tried whole as a class name and as "F_Stok" as an objectName; without a capital
    // T both tests use the name unchanged.
    const QString formName = typeName.startsWith(QLatin1Char('T')) ? typeName.mid(1) : typeName;
    return latest([&](const QObject* form) {
        return hasClass(form, typeName) || sameName(form->objectName(), formName);
    });
}

QList<QObject*> OpenFormRegistry::forms()
{
    return registry();
}

QObject* OpenFormRegistry::mainForm()
{
    return mainWindow().data();
}

QString OpenFormRegistry::mainFormCaption(const QString& otherwise)
{
    const QObject* main = mainForm();
    return main ? main->property("windowTitle").toString() : otherwise;
}

} // namespace platform::ui
