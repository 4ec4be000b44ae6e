/*
 * Sets up the whole tray presence in one constructor, so a program only has to create a FloorTray
 * after its QApplication and keep it alive while the event loop runs.
 */
#pragma once

// What every floor program has: a tray icon with its menu.
#include <QApplication>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QSystemTrayIcon>

struct FloorTray {
    // Declared before the icon and so destroyed after it: setContextMenu() does not take ownership
    // of the menu.
    QMenu menu;
    QSystemTrayIcon icon;

    FloorTray() {
        QPixmap pixmap(22, 22);
        pixmap.fill(QColor(0x8a, 0x8a, 0x8a));
        menu.addAction(QStringLiteral("Start / Stop"));
        menu.addAction(QStringLiteral("Pause / Resume"));
        menu.addSeparator();
        menu.addAction(QStringLiteral("Quit"), qApp, &QCoreApplication::quit);
        icon.setIcon(QIcon(pixmap));
        icon.setToolTip(QStringLiteral("Floor"));
        icon.setContextMenu(&menu);
        icon.show();
    }
};
