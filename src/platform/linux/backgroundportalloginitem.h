#pragma once

#include "loginitemplatform.h"

#include <QDBusConnection>
#include <QVariantMap>
#include <functional>
#include <memory>

// Launch at login inside a Flatpak sandbox, where the autostart folder is out of reach: the
// desktop portal's Background interface writes the entry once the user allows Tovani to run in
// the background. Until it answers, and while it does not allow it, the registration waits for
// the user's approval. The portal tells nothing later, so its last answer is the status.
class BackgroundPortalLoginItem final : public LoginItemPlatform {
public:
    // One RequestBackground call with these options; `answered` gets the portal's response code
    // (0 answered, 1 cancelled, 2 otherwise ended) and results, later, on the main thread.
    using Answer = std::function<void(uint response, const QVariantMap& results)>;
    using Request = std::function<void(const QVariantMap& options, Answer answered)>;

    explicit BackgroundPortalLoginItem(Request request);
    // Requests through the portal on the session bus.
    static Request portalRequest(QDBusConnection bus);

    std::optional<QString> setRegistered(bool registered) override;
    Status status() override { return m_status; }
    // The portal offers no way to open its settings.
    bool canOpenSettings() override { return false; }
    void openSettings() override {}

private:
    void answer(quint64 request, bool registered, uint response, const QVariantMap& results);

    Request m_request;
    Status m_status = Status::notRegistered;
    // Only the answer to the latest request counts.
    quint64 m_requests = 0;
    // Answers that arrive after this object is gone are dropped.
    std::shared_ptr<int> m_lifetime = std::make_shared<int>();
};
