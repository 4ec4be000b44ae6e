#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

// The program's vocabulary for the views: every choice list with its titles and symbols, and the
// time texts, read from the one table of each type. QML cannot name enumeration cases that start
// with a lower-case letter, so views compare raw values ("jiggler") or take values from the lists.
class Catalog : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // [{value, key, title, symbol, detail}] in picker order.
    Q_PROPERTY(QVariantList modes READ modes CONSTANT)
    // [{value, key, title, shortTitle}]
    Q_PROPERTY(QVariantList presets READ presets CONSTANT)
    // [{value, key, title}]
    Q_PROPERTY(QVariantList appearances READ appearances CONSTANT)
    // [{value, key, title, symbol}]
    Q_PROPERTY(QVariantList settingsTabs READ settingsTabs CONSTANT)
    // The mode of automatic sessions: [{value, title}].
    Q_PROPERTY(QVariantList automaticModes READ automaticModes CONSTANT)

public:
    using QObject::QObject;

    static QVariantList modes();
    static QVariantList presets();
    static QVariantList appearances();
    static QVariantList settingsTabs();
    static QVariantList automaticModes();

    Q_INVOKABLE static QString modeKey(int mode);
    Q_INVOKABLE static int mode(const QString& key);
    Q_INVOKABLE static QString modeTitle(int mode);
    Q_INVOKABLE static QString modeDetail(int mode);
    Q_INVOKABLE static QString presetKey(int preset);
    Q_INVOKABLE static int preset(const QString& key);
    Q_INVOKABLE static QString tabKey(int tab);
    Q_INVOKABLE static int tab(const QString& key);
    // The length of automatic sessions: [{value (minutes, 0: until what holds them ends),
    // title}], the current one among them.
    Q_INVOKABLE static QVariantList automaticLengths(qint64 current);
    // The interval menu's entries [{value, title}] for the current interval in seconds.
    Q_INVOKABLE static QVariantList intervalChoices(qint64 current);
    // A session preset as the duration menu names it: "Custom (1 hr 30 min)" for the custom one.
    Q_INVOKABLE static QString presetMenuTitle(int preset, qint64 customMinutes);
    // A command of AppCommands by its name ("quit", "settings", ...); -1 for none.
    Q_INVOKABLE static int command(const QString& key);
    Q_INVOKABLE static QString clock(double seconds);
    Q_INVOKABLE static QString duration(double seconds);
    // [{weekday, symbol, name}]: the week in the locale's order (empty: the user's locale),
    // weekday 1 (Sunday) to 7 (Saturday).
    Q_INVOKABLE static QVariantList weekdays(const QString& localeName = QString());
};
