#pragma once

#include "settings/LocalStorage.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

// A LocalStorage over a throw-away INI file whose passwords go to a service
// of the running test row's own, so that no row sees another's passwords.
class TemporaryStore final
{
public:
    TemporaryStore()
        : m_storage(std::make_unique<dalvo::LocalStorage>(filePath(), service()))
    {
    }

    dalvo::LocalStorage &operator*() const { return *m_storage; }
    dalvo::LocalStorage *operator->() const { return m_storage.get(); }
    QString filePath() const { return m_dir.filePath(QStringLiteral("DalvoClient.ini")); }

    // A new instance over the same file and service, as at the next start.
    void reopen()
    {
        m_storage->waitForPendingWrites();
        m_storage.reset();
        m_storage = std::make_unique<dalvo::LocalStorage>(filePath(), service());
    }

private:
    static QString service()
    {
        return QStringLiteral("DalvoClientTest/%1/%2")
            .arg(QString::fromLatin1(QTest::currentTestFunction()), QString::fromLatin1(QTest::currentDataTag()));
    }

    QTemporaryDir m_dir;
    std::unique_ptr<dalvo::LocalStorage> m_storage;
};
