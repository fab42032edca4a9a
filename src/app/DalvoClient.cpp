#include "DalvoClient.h"

#include "time/SystemClock.h"

#include <QGuiApplication>
#include <QQuickStyle>

namespace dalvo {

DalvoClient::DalvoClient(const DeploymentConfig &config, QObject *parent)
    : QObject(parent)
    , m_hub(m_storage, SystemClock::instance(), config.challengeFactor())
{
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &DalvoClient::onApplicationStateChanged);
}

bool DalvoClient::start()
{
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    m_engine.setInitialProperties({{QStringLiteral("hub"), QVariant::fromValue(&m_hub)}});
    m_engine.load(QUrl(QStringLiteral("qrc:/Dalvo/qml/Main.qml")));
    if (m_engine.rootObjects().isEmpty())
        return false;
    m_hub.Start();
    return true;
}

void DalvoClient::onApplicationStateChanged(Qt::ApplicationState state)
{
    // Phones and tablets suspend an app they send to the background; a desktop
    // window merely losing focus (Inactive) is still in the foreground.
    if (state == Qt::ApplicationSuspended)
        QCoreApplication::quit();
}

} // namespace dalvo
