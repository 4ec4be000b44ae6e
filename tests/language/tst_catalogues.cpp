// The catalogues against the sources: every text of the program is in every catalogue, translated,
// with the same placeholders, and the program loads the catalogue of the user's language.
#include "translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {
// One message of a .ts catalogue. An ordinary message has one translation, a plural one has an
// entry for each of its forms. Until a translation element is read, finished stays false, so a
// message without one counts as untranslated.
struct Message {
    QString context;
    QString source;
    QString comment;
    bool numerus = false;
    bool finished = false;
    QStringList translations;

    // Identifies a text by context, source and disambiguating comment. The separator keeps the
    // parts from running together: context "A" with source "BC" differs from "AB" with "C".
    QString key() const { return context + u'\x1f' + source + u'\x1f' + comment; }
};

// Reads the messages in file order. A file that cannot be opened gives an empty list, and
// malformed XML ends the loop, leaving the messages completed before the error.
QList<Message> read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<Message> messages;
    QXmlStreamReader xml(&file);
    QString context;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        const auto name = xml.name();
        // A message is stored at its end tag, once its children have filled it in. The end tags of
        // the children read below never show up here, because readElementText consumes them.
        if (xml.isEndElement() && name == QLatin1String("message"))
            messages << message;
        if (!xml.isStartElement())
            continue;
        if (name == QLatin1String("name")) {
            // The context is named once, ahead of its messages, and holds for them until the next
            // name element.
            context = xml.readElementText();
        } else if (name == QLatin1String("message")) {
            // Assigning a whole new Message clears what the previous one left, above all its list
            // of translations.
            message =
                Message{context, {}, {}, xml.attributes().value("numerus") == u"yes", false, {}};
        } else if (name == QLatin1String("source")) {
            message.source = xml.readElementText();
        } else if (name == QLatin1String("comment")) {
            message.comment = xml.readElementText();
        } else if (name == QLatin1String("translation")) {
            // A finished translation carries no type attribute; type="unfinished", for one, makes
            // this false.
            message.finished = xml.attributes().value("type").isEmpty();
            // A plural translation holds numerusform elements instead of text. readElementText
            // would raise an error on such a child, so the forms are left to the branch below.
            if (!message.numerus)
                message.translations << xml.readElementText();
        } else if (name == QLatin1String("numerusform")) {
            message.translations << xml.readElementText();
        }
    }
    return messages;
}

// The distinct placeholders of a text, sorted so that a translation may reorder or repeat them.
// "%2 of %L1, %1" gives "%1", "%2": the L only asks for localized digits, so it is dropped before
// comparing.
QStringList placeholders(const QString& text) {
    static const QRegularExpression marks(QStringLiteral("%L?(\\d+|n)"));
    QStringList found;
    for (auto m = marks.globalMatch(text); m.hasNext();)
        found << m.next().captured().remove(QLatin1Char('L'));
    found.sort();
    found.removeDuplicates();
    return found;
}

QString catalogue(const QString& language) {
    return QStringLiteral(TOVANI_LANGUAGE_DIR "/tovani_%1.ts").arg(language);
}
} // namespace

