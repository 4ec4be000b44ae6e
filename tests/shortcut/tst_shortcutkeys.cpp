/*
 * Checks the conversions between Qt key events, X keycodes and keysyms, Carbon modifier bits and
 * the stored combination, without grabbing a key. The first tests build key events and compare the
 * combination and its display text, once from the Qt key alone and once with a keycode that takes
 * precedence. The later ones walk the key table to show that a stored code leads back to the key
 * it came from. The expected codes are part of the stored format, so a changed number here means
 * that saved shortcuts would read differently.
 */
#include "keycodetable.h"
#include "keycomboevent.h"
#include "shortcutkeys.h"

#include <QKeyEvent>
#include <QTest>
#include <X11/Xlib.h>
#undef KeyPress // an Xlib macro that hides QEvent::KeyPress

// Lets an optional combination be a column of the test tables; QFETCH needs the type known to the
// meta-type system.
Q_DECLARE_METATYPE(std::optional<KeyCombo>)

namespace {
// Qt reports the Super key as MetaModifier on Linux, which becomes the command bit in a stored
// combination.
const Qt::KeyboardModifiers ctrlAltSuper = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
constexpr quint64 control = KeyCombo::control, option = KeyCombo::option,
                  command = KeyCombo::command, shift = KeyCombo::shift;
} // namespace

class TestShortcutKeys : public QObject {
    Q_OBJECT

private slots:
    void comboForEvent_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("qtModifiers");
        QTest::addColumn<std::optional<KeyCombo>>("expected");
        QTest::addColumn<QString>("display");

        // The label goes through UTF-8 because some rows use arrows and other symbols.
        auto combo = [](quint16 code, quint64 mods, const char* label) {
            return std::optional(KeyCombo{code, mods, QString::fromUtf8(label)});
        };
        const std::optional<KeyCombo> none;

