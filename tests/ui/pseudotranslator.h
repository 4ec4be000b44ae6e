#pragma once

#include <QTranslator>

// A stand-in for a language with long words: every text comes back 40 % longer, its letters
// accented and the whole in brackets, "[Śtárt Ŧóváñí ẋẋẋẋ]". Placeholders (%1, %L2, %n) and
// markup stay as they are. A window that fits it fits most languages; a text shown without the
// brackets never went through the catalogue.
class PseudoTranslator : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override;
    bool isEmpty() const override { return false; }

    static QString pseudo(const QString& text);
    // Whether a text shown in a window came through `pseudo`.
    static bool isPseudo(const QString& shown);
};
