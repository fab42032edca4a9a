#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace QKeychain {
class Job;
}

namespace dalvo {

// Passwords, kept in the system credential store under one service name.
// The credential store answers asynchronously; this store answers at once
// from a write-through cache filled by load(). When no credential store
// answers, passwords live in the cache for this process only.
class SecretStore final : public QObject
{
    Q_OBJECT
public:
    explicit SecretStore(const QString &service);
    // Waits for the changes still on their way to the credential store.
    ~SecretStore() override;

    // Fetches these keys from the credential store, waiting for the answers.
    void load(const QStringList &keys);

    std::optional<QString> value(const QString &key) const;
    void setValue(const QString &key, const QString &value);
    void remove(const QString &key);
    // Removes every password this store knows of.
    void clear();

    void waitForPendingJobs();

signals:
    void allJobsFinished(QPrivateSignal);

private:
    void start(QKeychain::Job *job);
    void onJobFinished(QKeychain::Job *job);
    bool wait(int timeoutMs);
    void giveUp(const QString &reason);

    const QString m_service;
    QHash<QString, QString> m_cache;
    int m_pendingJobs = 0;
    bool m_available = true;
};

} // namespace dalvo
