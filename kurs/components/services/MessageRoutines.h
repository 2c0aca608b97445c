#pragma once
// Text and message routines of the controls that show messages or open forms
// of their own: Turkish letters to plain Latin ones, the host program's
// translation, message and question hooks, and plain boxes (through the
// dialog presenter) when no hook is set.
#include <functional>
#include <QString>

class QWidget;

namespace kurs::components {

// Given a text, returns its translation.
using TextTranslateHook = std::function<QString(const QString&)>;
// Given a text, shows it.
using HostMessageHook = std::function<void(const QString&)>;
// Given the text, the caption, the kind, the buttons and the dialog type,
// returns the button pressed.
using QuestionHook = std::function<int(const QString& text, const QString& caption, int kind,
                                       const QList<int>& buttons, int dialogType)>;
// Called with a form of a component when the form is shown.
using FormTranslateHook = std::function<void(QWidget*)>;

// The dialog type the question hook is given: a confirmation.
inline constexpr int kConfirmationDialog = 3;

// "Ç" "C", "Ğ" "G", "Ö" "O", "Ü" "U", "İ" "I", "Ş" "S" and their small letters
// ("ı" "i"); every other character stays.
QString TurkishToAscii(const QString& text);
// Rewrites the captions, hints and titles of a form's controls with TurkishToAscii.
void TranslateFormCaptions(QWidget* form);
// Without a hook every "^M" becomes a line break; with one, the hook's
// translation of the text in plain letters.
QString TranslateText(const QString& text, const TextTranslateHook& translate);
void ShowInfoMessage(const QString& text, const HostMessageHook& hostMessage,
                     const TextTranslateHook& translate);
// The button pressed (6 Yes, 7 No); kind 2 makes No the default button.
int AskQuestion(const QString& text, const QString& caption, int kind, const QuestionHook& question);
// "~" becomes U+018F and "!" U+0259, the two letters the Azeri exports need.
QString MarkersToAzeriLetters(const QString& text);

} // namespace kurs::components
