#include "config/DeploymentConfig.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>

namespace dalvo {

namespace {

const QString FileName = QStringLiteral("/deployment.conf");
const QString ChallengeFactorKey = QStringLiteral("logon/challengeFactor");
const QString FullscreenKey = QStringLiteral("panel/fullscreen");
const QString LocationKey = QStringLiteral("panel/location");
const QString PlaceLookupUrlKey = QStringLiteral("weather/placeLookupUrl");
const QString FeedUrlKey = QStringLiteral("weather/feedUrl");
const QString ApplicationKeyKey = QStringLiteral("weather/applicationKey");

// Every key a deployment file may hold, as "section/name".
const QStringList &knownKeys()
{
    static const QStringList keys {ChallengeFactorKey, FullscreenKey, LocationKey,
                                   PlaceLookupUrlKey,  FeedUrlKey,    ApplicationKeyKey};
    return keys;
}

// A value as written: INI reads unquoted commas as a list.
QString textOf(const QSettings &file, const QString &key)
{
    const QVariant value = file.value(key);
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", ")).trimmed();
    return value.toString().trimmed();
}

QString sectionOf(const QString &key)
{
    const qsizetype slash = key.indexOf(u'/');
    return slash < 0 ? QString() : key.left(slash);
}

// One line per unknown section and per unknown key of a known section, so
// that a misspelt name does not silently leave a default in place.
QStringList unknownNames(const QSettings &file, const QString &path)
{
    QSet<QString> knownSections;
    for (const QString &key : knownKeys())
        knownSections.insert(sectionOf(key));
    QStringList problems;
    QSet<QString> reportedSections;
    for (const QString &key : file.allKeys()) {
        const QString section = sectionOf(key);
        if (section.isEmpty())
            problems << QStringLiteral("%1: unknown setting %2 outside any section").arg(path, key);
        else if (!knownSections.contains(section)) {
            if (!reportedSections.contains(section))
                problems << QStringLiteral("%1: unknown section [%2]").arg(path, section);
            reportedSections.insert(section);
        } else if (!knownKeys().contains(key))
            problems
                << QStringLiteral("%1: unknown setting %2 in [%3]").arg(path, key.mid(section.size() + 1), section);
    }
    return problems;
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
    std::reverse(paths.begin(), paths.end());
    return paths;
}

QString DeploymentConfig::unreadableReason(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("%1 does not exist").arg(path);
    if (info.isDir())
        return QStringLiteral("%1 is a folder, not a settings file").arg(path);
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
    if (!QFileInfo::exists(path))
        return {};
    if (const QString reason = unreadableReason(path); !reason.isEmpty())
        return {reason};
    const QSettings file(path, QSettings::IniFormat);
    QStringList problems = unknownNames(file, path);
    if (file.contains(ChallengeFactorKey)) {
        bool ok = false;
        const qint32 factor = textOf(file, ChallengeFactorKey).toInt(&ok);
        if (ok)
            m_challengeFactor = factor;
        else
            problems << QStringLiteral("%1: %2 is not a whole number").arg(path, ChallengeFactorKey);
    }
    if (file.contains(FullscreenKey)) {
        const QString value = textOf(file, FullscreenKey).toLower();
        if (value == QLatin1String("true"))
            m_panel.fullscreen = true;
        else if (value == QLatin1String("false"))
            m_panel.fullscreen = false;
        else
            problems << QStringLiteral("%1: %2 is neither true nor false").arg(path, FullscreenKey);
    }
    if (file.contains(LocationKey))
        m_panel.location = textOf(file, LocationKey);
    const std::pair<const QString &, QString WeatherSettings::*> weatherKeys[] = {
        {PlaceLookupUrlKey, &WeatherSettings::placeLookupUrl},
        {FeedUrlKey, &WeatherSettings::feedUrl},
        {ApplicationKeyKey, &WeatherSettings::applicationKey},
    };
    for (const auto &[key, field] : weatherKeys) {
        const QString value = file.value(key).toString().trimmed();
        if (value.isEmpty())
            continue;
        if (const QString problem = m_weather.set(field, value); !problem.isEmpty())
            m_refusals << QStringLiteral("%1: %2 %3").arg(path, key, problem);
    }
    return problems;
}

} // namespace dalvo
