#pragma once

#include <QMetaEnum>
#include <QString>
#include <optional>

// Raw values of the settings enumerations are their case names, so the meta-enum is the one
// place they are spelled.
namespace EnumText {

template <typename E> QString rawValue(E value) {
    const char* key = QMetaEnum::fromType<E>().valueToKey(static_cast<int>(value));
    return key ? QString::fromLatin1(key) : QString();
}

// Exact match only: no scope prefixes, no case folding, no numbers.
template <typename E> std::optional<E> fromRaw(QStringView text) {
    const QMetaEnum meta = QMetaEnum::fromType<E>();
    for (int i = 0; i < meta.keyCount(); ++i) {
        if (text == QLatin1String(meta.key(i)))
            return static_cast<E>(meta.value(i));
    }
    return std::nullopt;
}

template <typename E> QList<E> allCases() {
    const QMetaEnum meta = QMetaEnum::fromType<E>();
    QList<E> cases;
    cases.reserve(meta.keyCount());
    for (int i = 0; i < meta.keyCount(); ++i)
        cases.append(static_cast<E>(meta.value(i)));
    return cases;
}

} // namespace EnumText
