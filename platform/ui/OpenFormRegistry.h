#pragma once
// "Is form X open?": forms register when they are created and drop out when
// they are destroyed, so the question needs no global form pointers. A form
// is found by its objectName or by its class name.
#include <QList>
#include <QString>
#include <QWidget>

namespace platform::ui {

class OpenFormRegistry {
  public:
    // Registers a form until it is destroyed (BaseDialog registers itself).
    static void add(QWidget* form);
    static void remove(QWidget* form);

    static bool isOpen(const QString& name) { return find(name) != nullptr; }
    // The most recently registered form named so (objectName or class name).
    static QWidget* find(const QString& name);
    static QList<QWidget*> forms();

    template <typename T> static T* find()
    {
        const QList<QWidget*> all = forms();
        for (auto it = all.crbegin(); it != all.crend(); ++it)
            if (T* form = qobject_cast<T*>(*it))
                return form;
        return nullptr;
    }
};

} // namespace platform::ui
