// QML's way to the shared settings. Kept in a file of its own so that a program that never
// loads QML does not link the QML library for it.
#include "appsettings.h"

#include <QJSEngine>

AppSettings* AppSettings::create(QQmlEngine*, QJSEngine*) {
    AppSettings* instance = &shared();
    QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
    return instance;
}
