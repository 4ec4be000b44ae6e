#pragma once

#include "updateclient.h"

#include <QString>

// How each problem is named: in the diagnostics log, and to the user in plain words.
namespace UpdateProblemText {
// "signature does not match"; a network problem carries the system's words.
QString logReason(UpdateProblem problem, const QString& detail);
QString plainText(UpdateProblem problem);
// The download was wrong rather than interrupted: its file is deleted and the user told so.
bool rejectsDownload(UpdateProblem problem);
} // namespace UpdateProblemText
