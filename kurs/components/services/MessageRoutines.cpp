/*
 * Prepares texts for display and shows messages and questions, either through hooks passed in by
 * the caller or through the dialog presenter. Hooks arrive as arguments on each call and nothing
 * is kept between calls. An empty hook selects the built-in behaviour.
 */
#include "kurs/components/services/MessageRoutines.h"
#include "platform/text/TurkishCase.h"

#include "platform/uicore/DialogPresenter.h"

#include <QMetaProperty>
#include <QWidget>

namespace kurs::components {

QString TurkishToAscii(const QString& text)
{
    return platform::text::turkishToAscii(text);
}

void TranslateFormCaptions(QWidget* form)
{
    if (!form)
        return;
    // Only string values are rewritten; a property of the same name but another type is left
    // alone.
    auto rewrite = [](QObject* object, const char* name) {
        const QVariant value = object->property(name);
        if (value.isValid() && value.typeId() == QMetaType::QString)
            object->setProperty(name, TurkishToAscii(value.toString()));
    };
    // findChildren returns descendants at every depth but not the form itself, so its title is
    // handled separately.
    form->setWindowTitle(TurkishToAscii(form->windowTitle()));
    QList<QObject*> objects = form->findChildren<QObject*>();
    for (QObject* object : objects) {
        // The library's own names, and what Qt's controls call the same things.
        for (const char* name : {"Caption", "Hint", "Title", "text", "title", "toolTip"}) {
            if (object->metaObject()->indexOfProperty(name) >= 0 ||
                object->dynamicPropertyNames().contains(name)) {
                const int index = object->metaObject()->indexOfProperty(name);
                // A negative index means a dynamic property, which has no read-only flag to check.
                if (index >= 0 && !object->metaObject()->property(index).isWritable())
                    continue;
                // Edits keep what the user typed.
                if (qstrcmp(name, "text") == 0 && object->inherits("QLineEdit"))
                    continue;
                rewrite(object, name);
            }
        }
    }
}

QString TranslateText(const QString& text, const TextTranslateHook& translate)
{
    // The marker is the two characters ^ and M, so "A^MB" becomes A, a line break and B. A hook
    // receives the marker unconverted.
    if (!translate) {
        QString result = text;
        return result.replace(QLatin1String("^M"), QLatin1String("\r\n"));
    }
    return translate(TurkishToAscii(text));
}

void ShowInfoMessage(const QString& text, const HostMessageHook& hostMessage,
                     const TextTranslateHook& translate)
{
    using namespace platform::ui;
    // The translation hook takes precedence: when both hooks are set, hostMessage is not called.
    // When hostMessage is used, it gets the text unchanged.
    if (translate) {
        MessageRequest box;
        box.caption = translate(QStringLiteral("Bilgi"));
        box.text = translate(TurkishToAscii(text));
        box.icon = MessageIcon::Information;
        dialogPresenter().message(box);
    } else if (!hostMessage) {
        MessageRequest box;
        box.caption = QStringLiteral("Bilgi");
        box.text = text;
        box.icon = MessageIcon::Information;
        dialogPresenter().message(box);
    } else {
        hostMessage(text);
    }
}

int AskQuestion(const QString& text, const QString& caption, int kind, const QuestionHook& question)
{
    using namespace platform::ui;
    // With a hook, kind is merely passed on and the hook's result is returned as it is.
    if (question)
        return question(text, caption, kind, {mrYes, mrNo}, kConfirmationDialog);
    MessageRequest box;
    box.caption = caption;
    box.text = text;
    box.icon = MessageIcon::Question;
    box.buttons = {mrYes, mrNo};
    box.defaultButton = kind == 2 ? mrNo : mrYes;
    return dialogPresenter().message(box);
}

QString MarkersToAzeriLetters(const QString& text)
{
    // Every occurrence is replaced, so an ordinary exclamation mark changes too: "~l!" becomes
    // "Ələ".
    QString result = text;
    result.replace(QLatin1Char('~'), QChar(0x018F));
    result.replace(QLatin1Char('!'), QChar(0x0259));
    return result;
}

} // namespace kurs::components
