#pragma once

#include <QStringList>

class QQuickWindow;

// What a rendered window shows wrong with its texts: a text cut off (elided, or running out of
// its box, out of the window or out of a clipping view) or two texts drawn over each other.
// Each finding names the text. `untranslated` also reports texts shown that did not come
// through the pseudo-translation, except those listed in `names` (data such as app names).
namespace LayoutCheck {
QStringList problems(QQuickWindow& window);
QStringList untranslated(QQuickWindow& window, const QStringList& names);
} // namespace LayoutCheck
