#pragma once

#include <QUrl>

// Tovani's own help pages. For now they are sections of the README on the repository; the
// website named by the app's identity will take their place.
namespace HelpLinks {

// "Moving the pointer on Wayland": what the desktop asks before Tovani may move the pointer.
inline QUrl inputAccess() {
    return QUrl(QStringLiteral(
        "https://github.com/tovani/tovani/blob/main/README.md#moving-the-pointer-on-wayland"));
}

} // namespace HelpLinks
