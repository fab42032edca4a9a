#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace QKeychain {
class Job;
}

namespace dalvo {

// Passwords, kept in the system credential store under one service name.
// The credential store answers asynchronously; this store answers from a
// write-through cache, filled with the stored passwords the first time one is
// read or changed (waiting for the answers), or ahead of that by preload().
// Until then the credential store is not touched, so a start that wants no
// password spends nothing on it. When no credential store answers, passwords
// live in the cache for this process only.
class SecretStore final : public QObject
{
    Q_OBJECT
public:
    // The keys whose passwords are fetched, asked for when fetching starts.
    using Keys = std::function<QStringList()>;

    SecretStore(const QString &service, Keys storedKeys);
    // Waits for the changes still on their way to the credential store.
    ~SecretStore() override;

    // Starts fetching the stored passwords without waiting for them.
    void preload();

    std::optional<QString> value(const QString &key);
    void setValue(const QString &key, const QString &value);
    void remove(const QString &key);
    // Removes every password this store knows of.
    void clear();

    void waitForPendingJobs();

signals:
    void allJobsFinished(QPrivateSignal);

private:
    // Fetches the stored passwords once, waiting for what is still on its way.
    void ensureLoaded();
    void start(QKeychain::Job *job);
    void onJobFinished(QKeychain::Job *job);
    bool wait(int timeoutMs);
    void giveUp(const QString &reason);

    const QString m_service;
    const Keys m_storedKeys;
    QHash<QString, QString> m_cache;
    bool m_loadStarted = false;
    int m_pendingJobs = 0;
    int m_pendingReads = 0;
    bool m_available = true;
};

} // namespace dalvo