        // The three modifiers add up as 0x40000 + 0x80000 + 0x100000 = 0x1c0000.
        QTest::newRow("ctrl-alt-super-C")
            << int(Qt::Key_C) << ctrlAltSuper << combo(8, 0x1c0000, "C") << "Ctrl+Alt+Super+C";
        // Code 0 is a real key, A, so 0 cannot be used to mean that there is no key.
        QTest::newRow("shift-super-A") << int(Qt::Key_A) << (Qt::ShiftModifier | Qt::MetaModifier)
                                       << combo(0, shift | command, "A") << "Shift+Super+A";
        QTest::newRow("ctrl-alt-shift-super-A")
            << int(Qt::Key_A) << (ctrlAltSuper | Qt::ShiftModifier)
            << combo(0, control | option | shift | command, "A") << "Ctrl+Alt+Shift+Super+A";
        // Function keys are accepted without a modifier; the refused rows below show that letters
        // are not.
        QTest::newRow("F5 alone") << int(Qt::Key_F5) << Qt::KeyboardModifiers()
                                  << combo(96, 0, "F5") << "F5";
        QTest::newRow("shift-F5") << int(Qt::Key_F5) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                  << combo(96, shift, "F5") << "Shift+F5";
        QTest::newRow("F20 alone")
            << int(Qt::Key_F20) << Qt::KeyboardModifiers() << combo(90, 0, "F20") << "F20";
        // Shift alone is not enough for a letter, though it is for F5 above.
        QTest::newRow("shift-A refused")
            << int(Qt::Key_A) << Qt::KeyboardModifiers(Qt::ShiftModifier) << none << "";
        QTest::newRow("A refused") << int(Qt::Key_A) << Qt::KeyboardModifiers() << none << "";
        // Stored codes for function keys end at F20.
        QTest::newRow("F21 has no stored code")
            << int(Qt::Key_F21) << Qt::KeyboardModifiers() << none << "";
        QTest::newRow("super-space")
            << int(Qt::Key_Space) << Qt::KeyboardModifiers(Qt::MetaModifier)
            << combo(49, command, "Space") << "Super+Space";
        QTest::newRow("alt-super-left") << int(Qt::Key_Left) << (Qt::AltModifier | Qt::MetaModifier)
                                        << combo(123, option | command, "←") << "Alt+Super+←";
        // The keypad flag does not matter for arrows: the code is 123 with it or without it.
        QTest::newRow("keypad arrow is the arrow")
            << int(Qt::Key_Left) << (Qt::ControlModifier | Qt::KeypadModifier)
            << combo(123, control, "←") << "Ctrl+←";
        QTest::newRow("ctrl-return")
            << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier)
            << combo(36, control, "↩") << "Ctrl+↩";
        QTest::newRow("ctrl-escape has a label")
            << int(Qt::Key_Escape) << Qt::KeyboardModifiers(Qt::ControlModifier)
            << combo(53, control, "⎋") << "Ctrl+⎋";
        // Pressing modifiers on the way to a combination must not count as one.
        QTest::newRow("modifier alone") << int(Qt::Key_Control) << ctrlAltSuper << none << "";
        QTest::newRow("super key alone")
            << int(Qt::Key_Super_L) << Qt::KeyboardModifiers(Qt::MetaModifier) << none << "";
        QTest::newRow("caps lock key") << int(Qt::Key_CapsLock) << ctrlAltSuper << none << "";
        // The flag selects the keypad key, 83 rather than 18 for the 1 of the top row, but is not
        // stored among the modifiers.
        QTest::newRow("keypad and group bits do not enter")
            << int(Qt::Key_1)
            << (Qt::ControlModifier | Qt::KeypadModifier | Qt::GroupSwitchModifier)
            << combo(83, control, "1") << "Ctrl+1";
        // Qt reports the shifted symbol as the key. It leads back to 18, the key of 1, while the
        // label stays as typed.
        QTest::newRow("shifted digit keeps its symbol")
            << int(Qt::Key_Exclam) << (Qt::ControlModifier | Qt::ShiftModifier)
            << combo(18, control | shift, "!") << "Ctrl+Shift+!";
        QTest::newRow("ctrl-alt-minus")
            << int(Qt::Key_Minus) << (Qt::ControlModifier | Qt::AltModifier)
            << combo(27, control | option, "-") << "Ctrl+Alt+-";
        QTest::newRow("a key that types nothing goes by its name")
            << int(Qt::Key_Insert) << Qt::KeyboardModifiers(Qt::ControlModifier)
            << combo(114, control, "Ins") << "Ctrl+Ins";
        // This event has no keycode, so the letter is all there is to go by. With one, such a
        // letter can be stored, as the Russian row further down shows.
        QTest::newRow("a letter of another alphabet has no stored code")
            << 0x0416 << Qt::KeyboardModifiers(Qt::ControlModifier) << none << "";
    }

    void comboForEvent() {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, qtModifiers);
        QFETCH(std::optional<KeyCombo>, expected);
        QFETCH(QString, display);

        // Ctrl turns the text into a control character; the label must not come from it.
        const QString text =
            (qtModifiers & Qt::ControlModifier) ? QStringLiteral("\x03") : QStringLiteral("c");
        // This constructor leaves the native scan code at 0, so the Qt key decides the stored
        // code.
        const QKeyEvent event(QEvent::KeyPress, key, qtModifiers, text);
        const auto combo = ShortcutKeys::comboForEvent(event);
        QCOMPARE(combo, expected);
        // Refused rows have no combination to display; their display column is not looked at.
        if (combo)
            QCOMPARE(ShortcutKeys::displayString(*combo), display);
    }

    // With the X keycode of the key pressed, the stored code is that physical key and the label
    // is what it typed on the layout in use.
    void physicalKeyDecides_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("qtModifiers");
        QTest::addColumn<quint32>("xKeycode");
        QTest::addColumn<std::optional<KeyCombo>>("expected");
        auto combo = [](quint16 code, quint64 mods, const char* label) {
            return std::optional(KeyCombo{code, mods, QString::fromUtf8(label)});
        };
        // Keycode 24 is the Q position on a US keyboard, code 12. The Qt key A alone would have
        // given code 0.
        QTest::newRow("AZERTY: A where US has Q")
            << int(Qt::Key_A) << ctrlAltSuper << 24u << combo(12, 0x1c0000, "A");
        QTest::newRow("AZERTY: & on the key of 1")
            << int(Qt::Key_Ampersand) << ctrlAltSuper << 10u << combo(18, 0x1c0000, "&");
        // Both the symbol and Shift are kept: the label is @, the code is that of the 2 key, and
        // the shift bit is set.
        QTest::newRow("US: shifted 2 is the key of 2")
            << int(Qt::Key_At) << (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier) << 11u
            << combo(19, control | option | shift, "@");
        // The keycode makes this letter storable: 38 is the position of A, so the code is 0.
        QTest::newRow("Russian: Ф on the key of A")
            << 0x0424 << Qt::KeyboardModifiers(Qt::ControlModifier) << 38u
            << combo(0, control, "Ф");
        QTest::newRow("keypad 1") << int(Qt::Key_1) << (Qt::ControlModifier | Qt::KeypadModifier)
                                  << 87u << combo(83, control, "1");
        // Keys without a row are still the key pressed, never the key that types the symbol
        // on a US layout.
        QTest::newRow("German: <> between left Shift and Z, not the comma key")
            << int(Qt::Key_Less) << ctrlAltSuper << 94u << combo(0x1000 + 86, 0x1c0000, "<");
        // The code is 0x1000 plus the keycode less 8: 97 gives 0x1000 + 89, and 132 in the next
        // row gives 0x1000 + 124. The offset keeps these codes apart from those in the table.
        QTest::newRow("Japanese: Ro")
            << int(Qt::Key_Backslash) << ctrlAltSuper << 97u << combo(0x1000 + 89, 0x1c0000, "\\");
        QTest::newRow("Japanese: Yen")
            << int(Qt::Key_yen) << ctrlAltSuper << 132u << combo(0x1000 + 124, 0x1c0000, "¥");
        // The same rule applies with no upper check on known keys: 250 - 8 = 242.
        QTest::newRow("a keycode past every key")
            << int(Qt::Key_K) << ctrlAltSuper << 250u << combo(0x1000 + 242, 0x1c0000, "K");
        // Keycode 0 means none was reported, so the Qt key is looked up as in the previous test.
        QTest::newRow("no keycode: Qt's key")
            << int(Qt::Key_K) << ctrlAltSuper << 0u << combo(40, 0x1c0000, "K");
        // The same symbol as in the German row, but without a keycode it can only be placed on the
        // US comma key, 43.
        QTest::newRow("no keycode, a key without a row")
            << int(Qt::Key_Less) << ctrlAltSuper << 0u << combo(43, 0x1c0000, "<");
        // A keycode does not turn a modifier key into a combination.
        QTest::newRow("the Super key itself")
            << int(Qt::Key_Super_L) << ctrlAltSuper << 133u << std::optional<KeyCombo>();
    }

    void physicalKeyDecides() {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, qtModifiers);
        QFETCH(quint32, xKeycode);
        QFETCH(std::optional<KeyCombo>, expected);
        // The first number after the modifiers is the native scan code, which holds the X keycode
        // on X11.
        const QKeyEvent event(QEvent::KeyPress, key, qtModifiers, xKeycode, 0, 0);
        QCOMPARE(ShortcutKeys::comboForEvent(event), expected);
    }

    void displayString_data() {
        QTest::addColumn<quint64>("modifiers");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("display");
        QTest::newRow("default") << quint64(0x1c0000) << "C"
                                 << "Ctrl+Alt+Super+C";
        // The order is fixed as Ctrl, Alt, Shift, Super. It does not follow the bit values, where
        // shift is the lowest.
        QTest::newRow("all, in order") << quint64(0x1e0000) << "K"
                                       << "Ctrl+Alt+Shift+Super+K";
        QTest::newRow("no modifier") << quint64(0) << "F5"
                                     << "F5";
        // 0x800000 is not one of the four known modifier bits, so only 0x40000 is shown.
        QTest::newRow("foreign bits ignored") << quint64(0x800000 | 0x40000) << "X"
                                              << "Ctrl+X";
        // No plus sign is left hanging after the last modifier.
        QTest::newRow("empty label") << quint64(0x100000) << ""
                                     << "Super";
    }

    void displayString() {
        QFETCH(quint64, modifiers);
        QFETCH(QString, label);
        QFETCH(QString, display);
        // The text comes from the label, not the code: code 8 is C, yet the row labelled K has to
        // show K.
        QCOMPARE(ShortcutKeys::displayString(KeyCombo{8, modifiers, label}), display);
    }

    void defaultHotKeyReads() {
        QCOMPARE(ShortcutKeys::displayString(KeyCombo::defaultHotKey()),
                 QStringLiteral("Ctrl+Alt+Super+C"));
    }

    void carbonModifiers_data() {
        QTest::addColumn<quint64>("modifiers");
        QTest::addColumn<quint32>("carbon");
        QTest::newRow("none") << quint64(0) << quint32(0);
        QTest::newRow("command") << quint64(0x100000) << quint32(0x0100);
        QTest::newRow("option") << quint64(0x80000) << quint32(0x0800);
        QTest::newRow("control") << quint64(0x40000) << quint32(0x1000);
        QTest::newRow("shift") << quint64(0x20000) << quint32(0x0200);
        // The sum of the single rows: 0x0100 + 0x0800 + 0x1000 = 0x1900.
        QTest::newRow("default") << quint64(0x1c0000) << quint32(0x1900);
        QTest::newRow("other bits dropped") << quint64(0x800000 | 0x20000) << quint32(0x0200);
    }

    void carbonModifiers() {
        QFETCH(quint64, modifiers);
        QFETCH(quint32, carbon);
        QCOMPARE(ShortcutKeys::carbonModifiers(KeyCombo{8, modifiers, "C"}), carbon);
        // The way back gives only the four known bits, so the input is masked first: 0x820000
        // becomes 0x0200 and returns as 0x20000.
        QCOMPARE(ShortcutKeys::modifiersFromCarbon(carbon), modifiers & 0x1e0000);
    }

    void fixedTables() {
        // The position gives the number: the first entry, 122, is F1 and the last, 90, is F20. The
        // codes follow no order, so they have to be listed.
        const QList<quint16> fKeys{122, 120, 99,  118, 96,  97,  98, 100, 101, 109,
                                   103, 111, 105, 107, 113, 106, 64, 79,  80,  90};
        QCOMPARE(KeyCombo::functionKeys().size(), 20);
        for (int i = 0; i < fKeys.size(); ++i) {
            QVERIFY(KeyCombo::functionKeys().contains(fKeys[i]));
            QCOMPARE(ShortcutKeys::specialKeyNames().value(fKeys[i]),
                     QStringLiteral("F%1").arg(i + 1));
        }
        QCOMPARE(KeyCombo::modifierOnlyKeys(),
                 (QSet<quint16>{55, 54, 56, 60, 58, 61, 59, 62, 57, 63}));
        // The twenty function keys and fourteen others.
        QCOMPARE(ShortcutKeys::specialKeyNames().size(), 34);
        QCOMPARE(ShortcutKeys::specialKeyNames().value(49), QStringLiteral("Space"));
        QCOMPARE(ShortcutKeys::specialKeyNames().value(121), QStringLiteral("⇟"));
    }

    // Every stored code the recorder can produce must be grabbable again after a restart.
    void keyCodeTableRoundTrip() {
        // A keysym may occur in one row only; otherwise a lookup by keysym could not lead back to
        // both codes.
        QSet<quint32> keysyms;
        for (const KeyCodeTable::Row& row : KeyCodeTable::rows()) {
            const QByteArray where = QByteArray::number(row.code) + " " + row.keysymName;
            QVERIFY2(!keysyms.contains(row.keysym), where);
            keysyms.insert(row.keysym);
            QVERIFY2(KeyCodeTable::codeForKeysym(row.keysym) == row.code, where);
            // The name is the one X and the portals use for this keysym.
            QVERIFY2(XStringToKeysym(row.keysymName) == row.keysym, where);
            // A Qt key leads back to a row with the same Qt key (left and right modifiers
            // share one).
            const auto viaQt = KeyCodeTable::codeForQtKey(row.qtKey, row.keypad);
            QVERIFY2(viaQt, where);
            QVERIFY2(KeyCodeTable::qtKeyFor(*viaQt) == row.qtKey, where);
            // 0 means the row has no second Qt key. A second one is looked up without the keypad
            // flag and must give this very row.
            if (row.altQtKey) {
                QVERIFY2(KeyCodeTable::codeForQtKey(row.altQtKey, false) == row.code, where);
            }
            QCOMPARE(KeyCodeTable::keysymFor(row.code), std::optional(row.keysym));
            // Each physical key is one row.
            QVERIFY2(KeyCodeTable::codeForXKeycode(*KeyCodeTable::xKeycodeFor(row.code)) ==
                         row.code,
                     where);
        }
        // Every key with a label of its own, and each modifier key, has a row.
        for (quint16 code : ShortcutKeys::specialKeyNames().keys())
            QVERIFY2(KeyCodeTable::rowForCode(code), QByteArray::number(code));
        // 63 is the one modifier code allowed to have no row.
        for (quint16 code : KeyCombo::modifierOnlyKeys())
            QVERIFY2(code == 63 || KeyCodeTable::rowForCode(code), QByteArray::number(code));
        QVERIFY(!KeyCodeTable::keysymFor(63)); // no Fn key reaches Linux programs
    }

    // Every key that records with some modifier gets a stored code that maps back to the same
    // Qt key, so recording and grabbing agree.
    void recordedCodesGrabTheSameKey() {
        for (const KeyCodeTable::Row& row : KeyCodeTable::rows()) {
            // Control is added because plain letters are refused without a modifier. The keypad
            // flag is needed for keypad rows, which would otherwise resolve to the key of the main
            // block.
            const Qt::KeyboardModifiers mods =
                Qt::ControlModifier | (row.keypad ? Qt::KeypadModifier : Qt::NoModifier);
            const auto combo = ShortcutKeys::comboForKeyPress(row.qtKey, mods);
            // Rows that cannot be recorded even with Control, such as the modifier keys, have
            // nothing to compare.
            if (!combo)
                continue;
            // The code may differ from the row's own where two rows share a Qt key, so the check
            // is on the Qt key.
            QCOMPARE(KeyCodeTable::qtKeyFor(combo->keyCode), std::optional(row.qtKey));
            QVERIFY(!combo->keyLabel.isEmpty());
        }
    }
};

QTEST_MAIN(TestShortcutKeys)
#include "tst_shortcutkeys.moc"
