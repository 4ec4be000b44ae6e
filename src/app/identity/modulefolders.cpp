/*
 * Lists module folders from the running program's location and two paths set at build time.
 */
#include "modulefolders.h"

#include <QCoreApplication>
#include <QDir>

QStringList ModuleFolders::standard() {
    const QString programFolder = QCoreApplication::applicationDirPath();
    QStringList folders;
    for (const QString& folder :
         {programFolder,
          QDir::cleanPath(programFolder + QStringLiteral("/" TOVANI_MODULE_DIR_FROM_PROGRAM)),
          QStringLiteral(TOVANI_MODULE_DIR)}) {
        // Folders can coincide; the first place counts.
        if (!folders.contains(folder))
            folders << folder;
    }
    return folders;
}
