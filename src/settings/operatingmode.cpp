/*
 * Serves the title, symbol and detail of a mode from one constant table indexed by the enumeration
 * value. Titles and details are translated on every call, symbols never.
 */
#include "operatingmode.h"

#include <QCoreApplication>

namespace OperatingMode {

namespace {
struct Text {
    const char* title;
    const char* symbol;
    const char* detail;
};

// The texts name the computer, not a particular brand of it.
constexpr Text texts[] = {
    {QT_TRANSLATE_NOOP("OperatingMode", "Mouse Jiggler"), "cursorarrow.motionlines",
     QT_TRANSLATE_NOOP("OperatingMode", "Moves the pointer a few pixels when you're idle.")},
    {QT_TRANSLATE_NOOP("OperatingMode", "Keep Awake"), "powersleep",
     QT_TRANSLATE_NOOP("OperatingMode", "Prevents system sleep. The display may still turn off.")},
    {QT_TRANSLATE_NOOP("OperatingMode", "Display Awake"), "display",
     QT_TRANSLATE_NOOP("OperatingMode", "Keeps both the display and the computer awake.")},
    {QT_TRANSLATE_NOOP("OperatingMode", "Smart Mode"), "sparkles",
     QT_TRANSLATE_NOOP("OperatingMode", "Engages only after a period of inactivity.")},
};

// The table rows must keep the order of Value: smart is 3 and reads the fourth row.
const Text& textOf(Value mode) {
    // A negative value becomes a huge size_t, so the single comparison catches both ends and falls
    // back to row 0.
    const auto index = static_cast<size_t>(mode);
    return texts[index < std::size(texts) ? index : 0];
}
} // namespace

QString title(Value mode) {
    // The context must equal the one in the table's QT_TRANSLATE_NOOP, or no translation is found.
    return QCoreApplication::translate("OperatingMode", textOf(mode).title);
}
QString symbol(Value mode) {
    return QString::fromUtf8(textOf(mode).symbol);
}
QString detail(Value mode) {
    return QCoreApplication::translate("OperatingMode", textOf(mode).detail);
}

} // namespace OperatingMode
