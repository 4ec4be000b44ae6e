#pragma once

// Input that the compositor counts as the user's, for every idle client alike: the one thing
// that keeps a wlroots compositor's idle timeouts (swayidle's) from firing.
class CompositorInput {
public:
    virtual ~CompositorInput() = default;
    // A relative pointer motion of zero length: the pointer stays where it is. False when the
    // compositor offers no way, or has gone.
    virtual bool sendZeroMotion() = 0;
};
