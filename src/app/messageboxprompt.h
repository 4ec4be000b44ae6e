#pragma once

#include "permissionsservice.h"

// The confirmation as a modal message box; buttons in the order given, the first the default.
class MessageBoxPrompt final : public ConfirmationPrompt {
public:
    int run(const QString& message, const QString& informative,
            const QStringList& buttons) override;
};
