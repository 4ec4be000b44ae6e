#include "operatingmode.h"

namespace OperatingMode {

namespace {
struct Text {
    const char* title;
    const char* symbol;
    const char* detail;
};

// The texts name the computer, not a particular brand of it.
constexpr Text texts[] = {
    {"Mouse Jiggler", "cursorarrow.motionlines",
     "Moves the pointer a few pixels when you're idle."},
    {"Keep Awake", "powersleep", "Prevents system sleep. The display may still turn off."},
    {"Display Awake", "display", "Keeps both the display and the computer awake."},
    {"Smart Mode", "sparkles", "Engages only after a period of inactivity."},
};

const Text& textOf(Value mode) {
    const auto index = static_cast<size_t>(mode);
    return texts[index < std::size(texts) ? index : 0];
}
} // namespace

QString title(Value mode) {
    return QString::fromUtf8(textOf(mode).title);
}
QString symbol(Value mode) {
    return QString::fromUtf8(textOf(mode).symbol);
}
QString detail(Value mode) {
    return QString::fromUtf8(textOf(mode).detail);
}

} // namespace OperatingMode
