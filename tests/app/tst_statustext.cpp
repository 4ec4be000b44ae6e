// What `tovani --status` and `--watch` print of the session's properties: a line, JSON, and
// Waybar's JSON.
#include "statustext.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {
// A fixed time handed to StatusText, so the time left does not depend on when the test runs.
const QDateTime now = QDateTime::fromString(QStringLiteral("2026-12-17T10:00:00Z"), Qt::ISODate);

// Microseconds since the epoch, the unit of StartTime and EndTime here: one second is 1000 ms, so
// 1,000,000.
qulonglong micro(const QDateTime& at) {
    return qulonglong(at.toMSecsSinceEpoch()) * 1000;
}

// A full set of properties for a session without a countdown: EndTime is 0, and Remaining and
// Length are -1. Unless inactive, it began 600 seconds before `now`; an inactive one has StartTime
// 0 and no origin.
QVariantMap session(const QString& state, const QVariantMap& more = {}) {
    QVariantMap p{{QStringLiteral("State"), state},
                  {QStringLiteral("PauseReason"), QString()},
                  {QStringLiteral("Mode"), QStringLiteral("keepAwake")},
                  {QStringLiteral("Origin"),
                   state == QLatin1String("inactive") ? QString() : QStringLiteral("user")},
                  {QStringLiteral("HeldBy"), QStringList()},
                  {QStringLiteral("StartTime"),
                   state == QLatin1String("inactive") ? 0 : micro(now.addSecs(-600))},
                  {QStringLiteral("EndTime"), qulonglong(0)},
                  {QStringLiteral("Remaining"), -1.0},
                  {QStringLiteral("Length"), -1.0},
                  {QStringLiteral("HasCountdown"), false}};
    // insert() replaces an existing key, so the caller's values win over the defaults.
    for (auto it = more.begin(); it != more.end(); ++it)
        p.insert(it.key(), it.value());
    return p;
}

// A two-hour session with half an hour gone: 1:30:00 left.
QVariantMap counting(const QString& state, const QVariantMap& more = {}) {
    QVariantMap p = session(state, {{QStringLiteral("HasCountdown"), true},
                                    {QStringLiteral("Length"), 7200.0},
                                    {QStringLiteral("Remaining"), 5400.0}});
    // Only an active session has a fixed end. A paused one keeps EndTime 0, and its time left
    // stands in Remaining alone.
    if (state == QLatin1String("active"))
        p.insert(QStringLiteral("EndTime"), micro(now.addSecs(5400)));
    // Applied last, so that a row can replace even the EndTime set just above.
    for (auto it = more.begin(); it != more.end(); ++it)
        p.insert(it.key(), it.value());
    return p;
}
} // namespace

class TestStatusText : public QObject {
    Q_OBJECT

private slots:
    void forms_data() {
        QTest::addColumn<QVariantMap>("properties");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("waybarText");
        QTest::addColumn<QString>("waybarClass");
        QTest::addColumn<int>("percentage");
        // An invalid QVariant stands for null: no countdown.
        QTest::addColumn<QVariant>("remaining"); // JSON's remainingSeconds
        // An empty map stands for a program that is not running.
        QTest::newRow("not running") << QVariantMap() << "Tovani is not running"
                                     << "off"
                                     << "inactive" << 0 << QVariant();
        QTest::newRow("inactive") << session("inactive") << "Inactive"
                                  << "off"
                                  << "inactive" << 0 << QVariant();
        QTest::newRow("active without a length")
            << session("active") << "Active: Keep Awake, until stopped"
            << "∞"
            << "active" << 0 << QVariant();
        // 1800 of the 7200 seconds are gone, hence 25 percent. The line shows seconds, the bar
        // only hours and minutes.
        QTest::newRow("active, counting down")
            << counting("active") << "Active: Keep Awake, 1:30:00 left"
            << "1:30"
            << "active" << 25 << QVariant(5400.0);
        // 61 seconds are 1:01 in the line but two begun minutes in the bar. Of 7200 seconds 7139
        // are gone, 99.15 percent, given as 99. Remaining still says 5400 here, so the row also
        // shows that an active session's time left is taken from EndTime.
        QTest::newRow("minutes round up in the bar")
            << counting("active", {{QStringLiteral("EndTime"), micro(now.addSecs(61))}})
            << "Active: Keep Awake, 1:01 left"
            << "0:02"
            << "active" << 99 << QVariant(61.0);
        // With EndTime 0, the 5400 seconds can come only from Remaining.
        QTest::newRow("paused while locked: the time left stands")
            << counting("paused", {{QStringLiteral("PauseReason"), QStringLiteral("screenLocked")}})
            << "Paused while locked: Keep Awake, 1:30:00 left"
            << "1:30"
            << "paused" << 25 << QVariant(5400.0);
        QTest::newRow("paused by the user")
            << session("paused", {{QStringLiteral("PauseReason"), QStringLiteral("user")}})
            << "Paused: Keep Awake, until stopped"
            << "∞"
            << "paused" << 0 << QVariant();
        // The phrase in HeldBy takes the place of "until stopped" in the line, while the bar still
        // shows no end.
        QTest::newRow("held by a process")
            << session("active", {{QStringLiteral("Origin"), QStringLiteral("automatic")},
                                  {QStringLiteral("Mode"), QStringLiteral("displayAwake")},
                                  {QStringLiteral("HeldBy"),
                                   QStringList{QStringLiteral("while “make -j8” runs")}}})
            << "Active: Display Awake while “make -j8” runs"
            << "∞"
            << "active" << 0 << QVariant();
    }

