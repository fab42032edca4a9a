/*
 * Maps servers of four optional fields to flat keys and routes each key to an INI file or to the
 * credential store. The public calls pick a set of four keys, and readServer() and writeServer()
 * walk it in the order of ServerEntry. Below them, read() and write() choose the store by the
 * key's name alone. Changes to the INI part are flushed by sync() once the last field is written.
 */
#include "settings/LocalStorage.h"

#include "log/Logger.h"
#include "text/TextNumber.h"

#include <QFile>
#include <QStandardPaths>

#include <algorithm>

namespace dalvo {

namespace {

const QString Password = QStringLiteral("Password");
const QString Count = QStringLiteral("LocationServerCount");
const std::array<QString, 4> ActiveServerKeys {QStringLiteral("ActiveLocationServer"), QStringLiteral("IP"),
                                               QStringLiteral("Port"), Password};
// The field names of an entry's keys, in the order of ServerEntry.
const std::array<QString, 4> EntryFieldNames {QStringLiteral("LocationName"), QStringLiteral("IP"),
                                              QStringLiteral("Port"), Password};

// Matches the active server's key and the numbered ones: "Password" and "3_Password" go to the
// credential store, "3_Port" to the INI file.
bool isSecret(const QString &key)
{
    return key == Password || key.endsWith(QLatin1Char('_') + Password);
}

QString entryKey(int index, const QString &name)
{
    return QString::number(index) + QLatin1Char('_') + name;
}

std::array<QString, 4> entryKeys(int index)
{
    std::array<QString, 4> keys;
    std::transform(EntryFieldNames.cbegin(), EntryFieldNames.cend(), keys.begin(),
                   [index](const QString &name) { return entryKey(index, name); });
    return keys;
}

} // namespace

QString LocalStorage::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/DalvoClient.ini");
}

LocalStorage::LocalStorage(const QString &filePath, const QString &service)
    : m_settings(filePath, QSettings::IniFormat)
    , m_secrets(service, [this] {
        // Runs when fetching starts, not during construction, so the count is the one stored at
        // that moment. A count of 2 gives Password, 1_Password and 2_Password.
        QStringList keys {Password};
        const int count = LocationServerCount();
        for (int index = 1; index <= count; ++index)
            keys.append(entryKey(index, Password));
        return keys;
    })
{
}

ServerEntry LocalStorage::activeServer(Secrets secrets) const
{
    return readServer(ActiveServerKeys, secrets);
}

void LocalStorage::setActiveServer(const ServerEntry &server)
{
    writeServer(ActiveServerKeys, server);
}

ServerEntry LocalStorage::serverEntry(int index, Secrets secrets) const
{
    return readServer(entryKeys(index), secrets);
}

void LocalStorage::setServerEntry(int index, const ServerEntry &entry)
{
    writeServer(entryKeys(index), entry);
}

int LocalStorage::LocationServerCount() const
{
    // No stored list and a negative count both become 0, so loops from 1 to the count do not run.
    return std::max(0, storedLocationServerCount().value_or(0));
}

std::optional<int> LocalStorage::storedLocationServerCount() const
{
    const QString count = read(Count).value_or(QString());
    if (count.isEmpty() || count == QLatin1String("0"))
        return std::nullopt;
    // Only the upper end is capped: 5000 gives 1000, while -3 stays -3.
    return std::min(TextNumber::toInt32(count), MaxLocationServers);
}

void LocalStorage::setLocationServerCount(int count)
{
    write(Count, QString::number(count));
    sync();
}

void LocalStorage::ClearAll()
{
    // The secrets must go first: clearing them may have to load them, and the keys to load come
    // from the stored count. With the settings already emptied, the count would be 0 and the
    // numbered passwords would stay in the credential store.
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

ServerEntry LocalStorage::readServer(const ServerKeys &keys, Secrets secrets) const
{
    // With Skipped, the password is none even when one is stored, so such an entry must not be
    // written back.
    return {read(keys[0]), read(keys[1]), read(keys[2]), secrets == Secrets::Included ? read(keys[3]) : std::nullopt};
}

// Every field is written, so that none removes what an earlier server left;
// the file is written once for all of them.
void LocalStorage::writeServer(const ServerKeys &keys, const ServerEntry &server)
{
    write(keys[0], server.locationName);
    write(keys[1], server.host);
    write(keys[2], server.port);
    write(keys[3], server.password);
    sync();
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
}

std::optional<QString> LocalStorage::read(const QString &key) const
{
    if (isSecret(key))
        return m_secrets.value(key);
    // Tells an absent key from a stored empty text, which value() followed by toString() would
    // both turn into an empty string.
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
