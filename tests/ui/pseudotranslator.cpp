/*
 * Turns source texts into accented, padded and bracketed ones, and recognises such texts again
 * once they are shown. The translator override passes on all texts but Qt's layout direction. The
 * opening bracket and the filler letter are the marks the recognition relies on, so changing
 * either means changing both sides.
 */
#include "pseudotranslator.h"

#include <QHash>
#include <QRegularExpression>
#include <cmath>

namespace {
const QHash<QChar, QChar>& accents() {
    static const QHash<QChar, QChar> table = [] {
        // The two strings are paired by position, so they must keep equal length and order.
        const QString plain = QStringLiteral("aeiouycnsztAEIOUYCNSZT");
        const QString accented = QStringLiteral("áéíóúýçñśžţÁÉÍÓÚÝÇÑŚŽŢ");
        QHash<QChar, QChar> map;
        for (qsizetype i = 0; i < plain.size(); ++i)
            map.insert(plain[i], accented[i]);
        return map;
    }();
    return table;
}
constexpr QChar opening = u'[';
constexpr QChar closing = u']';
} // namespace

QString PseudoTranslator::translate(const char* context, const char* sourceText,
                                    const char* disambiguation, int n) const {
    Q_UNUSED(disambiguation)
    Q_UNUSED(n)
    // The writing direction stays left to right.
    if (qstrcmp(context, "QGuiApplication") == 0 && qstrcmp(sourceText, "QT_LAYOUT_DIRECTION") == 0)
        return {};
    return pseudo(QString::fromUtf8(sourceText));
}

QString PseudoTranslator::pseudo(const QString& text) {
    static const QRegularExpression kept(QStringLiteral("%L?\\d+|%n|<[^>]*>|&\\w+;"));
    // A text without two adjacent letters, such as "%1 s", comes back unchanged and without
    // brackets.
    if (!text.contains(QRegularExpression(QStringLiteral("[A-Za-z]{2}"))))
        return text;
    QString result;
    qsizetype from = 0;
    const auto accent = [&](QStringView piece) {
        for (const QChar c : piece)
            result += accents().value(c, c);
    };
    for (auto match = kept.globalMatch(text); match.hasNext();) {
        const auto m = match.next();
        // In "Keep %1 on" the match spans 5 to 7: "Keep " is accented, "%1" copied, and " on" left
        // for the call after the loop.
        accent(QStringView(text).sliced(from, m.capturedStart() - from));
        result += m.captured();
        from = m.capturedEnd();
    }
    accent(QStringView(text).sliced(from));
    // Ten characters give 4 - 2 = 2 fillers; four give 0, raised to 1 because isPseudo needs one.
    const auto extra = static_cast<qsizetype>(std::ceil(double(text.size()) * 0.4)) - 2;
    return opening + result + QLatin1Char(' ') + QString(std::max<qsizetype>(extra, 1), u'ẋ') +
           closing;
}

bool PseudoTranslator::isPseudo(const QString& shown) {
    return shown.contains(opening) && shown.contains(u'ẋ');
}
