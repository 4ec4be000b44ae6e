// The windows' QML over the real models, with fakes for the services: every qml file in this
// folder is a test case.
#include "quickwindowfactory.h"
#include "uifixture.h"

#include <QQmlEngine>
#include <QtQuickTest>

class Setup : public QObject {
    Q_OBJECT

public slots:
    void applicationAvailable() {
        QuickWindowFactory::prepareRendering();
        m_fixture = std::make_unique<UiFixture>();
        qmlRegisterSingletonInstance("Tovani.Test", 1, 0, "Fixture", m_fixture.get());
    }
    void qmlEngineAvailable(QQmlEngine* engine) { QuickWindowFactory::prepareEngine(*engine); }
    void cleanupTestCase() { m_fixture.reset(); }

private:
    std::unique_ptr<UiFixture> m_fixture;
};

QUICK_TEST_MAIN_WITH_SETUP(tovani_ui, Setup)
#include "tst_ui.moc"
