/*
 * Holds one screen-saver inhibition on the session bus while the application is active. State
 * changes reach setInFront, which takes the inhibition through inhibit or gives it back through
 * release; the stored cookie ties the two calls together.
 */
#include "ScreenAwake.h"

#include "log/Logger.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QGuiApplication>

namespace dalvo {

namespace {

const QString Service = QStringLiteral("org.freedesktop.ScreenSaver");
const QString Path = QStringLiteral("/org/freedesktop/ScreenSaver");

// A call without the interface's introspection, which would be a second
// blocking round trip.
QDBusMessage call(const QString &method, const QVariantList &arguments)
{
    QDBusMessage message = QDBusMessage::createMethodCall(Service, Path, Service, method);
    message.setArguments(arguments);
    return QDBusConnection::sessionBus().call(message);
}

} // namespace

ScreenAwake::ScreenAwake(QObject *parent)
    : QObject(parent)
{
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) { setInFront(state == Qt::ApplicationActive); });
    // The signal reports changes only, so an application that is active already is picked up here.
    setInFront(QGuiApplication::applicationState() == Qt::ApplicationActive);
}

ScreenAwake::~ScreenAwake()
{
    release();
}

void ScreenAwake::setInFront(bool inFront)
{
    if (inFront)
        inhibit();
    else
        release();
}

void ScreenAwake::inhibit()
{
    // A second Inhibit would overwrite the cookie needed to undo the first. After one failed call
    // no other is made, which spares every later activation a blocking round trip.
    if (m_cookie || m_unavailableLogged)
        return;
    const QDBusReply<uint> reply = call(QStringLiteral("Inhibit"),
                                        {QCoreApplication::applicationName(), QStringLiteral("A wall panel stays on")});
    if (reply.isValid()) {
        m_cookie = reply.value();
        return;
    }
    m_unavailableLogged = true;
    Logger::Log(QStringLiteral("No screen saver to keep the screen on: ") + reply.error().message());
}

void ScreenAwake::release()
{
    if (!m_cookie)
        return;
    // Resetting the cookie lets the next activation inhibit again.
    call(QStringLiteral("UnInhibit"), {*m_cookie});
    m_cookie.reset();
}

} // namespace dalvo
