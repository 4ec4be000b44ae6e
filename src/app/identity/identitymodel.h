#pragma once

#include "appidentity.h"

#include <QObject>
#include <QUrl>

// What the windows show about the program, read from its bundle information at each question.
class IdentityModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString displayName READ displayName CONSTANT)
    // "2.1 (57)"
    Q_PROPERTY(QString version READ version CONSTANT)
    // "Version 2.1 (57)", from the stored texts as they stand.
    Q_PROPERTY(QString aboutVersionLine READ aboutVersionLine CONSTANT)
    // Empty when the bundle gives none.
    Q_PROPERTY(QUrl websiteURL READ websiteURL CONSTANT)
    Q_PROPERTY(QUrl supportURL READ supportURL CONSTANT)

public:
    explicit IdentityModel(const BundleInfo& bundle, QObject* parent = nullptr);

    QString displayName() const { return m_identity.displayName(); }
    QString version() const { return m_identity.version(); }
    QString aboutVersionLine() const { return m_identity.aboutVersionLine(); }
    QUrl websiteURL() const { return m_identity.websiteURL().value_or(QUrl()); }
    QUrl supportURL() const { return m_identity.supportURL().value_or(QUrl()); }

private:
    AppIdentity m_identity;
};
