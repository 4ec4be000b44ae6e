/*
 * Collects the texts a window shows and reports which of them cannot be read in full, collide or
 * were never translated. Both checks start from the same list: the item tree is walked from the
 * content item, and each shown text is kept with its rectangle in window coordinates and the popup
 * it belongs to. The layout check then judges each text alone, against its box and its visible
 * area, and afterwards in pairs. Geometry is read as it stands, so the window must be laid out
 * before either check runs.
 */
#include "layoutcheck.h"

#include "pseudotranslator.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>

namespace {
// Half a pixel of rounding, and a pixel of glyphs that lean over their box.
constexpr qreal slack = 1.5;

struct ShownText {
    QQuickItem* item;
    QString text;
    QRectF drawn; // in the window
    // The popup it is drawn in (drawn over everything else), or none.
    const QQuickItem* layer;
};

bool isText(const QQuickItem* item) {
    return item->inherits("QQuickText");
}

// An item's opacity holds only its own value, so a text at 1.0 inside a parent at 0.0 is
// recognised as hidden only by walking up to the root.
bool isShown(const QQuickItem* item) {
    for (const QQuickItem* i = item; i; i = i->parentItem())
        if (!i->isVisible() || i->opacity() < 0.01)
            return false;
    return item->width() > 0 && item->height() > 0;
}

// Where the text's glyphs are, from its alignment within its box.
QRectF drawnRect(QQuickItem* text) {
    const qreal w = text->property("contentWidth").toReal();
    const qreal h = text->property("contentHeight").toReal();
    const int horizontal = text->property("effectiveHorizontalAlignment").toInt();
    const int vertical = text->property("verticalAlignment").toInt();
    qreal x = 0;
    // Left and top alignment keep the offset at 0. For a text 60 px wide in a box of 100, right
    // alignment gives x = 40 and centring 20; a centred text of 120 px starts at -10, outside its
    // box.
    if (horizontal & Qt::AlignRight)
        x = text->width() - w;
    else if (horizontal & Qt::AlignHCenter)
        x = (text->width() - w) / 2;
    qreal y = 0;
    if (vertical & Qt::AlignBottom)
        y = text->height() - h;
    else if (vertical & Qt::AlignVCenter)
        y = (text->height() - h) / 2;
    return text->mapRectToScene(QRectF(x, y, w, h));
}

// The overlay's direct child stands for the whole popup, so texts of one popup share the same
// pointer and ordinary content shares null.
const QQuickItem* popupOf(const QQuickItem* item) {
    for (const QQuickItem* i = item; i; i = i->parentItem())
        if (i->parentItem() && i->parentItem()->inherits("QQuickOverlay"))
            return i;
    return nullptr;
}

QList<ShownText> shownTexts(QQuickWindow& window) {
    QList<ShownText> texts;
    QList<QQuickItem*> items{window.contentItem()};
    while (!items.isEmpty()) {
        QQuickItem* item = items.takeFirst();
        // Children are queued before the item itself is judged, because an item that is no text,
        // or has no size, can still hold shown texts.
        items << item->childItems();
        if (!isText(item) || !isShown(item))
            continue;
        const QString text = item->property("text").toString().trimmed();
        if (!text.contains(QRegularExpression(QStringLiteral("\\w"))))
            continue;
        texts << ShownText{item, text, drawnRect(item), popupOf(item)};
    }
    return texts;
}

// The nearest clipping ancestor's visible area, and whether it scrolls (a view's content may lie
// beyond it along the way it scrolls).
QQuickItem* clipper(QQuickItem* item) {
    for (QQuickItem* i = item->parentItem(); i; i = i->parentItem())
        if (i->clip())
            return i;
    return nullptr;
}
bool scrolls(const QQuickItem* item) {
    return item->inherits("QQuickFlickable");
}

QString name(const ShownText& t) {
    return QStringLiteral("\"%1\"").arg(t.text.left(60));
}
} // namespace

QStringList LayoutCheck::problems(QQuickWindow& window) {
    QStringList found;
    const QList<ShownText> texts = shownTexts(window);
    const QRectF windowRect(0, 0, window.width(), window.height());
    for (const ShownText& t : texts) {
        // An elided text gets this one finding and skips the remaining single checks, but still
        // takes part in the overlap check below.
        if (t.item->property("truncated").toBool()) {
            found << name(t) + QStringLiteral(" is cut off");
            continue;
        }
        // Mode 0 is no wrapping. A wrapping text breaks its lines to fit the box, so only the
        // others are measured: in a box of 100 px, anything above 101.5 is reported.
        const bool wraps = t.item->property("wrapMode").toInt() != 0;
        if (!wraps && t.item->property("contentWidth").toReal() > t.item->width() + slack) {
            found << name(t) + QStringLiteral(" runs out of its box (%1 > %2 px)")
                                   .arg(t.item->property("contentWidth").toReal(), 0, 'f', 1)
                                   .arg(t.item->width(), 0, 'f', 1);
            continue;
        }
        QRectF area = windowRect;
        QQuickItem* clip = clipper(t.item);
        if (clip) {
            area = clip->mapRectToScene(clip->boundingRect());
            // The clip may be set on the flickable or on an item whose parent is one; both count
            // as scrolling.
            if (scrolls(clip->parentItem()) || scrolls(clip)) {
                // Scrolled away is fine; only the width must fit.
                area.setTop(-1e6);
                area.setBottom(1e6);
            }
        }
        if (!area.adjusted(-slack, -slack, slack, slack).contains(t.drawn))
            found << name(t) + (clip ? QStringLiteral(" is cut off by its view")
                                     : QStringLiteral(" runs out of the window"));
    }
    for (qsizetype i = 0; i < texts.size(); ++i) {
        // Starting at i + 1 compares each pair once and no text with itself.
        for (qsizetype j = i + 1; j < texts.size(); ++j) {
            // A popup covers what lies beneath it, so texts in different layers may share a place.
            if (texts[i].layer != texts[j].layer)
                continue;
            const QRectF overlap = texts[i].drawn.intersected(texts[j].drawn);
            // Both sides must exceed the slack: boxes sharing a strip of 40 by 1 px merely touch,
            // 40 by 2 px is an overlap.
            if (overlap.width() > slack && overlap.height() > slack)
                found << name(texts[i]) + QStringLiteral(" overlaps ") + name(texts[j]);
        }
    }
    return found;
}

QStringList LayoutCheck::untranslated(QQuickWindow& window, const QStringList& names) {
    QStringList found;
    // Texts without three plain letters in a row, such as "5 s", have nothing to translate.
    static const QRegularExpression words(QStringLiteral("[A-Za-z]{3}"));
    // What no language translates: the name, key combinations, command lines.
    static const QRegularExpression untranslatable(
        QStringLiteral("^(Tovani|((Ctrl|Alt|Shift|Super|Meta)\\+)+\\S+|tovani .*)$"));
    for (const ShownText& t : shownTexts(window)) {
        if (PseudoTranslator::isPseudo(t.text) || !t.text.contains(words) ||
            untranslatable.match(t.text).hasMatch())
            continue;
        bool isName = false;
        // A name excuses the whole text around it. An empty entry in the list would excuse every
        // text, since each string contains the empty one.
        for (const QString& n : names)
            isName = isName || t.text.contains(n);
        if (!isName)
            found << name(t) + QStringLiteral(" is not translated");
    }
    return found;
}
