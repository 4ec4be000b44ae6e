#pragma once

#include <QByteArray>
#include <QDBusArgument>
#include <QList>
#include <QMetaType>
#include <QString>

class QImage;

// The image form of org.kde.StatusNotifierItem, (iiay): width, height and the pixels as ARGB32
// in network byte order, not premultiplied.
struct SniPixmap {
    int width = 0;
    int height = 0;
    QByteArray bytes;

    static SniPixmap fromImage(const QImage& image);
};
using SniPixmaps = QList<SniPixmap>;

// The tooltip form, (sa(iiay)ss): icon name, icon pixmaps, title, text.
struct SniToolTip {
    QString iconName;
    SniPixmaps icon;
    QString title;
    QString text;
};

Q_DECLARE_METATYPE(SniPixmap)
Q_DECLARE_METATYPE(SniToolTip)

QDBusArgument& operator<<(QDBusArgument& argument, const SniPixmap& pixmap);
const QDBusArgument& operator>>(const QDBusArgument& argument, SniPixmap& pixmap);
QDBusArgument& operator<<(QDBusArgument& argument, const SniToolTip& toolTip);
const QDBusArgument& operator>>(const QDBusArgument& argument, SniToolTip& toolTip);

namespace StatusNotifierTypes {
// Makes the types known to Qt D-Bus; before the first object that uses them is exported.
void registerTypes();
} // namespace StatusNotifierTypes
