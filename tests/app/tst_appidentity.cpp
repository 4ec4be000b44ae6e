// What the program knows about itself: every rule and fallback of reading the bundle.
#include "appidentity.h"
#include "compiledbundle.h"
#include "jsonbundleinfo.h"

#include <QJsonObject>
#include <QTest>

namespace {
// Builds small JSON bundles, reads them through AppIdentity and compares six results for each: the
// version, the About line, the display name, the two addresses and whether updates are configured.
// Each table row isolates one rule of trimming, fallback or acceptance, and the test body treats
// all rows alike. A last test reads the bundle compiled into the test build instead, where the
// texts must have come through the build unchanged.
const QString none; // an absent address
const QString httpsFeed = QStringLiteral("https://tovani.app/updates/feed.json");
const QString key = QStringLiteral("bWFkZSB1cCBwdWJsaWMga2V5IGZvciB0ZXN0cyBvbmx5IQ==");
} // namespace

class TestAppIdentity : public QObject {
    Q_OBJECT

private slots:
    void readsTheBundle_data();
    void readsTheBundle();
    void compiledBundleKeepsTheConfiguredTexts();
};

void TestAppIdentity::readsTheBundle_data() {
    QTest::addColumn<QJsonObject>("bundle");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("aboutLine");
    QTest::addColumn<QString>("displayName");
    QTest::addColumn<QString>("website");
    QTest::addColumn<QString>("support");
    QTest::addColumn<bool>("updatesConfigured");

    // The rows name their keys by AppIdentity's own constants, so a renamed key cannot quietly
    // turn a row into a test of an absent value.
    const QString v = AppIdentity::shortVersionKey;
    const QString b = AppIdentity::buildKey;
    const QString web = AppIdentity::websiteKey;
    const QString mail = AppIdentity::supportEmailKey;
    const QString feed = AppIdentity::updateFeedKey;
    const QString pub = AppIdentity::updatePublicKeyKey;
    const QString display = AppIdentity::displayNameKey;
    const QString name = AppIdentity::nameKey;
    const QString tovani = QStringLiteral("Tovani");

    QTest::newRow("empty bundle: every fallback")
        << QJsonObject{} << "1.0 (1)"
        << "Version 1.0 (1)" << tovani << none << none << false;
    // The About line puts the raw text between its own spaces, hence two spaces on each side of
    // 2.1; the version trims first.
    QTest::newRow("spaces around the version are trimmed, the About line keeps them")
        << QJsonObject{{v, " 2.1 "}, {b, "57"}} << "2.1 (57)"
        << "Version  2.1  (57)" << tovani << none << none << false;
    // Only the tabs go: "57\n" keeps its line break in both results.
    QTest::newRow("tabs are trimmed, line breaks are not")
        << QJsonObject{{v, "\t2.1\t"}, {b, "57\n"}} << "2.1 (57\n)"
        << "Version \t2.1\t (57\n)" << tovani << none << none << false;
    // The build text has two spaces before its placeholder and still falls back to 1, so leading
    // blanks do not hide a placeholder. The About line applies no such check and shows both texts
    // raw.
    QTest::newRow("unexpanded placeholder")
        << QJsonObject{{v, "$(MARKETING_VERSION)"}, {b, "  $(BUILD)"}} << "1.0 (1)"
        << "Version $(MARKETING_VERSION) (  $(BUILD))" << tovani << none << none << false;
    // A blank text counts as missing for the version but not for the About line, which falls back
    // only when the key is absent or, as in the next row, holds no text.
    QTest::newRow("blank texts") << QJsonObject{{v, " \t "}, {b, ""}} << "1.0 (1)"
                                 << "Version  \t  ()" << tovani << none << none << false;
    QTest::newRow("numbers are not texts") << QJsonObject{{v, 2.1}, {b, 57}} << "1.0 (1)"
                                           << "Version 1.0 (1)" << tovani << none << none << false;
    QTest::newRow("display name first")
        << QJsonObject{{display, " Tovani Beta "}, {name, "Other"}} << "1.0 (1)"
        << "Version 1.0 (1)"
        << "Tovani Beta" << none << none << false;
    // The fallback goes in steps: display name, then name, and only then the built-in "Tovani".
    QTest::newRow("blank display name gives the name")
        << QJsonObject{{display, "  "}, {name, "Tovani Nightly"}} << "1.0 (1)"
        << "Version 1.0 (1)"
        << "Tovani Nightly" << none << none << false;
    // The website is trimmed before it is parsed, and the support address gains its mailto: scheme
    // here; the bundle holds the bare address.
    QTest::newRow("https website and a support address")
        << QJsonObject{{web, " https://tovani.app "}, {mail, "help@tovani.app"}} << "1.0 (1)"
        << "Version 1.0 (1)" << tovani << "https://tovani.app"
        << "mailto:help@tovani.app" << false;
    QTest::newRow("http website") << QJsonObject{{web, "http://tovani.app/about"}} << "1.0 (1)"
                                  << "Version 1.0 (1)" << tovani << "http://tovani.app/about"
                                  << none << false;
    QTest::newRow("ftp website is no website")
        << QJsonObject{{web, "ftp://tovani.app"}} << "1.0 (1)"
        << "Version 1.0 (1)" << tovani << none << none << false;
    // QUrl lowercases a scheme when it parses, so this row fails if the check is moved from the
    // text to the parsed URL.
    QTest::newRow("the scheme is compared as written")
        << QJsonObject{{web, "HTTPS://tovani.app"}} << "1.0 (1)"
        << "Version 1.0 (1)" << tovani << none << none << false;
    // A space in the host and a space in the mail address each give no address rather than a
    // broken link.
    QTest::newRow("an address that does not parse")
        << QJsonObject{{web, "https://tovani app"}, {mail, "help desk@tovani.app"}} << "1.0 (1)"
        << "Version 1.0 (1)" << tovani << none << none << false;
    QTest::newRow("feed and key: updates configured")
        << QJsonObject{{feed, httpsFeed}, {pub, key}} << "1.0 (1)"
        << "Version 1.0 (1)" << tovani << none << none << true;
    QTest::newRow("http feed and key: updates configured")
        << QJsonObject{{feed, "http://127.0.0.1:8000/feed.json"}, {pub, key}} << "1.0 (1)"
        << "Version 1.0 (1)" << tovani << none << none << true;
    QTest::newRow("feed without key") << QJsonObject{{feed, httpsFeed}} << "1.0 (1)"
                                      << "Version 1.0 (1)" << tovani << none << none << false;
    QTest::newRow("key without feed") << QJsonObject{{pub, key}} << "1.0 (1)"
                                      << "Version 1.0 (1)" << tovani << none << none << false;
    // The key is not blank by length, only after trimming, and then counts as missing.
    QTest::newRow("blank key") << QJsonObject{{feed, httpsFeed}, {pub, " \t"}} << "1.0 (1)"
                               << "Version 1.0 (1)" << tovani << none << none << false;
    QTest::newRow("feed with another scheme")
        << QJsonObject{{feed, "file:///srv/feed.json"}, {pub, key}} << "1.0 (1)"
        << "Version 1.0 (1)" << tovani << none << none << false;
    // The key is present here, so the placeholder feed alone must turn updates off.
    QTest::newRow("unexpanded feed placeholder")
        << QJsonObject{{feed, "$(UPDATE_FEED)"}, {pub, key}} << "1.0 (1)"
        << "Version 1.0 (1)" << tovani << none << none << false;
}

