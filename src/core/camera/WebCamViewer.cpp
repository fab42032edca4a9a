/*
 * Shows a camera's snapshots as a tile by driving one MJPGViewer. Init reads the settings and
 * sends the first request, UpdateImage asks for later ones, and the provider's signals switch the
 * error state off and on. Init has to come first, since it gives the provider its address and
 * credentials.
 */
#include "camera/WebCamViewer.h"

#include "camera/MJPGViewer.h"
#include "devices/DeviceManager.h"
#include "house/HouseAccess.h"
#include "house/Navigator.h"

namespace dalvo {

WebCamViewer::WebCamViewer(HouseAccess &hub, Navigator &navigator, QNetworkAccessManager &network, Clock &clock,
                           QObject *parent)
    : DeviceControl(parent)
    , m_hub(hub)
    , m_navigator(navigator)
    , m_videoProvider(std::make_unique<MJPGViewer>(network, clock))
{
    connect(m_videoProvider.get(), &MJPGViewer::bitmapDataUpdate, this, [this] { setErrorShown(false); });
    connect(m_videoProvider.get(), &MJPGViewer::snapshotFailed, this, [this] { setErrorShown(true); });
}

WebCamViewer::~WebCamViewer() = default;

CameraPictureSource *WebCamViewer::videoProvider() const
{
    return m_videoProvider.get();
}

void WebCamViewer::Init(const QString &deviceId)
{
    // Fills m_settings, which the request below and the sizes announced by deviceChanged are read
    // from.
    SetupPanControls(deviceId);
    const DeviceManager *devices = m_hub.DManager();
    const std::shared_ptr<Device> device = devices ? devices->GetDevice(deviceId) : nullptr;
    m_name = device ? device->Name() : QString();
    emit deviceChanged();
    // Without credentials the request still carries a Basic header for an
    // empty user and password.
    m_videoProvider->init(m_settings.url(m_settings.snapshotPath), m_settings.PanUser, m_settings.PanPassword);
}

void WebCamViewer::SetupPanControls(const QString &deviceId)
{
    m_deviceId = deviceId;
    m_settings = CameraSettings::read(m_hub.DManager(), deviceId);
}

void WebCamViewer::Stop()
{
    m_videoProvider->Stop();
}

void WebCamViewer::UpdateImage()
{
    // alreadUpdated turns true with the first picture and stays so; pictureShown therefore follows
    // at the next call here, not on arrival. The other branch serves a first request that failed:
    // ready, but no picture yet. While that first request runs, neither branch applies.
    if (m_videoProvider->alreadUpdated()) {
        if (!m_pictureShown) {
            m_pictureShown = true;
            emit pictureShownChanged();
        }
        m_videoProvider->update();
    } else if (m_videoProvider->bReadyForRefresh()) {
        m_videoProvider->update();
    }
}

void WebCamViewer::tap()
{
    m_navigator.NavigatorFullVideoView(m_deviceId);
}

void WebCamViewer::setErrorShown(bool shown)
{
    if (m_errorShown == shown)
        return;
    m_errorShown = shown;
    emit errorShownChanged();
}

} // namespace dalvo
