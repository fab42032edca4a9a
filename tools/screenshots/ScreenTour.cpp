#include "ScreenTour.h"

#include "DalvoClient.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QQuickWindow>

#include <cstdio>
#include <functional>

namespace dalvo {

ScreenTour::ScreenTour(DalvoClient &client, QSize windowSize, QString filePrefix)
    : m_client(client)
    , m_size(windowSize)
    , m_prefix(std::move(filePrefix))
{
}

bool ScreenTour::run()
{
    auto *window = qobject_cast<QQuickWindow *>(m_client.engine().rootObjects().value(0));
    if (!window)
        return false;
    window->resize(m_size);
    // The house is in once the title shows something other than a connection text.
    waitFor([this] {
        const QString title = m_client.hub().title();
        return !m_client.hub().groupTiles().isEmpty() && !title.startsWith(QLatin1String("Connect"));
    });
    return shoot(QStringLiteral("home"));
}

bool ScreenTour::waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Let animations and bindings settle before the picture.
    QDeadlineTimer settle(300);
    while (!settle.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

bool ScreenTour::shoot(const QString &screen)
{
    auto *window = qobject_cast<QQuickWindow *>(m_client.engine().rootObjects().value(0));
    const QString path = m_prefix + u'-' + screen + QStringLiteral(".png");
    if (!window->grabWindow().save(path)) {
        std::fprintf(stderr, "dalvo-screenshots: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

} // namespace dalvo
