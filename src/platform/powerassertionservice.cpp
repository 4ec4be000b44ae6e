/*
 * Each kind has a slot recording the granted id, whether a request is under way and whether its
 * answer is still wanted. hold() sets the wish and sends a request unless one is already out; the
 * answer callback then keeps the id or gives it back, going by the wish at that moment.
 * releaseAll(), which the destructor also runs, clears the wishes and gives back what is held. An
 * answer may arrive after the service is destroyed, but the platform must still exist then.
 */
#include "powerassertionservice.h"

#include <utility>

#include <optional>

namespace {
constexpr int assertionLevelOn = 255;
constexpr int userActiveLocal = 0;
} // namespace

struct PowerAssertionService::Slots {
    struct Slot {
        std::optional<quint32> held;
        bool pending = false;
        bool wanted = false; // a pending answer is to be kept
    };
    std::array<Slot, 2> kinds;

    // The enumerator's value is the array index, so a new Kind needs a larger array, and an entry
    // in allKinds for releaseAll() to reach it.
    Slot& at(Kind kind) { return kinds[static_cast<size_t>(kind)]; }
    const Slot& at(Kind kind) const { return kinds[static_cast<size_t>(kind)]; }
};

QString PowerAssertionService::typeName(Kind kind) {
    return kind == Kind::system ? QStringLiteral("PreventUserIdleSystemSleep")
                                : QStringLiteral("PreventUserIdleDisplaySleep");
}

PowerAssertionService::PowerAssertionService(PowerAssertionPlatform& platform)
    : m_platform(platform)
    , m_slots(std::make_shared<Slots>()) {}

PowerAssertionService::~PowerAssertionService() {
    releaseAll();
}

bool PowerAssertionService::isHeld(Kind kind) const {
    return m_slots->at(kind).held.has_value();
}

bool PowerAssertionService::isPending(Kind kind) const {
    const auto& slot = m_slots->at(kind);
    return slot.pending && slot.wanted;
}

void PowerAssertionService::hold(Kind kind, const QString& reason) {
    auto& slot = m_slots->at(kind);
    if (slot.held)
        return;
    // Set before the pending check, so that hold, releaseAll, hold during one wait ends with the
    // wish on and the single answer kept. The later reason is not passed on.
    slot.wanted = true;
    if (slot.pending)
        return; // the answer on its way will do
    // Set before the call: if the platform answered from inside createAssertion, setting it
    // afterwards would leave the kind pending for good and block later holds.
    slot.pending = true;
    std::weak_ptr<Slots> weak = m_slots;
    // The callback captures this pointer instead of `this`, which may be gone by the time the
    // answer comes.
    PowerAssertionPlatform* platform = &m_platform;
    m_platform.createAssertion(typeName(kind), assertionLevelOn, reason,
                               [weak, platform, kind](int code, quint32 id) {
                                   const auto alive = weak.lock();
                                   if (!alive) {
                                       // The holder is gone: nobody wants what was granted.
                                       if (code == 0)
                                           platform->releaseAssertion(id);
                                       return;
                                   }
                                   auto& answered = alive->at(kind);
                                   answered.pending = false;
                                   if (code != 0)
                                       return; // not held; the next hold asks again
                                   if (answered.wanted)
                                       answered.held = id;
                                   else
                                       platform->releaseAssertion(id);
                               });
}

void PowerAssertionService::releaseAll() {
    for (Kind kind : allKinds) {
        auto& slot = m_slots->at(kind);
        slot.wanted = false;
        if (auto held = slot.held) {
            // Forget it first: a release that fails is never retried.
            slot.held.reset();
            m_platform.releaseAssertion(*held);
        }
    }
    // Where the desktop hears no declared activity, the platform holds the display for it.
    if (m_userActivityAssertion != 0)
        m_platform.releaseAssertion(std::exchange(m_userActivityAssertion, 0));
}

void PowerAssertionService::declareUserActivity(const QString& reason) {
    m_platform.declareUserActivity(reason, userActiveLocal, m_userActivityAssertion);
}
