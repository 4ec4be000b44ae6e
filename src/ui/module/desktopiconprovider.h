#pragma once

#include <QQuickImageProvider>

// "image://desktopicon/NAME": an installed app's icon as its desktop entry names it (a theme
// icon's name, or a file's absolute path), drawn at the size asked for; the generic window
// symbol when the desktop's theme has none.
class DesktopIconProvider : public QQuickImageProvider {
public:
    DesktopIconProvider();
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};
