#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QSize>
#include <QStringList>
#include <QVariantMap>

// A StatusNotifierItem seen from outside, as a tray host sees it: its properties, the signals it
// sends, and clicks on it. Every call waits for its answer while handling events, so the item
// may live in the test's own process.
class StatusNotifierProbe : public QObject {
    Q_OBJECT

public:
    StatusNotifierProbe(QDBusConnection bus, QString service);

    QVariantMap properties();
    QString stringProperty(const QString& name);
    QString toolTipTitle();
    QString toolTipText();
    QList<QSize> iconSizes();
    // Calls a method of the item (Activate, ContextMenu, SecondaryActivate, Scroll); false on an
    // error or no answer.
    bool call(const QString& method, const QVariantList& arguments);

    // What the item announced, in order.
    QStringList labels;
    QStringList guides;
    int newIcons = 0;
    int newToolTips = 0;

private slots:
    void newLabel(const QString& label, const QString& guide);
    void newIcon() { ++newIcons; }
    void newToolTip() { ++newToolTips; }

private:
    QDBusMessage ask(QDBusMessage message);
    // Its title and its text.
    std::pair<QString, QString> toolTip();

    QDBusConnection m_bus;
    QString m_service;
};
