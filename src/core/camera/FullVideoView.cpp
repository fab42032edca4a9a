/*
 * Runs the full-screen camera view: a new screen size reads the camera's settings again and
 * restarts the stream, and the pan buttons send single requests beside it. Pictures go from the
 * reader to the screen directly, while this class keeps the flags for waiting, failure and leaving
 * from which the busy and error displays are worked out. Leaving stops the reader.
 */
#include "camera/FullVideoView.h"

#include "camera/AuthURLRequest.h"
#include "camera/CameraRequest.h"
#include "camera/MJPGFullViewer.h"
#include "house/HouseAccess.h"
#include "log/Logger.h"
#include "screens/ScreenStack.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>

namespace dalvo {

FullVideoView::FullVideoView(HouseAccess &hub, ScreenStack &screens, QNetworkAccessManager &network,
                             const QString &deviceId, QObject *parent)
    : Screen(parent)
    , m_hub(hub)
    , m_screens(screens)
    , m_network(network)
    , m_deviceId(deviceId)
    , m_videoProvider(std::make_unique<MJPGFullViewer>(network))
{
    // Only the first picture changes the state, so later ones do not make the screen evaluate its
    // properties again. The flag is not set again, so a restart after a resize does not bring the
    // waiting indicator back.
    connect(m_videoProvider.get(), &MJPGFullViewer::bitmapDataUpdate, this, [this] {
        if (!m_displayWait)
            return;
        m_displayWait = false;
        emit stateChanged();
    });
}

// Defined here because unique_ptr needs the complete MJPGFullViewer to delete it, and the header
// only declares that class.
FullVideoView::~FullVideoView() = default;

CameraPictureSource *FullVideoView::videoProvider() const
{
    return m_videoProvider.get();
}

void FullVideoView::leave()
{
    Stop();
}

void FullVideoView::Init(const QString &deviceId)
{
    // Comes first because the stream URL below is built from the settings it reads.
    SetupPanControls(deviceId);
    if (m_failed) {
        m_failed = false;
        emit stateChanged();
    }
    m_videoProvider->configureErrorListeners([this](const QString &description) { ioErrorHandler(description); });
    // Pan requests alone carry the camera's credentials.
    m_videoProvider->init(m_settings.url(m_settings.streamPath), QString(), QString());
}

void FullVideoView::SetupPanControls(const QString &deviceId)
{
    m_settings = CameraSettings::read(m_hub.DManager(), deviceId);
    ShowPanControl();
}

void FullVideoView::ShowPanControl()
{
    m_panControlsShown = m_settings.bCanPan;
    emit settingsChanged();
}

void FullVideoView::SendPanCommand(const QString &url)
{
    // Given no parent, the request outlives this screen, so a stop command still under way is not
    // cut off when the user leaves.
    if (m_settings.WebAuthNeeded) {
        // It deletes itself once its answer has ended.
        (new AuthURLRequest(m_network, m_settings.PanUser, m_settings.PanPassword, url))->submit();
        return;
    }
    const QUrl address(url);
    if (!address.isValid() || address.host().isEmpty()) {
        Logger::Log(QStringLiteral("<Error> the pan request %1 cannot be sent").arg(CameraRequest::forLog(address)));
        return;
    }
    QNetworkReply *reply = m_network.get(QNetworkRequest(address));
    // The answer is not looked at; the reply only has to free itself.
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
}

void FullVideoView::Stop()
{
    m_videoProvider->Stop();
}

void FullVideoView::resized(int width, int height)
{
    const QSize size(width, height);
    // A repeated size must not restart a running stream: 800 by 480 starts it, the same again does
    // nothing, and 480 by 800 starts it over. m_size begins as an invalid size, so the first real
    // one passes.
    if (m_leaving || size.isEmpty() || size == m_size)
        return;
    m_size = size;
    Init(m_deviceId);
}

void FullVideoView::goBack()
{
    // close() is not told which screen to close, so this one must be on top.
    if (m_leaving || m_screens.top() != this)
        return;
    Logger::Log(QStringLiteral("VideoWiewerControl_clickHandler"));
    Stop();
    // Set and announced before close(), so that the enlarged busy indicator replaces any error
    // text and further taps or resizes are ignored.
    m_leaving = true;
    emit stateChanged();
    m_screens.close();
}

void FullVideoView::startPan(PanDirection direction)
{
    SendPanCommand(panUrl(direction, true));
}

void FullVideoView::stopPan(PanDirection direction)
{
    SendPanCommand(panUrl(direction, false));
}

// All eight URLs are empty when the camera has no pan commands; both ways of sending refuse a URL
// without a host, so nothing goes out then.
QString FullVideoView::panUrl(PanDirection direction, bool start) const
{
    switch (direction) {
    case PanDirection::Up:
        return start ? m_settings.PanUpStart : m_settings.PanUpStop;
    case PanDirection::Down:
        return start ? m_settings.PanDownStart : m_settings.PanDownStop;
    case PanDirection::Left:
        return start ? m_settings.PanLeftStart : m_settings.PanLeftStop;
    case PanDirection::Right:
        return start ? m_settings.PanRightStart : m_settings.PanRightStop;
    }
    return {};
}

void FullVideoView::ioErrorHandler(const QString &description)
{
    Logger::Log(QStringLiteral("ioErrorHandler: ") + description);
    // Hides the waiting indicator and shows the error text. A picture does not clear the flag;
    // only the next Init does.
    m_failed = true;
    emit stateChanged();
}

} // namespace dalvo
