#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// An Ed25519 key pair that signs update feeds in tests. Made fresh for each test, so no secret
// key is ever kept in the repository.
class FeedSigner {
public:
    FeedSigner();
    // A key pair saved by save(); none when the file is not one.
    static std::optional<FeedSigner> load(const QString& secretKeyFile);
    bool save(const QString& secretKeyFile, const QString& publicKeyFile) const;

    // The public key in base64, as the bundle information holds it.
    QString publicKey() const;
    // The detached signature of `feed`'s exact bytes, in base64.
    QByteArray sign(const QByteArray& feed) const;

private:
    FeedSigner(QByteArray publicKey, QByteArray secretKey);

    QByteArray m_public;
    QByteArray m_secret;
};
