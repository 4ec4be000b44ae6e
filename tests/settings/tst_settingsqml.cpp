/*
 * Binds a QML object to the AppSettings singleton, writes to the singleton from QML and checks
 * from C++ that the same instance changed and that its file exists. Qt Test runs initTestCase
 * first, and the order matters: the config folder has to be redirected before anything opens the
 * settings, or the test would work on the user's own store.
 */
#include "appsettings.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// The QML module is linked in statically, so its plugin has to be named here for the import of
// Tovani.Settings below to find its types.
Q_IMPORT_QML_PLUGIN(Tovani_SettingsPlugin)

// The shared settings as QML sees them, on a store in a private folder.
class TestSettingsQml : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(m_home.isValid());
        qputenv("XDG_CONFIG_HOME", m_home.path().toUtf8());
    }

    void readsAndWritesThroughQml() {
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQml
            import Tovani.Settings
            QtObject {
                property int interval: AppSettings.intervalSeconds
                property int mode: AppSettings.mode
                function shorten() { AppSettings.intervalSeconds = 2; AppSettings.mode = 3 }
            }
        )",
                          QUrl());
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        QCOMPARE(object->property("interval").toInt(), 30);
        QCOMPARE(object->property("mode").toInt(), int(OperatingMode::jiggler));

        // Out-of-range input is clamped: 2 seconds is read back as 5. The two properties are
        // bindings, so they follow only if AppSettings signals its changes.
        QMetaObject::invokeMethod(object.get(), "shorten");
        QCOMPARE(object->property("interval").toInt(), 5);
        QCOMPARE(object->property("mode").toInt(), int(OperatingMode::smart));
        QCOMPARE(&AppSettings::shared(), AppSettings::create(nullptr, nullptr));
        QCOMPARE(AppSettings::shared().intervalSeconds(), 5);
        // The test calls no sync itself, so the settings must have reached the disk on their own
        // by now.
        QVERIFY(QFile::exists(m_home.filePath(QStringLiteral("tovani/tovani.conf"))));
    }

private:
    QTemporaryDir m_home;
};

QTEST_GUILESS_MAIN(TestSettingsQml)
#include "tst_settingsqml.moc"
