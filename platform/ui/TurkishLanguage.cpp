#include "platform/ui/TurkishLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform::ui {

bool installTurkishLanguage(QCoreApplication& app, const QString& folder)
{
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    QLocale::setDefault(turkish);
    const QString from = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    // "qt_tr" gathers the catalogues of every Qt module; the application owns the translator.
    auto* translator = new QTranslator(&app);
    if (!translator->load(turkish, QStringLiteral("qt"), QStringLiteral("_"), from)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

} // namespace platform::ui
