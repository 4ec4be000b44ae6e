/*
 * Talks to one tray item over D-Bus and collects the signals it sends. Property getters go through
 * properties(), which fetches the whole set anew each time, so a result reflects the item at that
 * moment. Both properties() and call() send through ask(), which runs the event loop until the
 * reply is in. Signals arriving meanwhile are recorded too, so the lists can grow during a call.
 */
#include "statusnotifierprobe.h"

#include <QDBusArgument>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QTest>

namespace {
const QString itemPath = QStringLiteral("/StatusNotifierItem");
const QString itemInterface = QStringLiteral("org.kde.StatusNotifierItem");

// An array of pixmaps (width, height, ARGB bytes): the sizes of those whose bytes hold every
// pixel in four bytes, since a host draws garbage from any other.
QList<QSize> readPixmaps(const QDBusArgument& argument) {
    QList<QSize> sizes;
    argument.beginArray();
    while (!argument.atEnd()) {
        int w = 0, h = 0;
        QByteArray bytes;
        argument.beginStructure();
        argument >> w >> h >> bytes;
        argument.endStructure();
        // Widened before multiplying so that large sizes from the item cannot overflow an int. A
        // 22 by 22 pixmap needs 1936 bytes.
        if (bytes.size() == qsizetype(w) * h * 4)
            sizes << QSize(w, h);
    }
    argument.endArray();
    return sizes;
}
} // namespace

StatusNotifierProbe::StatusNotifierProbe(QDBusConnection bus, QString service)
    : m_bus(std::move(bus))
    , m_service(std::move(service)) {
    m_bus.connect(m_service, itemPath, itemInterface, QStringLiteral("XAyatanaNewLabel"), this,
                  SLOT(newLabel(QString, QString)));
    m_bus.connect(m_service, itemPath, itemInterface, QStringLiteral("NewIcon"), this,
                  SLOT(newIcon()));
    m_bus.connect(m_service, itemPath, itemInterface, QStringLiteral("NewToolTip"), this,
                  SLOT(newToolTip()));
}

QDBusMessage StatusNotifierProbe::ask(QDBusMessage message) {
    QDBusPendingCall pending = m_bus.asyncCall(message, 5000);
    // Longer than the call's own five seconds, so a silent item normally ends as a D-Bus timeout
    // error. If this runs out first, the reply is an invalid message, which callers also count as
    // failure.
    QDeadlineTimer deadline(6000);
    while (!pending.isFinished() && !deadline.hasExpired())
        QTest::qWait(5);
    return pending.reply();
}

QVariantMap StatusNotifierProbe::properties() {
    QDBusMessage getAll = QDBusMessage::createMethodCall(
        m_service, itemPath, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("GetAll"));
    getAll.setArguments({itemInterface});
    const QDBusMessage reply = ask(getAll);
    // An error gives an empty map, so the getters built on it return empty values instead of
    // failing.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return qdbus_cast<QVariantMap>(reply.arguments().first());
}

QString StatusNotifierProbe::stringProperty(const QString& name) {
    return properties().value(name).toString();
}

QString StatusNotifierProbe::toolTipTitle() {
    return toolTip().first;
}

QString StatusNotifierProbe::toolTipText() {
    return toolTip().second;
}

// The property is a structure of icon name, pixmaps, title and text, and its fields can only be
// read in that order.
std::pair<QString, QString> StatusNotifierProbe::toolTip() {
    const auto argument = properties().value(QStringLiteral("ToolTip")).value<QDBusArgument>();
    QString iconName, title, text;
    argument.beginStructure();
    argument >> iconName;
    // The sizes are not wanted; the call moves the reader past the pixmaps to the title.
    readPixmaps(argument);
    argument >> title >> text;
    argument.endStructure();
    return {title, text};
}

QList<QSize> StatusNotifierProbe::iconSizes() {
    return readPixmaps(properties().value(QStringLiteral("IconPixmap")).value<QDBusArgument>());
}

bool StatusNotifierProbe::call(const QString& method, const QVariantList& arguments) {
    QDBusMessage message =
        QDBusMessage::createMethodCall(m_service, itemPath, itemInterface, method);
    message.setArguments(arguments);
    return ask(message).type() == QDBusMessage::ReplyMessage;
}

// Both lists grow together, so the same index in each belongs to one signal.
void StatusNotifierProbe::newLabel(const QString& label, const QString& guide) {
    labels << label;
    guides << guide;
}