void TestAppIdentity::readsTheBundle() {
    QFETCH(QJsonObject, bundle);
    QFETCH(QString, version);
    QFETCH(QString, aboutLine);
    QFETCH(QString, displayName);
    QFETCH(QString, website);
    QFETCH(QString, support);
    QFETCH(bool, updatesConfigured);

    const JsonBundleInfo info(bundle);
    const AppIdentity identity(info);
    QCOMPARE(identity.version(), version);
    QCOMPARE(identity.aboutVersionLine(), aboutLine);
    QCOMPARE(identity.displayName(), displayName);
    // An absent address becomes an empty QUrl, whose text is empty and so equals the rows' none.
    QCOMPARE(identity.websiteURL().value_or(QUrl()).toString(), website);
    QCOMPARE(identity.supportURL().value_or(QUrl()).toString(), support);
    QCOMPARE(identity.updatesConfigured(), updatesConfigured);
}

// The test build's bundle holds quotes, a backslash and build placeholders in its values.
void TestAppIdentity::compiledBundleKeepsTheConfiguredTexts() {
    const BundleInfo& bundle = CompiledBundle::info();
    const AppIdentity identity(bundle);
    QCOMPARE(identity.displayName(), QStringLiteral("Tovani"));
    QCOMPARE(identity.version(), QStringLiteral("2.1 \"beta\" (57)"));
    // Read straight from the bundle, not through websiteURL(), since parsing could rewrite the
    // backslash. The @VERSION@ must survive as plain text, not be filled in by the build.
    QCOMPARE(bundle.value(AppIdentity::websiteKey).toString(),
             QStringLiteral("https://tovani.app/a\\b?v=@VERSION@"));
    QCOMPARE(identity.supportURL().value_or(QUrl()).toString(),
             QStringLiteral("mailto:help@tovani.app"));
    // Empty values leave their keys out.
    QVERIFY(bundle.value(AppIdentity::updateFeedKey).isUndefined());
    QVERIFY(bundle.value(AppIdentity::updatePublicKeyKey).isUndefined());
    QVERIFY(!identity.updatesConfigured());
}

QTEST_GUILESS_MAIN(TestAppIdentity)
#include "tst_appidentity.moc"
