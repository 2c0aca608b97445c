#include "platform/ui/OpenFormRegistry.h"

#include <QMetaObject>
#include <QObject>

namespace platform::ui {
namespace {

QList<QWidget*>& registry()
{
    static QList<QWidget*> list;
    return list;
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

QWidget* OpenFormRegistry::find(const QString& name)
{
    const QList<QWidget*>& all = registry();
    for (auto it = all.crbegin(); it != all.crend(); ++it) {
        QWidget* form = *it;
        if (form->objectName().compare(name, Qt::CaseInsensitive) == 0 ||
            QString::fromLatin1(form->metaObject()->className()).compare(name, Qt::CaseInsensitive) == 0)
            return form;
    }
    return nullptr;
}

QList<QWidget*> OpenFormRegistry::forms()
{
    return registry();
}

} // namespace platform::ui
