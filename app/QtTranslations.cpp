/*
 * Keeps at most one Qt catalogue installed across calls, removing the old one before loading the
 * next, so a failed load leaves none.
 */
#include "app/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace brevanto {

bool LoadQtTranslations(int language)
{
    static std::unique_ptr<QTranslator> installed;
    const char* catalogue = language == 0 ? "qtbase_de" : language == 2 ? "qtbase_zh_CN" : nullptr;
    if (installed) {
        // Removing it sends the windows a language change as well.
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
    if (!catalogue)
        return true;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QLatin1String(catalogue),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    // installTranslator takes no ownership, so the static pointer keeps the translator alive until
    // the next call removes it.
    installed = std::move(translator);
    return true;
}

} // namespace brevanto
