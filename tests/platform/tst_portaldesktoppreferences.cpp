// The desktop's look preferences through a Settings portal mock on a private bus, and the
// windows' appearance following it.
#include "appearance.h"
#include "dbusmockfixture.h"
#include "mockqueries.h"
#include "portaldesktoppreferences.h"
#include "tempstore.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QSignalSpy>
#include <QTest>

namespace {
const QString portal = QStringLiteral("org.freedesktop.portal.Desktop");
const QString path = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");

// A private bus with a Settings mock on it. Tests call start() before they build the preferences,
// so that the first reads find an answer.
struct Portal {
    PrivateBus bus;
    // Must stay below the bus: members are initialised in order of declaration, and this one is
    // made from it.
    QDBusConnection connection = bus.connect(QStringLiteral("tovani"));

    // `wraps`: how many variants the portal puts around a value (some versions use two).
    bool start(const QString& scheme, const QString& animations, int wraps) {
        if (!bus.startPlainMock(portal, path, settingsInterface))
            return false;
        // The scheme and animation arguments are pasted in as Python text, hence "1" and "True".
        // The reply is picked by args[1], the key, whatever the group; a key outside the two
        // raises an error. Both %3 markers take the same wrap count.
        const QString code =
            QStringLiteral("ret = {'color-scheme': dbus.UInt32(%1, variant_level=%3), "
                           "'enable-animations': dbus.Boolean(%2, variant_level=%3)}[args[1]]")
                .arg(scheme, animations)
                .arg(wraps);
        return MockQueries::addMethod(connection, portal, path, settingsInterface,
                                      QStringLiteral("Read"), QStringLiteral("ss"),
                                      QStringLiteral("v"), code);
    }

    void emitChange(const QString& group, const QString& key, const QVariant& value) {
        QDBusMessage m = QDBusMessage::createMethodCall(portal, path,
                                                        QStringLiteral("org.freedesktop.DBus.Mock"),
                                                        QStringLiteral("EmitSignal"));
        // The signal's arguments travel as a list of variants. The value gets a QDBusVariant of
        // its own because the signature "ssv" wants a variant in third place.
        m.setArguments({settingsInterface, QStringLiteral("SettingChanged"), QStringLiteral("ssv"),
                        QVariantList{group, key, QVariant::fromValue(QDBusVariant(value))}});
        // Waits for the mock's reply, so changes sent one after another leave in the order of the
        // calls.
        connection.call(m);
    }
};
} // namespace

// Each test has a bus of its own, so no setting or signal reaches the next one. Since answers and
// signals arrive through the event loop, the checks mostly wait for a value instead of reading it
// once.
class TestPortalDesktopPreferences : public QObject {
    Q_OBJECT

private slots:
    void readsTheDesktopAtStart_data() {
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<QString>("animations");
        QTest::addColumn<int>("wraps");
        QTest::addColumn<int>("expected");
        QTest::addColumn<bool>("reduce");
        using S = DesktopPreferences::ColorScheme;
        QTest::newRow("dark, one variant") << "1"
                                           << "True" << 1 << int(S::dark) << false;
        QTest::newRow("dark, two variants") << "1"
                                            << "True" << 2 << int(S::dark) << false;
        // Reduced motion is the opposite of the desktop's animation switch: "False" here must come
        // out as true.
        QTest::newRow("light, no animations") << "2"
                                              << "False" << 2 << int(S::light) << true;
        QTest::newRow("no preference") << "0"
                                       << "True" << 1 << int(S::noPreference) << false;
        // A number outside the known schemes counts as no preference and not as an error.
        QTest::newRow("unknown value") << "7"
                                       << "True" << 1 << int(S::noPreference) << false;
    }
    void readsTheDesktopAtStart() {
        QFETCH(QString, scheme);
        QFETCH(QString, animations);
        QFETCH(int, wraps);
        QFETCH(int, expected);
        QFETCH(bool, reduce);
        Portal p;
        QVERIFY(p.start(scheme, animations, wraps));
        PortalDesktopPreferences preferences(p.connection);
        // The enum is compared as an int, the form in which the data rows carry it.
        QTRY_COMPARE(int(preferences.colorScheme()), expected);
        QTRY_COMPARE(preferences.reduceMotion(), reduce);
    }

