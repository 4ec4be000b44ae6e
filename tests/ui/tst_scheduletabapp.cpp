// A window added in the Schedule tab is in tovani.conf at once, and the real program started
// with that file runs a session in it: the tab is clicked and typed into as a user would, the
// program runs under faketime on mock desktop services.
#include "appsettings.h"
#include "quickwindowfactory.h"
#include "scheduledprogram.h"
#include "schedulerule.h"
#include "sharedmodels.h"
#include "translations.h"
#include "uifixture.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

namespace {
QQuickItem* find(QQuickItem* root, const QString& name) {
    if (root->objectName() == name)
        return root;
    for (QQuickItem* child : root->childItems()) {
        if (QQuickItem* found = find(child, name))
            return found;
    }
    return nullptr;
}

void click(QQuickItem* item) {
    QVERIFY(item);
    const QPoint at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QTest::mouseClick(item->window(), Qt::LeftButton, {}, at);
}

// Lets the layouts take in what changed.
void settle(QQuickWindow& window) {
    window.update();
    QTest::qWait(50);
}
} // namespace

class TestScheduleTabApp : public QObject {
    Q_OBJECT

private slots:
    void aWindowAddedInTheTabStartsASession() {
        if (QStandardPaths::findExecutable(QStringLiteral("faketime")).isEmpty())
            QSKIP("faketime is not installed");
        // The program speaks the language of the catalogue this test reads its texts from.
        Translations::install();
        QuickWindowFactory::prepareRendering();
        UiFixture fixture;
        fixture.reset();
        qmlRegisterSingletonInstance("Tovani.Test", 1, 0, "Fixture", &fixture);
        AppSettings& settings = *SharedModels::instance().settings;
        // The rest of what this run needs, as a user who has set it up before would have it.
        settings.setMode(OperatingMode::keepAwake);
        settings.setHasCompletedOnboarding(true);
        settings.setNotificationsEnabled(true);

        QQmlEngine engine;
        QuickWindowFactory::prepareEngine(engine);
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Tovani.Ui\n"
                          "Window { width: 600; height: 600; visible: true\n"
                          "  ScheduleSettingsView { anchors.fill: parent;"
                          " days: Catalog.weekdays(\"de_DE\") } }",
                          QUrl());
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        auto* window = qobject_cast<QQuickWindow*>(object.get());
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QQuickItem* root = window->contentItem();

        // Schedule on, one window from 09:00 (the default) to 09:01 on the working days.
        click(find(root, "scheduleEnabled")->property("control").value<QQuickItem*>());
        click(find(root, "addWindow"));
        settle(*window);
        QQuickItem* to = find(root, "to");
        QVERIFY(to);
        click(find(to, "part:0"));
        QTest::keyClick(window, Qt::Key_0);
        QTest::keyClick(window, Qt::Key_9);
        QTest::keyClick(window, Qt::Key_0);
        QTest::keyClick(window, Qt::Key_1);

        // In the file at once, as a fresh reader finds it.
        {
            QSettings stored(fixture.settingsFile(), QSettings::IniFormat);
            QCOMPARE(stored.value(QStringLiteral("scheduleEnabled")).toBool(), true);
            const auto rules = ScheduleRule::decodeList(
                stored.value(QStringLiteral("scheduleRules")).toByteArray());
            QVERIFY(rules && rules->size() == 1);
            QCOMPARE(rules->first().startMinutes, 540);
            QCOMPARE(rules->first().endMinutes, 541);
            QCOMPARE(rules->first().weekdays, (QList<qint64>{2, 3, 4, 5, 6}));
            QVERIFY(rules->first().isEnabled);
        }

        // The program starts with exactly that file, a few seconds before Monday 09:00.
        QTemporaryDir config;
        QVERIFY(QDir().mkpath(config.filePath(QStringLiteral("tovani"))));
        QVERIFY(QFile::copy(fixture.settingsFile(),
                            config.filePath(QStringLiteral("tovani/tovani.conf"))));
        const QByteArray zone("Europe/Berlin");
        const auto at = [tz = QTimeZone(zone)](const char* local) {
            QDateTime moment = QDateTime::fromString(QLatin1String(local), Qt::ISODate);
            moment.setTimeZone(tz);
            return moment;
        };
        QVERIFY(ScheduledProgram::runAndCheck(
            config.path(), zone,
            {at("2026-03-02T08:59:55"), at("2026-03-02T09:00:00"), at("2026-03-02T09:01:00")}));
    }
};

QTEST_MAIN(TestScheduleTabApp)
#include "tst_scheduletabapp.moc"
