#pragma once

#include <QString>
#include <QStringList>

// A modal question with buttons; returns 1000, 1001, ... for the first, second, ... button.
class ConfirmationPrompt {
public:
    virtual ~ConfirmationPrompt() = default;
    virtual int run(const QString& message, const QString& informative,
                    const QStringList& buttons) = 0;
};
