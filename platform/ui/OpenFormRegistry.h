#pragma once
// "Is form X open?": forms register when they are created and drop out when
// they are destroyed, so the question needs no global form pointers. A form
// is found by its objectName or by its class name, with or without the
// class's namespace.
#include <QList>
#include <QString>
#include <QWidget>

namespace platform::ui {

class OpenFormRegistry {
  public:
    // Registers a form until it is destroyed (BaseDialog registers itself).
    static void add(QWidget* form);
    static void remove(QWidget* form);
    // Registers the program's main window, whose caption the forms take.
    static void addMainForm(QWidget* form);

    static bool isOpen(const QString& name) { return find(name) != nullptr; }
    // The most recently registered form named so (objectName or class name).
    static QWidget* find(const QString& name);
    // The most recently registered form of a type name ("TF_CariBakiyeF"):
    // its class, or its form name (the type without the leading "T").
    static QWidget* findOfType(const QString& typeName);
    static QList<QWidget*> forms();
    // The main window while it exists; null otherwise.
    static QWidget* mainForm();
    // The main window's caption; `otherwise` without a main window.
    static QString mainFormCaption(const QString& otherwise = {});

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
