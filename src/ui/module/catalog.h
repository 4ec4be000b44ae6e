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

public:
    using QObject::QObject;

    static QVariantList modes();
    static QVariantList presets();
    static QVariantList appearances();
    static QVariantList settingsTabs();

    Q_INVOKABLE static QString modeKey(int mode);
    Q_INVOKABLE static int mode(const QString& key);
    Q_INVOKABLE static QString modeTitle(int mode);
    Q_INVOKABLE static QString modeDetail(int mode);
    Q_INVOKABLE static QString presetKey(int preset);
    Q_INVOKABLE static int preset(const QString& key);
    Q_INVOKABLE static QString tabKey(int tab);
    Q_INVOKABLE static int tab(const QString& key);
    Q_INVOKABLE static QString clock(double seconds);
    Q_INVOKABLE static QString duration(double seconds);
    // [{weekday, symbol, name}]: the week in the locale's order (empty: the user's locale),
    // weekday 1 (Sunday) to 7 (Saturday).
    Q_INVOKABLE static QVariantList weekdays(const QString& localeName = QString());
};
