#pragma once

#include "camera/CameraSettings.h"
#include "screens/Screen.h"

#include <QSize>
#include <QString>

#include <memory>

class QNetworkAccessManager;

namespace dalvo {

class CameraPictureSource;
class HouseAccess;
class MJPGFullViewer;
class ScreenStack;

// The full-screen view of one camera: its live stream and the four pan
// buttons. Whatever way the user leaves, the stream stops.
class FullVideoView final : public dalvo::Screen
{
    Q_OBJECT
    Q_PROPERTY(QString deviceID READ deviceID CONSTANT)
    Q_PROPERTY(dalvo::CameraPictureSource *videoProvider READ videoProvider CONSTANT)
    Q_PROPERTY(int wecamScreenWidth READ wecamScreenWidth NOTIFY settingsChanged)
    Q_PROPERTY(int wecamScreenHeight READ wecamScreenHeight NOTIFY settingsChanged)
    // The four pan buttons are shown together or not at all.
    Q_PROPERTY(bool panControlsShown READ panControlsShown NOTIFY settingsChanged)
    Q_PROPERTY(bool DisplayWait READ DisplayWait NOTIFY stateChanged)
    Q_PROPERTY(bool busyShown READ busyShown NOTIFY stateChanged)
    // Going back shows the busy indicator larger.
    Q_PROPERTY(bool busyEnlarged READ busyEnlarged NOTIFY stateChanged)
    Q_PROPERTY(bool errorShown READ errorShown NOTIFY stateChanged)
    Q_PROPERTY(QString errorText READ errorText CONSTANT)
public:
    enum class PanDirection { Up, Down, Left, Right };
    Q_ENUM(PanDirection)

    FullVideoView(HouseAccess &hub, ScreenStack &screens, QNetworkAccessManager &network, const QString &deviceId,
                  QObject *parent = nullptr);
    ~FullVideoView() override;

    Kind kind() const override { return Kind::FullVideo; }
    void leave() override;

    void Init(const QString &deviceId);
    void SetupPanControls(const QString &deviceId);
    void ShowPanControl();
    void SendPanCommand(const QString &url);
    void Stop();

    // Every new size of the screen, the first one included, starts the
    // stream over on the same reader; an empty size waits for a real one.
    Q_INVOKABLE void resized(int width, int height);
    // A tap on the picture or the back label; a screen that is leaving
    // already does nothing.
    Q_INVOKABLE void goBack();
    // A pan button is pressed, and the press ends (over the button or not).
    Q_INVOKABLE void startPan(dalvo::FullVideoView::PanDirection direction);
    Q_INVOKABLE void stopPan(dalvo::FullVideoView::PanDirection direction);

    QString deviceID() const { return m_deviceId; }
    CameraPictureSource *videoProvider() const;
    const MJPGFullViewer &reader() const { return *m_videoProvider; }
    const CameraSettings &settings() const { return m_settings; }
    int wecamScreenWidth() const { return m_settings.wecamScreenWidth; }
    int wecamScreenHeight() const { return m_settings.wecamScreenHeight; }
    bool panControlsShown() const { return m_panControlsShown; }
    bool DisplayWait() const { return m_displayWait; }
    bool busyShown() const { return m_leaving || (m_displayWait && !m_failed); }
    bool busyEnlarged() const { return m_leaving; }
    bool errorShown() const { return m_failed && !m_leaving; }
    QString errorText() const { return CameraSettings::ErrorText; }

signals:
    void settingsChanged();
    void stateChanged();

private:
    void ioErrorHandler(const QString &description);
    QString panUrl(PanDirection direction, bool start) const;

    HouseAccess &m_hub;
    ScreenStack &m_screens;
    QNetworkAccessManager &m_network;
    const QString m_deviceId;
    CameraSettings m_settings;
    std::unique_ptr<MJPGFullViewer> m_videoProvider;
    QSize m_size;
    bool m_panControlsShown = false;
    bool m_displayWait = true;
    bool m_failed = false;
    bool m_leaving = false;
};

} // namespace dalvo
