#pragma once

#include "confirmationprompt.h"

// The pointer-nudging confirmation as a message box that does not block: the buttons in the
// order given, the first as default, the last for Escape and for closing the box; answers
// 1000 + the index of the button clicked.
class MessageBoxPrompt final : public ConfirmationPrompt {
public:
    void ask(const QString& message, const QString& informative, const QStringList& buttons,
             std::function<void(int)> answered) override;
};
