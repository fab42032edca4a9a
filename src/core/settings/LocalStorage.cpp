#include "settings/LocalStorage.h"

#include "log/Logger.h"
#include "text/TextNumber.h"

#include <QFile>
#include <QStandardPaths>

#include <algorithm>

namespace dalvo {

namespace {

const QString Password = QStringLiteral("Password");

bool isSecret(const QString &key)
{
    return key == Password || key.endsWith(QLatin1Char('_') + Password);
}

QString entryKey(int index, const QString &name)
{
    return QString::number(index) + QLatin1Char('_') + name;
}

} // namespace

QString LocalStorage::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/DalvoClient.ini");
}

LocalStorage::LocalStorage(const QString &filePath, const QString &service)
    : m_settings(filePath, QSettings::IniFormat)
    , m_secrets(service)
{
    QStringList keys {Password};
    const int count = LocationServerCount();
    for (int index = 1; index <= count; ++index)
        keys.append(entryKey(index, Password));
    m_secrets.load(keys);
}

void LocalStorage::WriteSetting(const QString &key, const std::optional<QString> &value)
{
    write(key, value);
}

QString LocalStorage::ReadSetting(const QString &key) const
{
    return read(key).value_or(QString());
}

void LocalStorage::WriteLocationServerSetting(int index, const QString &name, const std::optional<QString> &value)
{
    write(entryKey(index, name), value);
}

std::optional<QString> LocalStorage::ReadLocationServerSetting(int index, const QString &name) const
{
    return read(entryKey(index, name));
}

void LocalStorage::RemoveServerSetting(int index, const QString &name)
{
    write(entryKey(index, name), std::nullopt);
}

int LocalStorage::LocationServerCount() const
{
    return std::clamp(TextNumber::toInt32(ReadSetting(QStringLiteral("LocationServerCount"))), 0, MaxLocationServers);
}

void LocalStorage::ClearAll()
{
    m_secrets.clear();
    m_settings.clear();
    // Synced first, so that nothing writes the file again later.
    sync();
    QFile file(m_settings.fileName());
    if (file.exists() && !file.remove())
        Logger::Log(QStringLiteral("<Error> ") + file.errorString());
}

void LocalStorage::waitForPendingWrites()
{
    m_secrets.waitForPendingJobs();
}

void LocalStorage::write(const QString &key, const std::optional<QString> &value)
{
    if (isSecret(key)) {
        if (value)
            m_secrets.setValue(key, *value);
        else
            m_secrets.remove(key);
        return;
    }
    if (value)
        m_settings.setValue(key, *value);
    else
        m_settings.remove(key);
    sync();
}

std::optional<QString> LocalStorage::read(const QString &key) const
{
    if (isSecret(key))
        return m_secrets.value(key);
    if (!m_settings.contains(key))
        return std::nullopt;
    return m_settings.value(key).toString();
}

void LocalStorage::sync()
{
    m_settings.sync();
    if (m_settings.status() != QSettings::NoError)
        Logger::Log(QStringLiteral("<Error> Settings not saved to ") + m_settings.fileName());
}

} // namespace dalvo
