#pragma once

#include "settings/SecretStore.h"
#include "settings/ServerEntry.h"

#include <QSettings>
#include <QString>

#include <array>
#include <optional>

namespace dalvo {

// The client's settings between runs: the list of home servers and the
// active one. Passwords go to the system credential store, everything else
// to an INI file that is written to disk on every change. A value of none
// is an absent key. Failures are logged, never reported to the caller.
class LocalStorage final
{
public:
    // A damaged count must not build an endless list or load passwords
    // without end: no entry beyond this one is read.
    static constexpr int MaxLocationServers = 1000;

    static QString defaultFilePath();

    // The credential store is asked for the stored passwords when the first
    // one is read or changed, or ahead of that by preloadSecrets().
    explicit LocalStorage(const QString &filePath = defaultFilePath(),
                          const QString &service = QStringLiteral("DalvoClient"));
    LocalStorage(const LocalStorage &) = delete;
    LocalStorage &operator=(const LocalStorage &) = delete;

    // Whether a read takes the password: skipping it never waits for the
    // credential store.
    enum class Secrets { Included, Skipped };

    // The server the hub connects to; its name is that of the entry last chosen.
    ServerEntry activeServer(Secrets secrets = Secrets::Included) const;
    void setActiveServer(const ServerEntry &server);

    // Entry n of the list of home servers, counted from 1.
    ServerEntry serverEntry(int index, Secrets secrets = Secrets::Included) const;
    void setServerEntry(int index, const ServerEntry &entry);

    // The stored number of home servers read as a whole number, 0 to
    // MaxLocationServers.
    int LocationServerCount() const;
    // The same number as stored, capped at MaxLocationServers: none when no
    // list is stored (no count, the empty text or "0"); a negative count
    // stays as it is, a count that is no number reads as 0.
    std::optional<int> storedLocationServerCount() const;
    void setLocationServerCount(int count);
    // Every key, the passwords and the file on disk.
    void ClearAll();

    // Waits until the credential store has taken every change handed to it.
    // It runs a local event loop: call it only where nothing can be re-entered,
    // as when quitting.
    void waitForPendingWrites();
    // Starts fetching the stored passwords, so that the first one wanted
    // need not wait for the credential store.
    void preloadSecrets() { m_secrets.preload(); }

private:
    // The keys of a server's fields, in the order of ServerEntry.
    using ServerKeys = std::array<QString, 4>;
    ServerEntry readServer(const ServerKeys &keys, Secrets secrets) const;
    void writeServer(const ServerKeys &keys, const ServerEntry &server);
    // Up to the next sync, the change is in memory only.
    void write(const QString &key, const std::optional<QString> &value);
    std::optional<QString> read(const QString &key) const;
    void sync();

    QSettings m_settings;
    // Reading a password may have to fetch them all first.
    mutable SecretStore m_secrets;
};

} // namespace dalvo
