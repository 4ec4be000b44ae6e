/*
 * Answers questions about the program by looking up keys in the bundle. Most answers go through
 * string(), which treats unusable text as missing, so that a fallback or an empty optional takes
 * its place; url() adds the checks for web addresses. Only the About line uses rawString(), and so
 * can differ from version() for the same bundle.
 */
#include "appidentity.h"

#include "bundleinfo.h"

#include <QCoreApplication>

namespace {
bool isSpaceOrTab(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// Line breaks and other white space stay: only spaces and tabs are trimmed.
QString trimmedSpacesAndTabs(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isSpaceOrTab(text[begin]))
        ++begin;
    while (end > begin && isSpaceOrTab(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}
} // namespace

// Only a reference is kept, so the bundle must outlive this object.
AppIdentity::AppIdentity(const BundleInfo& bundle)
    : m_bundle(bundle) {}

std::optional<QString> AppIdentity::string(const QString& key) const {
    const QJsonValue value = m_bundle.value(key);
    if (!value.isString())
        return std::nullopt;
    // Trimming comes before the tests, so "  " counts as blank and " $(NAME)" as a placeholder.
    const QString text = trimmedSpacesAndTabs(value.toString());
    if (text.isEmpty() || text.startsWith(QLatin1String("$(")))
        return std::nullopt;
    return text;
}

std::optional<QUrl> AppIdentity::url(const QString& key) const {
    const auto text = string(key);
    if (!text)
        return std::nullopt;
    const QUrl address(*text, QUrl::StrictMode);
    if (!address.isValid())
        return std::nullopt;
    // Compared as written: QUrl keeps the scheme's case.
    const QString scheme = text->left(text->indexOf(QLatin1Char(':')));
    if (scheme != QLatin1String("https") && scheme != QLatin1String("http"))
        return std::nullopt;
    return address;
}

// Nothing is trimmed or filtered here: an empty text or a "$(...)" placeholder is returned as
// stored, and the fallback serves only a missing value or one of another type.
QString AppIdentity::rawString(const QString& key, const QString& fallback) const {
    const QJsonValue value = m_bundle.value(key);
    return value.isString() ? value.toString() : fallback;
}

QString AppIdentity::shortVersion() const {
    return string(shortVersionKey).value_or(fallbackShortVersion);
}

QString AppIdentity::build() const {
    return string(buildKey).value_or(fallbackBuild);
}

QString AppIdentity::version() const {
    return QStringLiteral("%1 (%2)").arg(shortVersion(), build());
}

QString AppIdentity::aboutVersionLine() const {
    //: %1 is the version ("2.1"), %2 the build number ("57").
    return QCoreApplication::translate("AppIdentity", "Version %1 (%2)")
        .arg(rawString(shortVersionKey, fallbackShortVersion), rawString(buildKey, fallbackBuild));
}

// A blank display name counts as missing, so the bundle's plain name is tried before the fixed
// one.
QString AppIdentity::displayName() const {
    if (auto name = string(displayNameKey))
        return *name;
    return string(nameKey).value_or(fallbackName);
}

std::optional<QUrl> AppIdentity::websiteURL() const {
    return url(websiteKey);
}

std::optional<QUrl> AppIdentity::supportURL() const {
    const auto address = string(supportEmailKey);
    if (!address)
        return std::nullopt;
    const QUrl mail(QStringLiteral("mailto:") + *address, QUrl::StrictMode);
    if (!mail.isValid())
        return std::nullopt;
    return mail;
}

std::optional<QUrl> AppIdentity::updateFeedURL() const {
    return url(updateFeedKey);
}

std::optional<QString> AppIdentity::updatePublicKey() const {
    return string(updatePublicKeyKey);
}

// Tests presence only; the form of the key is not looked at.
bool AppIdentity::updatesConfigured() const {
    return updateFeedURL() && updatePublicKey();
}
