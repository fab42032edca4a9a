#include "config/DeploymentConfig.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <optional>

namespace dalvo {

namespace {

const QString ChallengeFactorKey = QStringLiteral("logon/challengeFactor");
const QString TlsKey = QStringLiteral("link/tls");
const QString CertificateKey = QStringLiteral("link/certificate");

// Only the two words, so that a typo does not silently turn TLS off.
std::optional<bool> readSwitch(const QString &text)
{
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
    if (file.contains(TlsKey)) {
        if (const std::optional<bool> tls = readSwitch(file.value(TlsKey).toString()))
            m_link.tls = *tls;
        else
            problems << QStringLiteral("%1: %2 is neither true nor false").arg(path, TlsKey);
    }
    const QString certificate = file.value(CertificateKey).toString().trimmed();
    if (!certificate.isEmpty())
        m_link.certificateFile = QFileInfo(path).dir().absoluteFilePath(certificate);
    return problems;
}

} // namespace dalvo
