// Any bytes as a downloaded feed and its signature: reading never crashes, a feed that reads
// is within its bounds and reads back the same once written out again, and no signature
// verifies bytes that were never signed.
#include "feeddocument.h"
#include "feedsignature.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <cstdlib>

namespace {
// A valid Ed25519 public key that signed none of the inputs.
const QString publicKey = QStringLiteral("LD/ch3egtTdZgTM/To0yYJk/Cp46BliPFOPWkeW1dbs=");

QByteArray written(const UpdateFeed& feed) {
    QJsonObject object{{QStringLiteral("version"), feed.version},
                       {QStringLiteral("build"), feed.build},
                       {QStringLiteral("url"), feed.url.toString(QUrl::FullyEncoded)},
                       {QStringLiteral("size"), feed.size},
                       {QStringLiteral("sha256"), QString::fromLatin1(feed.sha256.toHex())}};
    if (!feed.notes.isEmpty())
        object.insert(QStringLiteral("notes"), feed.notes);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    if (const auto feed = FeedDocument::parse(bytes)) {
        const QString scheme = feed->url.scheme();
        if (feed->build < 1 || feed->size < 1 || feed->sha256.size() != 32 ||
            feed->version.trimmed().isEmpty() || feed->url.host().isEmpty() ||
            (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
            std::abort();
        // Written out, it reads back as the same feed. An address is compared as written:
        // QUrl keeps some delimiters apart from their encoded forms (a '#' in a fragment).
        const auto again = FeedDocument::parse(written(*feed));
        if (!again || written(*again) != written(*feed) || again->build != feed->build ||
            again->size != feed->size || again->sha256 != feed->sha256 ||
            again->version != feed->version || again->notes != feed->notes)
            std::abort();
    }

    // The first line is taken as the signature, the rest as the feed.
    const QByteArrayView all(bytes);
    const qsizetype newline = all.indexOf('\n');
    const QByteArrayView signature = newline < 0 ? QByteArrayView() : all.first(newline);
    const QByteArrayView feed = newline < 0 ? all : all.sliced(newline + 1);
    if (FeedSignature::verify(feed, signature, publicKey) != UpdateProblem::signatureMismatch)
        std::abort();
    return 0;
}
