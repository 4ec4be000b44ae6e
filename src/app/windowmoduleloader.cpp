/*
 * Tries the module folders in order and returns what the first module that loads with a
 * WindowModuleEntry creates. A file that cannot be used adds its error text and the search goes
 * on, so a broken copy does not hide a working one in a later folder.
 */
#include "windowmoduleloader.h"

#include "diagnostics.h"
#include "modulefolders.h"
#include "windowfactory.h"

#include <QFileInfo>
#include <QPluginLoader>

std::unique_ptr<WindowFactory> loadWindowModule() {
    const QString name = QStringLiteral("tovani-windows.so");
    QStringList errors;
    for (const QString& folder : ModuleFolders::standard()) {
        const QString path = folder + QLatin1Char('/') + name;
        if (!QFileInfo::exists(path))
            continue;
        // The module stays loaded for the rest of the process; its factory belongs to the caller.
        QPluginLoader loader(path);
        if (auto* entry = qobject_cast<WindowModuleEntry*>(loader.instance()))
            return entry->createFactory();
        errors << loader.errorString();
    }
    // With no errors collected, no folder held the file, so the line says "not found" instead.
    Diagnostics::log(QStringLiteral("windows: no window module (%1)")
                         .arg(errors.isEmpty() ? QStringLiteral("%1 not found").arg(name)
                                               : errors.join(QStringLiteral("; "))));
    return {};
}
