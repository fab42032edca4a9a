/*
 * Reads deployment settings from INI files, layering one file over another. A load first makes
 * sure that the file can be read, then lists names it does not know, then takes over the values
 * that are present and valid. State gathers in the object across loads, so the order of the files
 * decides which value wins. Ordinary mistakes come back as messages, while unusable weather values
 * collect in a separate list that stops the start.
 */
#include "config/DeploymentConfig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>
#include <optional>

namespace dalvo {

namespace {

// The slash is part of the name because it is appended directly to a folder path.
const QString FileName = QStringLiteral("/deployment.conf");
const QString ChallengeFactorKey = QStringLiteral("logon/challengeFactor");
const QString FullscreenKey = QStringLiteral("panel/fullscreen");
const QString LocationKey = QStringLiteral("panel/location");
const QString PlaceLookupUrlKey = QStringLiteral("weather/placeLookupUrl");
const QString FeedUrlKey = QStringLiteral("weather/feedUrl");
const QString ApplicationKeyKey = QStringLiteral("weather/applicationKey");
const QString TlsKey = QStringLiteral("link/tls");
const QString CertificateKey = QStringLiteral("link/certificate");

// Every key a deployment file may hold, as "section/name".
const QStringList &knownKeys()
{
    // A new setting has to be added here too, or load would report it as unknown even while
    // reading it.
    static const QStringList keys {ChallengeFactorKey, FullscreenKey,     LocationKey, PlaceLookupUrlKey,
                                   FeedUrlKey,         ApplicationKeyKey, TlsKey,      CertificateKey};
    return keys;
}

// A value as written: INI reads unquoted commas as a list.
QString textOf(const QSettings &file, const QString &key)
{
    const QVariant value = file.value(key);
    // An unquoted "Kitchen, ground floor" arrives as two items and is joined again. The spacing
    // after commas is made uniform, so "a,b" becomes "a, b".
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", ")).trimmed();
    return value.toString().trimmed();
}

QString sectionOf(const QString &key)
{
    const qsizetype slash = key.indexOf(u'/');
    // "weather/feedUrl" gives "weather"; a key without a slash has no section and gives an empty
    // text.
    return slash < 0 ? QString() : key.left(slash);
}

// One line per unknown section and per unknown key of a known section, so
// that a misspelt name does not silently leave a default in place.
QStringList unknownNames(const QSettings &file, const QString &path)
{
    // Derived from the known keys, so the two cannot disagree.
    QSet<QString> knownSections;
    for (const QString &key : knownKeys())
        knownSections.insert(sectionOf(key));
    QStringList problems;
    QSet<QString> reportedSections;
    for (const QString &key : file.allKeys()) {
        const QString section = sectionOf(key);
        // QSettings lists the keys of an INI file's [General] section without a prefix, so those
        // end up here as well.
        if (section.isEmpty())
            problems << QStringLiteral("%1: unknown setting %2 outside any section").arg(path, key);
        else if (!knownSections.contains(section)) {
            // An unknown section is named once, however many keys it holds.
            if (!reportedSections.contains(section))
                problems << QStringLiteral("%1: unknown section [%2]").arg(path, section);
            reportedSections.insert(section);
        } else if (!knownKeys().contains(key))
            problems
                << QStringLiteral("%1: unknown setting %2 in [%3]").arg(path, key.mid(section.size() + 1), section);
    }
    return problems;
}

// Only the two words, so that a typo does not silently flip a switch.
std::optional<bool> readSwitch(const QString &text)
{
    // Case does not matter, so "TRUE" is accepted, but "1" and "yes" are not.
    const QString word = text.trimmed().toLower();
    if (word == QLatin1String("true"))
        return true;
    if (word == QLatin1String("false"))
        return false;
    return std::nullopt;
}

} // namespace

QString DeploymentConfig::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + FileName;
}

QStringList DeploymentConfig::defaultPaths()
{
    QStringList paths;
    for (const QString &folder : QStandardPaths::standardLocations(QStandardPaths::AppConfigLocation))
        paths << folder + FileName;
    // Qt lists the folders by falling priority, the user's first; reversed, the user's file is
    // loaded last and wins.
    std::reverse(paths.begin(), paths.end());
    return paths;
}

// The checks run from the plainest cause to the most specific, so the message names the first that
// applies.
QString DeploymentConfig::unreadableReason(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("%1 does not exist").arg(path);
    if (info.isDir())
        return QStringLiteral("%1 is a folder, not a settings file").arg(path);
    // Opened just to learn whether reading is allowed and to obtain the system's reason if not.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("%1 cannot be read: %2").arg(path, file.errorString());
    const QSettings settings(path, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return QStringLiteral("%1 is not a readable INI file").arg(path);
    return {};
}

QStringList DeploymentConfig::load(const QString &path)
{
    // Tested before the readability check, which would report a missing file as a problem. A
    // caller that requires the file has to ask unreadableReason itself.
    if (!QFileInfo::exists(path))
        return {};
    if (const QString reason = unreadableReason(path); !reason.isEmpty())
        return {reason};
    const QSettings file(path, QSettings::IniFormat);
    QStringList problems = unknownNames(file, path);
    // An absent key skips the step, so the value from an earlier file or the default stays.
    if (file.contains(ChallengeFactorKey)) {
        bool ok = false;
        const qint32 factor = textOf(file, ChallengeFactorKey).toInt(&ok);
        if (ok)
            m_challengeFactor = factor;
        else
            problems << QStringLiteral("%1: %2 is not a whole number").arg(path, ChallengeFactorKey);
    }
    if (file.contains(FullscreenKey)) {
        if (const std::optional<bool> fullscreen = readSwitch(textOf(file, FullscreenKey)))
            m_panel.fullscreen = *fullscreen;
        else
            problems << QStringLiteral("%1: %2 is neither true nor false").arg(path, FullscreenKey);
    }
    // A key that is present but empty is taken over too, so a later file can clear the location
    // set by an earlier one.
    if (file.contains(LocationKey))
        m_panel.location = textOf(file, LocationKey);
    const std::pair<const QString &, QString WeatherSettings::*> weatherKeys[] = {
        {PlaceLookupUrlKey, &WeatherSettings::placeLookupUrl},
        {FeedUrlKey, &WeatherSettings::feedUrl},
        {ApplicationKeyKey, &WeatherSettings::applicationKey},
    };
    for (const auto &[key, field] : weatherKeys) {
        const QString value = file.value(key).toString().trimmed();
        // Unlike the location, an empty weather value counts as not set and keeps what an earlier
        // file gave.
        if (value.isEmpty())
            continue;
        // Goes to the member list and not to the returned problems; entries stay there when
        // further files are loaded.
        if (const QString problem = m_weather.set(field, value); !problem.isEmpty())
            m_refusals << QStringLiteral("%1: %2 %3").arg(path, key, problem);
    }
    if (file.contains(TlsKey)) {
        if (const std::optional<bool> tls = readSwitch(file.value(TlsKey).toString()))
            m_link.tls = *tls;
        else
            problems << QStringLiteral("%1: %2 is neither true nor false").arg(path, TlsKey);
    }
    const QString certificate = file.value(CertificateKey).toString().trimmed();
    // With "home.pem" in /etc/dalvo/deployment.conf this gives /etc/dalvo/home.pem; an absolute
    // path stays as it is.
    if (!certificate.isEmpty())
        m_link.certificateFile = QFileInfo(path).dir().absoluteFilePath(certificate);
    return problems;
}

} // namespace dalvo