    void forms() {
        QFETCH(QVariantMap, properties);
        QFETCH(QString, line);
        QFETCH(QString, waybarText);
        QFETCH(QString, waybarClass);
        QFETCH(int, percentage);
        QFETCH(QVariant, remaining);
        const StatusText status(properties, now);
        QCOMPARE(status.line(), line);

        const QJsonObject json = QJsonDocument::fromJson(status.json()).object();
        QCOMPARE(json.value(QStringLiteral("text")).toString(), line);
        // Without properties there is no State to repeat, and the JSON says "stopped", unlike the
        // "inactive" of a program that runs without a session.
        QCOMPARE(json.value(QStringLiteral("state")).toString(),
                 properties.isEmpty() ? QStringLiteral("stopped")
                                      : properties.value(QStringLiteral("State")).toString());
        const QJsonValue left = json.value(QStringLiteral("remainingSeconds"));
        // Turns JSON's null into the invalid QVariant that the rows without a countdown hold.
        QCOMPARE(left.isNull() ? QVariant() : left.toVariant(), remaining);
        // The flag and the number must agree: hasCountdown is true just where the row expects
        // seconds.
        QCOMPARE(json.value(QStringLiteral("hasCountdown")).toBool(), remaining.isValid());
        // A StartTime of 0, or none at all in the empty map, must come out as an explicit null: a
        // key left out would read as undefined and fail isNull(). Otherwise the text must parse
        // back to ten minutes before `now`.
        if (properties.value(QStringLiteral("StartTime")).toULongLong())
            QCOMPARE(QDateTime::fromString(json.value(QStringLiteral("startTime")).toString(),
                                           Qt::ISODateWithMs),
                     now.addSecs(-600));
        else
            QVERIFY(json.value(QStringLiteral("startTime")).isNull());

        // Waybar's form carries the short text, with the whole line in the tooltip; "class" and
        // "alt" hold the same word.
        const QJsonObject bar = QJsonDocument::fromJson(status.waybar()).object();
        QCOMPARE(bar.value(QStringLiteral("text")).toString(), waybarText);
        QCOMPARE(bar.value(QStringLiteral("class")).toString(), waybarClass);
        QCOMPARE(bar.value(QStringLiteral("alt")).toString(), waybarClass);
        QCOMPARE(bar.value(QStringLiteral("percentage")).toInt(), percentage);
        QCOMPARE(bar.value(QStringLiteral("tooltip")).toString(),
                 QStringLiteral("Tovani: ") + line);
        // One line each, for line-reading clients.
        QVERIFY(!status.json().contains('\n'));
        QVERIFY(!status.waybar().contains('\n'));
    }
};

QTEST_GUILESS_MAIN(TestStatusText)
#include "tst_statustext.moc"
