#include "UiRig.h"

#include <QGuiApplication>
#include <QQmlIncubationController>
#include <QTest>
#include <QtQuickTest/quicktest.h>

namespace dalvo::test {

namespace {

void collect(QQuickItem *item, const QString &objectName, QList<QQuickItem *> &found)
{
    if (!item || !item->isVisible())
        return;
    if (item->objectName() == objectName)
        found.append(item);
    for (QQuickItem *child : item->childItems())
        collect(child, objectName, found);
}

} // namespace

QList<QQuickItem *> allInside(QQuickItem *item, const QString &objectName)
{
    QList<QQuickItem *> found;
    collect(item, objectName, found);
    return found;
}

QQuickItem *inside(QQuickItem *item, const QString &objectName)
{
    return allInside(item, objectName).value(0);
}

QString textOf(const QQuickItem *item)
{
    return item ? item->property("text").toString() : QString();
}

LargerAppFont::LargerAppFont(qreal factor)
    : m_standard(QGuiApplication::font())
{
    QFont larger = m_standard;
    larger.setPointSizeF(m_standard.pointSizeF() * factor);
    QGuiApplication::setFont(larger);
}

LargerAppFont::~LargerAppFont()
{
    QGuiApplication::setFont(m_standard);
}

UiRig::UiRig(QSize windowSize, const DeploymentConfig &config)
    : m_size(windowSize)
{
    DalvoClient::Places places;
    places.settingsFile = m_folder.filePath(QStringLiteral("settings.ini"));
    places.credentialService = QStringLiteral("DalvoClientTest");
    m_client = std::make_unique<DalvoClient>(config, m_clock, places);
}

UiRig::~UiRig()
{
    // Closed screens and replaced tiles are released later, and their timers
    // belong to the rig's clock: they must go first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_client.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool UiRig::start()
{
    if (!m_client->start(m_size))
        return false;
    // The strip makes its tiles out of view once the first frame is out;
    // the home screen is there, shown or under a pinned location.
    const QQuickItem *home = window()->findChild<QQuickItem *>(QStringLiteral("homeScreen"));
    return home && QTest::qWaitFor([home] { return home->property("framed").toBool(); }, 5000) && settled();
}

QQuickWindow *UiRig::window() const
{
    return m_client->window();
}

QQuickItem *UiRig::find(const QString &objectName) const
{
    const QList<QQuickItem *> found = findAll(objectName);
    return found.isEmpty() ? nullptr : found.first();
}

QList<QQuickItem *> UiRig::findAll(const QString &objectName) const
{
    return allInside(window()->contentItem(), objectName);
}

bool UiRig::tap(QQuickItem *item)
{
    if (!item)
        return false;
    const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, centre);
    return settled();
}

bool UiRig::settled()
{
    // What the last input posted (calls put off with Qt.callLater among it),
    // then the transitions of the screen stack, which run on the animation
    // clock, not ours, then the layout they leave.
    QCoreApplication::processEvents();
    const QQuickItem *stack = find(QStringLiteral("screenStack"));
    const bool still = QTest::qWaitFor([stack] { return !stack || !stack->property("busy").toBool(); }, 5000);
    const bool laidOut = QQuickTest::qWaitForPolish(window());
    // Tiles made beside the strip's view are built a piece at a time.
    const QQmlIncubationController *incubation = m_client->engine().incubationController();
    const bool made
        = QTest::qWaitFor([incubation] { return !incubation || incubation->incubatingObjectCount() == 0; }, 5000);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return still && laidOut && made;
}

bool UiRig::openLocation(const QString &location)
{
    hub().openLocation(location);
    return settled();
}

} // namespace dalvo::test
