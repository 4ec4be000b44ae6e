#pragma once

#include <QProcess>
#include <QStringList>

// Input as the user would make it, through xdotool on the test's X server. Runs to completion
// without processing Qt events, so no timer of the code under test fires meanwhile.
inline bool xdotool(const QStringList& args) {
    return QProcess::execute(QStringLiteral("xdotool"), args) == 0;
}

inline bool movePointerTo(int x, int y) {
    return xdotool({QStringLiteral("mousemove"), QString::number(x), QString::number(y)});
}
