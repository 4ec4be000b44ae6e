// Reading a feed and trusting its signature.
#include "feeddocument.h"
#include "feedsignature.h"
#include "feedsigner.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {
// 64 hex digits, that is 32 bytes once decoded.
const QString sha =
    QStringLiteral("9F86D081884C7D659A2FEAA0C55AD015A3BF4F1B2B0B822CD15D6C15B0F00A08");

// The valid starting point; the rejection rows each change one thing about it, so a failure points
// at a single rule.
QJsonObject validFeed() {
    return {{"version", "1.2"},         {"build", 57},
            {"notes", "Faster start."}, {"url", "https://tovani.app/download/tovani_1.2_amd64.deb"},
            {"size", 123456},           {"sha256", sha}};
}

// An Undefined value removes the member, while any other value replaces it. Rows can thus tell a
// missing member from one of the wrong type.
QJsonObject with(const QString& key, const QJsonValue& value) {
    QJsonObject feed = validFeed();
    if (value.isUndefined())
        feed.remove(key);
    else
        feed[key] = value;
    return feed;
}

QByteArray json(const QJsonObject& object) {
    return QJsonDocument(object).toJson();
}
} // namespace

class TestUpdateFeed : public QObject {
    Q_OBJECT

private slots:
    void readsTheFeed();
    void rejectsWhatIsNotAFeed_data();
    void rejectsWhatIsNotAFeed();
    void verifiesTheSignature_data();
    void verifiesTheSignature();
};

void TestUpdateFeed::readsTheFeed() {
    const auto feed = FeedDocument::parse(json(validFeed()));
    QVERIFY(feed);
    QCOMPARE(feed->version, QStringLiteral("1.2"));
    QCOMPARE(feed->build, 57);
    QCOMPARE(feed->notes, QStringLiteral("Faster start."));
    QCOMPARE(feed->url, QUrl(QStringLiteral("https://tovani.app/download/tovani_1.2_amd64.deb")));
    QCOMPARE(feed->size, 123456);
    // The parser hands out the decoded bytes, not the hex text, so the expected value is decoded
    // too.
    QCOMPARE(feed->sha256, QByteArray::fromHex(sha.toLatin1()));

    // Notes may be left out; unknown members are ignored.
    QJsonObject sparse = with(QStringLiteral("notes"), QJsonValue::Undefined);
    sparse[QStringLiteral("channel")] = "stable";
    const auto withoutNotes = FeedDocument::parse(json(sparse));
    QVERIFY(withoutNotes);
    // A null and an empty QString compare equal, so this accepts either for missing notes.
    QCOMPARE(withoutNotes->notes, QString());
}

void TestUpdateFeed::rejectsWhatIsNotAFeed_data() {
    QTest::addColumn<QByteArray>("document");
    const auto missing = QJsonValue(QJsonValue::Undefined);

    QTest::newRow("not JSON") << QByteArray("version=1.2");
    QTest::newRow("an array") << QByteArray("[]");
    // A complete feed followed by one more byte: the whole input has to be JSON, not just its
    // beginning.
    QTest::newRow("trailing garbage") << json(validFeed()) + "x";
    QTest::newRow("no version") << json(with("version", missing));
    QTest::newRow("blank version") << json(with("version", "  "));
    QTest::newRow("version a number") << json(with("version", 1.2));
    QTest::newRow("no build") << json(with("build", missing));
    QTest::newRow("build a text") << json(with("build", "57"));
    // JSON numbers are read as doubles, so a whole-number check is needed; plain truncation would
    // turn 57.5 into an acceptable 57.
    QTest::newRow("build a fraction") << json(with("build", 57.5));
    QTest::newRow("build zero") << json(with("build", 0));
    QTest::newRow("notes a number") << json(with("notes", 3));
    QTest::newRow("no url") << json(with("url", missing));
    QTest::newRow("url not http") << json(with("url", "file:///tmp/tovani.deb"));
    // QUrl accepts this as scheme https with the path tovani.deb and no host, so checking the
    // scheme alone would let it through.
    QTest::newRow("url without host") << json(with("url", "https:tovani.deb"));
    QTest::newRow("size zero") << json(with("size", 0));
    QTest::newRow("size negative") << json(with("size", -5));
    // Doubles hold every whole number just up to 2^53, and 1e300 does not fit a 64-bit integer
    // either.
    QTest::newRow("size beyond exact numbers") << json(with("size", 1e300));
    QTest::newRow("no sha256") << json(with("sha256", missing));
    // 62 digits are still well-formed hex and decode to 31 bytes, so the length is all that is
    // wrong.
    QTest::newRow("sha256 too short") << json(with("sha256", sha.left(62)));
    // QByteArray::fromHex() skips the "g", and the 63 digits left still decode to 32 bytes. A
    // check of the decoded length would therefore miss this; the text itself has to be examined.
    // The copy is needed because replace() edits in place and sha is const.
    QTest::newRow("sha256 not hex") << json(with("sha256", QString(sha).replace(0, 1, "g")));
}

