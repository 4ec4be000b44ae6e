#include "desktopmatrix.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace DesktopMatrix {

void record(const QString& table, const QString& row, const QString& column,
            const QString& verdict) {
    const QString folder = qEnvironmentVariable("TOVANI_DESKTOP_MATRIX");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    // One file per test program, so that tests running at once never write the same file.
    QFile file(folder + QLatin1Char('/') + QCoreApplication::applicationName() +
               QStringLiteral(".tsv"));
    if (!file.open(QIODevice::Append | QIODevice::Text))
        qFatal("cannot write %s", qPrintable(file.fileName()));
    const QStringList cells{table, row, column, verdict};
    for (const QString& cell : cells)
        Q_ASSERT(!cell.contains(QLatin1Char('\t')) && !cell.contains(QLatin1Char('\n')));
    file.write(cells.join(QLatin1Char('\t')).toUtf8() + '\n');
}

} // namespace DesktopMatrix
