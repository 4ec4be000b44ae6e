/*
 * Makes or loads an Ed25519 key pair with libsodium and signs feeds with it. Keys are held as raw
 * bytes and turned into base64 only in files and results. Both ways to a key pair run sodium_init
 * first, so signing needs no further set-up.
 */
#include "feedsigner.h"

#include <QFile>
#include <sodium.h>

namespace {
// data() detaches a shared array, so writing through this pointer leaves other copies alone.
unsigned char* bytes(QByteArray& array) {
    return reinterpret_cast<unsigned char*>(array.data());
}
const unsigned char* bytes(const QByteArray& array) {
    return reinterpret_cast<const unsigned char*>(array.constData());
}

bool writeFile(const QString& path, const QByteArray& contents) {
    QFile file(path);
    // A short write counts as failure too.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(contents) == contents.size();
}
} // namespace

FeedSigner::FeedSigner()
    : m_public(crypto_sign_PUBLICKEYBYTES, '\0')
    , m_secret(crypto_sign_SECRETKEYBYTES, '\0') {
    // Negative means failure; a repeated call returns 1 and passes.
    if (sodium_init() < 0)
        qFatal("libsodium cannot start");
    crypto_sign_keypair(bytes(m_public), bytes(m_secret));
}

FeedSigner::FeedSigner(QByteArray publicKey, QByteArray secretKey)
    : m_public(std::move(publicKey))
    , m_secret(std::move(secretKey)) {}

std::optional<FeedSigner> FeedSigner::load(const QString& secretKeyFile) {
    QFile file(secretKeyFile);
    if (sodium_init() < 0 || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray secret = QByteArray::fromBase64(file.readAll().trimmed());
    // The decoded length is the only check on the contents.
    if (secret.size() != crypto_sign_SECRETKEYBYTES)
        return std::nullopt;
    QByteArray publicKey(crypto_sign_PUBLICKEYBYTES, '\0');
    // An Ed25519 secret key in libsodium's form contains its public key, so the secret file alone
    // restores the pair.
    crypto_sign_ed25519_sk_to_pk(bytes(publicKey), bytes(secret));
    return FeedSigner(publicKey, secret);
}

bool FeedSigner::save(const QString& secretKeyFile, const QString& publicKeyFile) const {
    // If the secret key cannot be written, the public file is not touched.
    return writeFile(secretKeyFile, m_secret.toBase64() + '\n') &&
           writeFile(publicKeyFile, m_public.toBase64() + '\n');
}

QString FeedSigner::publicKey() const {
    return QString::fromLatin1(m_public.toBase64());
}

QByteArray FeedSigner::sign(const QByteArray& feed) const {
    QByteArray signature(crypto_sign_BYTES, '\0');
    crypto_sign_detached(bytes(signature), nullptr, bytes(feed), size_t(feed.size()),
                         bytes(m_secret));
    return signature.toBase64();
}
