/*
 * Looks through the given folders in order for the network module, loads the first one that offers
 * the factory interface and has it create the client. A folder without the file is passed over,
 * and a file that cannot be used is noted before the search goes on.
 */
#include "updatemodule.h"

#include "diagnostics.h"
#include "modulefolders.h"

#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

QStringList UpdateModule::defaultFolders() {
    return ModuleFolders::standard();
}

std::unique_ptr<UpdateClient> UpdateModule::load(const UpdateClientConfig& config,
                                                 const QStringList& folders) {
    QStringList problems;
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(QString::fromLatin1(fileName));
        if (!QFileInfo::exists(path))
            continue;
        // The loader is not kept: the module stays loaded for the rest of the process.
        QPluginLoader loader(path);
        // instance() is null when loading fails and the cast keeps it null, so a broken file and a
        // foreign plugin are handled alike.
        if (auto* factory = qobject_cast<UpdateClientFactory*>(loader.instance()))
            return factory->create(config);
        problems << QStringLiteral("%1 (%2)").arg(path, loader.errorString());
    }
    // Empty here means that no folder held the file.
    if (problems.isEmpty())
        problems << QStringLiteral("%1 not found in %2")
                        .arg(QString::fromLatin1(fileName), folders.join(QStringLiteral(", ")));
    Diagnostics::log(QStringLiteral("update component not loaded: ") +
                     problems.join(QStringLiteral("; ")));
    return nullptr;
}
