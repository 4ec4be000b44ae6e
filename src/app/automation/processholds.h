#pragma once

#include "sessionholders.h"

#include <QObject>
#include <map>
#include <memory>

class ProcessWatch;

// Sessions held while processes run, each process given by a pidfd (from `tovani --while`,
// `tovani --run` or a script over D-Bus): its holder ends when the process does.
class ProcessHolds : public QObject {
    Q_OBJECT

public:
    explicit ProcessHolds(SessionHolders& holders, QObject* parent = nullptr);
    ~ProcessHolds() override;

    // Takes `pidfd`, which must name a running process (ProcessWatch::check).
    SessionHolders::Id hold(int pidfd, const SessionHolders::Holder& holder);
    int count() const { return int(m_watches.size()); }

private:
    SessionHolders& m_holders;
    std::map<SessionHolders::Id, std::unique_ptr<ProcessWatch>> m_watches;
};
