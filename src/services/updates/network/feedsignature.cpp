/*
 * Decodes the key and the signature to their exact lengths, then has libsodium check the signature
 * over the feed's untouched bytes. A malformed key is reported before the signature is looked at.
 */
#include "feedsignature.h"

#include <sodium.h>

namespace {
std::optional<QByteArray> strictBase64(QByteArrayView text, qsizetype length) {
    const auto decoded =
        QByteArray::fromBase64Encoding(text.toByteArray(), QByteArray::AbortOnBase64DecodingErrors);
    // The verifying call takes both arrays as bare pointers, so a shorter one would be read past
    // its end.
    if (!decoded || decoded.decoded.size() != length)
        return std::nullopt;
    return decoded.decoded;
}
} // namespace

UpdateProblem FeedSignature::verify(QByteArrayView feed, QByteArrayView signature,
                                    const QString& publicKey) {
    // Negative only when libsodium cannot start, and the feed is then refused; repeated calls
    // return 1.
    if (sodium_init() < 0)
        return UpdateProblem::signatureMismatch;
    const auto key = strictBase64(publicKey.toLatin1(), crypto_sign_PUBLICKEYBYTES);
    if (!key)
        return UpdateProblem::keyInvalid;
    const auto bytes = strictBase64(signature.trimmed(), crypto_sign_BYTES);
    if (!bytes)
        return UpdateProblem::signatureMismatch;
    const int verified = crypto_sign_verify_detached(
        reinterpret_cast<const unsigned char*>(bytes->constData()),
        reinterpret_cast<const unsigned char*>(feed.data()), static_cast<size_t>(feed.size()),
        reinterpret_cast<const unsigned char*>(key->constData()));
    return verified == 0 ? UpdateProblem::none : UpdateProblem::signatureMismatch;
}
