#pragma once

#include <QString>

// What the desktop offers for keeping the computer awake. Return codes: 0 is success.
class PowerAssertionPlatform {
public:
    virtual ~PowerAssertionPlatform() = default;
    // Creates an assertion of `type` ("PreventUserIdleSystemSleep" or
    // "PreventUserIdleDisplaySleep") at `level`, named `name`; writes its id on success.
    virtual int createAssertion(const QString& type, int level, const QString& name,
                                quint32& id) = 0;
    virtual int releaseAssertion(quint32 id) = 0;
    // Counts as fresh user input. `id` is in/out: the assertion kept for that activity.
    virtual int declareUserActivity(const QString& name, int type, quint32& id) = 0;
};
