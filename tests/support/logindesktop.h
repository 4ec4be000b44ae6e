#pragma once

#include "dbusmockfixture.h"
#include "tovaniprocess.h"

#include <QVariantMap>
#include <memory>

// Tovani offscreen on private buses, with logind on the system bus and a tray host on the
// session bus: onboarded and in keepAwake mode, whose lock logind shows. Started by a test, or
// by the first command that asks for it.
struct LogindDesktop {
    PrivateBus system;
    PrivateBus session;
    std::unique_ptr<TovaniProcess> tovani;

    // The buses and their services, and the program ready to launch; `settings` over the above.
    bool start(const QVariantMap& settings = {});
    // The program ready to launch on the session bus at `sessionAddress`.
    void prepareTovani(const QString& sessionAddress, const QVariantMap& settings = {});
};
