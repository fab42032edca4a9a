#pragma once

#include "DalvoClient.h"
#include "ManualClock.h"

#include <QFont>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

namespace dalvo::test {

// The whole client, QML included, with its own settings and virtual time,
// for tests that tap the screens and look at what the core objects did.
class UiRig
{
public:
    explicit UiRig(QSize windowSize = {400, 730}, const DeploymentConfig &config = {});
    ~UiRig();

    // Loads the screens and starts the hub; false when they fail to load.
    [[nodiscard]] bool start();

    DalvoClient &client() { return *m_client; }
    MainView &hub() { return m_client->hub(); }
    LocalStorage &storage() { return m_client->storage(); }
    ManualClock &clock() { return m_clock; }
    QQuickWindow *window() const;

    // The visible item with this objectName, searched in the whole scene;
    // none when there is none.
    QQuickItem *find(const QString &objectName) const;
    QList<QQuickItem *> findAll(const QString &objectName) const;
    // A tap in the middle of the item, as a finger would give it, and then
    // settled().
    [[nodiscard]] bool tap(QQuickItem *item);
    // Lets bindings, layouts and transitions settle (a tap during a
    // transition of the screen stack is swallowed); false when they do not.
    [[nodiscard]] bool settled();
    // Opens the location and waits for it to slide in.
    [[nodiscard]] bool openLocation(const QString &location);

private:
    QTemporaryDir m_folder;
    ManualClock m_clock;
    QSize m_size;
    std::unique_ptr<DalvoClient> m_client;
};

// The application font made factor times as large while this lives, as a
// person gets who asks the system for larger text.
class LargerAppFont
{
public:
    explicit LargerAppFont(qreal factor);
    ~LargerAppFont();
    Q_DISABLE_COPY_MOVE(LargerAppFont)

private:
    QFont m_standard;
};

// The visible items with this objectName inside another, the item itself
// included.
QList<QQuickItem *> allInside(QQuickItem *item, const QString &objectName);
QQuickItem *inside(QQuickItem *item, const QString &objectName);
QString textOf(const QQuickItem *item);

} // namespace dalvo::test
