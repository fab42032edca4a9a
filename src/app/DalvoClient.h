#pragma once

#include "PinnedLocation.h"
#include "config/DeploymentConfig.h"
#include "hub/MainView.h"
#include "settings/LocalStorage.h"
#include "weather/WeatherServices.h"

#include <QObject>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSize>
#include <QTranslator>

#include <memory>

namespace dalvo {

// The application: wires the core objects, the QML engine and the platform.
class DalvoClient final : public QObject
{
    Q_OBJECT
public:
    struct Places
    {
        QString settingsFile = LocalStorage::defaultFilePath();
        QString credentialService = QStringLiteral("DalvoClient");
    };

    DalvoClient(const DeploymentConfig &config, Clock &clock, const Places &places, QObject *parent = nullptr);

    // The client's icon in the resources, the one installed in the icon theme.
    static QString iconPath();

    LocalStorage &storage() { return m_storage; }
    MainView &hub() { return m_hub; }
    QQmlApplicationEngine &engine() { return m_engine; }
    // The client's one window; none until start() has loaded the screens.
    QQuickWindow *window() const;
    // Loads the screens and starts the hub; false when the screens cannot load.
    // The window opens at windowSize when one is given, or fills the screen
    // when the deployment makes the client a wall panel. The screens are
    // themed on the Basic style; another is taken only when a person asks.
    bool start(QSize windowSize = {}, const QString &style = QStringLiteral("Basic"));

signals:
    // The platform has sent the client to the background: the next start
    // begins from nothing, so the application quits.
    void leftForeground();

private:
    void onApplicationStateChanged(Qt::ApplicationState state);
    void afterFirstFrame();
    void keepScreenAwake();

    // The person's language where the catalogue has it; made first, so that
    // every text the core makes is translated.
    std::unique_ptr<QTranslator> m_translator;
    const DeploymentConfig::Panel m_panel;
    // Declared first so that they outlive the hub, its link and its weather.
    LocalStorage m_storage;
    WeatherServices m_weatherServices;
    MainView m_hub;
    QQmlApplicationEngine m_engine;
    std::unique_ptr<PinnedLocation> m_pinnedLocation;
    std::unique_ptr<QObject> m_screenAwake;
};

} // namespace dalvo
