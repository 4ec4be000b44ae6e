#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <optional>

// The running Tovani's session (app.tovani.Session), as a command line reaches it over the
// session bus: its properties, its calls, and its changes as they are sent.
class SessionClient : public QObject {
    Q_OBJECT

public:
    explicit SessionClient(QDBusConnection bus, QObject* parent = nullptr);

    bool isRunning() const;
    // Starts Tovani (this very program, on its own) when it does not run, and waits until it
    // owns its name; false when it did not come.
    bool ensureRunning();

    // Every property; empty when Tovani does not run or does not answer.
    QVariantMap properties() const;
    // Calls a method; the error's text, or none when it succeeded.
    std::optional<QString> call(const QString& method, const QVariantList& arguments,
                                QVariant* reply = nullptr) const;

    // Follows the properties from now on: `changed` comes with each change, and `lost` when
    // Tovani quits.
    void follow();

signals:
    void changed();
    void lost();

private slots:
    void onPropertiesChanged(const QString& interface, const QVariantMap& values,
                             const QStringList& invalidated);

private:
    QDBusConnection m_bus;
};
