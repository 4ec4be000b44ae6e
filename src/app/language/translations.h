#pragma once

#include <QLocale>
#include <QString>

// The program's texts in the user's language: its own catalogue and Qt's, from the languages the
// desktop asks for (LANGUAGE, then LC_ALL, LC_MESSAGES and LANG). A language without a catalogue
// falls back to English, whose catalogue holds the plural forms.
namespace Translations {
// Installs the catalogues for `locale`'s languages in the application, in place of any installed
// before, and gives the language of Tovani's own catalogue ("de"). Needs an application object.
QString install(const QLocale& locale = QLocale::system());
// The languages Tovani has a catalogue for, English first.
QStringList available();
} // namespace Translations
