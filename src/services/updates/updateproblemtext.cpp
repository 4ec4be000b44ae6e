/*
 * Maps each update problem to two wordings held in one table: a short English reason for the log
 * and a sentence for the user. Both public lookups go through the same search, and only the user's
 * sentence passes through translation, at the time it is asked for.
 */
#include "updateproblemtext.h"

#include <QCoreApplication>

namespace {
// One row of the table. The plain text is the untranslated source string, which also serves as the
// key for finding its translation.
struct Texts {
    UpdateProblem problem;
    const char* log;
    const char* plain;
};

// The log's words stay English; the plain ones are translated where they are handed out.
const char* const notVerified = QT_TRANSLATE_NOOP(
    "UpdateProblemText", "The update information couldn't be verified, so Tovani ignored it.");
// Shared by the rows for an oversized and a malformed feed; the log still tells the two apart.
const char* const notValid =
    QT_TRANSLATE_NOOP("UpdateProblemText", "The update information is not valid.");
const char* const rejected = QT_TRANSLATE_NOOP(
    "UpdateProblemText", "The download didn't match the published update, so Tovani deleted it.");

// A new UpdateProblem value needs a row here, or it is reported with the empty texts of the first
// row.
constexpr Texts table[] = {
    {UpdateProblem::none, "", ""},
    {UpdateProblem::network, "network error",
     QT_TRANSLATE_NOOP(
         "UpdateProblemText",
         "Tovani couldn't reach the update server. Check your connection and try again.")},
    {UpdateProblem::timedOut, "the server did not answer in time",
     QT_TRANSLATE_NOOP("UpdateProblemText",
                       "The update server didn't answer in time. Try again later.")},
    {UpdateProblem::feedTooLarge, "feed is larger than 64 KiB", notValid},
    {UpdateProblem::feedMalformed, "feed is malformed", notValid},
    {UpdateProblem::signatureMissing, "signature is missing", notVerified},
    {UpdateProblem::signatureMismatch, "signature does not match", notVerified},
    {UpdateProblem::keyInvalid, "public key is not valid",
     QT_TRANSLATE_NOOP("UpdateProblemText",
                       "This copy of Tovani has no valid key to verify updates with.")},
    {UpdateProblem::sizeMismatch, "size does not match", rejected},
    {UpdateProblem::checksumMismatch, "checksum does not match", rejected},
    {UpdateProblem::fileError, "cannot save the file",
     QT_TRANSLATE_NOOP("UpdateProblemText",
                       "Tovani couldn't save the download in your download folder.")},
};

const Texts& textsOf(UpdateProblem problem) {
    for (const Texts& texts : table) {
        if (texts.problem == problem)
            return texts;
    }
    // The row for none doubles as the fallback, so it has to stay first.
    return table[0];
}
} // namespace

QString UpdateProblemText::logReason(UpdateProblem problem, const QString& detail) {
    const QString reason = QString::fromUtf8(textsOf(problem).log);
    // With the detail "Host not found", a network problem reads "network error (Host not found)";
    // without a detail the brackets are left out.
    return detail.isEmpty() ? reason : QStringLiteral("%1 (%2)").arg(reason, detail);
}

QString UpdateProblemText::plainText(UpdateProblem problem) {
    // The context given here must equal the one in the QT_TRANSLATE_NOOP marks, otherwise the
    // lookup finds nothing and the English text is shown.
    return QCoreApplication::translate("UpdateProblemText", textsOf(problem).plain);
}

bool UpdateProblemText::rejectsDownload(UpdateProblem problem) {
    return problem == UpdateProblem::sizeMismatch || problem == UpdateProblem::checksumMismatch;
}
