/*
 * Passes the permission question to the shared notification service, or answers false at once when
 * there is none.
 */
#include "notificationrequest.h"

#include "notificationservice.h"
#include "sharedmodels.h"

#include <QPointer>

void NotificationRequest::send() {
    NotificationService* service = SharedModels::instance().notifications;
    if (!service) {
        emit answered(false);
        return;
    }
    // The reply may come after this object is destroyed.
    QPointer<NotificationRequest> self(this);
    service->requestAuthorization([self](bool granted) {
        if (self)
            emit self->answered(granted);
    });
}
