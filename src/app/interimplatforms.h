/*
 * Implements three platform interfaces with fixed answers: queries report nothing or a refusal,
 * and requests to the desktop do nothing. Only quitting and the program's path are real.
 */
#pragma once

#include "batterymonitor.h"
#include "idletime.h"
#include "mousejiggler.h"
#include "permissionsservice.h"

#include <QCoreApplication>

// The simplest honest stand-ins for desktop services not wired yet: no idle time,
// no synthetic pointer input.
class NoIdleTime final : public IdleTimeSource {
public:
    // Zero means input just now, so the user never appears idle.
    double secondsSinceLastInput() override { return 0; }
};

class NoPointer final : public PointerPlatform {
public:
    bool openEventSource() override { return false; }
    std::optional<QPointF> pointerLocation() override { return std::nullopt; }
    bool liesOnDisplay(QPointF) override { return false; }
    bool postMouseMoved(QPointF) override { return false; }
};

class NoInputAccess final : public InputAccessPlatform {
public:
    bool preflightPostEventAccess() override { return false; }
    bool isTrusted() override { return false; }
    void requestPostEventAccess() override {}
    void openAccessSettings() override {}
    // Nothing is launched, but `done` is still called, at once and before this returns, so a
    // caller waiting for it goes on.
    void launchNewInstance(std::function<void()> done) override { done(); }
    void quit() override { QCoreApplication::quit(); }
    QString executablePath() override { return QCoreApplication::applicationFilePath(); }
};
