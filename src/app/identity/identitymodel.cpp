/*
 * Binds the model to a bundle that must outlive it.
 */
#include "identitymodel.h"

IdentityModel::IdentityModel(const BundleInfo& bundle, QObject* parent)
    : QObject(parent)
    , m_identity(bundle) {}
