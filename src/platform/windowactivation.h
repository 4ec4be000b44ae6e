#pragma once

#include "activationtoken.h"

class QWindow;

// Brings a window of the program forward: shown, raised and given the focus, through the
// desktop's focus-stealing prevention where the desktop handed over a token for it.
class WindowActivation {
public:
    virtual ~WindowActivation() = default;
    virtual void bringForward(QWindow& window, const ActivationToken& token) = 0;
};
