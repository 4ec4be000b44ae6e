#pragma once

#include "permissionsservice.h"

// The pointer-nudging confirmation as a modal message box: the buttons in the order given,
// the first as default, the last for Escape; answers 1000 + the index of the button clicked.
class MessageBoxPrompt final : public ConfirmationPrompt {
public:
    int run(const QString& message, const QString& informative,
            const QStringList& buttons) override;
};
