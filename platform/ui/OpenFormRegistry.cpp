#include "platform/ui/OpenFormRegistry.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

namespace platform::ui {
namespace {

QList<QWidget*>& registry()
{
    static QList<QWidget*> list;
    return list;
}

QPointer<QWidget>& mainWindow()
{
    static QPointer<QWidget> window;
    return window;
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Forms are asked for by the class name alone, so "kurs::x::TK_F" answers "TK_F" too.
bool hasClass(const QWidget* form, const QString& name)
{
    const QString className = QString::fromLatin1(form->metaObject()->className());
    return sameName(className, name) || sameName(className.section(QStringLiteral("::"), -1), name);
}

template <typename Match> QWidget* latest(Match matches)
{
    const QList<QWidget*>& all = registry();
    for (auto it = all.crbegin(); it != all.crend(); ++it)
        if (matches(*it))
            return *it;
    return nullptr;
}

} // namespace

void OpenFormRegistry::add(QWidget* form)
{
    if (!form || registry().contains(form))
        return;
    registry().append(form);
    // Dropped on destruction; the pointer is only compared, never used, there.
    QObject::connect(form, &QObject::destroyed, [form] { registry().removeAll(form); });
}

void OpenFormRegistry::remove(QWidget* form)
{
    registry().removeAll(form);
}

void OpenFormRegistry::addMainForm(QWidget* form)
{
    add(form);
    mainWindow() = form;
}

QWidget* OpenFormRegistry::find(const QString& name)
{
    return latest(
        [&](const QWidget* form) { return sameName(form->objectName(), name) || hasClass(form, name); });
}

QWidget* OpenFormRegistry::findOfType(const QString& typeName)
{
    const QString formName = typeName.startsWith(QLatin1Char('T')) ? typeName.mid(1) : typeName;
    return latest([&](const QWidget* form) {
        return hasClass(form, typeName) || sameName(form->objectName(), formName);
    });
}

QList<QWidget*> OpenFormRegistry::forms()
{
    return registry();
}

QWidget* OpenFormRegistry::mainForm()
{
    return mainWindow().data();
}

QString OpenFormRegistry::mainFormCaption(const QString& otherwise)
{
    const QWidget* main = mainForm();
    return main ? main->windowTitle() : otherwise;
}

} // namespace platform::ui
