#pragma once

#include "settings/SecretStore.h"

#include <QSettings>
#include <QString>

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

    // Loads the stored passwords, waiting for the credential store.
    explicit LocalStorage(const QString &filePath = defaultFilePath(),
                          const QString &service = QStringLiteral("DalvoClient"));
    LocalStorage(const LocalStorage &) = delete;
    LocalStorage &operator=(const LocalStorage &) = delete;

    void WriteSetting(const QString &key, const std::optional<QString> &value);
    // The empty text when the key is absent.
    QString ReadSetting(const QString &key) const;
    void WriteLocationServerSetting(int index, const QString &name, const std::optional<QString> &value);
    // None when the key is absent, unlike ReadSetting.
    std::optional<QString> ReadLocationServerSetting(int index, const QString &name) const;
    void RemoveServerSetting(int index, const QString &name);
    // The stored number of home servers read as a whole number, 0 to
    // MaxLocationServers.
    int LocationServerCount() const;
    // Every key, the passwords and the file on disk.
    void ClearAll();

    // Waits until the credential store has taken every change handed to it.
    // It runs a local event loop: call it only where nothing can be re-entered,
    // as when quitting.
    void waitForPendingWrites();

private:
    void write(const QString &key, const std::optional<QString> &value);
    std::optional<QString> read(const QString &key) const;
    void sync();

    QSettings m_settings;
    SecretStore m_secrets;
};

} // namespace dalvo
