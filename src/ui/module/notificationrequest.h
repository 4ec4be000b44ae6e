#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// Asks whether Tovani may show notifications; the answer arrives later through `answered`,
// on the main thread, once per question.
class NotificationRequest : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    using QObject::QObject;
    Q_INVOKABLE void send();

signals:
    void answered(bool granted);
};
