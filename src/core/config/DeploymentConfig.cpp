#include "config/DeploymentConfig.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace dalvo {

namespace {

const QString ChallengeFactorKey = QStringLiteral("logon/challengeFactor");
const QString PlaceLookupUrlKey = QStringLiteral("weather/placeLookupUrl");
const QString FeedUrlKey = QStringLiteral("weather/feedUrl");
const QString ApplicationKeyKey = QStringLiteral("weather/applicationKey");

} // namespace

QString DeploymentConfig::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/deployment.conf");
}

QStringList DeploymentConfig::load(const QString &path)
{
    QStringList problems;
    if (!QFileInfo::exists(path))
        return problems;
    const QSettings file(path, QSettings::IniFormat);
    if (file.status() != QSettings::NoError)
        return {QStringLiteral("%1 could not be read").arg(path)};
    if (file.contains(ChallengeFactorKey)) {
        bool ok = false;
        const qint32 factor = file.value(ChallengeFactorKey).toString().trimmed().toInt(&ok);
        if (ok)
            m_challengeFactor = factor;
        else
            problems << QStringLiteral("%1: %2 is not a whole number").arg(path, ChallengeFactorKey);
    }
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