void TestUpdateFeed::rejectsWhatIsNotAFeed() {
    QFETCH(QByteArray, document);
    QVERIFY(!FeedDocument::parse(document));
}

void TestUpdateFeed::verifiesTheSignature_data() {
    QTest::addColumn<QByteArray>("feed");
    QTest::addColumn<QByteArray>("signature");
    QTest::addColumn<QString>("publicKey");
    QTest::addColumn<UpdateProblem>("problem");

    const FeedSigner signer;
    // Must hold a different key pair from signer, or the row signed by another key would verify.
    const FeedSigner other;
    const QByteArray feed = json(validFeed());
    const QByteArray signature = signer.sign(feed);
    QByteArray altered = feed;
    // Flips the lowest bit of the middle byte, so the length stays the same and the content
    // differs by one bit.
    altered[altered.size() / 2] = altered[altered.size() / 2] ^ 1;

    QTest::newRow("signed") << feed << signature << signer.publicKey() << UpdateProblem::none;
    // Signature files often end with a newline, so whitespace after the base64 text must not count
    // as a mismatch.
    QTest::newRow("signature with a line break after it")
        << feed << signature + "\n"
        << signer.publicKey() << UpdateProblem::none;
    QTest::newRow("one bit changed after signing")
        << altered << signature << signer.publicKey() << UpdateProblem::signatureMismatch;
    QTest::newRow("signed by another key")
        << feed << other.sign(feed) << signer.publicKey() << UpdateProblem::signatureMismatch;
    // 40 is a multiple of four, so the rest is still proper base64 and decodes to 30 bytes; the
    // length is what gives it away.
    QTest::newRow("signature cut short")
        << feed << signature.left(40) << signer.publicKey() << UpdateProblem::signatureMismatch;
    QTest::newRow("signature not base64")
        << feed << QByteArray(88, '!') << signer.publicKey() << UpdateProblem::signatureMismatch;
    // verify() reports an empty signature as a mismatch, with no separate result for it.
    QTest::newRow("empty signature")
        << feed << QByteArray() << signer.publicKey() << UpdateProblem::signatureMismatch;
    // Feed and signature are good in both key rows, so the problem reported has to come from the
    // key. Callers can tell a bad key from a bad signature.
    QTest::newRow("key of the wrong length")
        << feed << signature << signer.publicKey().left(40) << UpdateProblem::keyInvalid;
    QTest::newRow("key not base64")
        << feed << signature << QStringLiteral("not a key at all") << UpdateProblem::keyInvalid;
}

void TestUpdateFeed::verifiesTheSignature() {
    QFETCH(QByteArray, feed);
    QFETCH(QByteArray, signature);
    QFETCH(QString, publicKey);
    QFETCH(UpdateProblem, problem);
    QCOMPARE(FeedSignature::verify(feed, signature, publicKey), problem);
}

QTEST_GUILESS_MAIN(TestUpdateFeed)
#include "tst_updatefeed.moc"
