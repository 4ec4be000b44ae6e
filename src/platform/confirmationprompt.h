#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// A question with buttons, answered later: `answered` runs once, on the main thread, with 1000,
// 1001, ... for the first, second, ... button. Asking never waits for the answer.
class ConfirmationPrompt {
public:
    virtual ~ConfirmationPrompt() = default;
    virtual void ask(const QString& message, const QString& informative, const QStringList& buttons,
                     std::function<void(int)> answered) = 0;
};
