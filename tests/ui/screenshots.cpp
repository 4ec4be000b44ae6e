// Renders the windows in chosen states, light and dark, into PNG files: every scene in the scenes
// folder is a QML file whose root is a Scene (see scenes/Scene.qml). Run by `make screenshots`:
//   tovani_screenshots SCENES_DIR OUTPUT_DIR
// Scenes that list languages are drawn in each of them too ("main-inactive-de-light.png").
// With --check instead of an output folder, every scene is drawn in a pseudo-translation that
// makes every text 40 % longer, and in every language, and its texts checked: none cut off, none
// over another, none left untranslated.
#include "layoutcheck.h"
#include "pseudotranslator.h"
#include "quickwindowfactory.h"
#include "translations.h"
#include "uifixture.h"

#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QMultiMap>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QThread>
#include <cstdio>

namespace {
// Lets bindings, layouts and animations settle, then draws once more.
QImage render(QQuickWindow& window) {
    window.show();
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(20);
    }
    return window.grabWindow();
}
} // namespace

namespace {
constexpr auto pseudoLanguage = "pseudo";

// Tovani's catalogue for `language` and its formats (weekdays, times), or the pseudo-translation
// in the formats the screenshots are drawn in.
std::unique_ptr<PseudoTranslator> speak(const QString& language) {
    static const QLocale drawnIn;
    const bool ownFormats =
        language == QLatin1String("en") || language == QLatin1String(pseudoLanguage);
    QLocale::setDefault(ownFormats ? drawnIn : QLocale(language));
    if (language == QLatin1String(pseudoLanguage)) {
        Translations::install(QLocale(QLocale::English));
        auto pseudo = std::make_unique<PseudoTranslator>();
        QCoreApplication::installTranslator(pseudo.get());
        return pseudo;
    }
    Translations::install(QLocale(language));
    return nullptr;
}

struct Scenes {
    QQmlEngine& engine;
    UiFixture& fixture;
    QDir folder;

    QStringList files() const {
        QStringList all = folder.entryList({QStringLiteral("*.qml")}, QDir::Files);
        all.removeAll(QStringLiteral("Scene.qml"));
        return all;
    }
    // The scene's window, prepared, in light or dark; none (and the reason said) when it fails.
    std::unique_ptr<QQuickWindow> open(const QString& file, bool dark) {
        fixture.reset();
        fixture.setDesktop(dark, true);
        QQmlComponent component(&engine, QUrl::fromLocalFile(folder.filePath(file)));
        std::unique_ptr<QObject> scene(component.create());
        if (!qobject_cast<QQuickWindow*>(scene.get())) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(file), qPrintable(component.errorString()));
            return nullptr;
        }
        QMetaObject::invokeMethod(scene.get(), "prepare");
        return std::unique_ptr<QQuickWindow>(qobject_cast<QQuickWindow*>(scene.release()));
    }
};

int draw(Scenes& scenes, const QDir& output) {
    int failures = 0;
    QMultiMap<QString, QString> translated; // language -> scene
    const auto save = [&](const QString& file, const QString& language) {
        for (const bool dark : {false, true}) {
            auto window = scenes.open(file, dark);
            if (!window) {
                ++failures;
                return;
            }
            QString name = window->property("name").toString();
            if (!language.isEmpty())
                name += QLatin1Char('-') + language;
            else if (!dark)
                for (const QString& other : window->property("languages").toStringList())
                    translated.insert(other, file);
            const QString path = output.filePath(
                QStringLiteral("%1-%2.png")
                    .arg(name, dark ? QStringLiteral("dark") : QStringLiteral("light")));
            if (!render(*window).save(path)) {
                std::fprintf(stderr, "%s: cannot write %s\n", qPrintable(file), qPrintable(path));
                ++failures;
            } else {
                std::printf("%s\n", qPrintable(path));
            }
        }
    };
    speak(QStringLiteral("en"));
    for (const QString& file : scenes.files())
        save(file, {});
    for (const QString& language : translated.uniqueKeys()) {
        const auto pseudo = speak(language);
        for (const QString& file : translated.values(language))
            save(file, language);
    }
    speak(QStringLiteral("en"));
    return failures;
}

int check(Scenes& scenes) {
    int failures = 0;
    QStringList languages = Translations::available();
    languages.removeAll(QStringLiteral("en"));
    languages.prepend(QString::fromLatin1(pseudoLanguage));
    for (const QString& language : languages) {
        const auto pseudo = speak(language);
        for (const QString& file : scenes.files()) {
            auto window = scenes.open(file, false);
            if (!window) {
                ++failures;
                continue;
            }
            render(*window);
            QStringList found = LayoutCheck::problems(*window);
            if (pseudo)
                found << LayoutCheck::untranslated(*window,
                                                   window->property("names").toStringList());
            for (const QString& problem : found)
                std::printf("%s (%s): %s\n", qPrintable(file), qPrintable(language),
                            qPrintable(problem));
            failures += int(found.size());
        }
    }
    speak(QStringLiteral("en"));
    std::printf("%d problems\n", failures);
    return failures;
}
} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const bool checking = argc == 3 && qstrcmp(argv[1], "--check") == 0;
    if (argc != 3) {
        std::fprintf(stderr, "usage: tovani_screenshots SCENES_DIR OUTPUT_DIR\n"
                             "       tovani_screenshots --check SCENES_DIR\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[checking ? 2 : 1]));

    // No pointer over any scene: a row under it would be drawn hovered.
    QCursor::setPos(-10000, -10000);
    QuickWindowFactory::prepareRendering();
    UiFixture fixture;
    qmlRegisterSingletonInstance("Tovani.Test", 1, 0, "Fixture", &fixture);
    QQmlEngine engine;
    QuickWindowFactory::prepareEngine(engine);
    engine.addImportPath(folder.path());
    Scenes scenes{engine, fixture, folder};

    if (checking)
        return check(scenes) == 0 ? 0 : 1;
    const QDir output(QString::fromLocal8Bit(argv[2]));
    QDir().mkpath(output.path());
    return draw(scenes, output) == 0 ? 0 : 1;
}
