#pragma once

#include <QQuickImageProvider>

// "image://symbol/<symbol name>?<colour in hex>": the program's icons for QML, tinted as the view
// asks (for example "image://symbol/power?ffffff", or "aarrggbb" with opacity). The size is the
// requested one, 16 by default.
class SymbolImageProvider final : public QQuickImageProvider {
public:
    SymbolImageProvider();
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};
