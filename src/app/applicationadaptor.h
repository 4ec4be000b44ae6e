#pragma once

#include <QDBusAbstractAdaptor>
#include <QVariantList>
#include <QVariantMap>
#include <functional>

// org.freedesktop.Application at /app/tovani/Tovani: how a second launch, a desktop shortcut or
// a script reaches the running Tovani. Actions: "toggle", "toggle-pause", "quit".
class ApplicationAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    struct Handlers {
        std::function<void()> activate;
        std::function<void()> toggle;
        std::function<void()> togglePause;
        std::function<void()> quit;
    };

    ApplicationAdaptor(QObject* parent, Handlers handlers);

public slots:
    void Activate(const QVariantMap& platformData);
    void Open(const QStringList& uris, const QVariantMap& platformData);
    void ActivateAction(const QString& name, const QVariantList& parameter,
                        const QVariantMap& platformData);

private:
    Handlers m_handlers;
};