    void windowsFollowTheDesktopLive() {
        Portal p;
        // Begins light, with animations on and values wrapped twice.
        QVERIFY(p.start(QStringLiteral("2"), QStringLiteral("True"), 2));
        TempStore store;
        auto settings = store.makeSettings();
        PortalDesktopPreferences preferences(p.connection);
        Appearance appearance(*settings, preferences);
        QSignalSpy changed(&preferences, &DesktopPreferences::changed);
        // The spy is connected only after the preferences exist, so a change that came earlier
        // would not be counted; the second condition covers that case.
        QTRY_VERIFY(changed.count() >= 1 ||
                    preferences.colorScheme() == DesktopPreferences::ColorScheme::light);
        QCOMPARE(appearance.isDark(), false);

        const QString group = QStringLiteral("org.freedesktop.appearance");
        // The value is unsigned because the portal's colour scheme is an unsigned integer; 1 is
        // dark, 2 light.
        p.emitChange(group, QStringLiteral("color-scheme"), 1u);
        QTRY_COMPARE(appearance.isDark(), true);
        p.emitChange(group, QStringLiteral("color-scheme"), 2u);
        QTRY_COMPARE(appearance.isDark(), false);

        // Motion has two sources, this switch and reduced-motion, and either one is enough to
        // reduce it. Here the first turns it on alone.
        p.emitChange(QStringLiteral("org.gnome.desktop.interface"),
                     QStringLiteral("enable-animations"), false);
        QTRY_COMPARE(appearance.reduceMotion(), true);
        p.emitChange(group, QStringLiteral("reduced-motion"), 1u);
        p.emitChange(QStringLiteral("org.gnome.desktop.interface"),
                     QStringLiteral("enable-animations"), true);
        // Animations are back, but reduced-motion is still 1, so the result stays true. Only when
        // that goes to 0 as well does it become false.
        QTRY_COMPARE(preferences.reduceMotion(), true);
        p.emitChange(group, QStringLiteral("reduced-motion"), 0u);
        QTRY_COMPARE(appearance.reduceMotion(), false);

        // Other keys and groups change nothing.
        const int before = changed.count();
        // The right group with another key, then the right key in another group: both parts must
        // match for a change to count.
        p.emitChange(group, QStringLiteral("accent-color"), 3u);
        p.emitChange(QStringLiteral("org.example"), QStringLiteral("color-scheme"), 1u);
        // Signals arrive in order: once this one is seen, the two above were too.
        p.emitChange(group, QStringLiteral("color-scheme"), 1u);
        QTRY_COMPARE(appearance.isDark(), true);
        // Three signals were sent since the count was taken, but only the last, from light to
        // dark, may raise it.
        QCOMPARE(changed.count(), before + 1);
    }

    void withoutAPortalTheDefaultsHold() {
        // No mock is started, so no service on this bus can answer the reads.
        PrivateBus bus;
        QDBusConnection connection = bus.connect(QStringLiteral("bare"));
        PortalDesktopPreferences preferences(connection);
        // The bus answers in order: after this round trip the failed reads have been answered.
        connection.interface()->isServiceRegistered(portal);
        // The failed replies were queued while the call above blocked; they are handed over only
        // when events are processed.
        QCoreApplication::processEvents();
        QCOMPARE(preferences.colorScheme(), DesktopPreferences::ColorScheme::noPreference);
        QCOMPARE(preferences.reduceMotion(), false);
    }
};

// A core application is enough, even for the appearance, so the tests need no display.
QTEST_GUILESS_MAIN(TestPortalDesktopPreferences)
#include "tst_portaldesktoppreferences.moc"
