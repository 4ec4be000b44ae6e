/*
 * Shows the session in the desktop's tray through a primary item and, where that has no tray, an
 * optional fallback. Changes of the label run through refreshLook, which gives both items the same
 * look; changes of an item's presence run through choose. start makes the primary wanted and
 * begins the grace period, after which noTray reports a missing tray; trayAppeared follows if one
 * comes later.
 */
#include "trayicon.h"

namespace {
const QColor accent = QColor::fromRgbF(0.95f, 0.58f, 0.16f);
// Readable on light and dark panels alike.
const QColor neutral = QColor(0x8a, 0x8a, 0x8a);
} // namespace

TrayIcon::TrayIcon(SessionController& session, AppSettings& settings,
                   std::unique_ptr<TrayItem> primary, std::unique_ptr<TrayItem> fallback,
                   QObject* parent)
    : QObject(parent)
    , m_label(session, settings)
    , m_primary(std::move(primary))
    , m_fallback(std::move(fallback)) {
    connectItem(*m_primary);
    if (m_fallback)
        connectItem(*m_fallback);
    connect(&m_label, &MenuBarLabel::symbolChanged, this, &TrayIcon::refreshLook);
    connect(&m_label, &MenuBarLabel::textChanged, this, &TrayIcon::refreshLook);
    m_grace.setSingleShot(true);
    m_grace.setInterval(gracePeriod);
    connect(&m_grace, &QTimer::timeout, this, &TrayIcon::gracePeriodEnded);
    // The items get a look before start makes the primary wanted, so that the first host to ask
    // has something to draw.
    refreshLook();
}

TrayIcon::~TrayIcon() {
    // The items go one after the other; none may report to a half-gone icon.
    m_primary->disconnect(this);
    if (m_fallback)
        m_fallback->disconnect(this);
}

void TrayIcon::connectItem(TrayItem& item) {
    connect(&item, &TrayItem::presenceChanged, this, &TrayIcon::choose);
    connect(&item, &TrayItem::activated, this, &TrayIcon::activated);
    connect(&item, &TrayItem::contextMenuRequested, this, &TrayIcon::contextMenuRequested);
    connect(&item, &TrayItem::secondaryActivated, this, &TrayIcon::secondaryActivated);
    connect(&item, &TrayItem::activationTokenProvided, this, &TrayIcon::activationTokenProvided);
}

void TrayIcon::start() {
    m_primary->setWanted(true);
    // Called directly too, since the primary may have no change of presence to report.
    choose();
    m_grace.start();
}

bool TrayIcon::isShown() const {
    return m_primary->presence() == TrayItem::Presence::shown ||
           (m_fallback && m_fallback->presence() == TrayItem::Presence::shown);
}

TrayLook TrayIcon::look() const {
    TrayLook look;
    look.symbol = m_label.symbol();
    look.tint = m_label.isActive() ? accent : neutral;
    look.label = m_label.countdown();
    // "0:27" keeps the room of "0:00", "1:02:03" that of "0:00:00".
    look.labelGuide = look.label;
    for (QChar& c : look.labelGuide) {
        if (c.isDigit())
            c = QLatin1Char('0');
    }
    look.toolTip = m_label.toolTip();
    look.toolTipText = m_explanation;
    return look;
}

void TrayIcon::setExplanation(const QString& text) {
    if (text == m_explanation)
        return;
    m_explanation = text;
    refreshLook();
}

// The fallback only while the StatusNotifierItem surely has no tray, so that a desktop with both
// never shows the icon twice.
void TrayIcon::choose() {
    // Unknown is not absent: while the primary still waits for an answer, the fallback stays
    // unwanted. Once the primary is shown, the fallback is withdrawn.
    if (m_fallback)
        m_fallback->setWanted(m_primary->presence() == TrayItem::Presence::absent);
    // trayAppeared answers an earlier noTray; an icon that shows up within the grace period causes
    // neither.
    if (m_saidMissing && isShown()) {
        m_saidMissing = false;
        emit trayAppeared();
    }
}

void TrayIcon::gracePeriodEnded() {
    // Matters when this is called before the timeout: the timer would otherwise bring a second
    // report.
    m_grace.stop();
    if (isShown())
        return;
    QStringList reasons{m_primary->absenceReason()};
    if (m_fallback)
        reasons << m_fallback->absenceReason();
    // An item without a reason gives an empty string; removing those keeps a stray "; " out of the
    // joined text.
    reasons.removeAll(QString());
    m_saidMissing = true;
    emit noTray(reasons.join(QStringLiteral("; ")));
}

void TrayIcon::refreshLook() {
    // Computed once, so that both items get the same values. The fallback is kept up to date even
    // while unwanted, ready for choose to bring it in.
    const TrayLook current = look();
    m_primary->setLook(current);
    if (m_fallback)
        m_fallback->setLook(current);
}
