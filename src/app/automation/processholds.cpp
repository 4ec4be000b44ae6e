/*
 * Ties each session holder to one process: hold() begins the holder, and the watch's signal ends
 * it.
 */
#include "processholds.h"

#include "processwatch.h"

ProcessHolds::ProcessHolds(SessionHolders& holders, QObject* parent)
    : QObject(parent)
    , m_holders(holders) {}

// Defined here because deleting a ProcessWatch needs the complete type, which the header only
// forward-declares.
ProcessHolds::~ProcessHolds() = default;

SessionHolders::Id ProcessHolds::hold(int pidfd, const SessionHolders::Holder& holder) {
    auto watch = std::make_unique<ProcessWatch>(pidfd);
    const SessionHolders::Id id = m_holders.begin(holder);
    connect(watch.get(), &ProcessWatch::ended, this, [this, id] {
        m_holders.end(id);
        // Not from inside its own signal.
        if (auto it = m_watches.find(id); it != m_watches.end())
            it->second.release()->deleteLater();
        // The entry's pointer was released above, so erasing it deletes nothing.
        m_watches.erase(id);
    });
    m_watches.emplace(id, std::move(watch));
    return id;
}
