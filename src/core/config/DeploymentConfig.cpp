#include "config/DeploymentConfig.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace dalvo {

namespace {

const QString ChallengeFactorKey = QStringLiteral("logon/challengeFactor");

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
    return problems;
}

} // namespace dalvo
