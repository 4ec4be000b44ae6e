#pragma once

#include <QString>
#include <functional>

// What the desktop offers for keeping the computer awake. Return codes: 0 is success.
class PowerAssertionPlatform {
public:
    // The answer to a creation: the return code and, on success, the new assertion's id.
    using Created = std::function<void(int code, quint32 id)>;

    virtual ~PowerAssertionPlatform() = default;
    // Asks for an assertion of `type` ("PreventUserIdleSystemSleep" or
    // "PreventUserIdleDisplaySleep") at `level`, named `name`. Never waits for the desktop:
    // `done` runs once, on the main thread, when the answer is in (possibly before this
    // returns).
    virtual void createAssertion(const QString& type, int level, const QString& name,
                                 Created done) = 0;
    virtual int releaseAssertion(quint32 id) = 0;
    // Counts as fresh user input. `id` is in/out: the assertion kept for that activity, which
    // may hold the display awake where nothing hears declared activity; released like the
    // others.
    virtual int declareUserActivity(const QString& name, int type, quint32& id) = 0;
};
