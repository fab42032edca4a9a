#include "settings/SecretStore.h"

#include "log/Logger.h"
#include "time/SystemClock.h"

#include <QEventLoop>
#include <qt6keychain/keychain.h>

#include <utility>

namespace dalvo {

namespace {

// Loading may wait for the user to unlock the keyring.
constexpr int LoadTimeoutMs = 30000;
constexpr int WriteTimeoutMs = 10000;

} // namespace

SecretStore::SecretStore(const QString &service, Keys storedKeys)
    : m_service(service)
    , m_storedKeys(std::move(storedKeys))
{
}

SecretStore::~SecretStore()
{
    waitForPendingJobs();
}

void SecretStore::preload()
{
    if (m_loadStarted)
        return;
    m_loadStarted = true;
    const QStringList keys = m_storedKeys();
    for (const QString &key : keys) {
        auto *job = new QKeychain::ReadPasswordJob(m_service);
        job->setKey(key);
        ++m_pendingReads;
        start(job);
    }
}

void SecretStore::ensureLoaded()
{
    preload();
    // Only reads are on their way until the load is done: every change waits here first.
    if (m_available && m_pendingReads > 0 && !wait(LoadTimeoutMs))
        giveUp(QStringLiteral("no answer"));
}

std::optional<QString> SecretStore::value(const QString &key)
{
    ensureLoaded();
    const auto found = m_cache.constFind(key);
    if (found == m_cache.constEnd())
        return std::nullopt;
    return *found;
}

void SecretStore::setValue(const QString &key, const QString &value)
{
    ensureLoaded();
    m_cache.insert(key, value);
    if (!m_available)
        return;
    auto *job = new QKeychain::WritePasswordJob(m_service);
    job->setKey(key);
    job->setTextData(value);
    start(job);
}

void SecretStore::remove(const QString &key)
{
    ensureLoaded();
    m_cache.remove(key);
    if (!m_available)
        return;
    auto *job = new QKeychain::DeletePasswordJob(m_service);
    job->setKey(key);
    start(job);
}

void SecretStore::clear()
{
    ensureLoaded();
    const QStringList keys = m_cache.keys();
    for (const QString &key : keys)
        remove(key);
}

void SecretStore::waitForPendingJobs()
{
    if (!wait(WriteTimeoutMs))
        Logger::Log(QStringLiteral("<Error> The credential store did not answer: passwords may not be saved"));
}

// Jobs have no parent and delete themselves when finished: the credential
// store's callbacks still refer to a job after its owner is gone.
void SecretStore::start(QKeychain::Job *job)
{
    ++m_pendingJobs;
    connect(job, &QKeychain::Job::finished, this, &SecretStore::onJobFinished);
    job->start();
}

void SecretStore::onJobFinished(QKeychain::Job *job)
{
    --m_pendingJobs;
    auto *read = qobject_cast<QKeychain::ReadPasswordJob *>(job);
    if (read)
        --m_pendingReads;
    // Once given up, late answers are ignored.
    if (m_available) {
        switch (job->error()) {
        case QKeychain::NoError:
            if (read)
                m_cache.insert(job->key(), read->textData());
            break;
        case QKeychain::EntryNotFound:
            break;
        default:
            // Reads happen only while loading: failing there means no usable store.
            if (read)
                giveUp(job->errorString());
            else
                Logger::Log(QStringLiteral("<Error> Credential store: ") + job->errorString());
        }
    }
    if (m_pendingJobs == 0)
        emit allJobsFinished(QPrivateSignal());
}

// A local event loop: only before the first link exists (its log-on wants
// the password, so the load is done by then) and on leaving, when no
// connection can be re-entered.
bool SecretStore::wait(int timeoutMs)
{
    if (m_pendingJobs == 0)
        return true;
    QEventLoop loop;
    connect(this, &SecretStore::allJobsFinished, &loop, &QEventLoop::quit);
    SystemClock::instance().callLater(timeoutMs, &loop, [&loop] { loop.quit(); });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return m_pendingJobs == 0;
}

void SecretStore::giveUp(const QString &reason)
{
    if (!m_available)
        return;
    m_available = false;
    Logger::Log(QStringLiteral("<Error> No credential store (") + reason
                + QStringLiteral("): passwords are kept for this session only and cannot be saved"));
}

} // namespace dalvo
