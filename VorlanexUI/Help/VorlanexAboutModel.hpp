#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace vorlanex {

// What the build says about the program; an empty text counts as missing.
struct VorlanexBundleInfo {
    QString shortVersion;
    QString build;
    QString copyright;
    QUrl icon;
};

// The About view: the program's icon, name and descriptor, its version, the help links less the
// web site, and the copyright when the build has one.
class VorlanexAboutModel : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(AboutModel)
    QML_UNCREATABLE("Made by the About window")
    Q_PROPERTY(QString appName READ appName CONSTANT)
    Q_PROPERTY(QString descriptor READ descriptor CONSTANT)
    Q_PROPERTY(QString versionText READ versionText CONSTANT)
    Q_PROPERTY(QString copyright READ copyright CONSTANT)
    Q_PROPERTY(QUrl icon READ icon CONSTANT)
    Q_PROPERTY(QStringList linkTitles READ linkTitles CONSTANT)

public:
    VorlanexAboutModel(QString appName, QString descriptor, VorlanexBundleInfo bundle, QObject* parent = nullptr);

    // "Version 2.1 (57)"; "1.0" stands in for a missing short version, and the build shows only
    // when it differs from it.
    static QString versionText(const QString& shortVersion, const QString& build);

    QString appName() const { return m_appName; }
    QString descriptor() const { return m_descriptor; }
    QString versionText() const { return versionText(m_bundle.shortVersion, m_bundle.build); }
    QString copyright() const { return m_bundle.copyright; }
    QUrl icon() const { return m_bundle.icon; }
    QStringList linkTitles() const;
    std::vector<QUrl> linkAddresses() const;

    Q_INVOKABLE void openLink(int index) const;

private:
    QString m_appName;
    QString m_descriptor;
    VorlanexBundleInfo m_bundle;
};

}  // namespace vorlanex
