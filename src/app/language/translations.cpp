#include "translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace {
constexpr auto folder = ":/i18n";

// Tells Qt the writing direction of a language: a right-to-left catalogue translates it "RTL",
// and the windows mirror their layouts.
[[maybe_unused]] constexpr const char* layoutDirection =
    //: "RTL" in a language written from right to left, else "LTR"
    QT_TRANSLATE_NOOP("QGuiApplication", "QT_LAYOUT_DIRECTION");

std::unique_ptr<QTranslator> own;
std::unique_ptr<QTranslator> qt;

void replace(std::unique_ptr<QTranslator>& slot, std::unique_ptr<QTranslator> next) {
    if (slot)
        QCoreApplication::removeTranslator(slot.get());
    slot = std::move(next);
    if (slot)
        QCoreApplication::installTranslator(slot.get());
}
} // namespace

QString Translations::install(const QLocale& locale) {
    auto ownNext = std::make_unique<QTranslator>();
    if (!ownNext->load(locale, QStringLiteral("tovani"), QStringLiteral("_"), folder) &&
        !ownNext->load(QStringLiteral("tovani_en"), folder))
        ownNext.reset();
    // The language found, from the file loaded (":/i18n/tovani_de.qm").
    const QString language =
        ownNext ? QFileInfo(ownNext->filePath()).completeBaseName().section(QLatin1Char('_'), 1)
                : QStringLiteral("en");
    std::unique_ptr<QTranslator> qtNext;
    if (language != QLatin1String("en")) {
        qtNext = std::make_unique<QTranslator>();
        if (!qtNext->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            qtNext.reset();
    }
    // Qt's own first, so that the program's catalogue, installed last, is asked first.
    replace(qt, std::move(qtNext));
    replace(own, std::move(ownNext));
    return language;
}

QStringList Translations::available() {
    QStringList languages{QStringLiteral("en")};
    for (const QString& file :
         QDir(QString::fromLatin1(folder)).entryList({QStringLiteral("tovani_*.qm")})) {
        const QString language = QFileInfo(file).completeBaseName().section(QLatin1Char('_'), 1);
        if (language != QLatin1String("en"))
            languages << language;
    }
    return languages;
}
