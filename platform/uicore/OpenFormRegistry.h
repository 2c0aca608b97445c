#pragma once
// "Is form X open?": forms register when they are created and drop out when
// they are destroyed, so the question needs no global form pointers. A form
// is found by its objectName or by its class name, with or without the
// class's namespace, or by an interface it implements. Forms are held as
// objects, so the data layer asks without knowing widgets.
#include <QList>
#include <QObject>
#include <QString>

namespace platform::ui {

class OpenFormRegistry {
  public:
    // Registers a form until it is destroyed (BaseDialog registers itself).
    static void add(QObject* form);
    static void remove(QObject* form);
    // Registers the program's main window, whose caption the forms take.
    static void addMainForm(QObject* form);

    static bool isOpen(const QString& name) { return find(name) != nullptr; }
    // The most recently registered form named so (objectName or class name).
    static QObject* find(const QString& name);
    // The most recently registered form of a type name ("TF_CariBakiyeF"):
    // its class, or its form name (the type without the leading "T").
    static QObject* findOfType(const QString& typeName);
    static QList<QObject*> forms();
    // The main window while it exists; null otherwise.
    static QObject* mainForm();
    // The main window's caption; `otherwise` without a main window.
    static QString mainFormCaption(const QString& otherwise = {});

    template <typename T> static T* find()
    {
        const QList<QObject*> all = forms();
        for (auto it = all.crbegin(); it != all.crend(); ++it)
            if (T* form = qobject_cast<T*>(*it))
                return form;
        return nullptr;
    }
    // The most recently registered form named so, when it implements the
    // interface (a plain class the form derives from); null otherwise.
    template <typename Interface> static Interface* find(const QString& name)
    {
        return dynamic_cast<Interface*>(find(name));
    }
};

} // namespace platform::ui
