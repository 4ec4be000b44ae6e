/*
 * Makes a new client without a parent, owned by the returned pointer alone.
 */
#include "networkupdateplugin.h"

#include "networkupdateclient.h"

std::unique_ptr<UpdateClient> NetworkUpdatePlugin::create(const UpdateClientConfig& config) {
    return std::make_unique<NetworkUpdateClient>(config);
}