// The first two tests read the .ts files directly, with one row for each language in
// TOVANI_LANGUAGES; the last goes through Translations and checks what the application then
// answers.
class tst_Catalogues : public QObject {
    Q_OBJECT

private slots:
    void everyTextIsTranslated_data() {
        QTest::addColumn<QString>("language");
        for (const QString& language : QStringLiteral(TOVANI_LANGUAGES).split(u','))
            QTest::newRow(qPrintable(language)) << language;
    }
    // A catalogue gathered afresh from the sources holds the same texts as the committed one: a
    // text added to the program without a translation fails here, not in front of a user.
    void everyTextIsTranslated() {
        QFETCH(QString, language);
        const QList<Message> committed = read(catalogue(language));
        // English may have no entries at this point, since the source texts already are English;
        // the comparison below still reports any plural text it lacks.
        QVERIFY2(!committed.isEmpty() || language == QLatin1String("en"), "no catalogue");

        QTemporaryDir dir;
        // The output goes to a new file in a temporary folder, so the committed catalogue is not
        // touched and no older entries are merged into the result.
        const QString fresh = dir.filePath(QStringLiteral("tovani_%1.ts").arg(language));
        QStringList arguments{QStringLiteral("-silent"),
                              QStringLiteral("-locations"),
                              QStringLiteral("none"),
                              QStringLiteral("-extensions"),
                              QStringLiteral("cpp,h,qml"),
                              QStringLiteral("-target-language"),
                              language,
                              QStringLiteral(TOVANI_SOURCE_DIR),
                              QStringLiteral("-ts"),
                              fresh};
        // For English only the plural texts are gathered, as the others need no translation.
        if (language == QLatin1String("en"))
            arguments.prepend(QStringLiteral("-pluralonly"));
        QProcess lupdate;
        lupdate.start(QStringLiteral(TOVANI_LUPDATE), arguments);
        // This also fails when lupdate cannot be started, so the exit code below belongs to a
        // finished run. The limit is two minutes, because it scans the whole source folder.
        QVERIFY(lupdate.waitForFinished(120000));
        QCOMPARE(lupdate.exitCode(), 0);

        QSet<QString> known;
        for (const Message& m : committed)
            known.insert(m.key());
        QStringList missing;
        // The comparison goes one way: texts gathered now must be in the catalogue. A text moved
        // to another context or given another comment has a new key and is reported as missing.
        for (const Message& m : read(fresh))
            if (!known.contains(m.key()))
                missing << m.context + QStringLiteral(": ") + m.source;
        QVERIFY2(missing.isEmpty(),
                 qPrintable(QStringLiteral("not in the catalogue (make translations): ") +
                            missing.join(QStringLiteral(" | "))));

        QStringList unfinished;
        for (const Message& m : committed) {
            // One empty plural form is enough to report the whole message. For an empty list
            // any_of is false, hence the separate isEmpty check below.
            const bool empty = std::any_of(m.translations.cbegin(), m.translations.cend(),
                                           [](const QString& t) { return t.isEmpty(); });
            if (!m.finished || m.translations.isEmpty() || empty)
                unfinished << m.context + QStringLiteral(": ") + m.source;
        }
        QVERIFY2(unfinished.isEmpty(), qPrintable(QStringLiteral("untranslated: ") +
                                                  unfinished.join(QStringLiteral(" | "))));
    }

    void placeholdersSurviveTranslation_data() { everyTextIsTranslated_data(); }
    // A translation that loses %1 shows a text without its number; one that invents %2 shows
    // "%2" to the user.
    void placeholdersSurviveTranslation() {
        QFETCH(QString, language);
        QStringList wrong;
        for (const Message& m : read(catalogue(language))) {
            QStringList wanted = placeholders(m.source);
            // A plural form may say its number in words ("one minute", "two minutes").
            if (m.numerus)
                wanted.removeAll(QStringLiteral("%n"));
            for (const QString& translation : m.translations) {
                // With %n taken out of both sides, a plural form may show it or leave it out,
                // while numbered placeholders must still match: "%n of %1" needs "%1" in each
                // form.
                QStringList got = placeholders(translation);
                if (m.numerus)
                    got.removeAll(QStringLiteral("%n"));
                if (got != wanted)
                    wrong << m.source + QStringLiteral(" → ") + translation;
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(" | "))));
    }

    // Swiss German has to end up with the plain "de" catalogue, and Japanese, which has none, with
    // "en".
    void theUsersLanguageIsLoaded_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("language");
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::newRow("German") << "de_DE"
                                << "de" << Qt::LeftToRight;
        QTest::newRow("Swiss German") << "de_CH"
                                      << "de" << Qt::LeftToRight;
        QTest::newRow("Arabic") << "ar_EG"
                                << "ar" << Qt::RightToLeft;
        QTest::newRow("English") << "en_GB"
                                 << "en" << Qt::LeftToRight;
        QTest::newRow("no catalogue: English") << "ja_JP"
                                               << "en" << Qt::LeftToRight;
    }
    void theUsersLanguageIsLoaded() {
        QFETCH(QString, locale);
        QFETCH(QString, language);
        QFETCH(Qt::LayoutDirection, direction);
        QCOMPARE(Translations::install(QLocale(locale)), language);
        // The writing direction comes with the catalogue, as Qt reads it.
        QCOMPARE(QCoreApplication::translate("QGuiApplication", "QT_LAYOUT_DIRECTION") ==
                         QLatin1String("RTL")
                     ? Qt::RightToLeft
                     : Qt::LeftToRight,
                 direction);
        // The rows share one application object, so English is put back after a row that passes.
        Translations::install(QLocale(QLocale::English));
    }
};

// Reading files, running lupdate and looking up translations need only a core application, so no
// display is required.
QTEST_GUILESS_MAIN(tst_Catalogues)
#include "tst_catalogues.moc"
