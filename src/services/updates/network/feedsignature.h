#pragma once

#include "updateclient.h"

#include <QByteArrayView>
#include <QString>

// The feed's Ed25519 signature, made over the feed's exact bytes.
namespace FeedSignature {
// `signature` is the base64 text beside the feed (white space around it is ignored);
// `publicKey` the 32-byte key in base64. Gives none, keyInvalid or signatureMismatch.
UpdateProblem verify(QByteArrayView feed, QByteArrayView signature, const QString& publicKey);
} // namespace FeedSignature
