#pragma once

#include <QQuickImageProvider>

// "image://appicon/": the program's icon, as its windows show it.
class AppIconProvider : public QQuickImageProvider {
public:
    AppIconProvider();
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};
