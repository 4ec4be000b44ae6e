#pragma once

#include "updateclient.h"

#include <QObject>

// The network module's entry point, loaded only by a build that is configured for updates.
class NetworkUpdatePlugin final : public QObject, public UpdateClientFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID UpdateClientFactory_iid)
    Q_INTERFACES(UpdateClientFactory)

public:
    std::unique_ptr<UpdateClient> create(const UpdateClientConfig& config) override;
};
