#pragma once

#include <QString>
#include <QUrl>
#include <optional>

class BundleInfo;

// What the app knows about itself, read from its bundle information with a fallback for every
// value, so that a build without these entries still shows sensible text. Holds nothing of its
// own: each question reads the bundle again.
class AppIdentity {
public:
    static inline const QString displayNameKey = QStringLiteral("CFBundleDisplayName");
    static inline const QString nameKey = QStringLiteral("CFBundleName");
    static inline const QString shortVersionKey = QStringLiteral("CFBundleShortVersionString");
    static inline const QString buildKey = QStringLiteral("CFBundleVersion");
    static inline const QString websiteKey = QStringLiteral("TNWebsiteURL");
    static inline const QString supportEmailKey = QStringLiteral("TNSupportEmail");
    static inline const QString updateFeedKey = QStringLiteral("TNUpdateFeedURL");
    static inline const QString updatePublicKeyKey = QStringLiteral("TNUpdatePublicKey");

    static inline const QString fallbackName = QStringLiteral("Tovani");
    static inline const QString fallbackShortVersion = QStringLiteral("1.0");
    static inline const QString fallbackBuild = QStringLiteral("1");

    explicit AppIdentity(const BundleInfo& bundle);

    // The text under `key` without surrounding spaces and tabs; none when it is missing, not a
    // text, blank, or a build placeholder "$(...)" that was never expanded.
    std::optional<QString> string(const QString& key) const;

    QString shortVersion() const;
    QString build() const;
    // "2.1 (57)": the version and build for display.
    QString version() const;
    // The About tab's line, from the stored texts as they stand: "Version 2.1 (57)".
    QString aboutVersionLine() const;
    QString displayName() const;

    std::optional<QUrl> websiteURL() const;
    // "mailto:" and the support address, when that forms a valid address.
    std::optional<QUrl> supportURL() const;

    std::optional<QUrl> updateFeedURL() const;
    std::optional<QString> updatePublicKey() const;
    // A feed address and a public key are both present: the update component may start.
    bool updatesConfigured() const;

private:
    // An http or https address under `key`.
    std::optional<QUrl> url(const QString& key) const;
    // The stored text as it stands, or `fallback` when there is no text.
    QString rawString(const QString& key, const QString& fallback) const;

    const BundleInfo& m_bundle;
};
