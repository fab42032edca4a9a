#pragma once

#include "camera/CameraSettings.h"
#include "location/DeviceControl.h"

#include <QString>

#include <memory>

class QNetworkAccessManager;

namespace dalvo {

class CameraPictureSource;
class Clock;
class HouseAccess;
class MJPGViewer;
class Navigator;

// The camera tile of a location: the camera's newest snapshot, fetched again
// at every camera tick; a tap opens the full-screen view.
class WebCamViewer final : public dalvo::DeviceControl
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name NOTIFY deviceChanged)
    Q_PROPERTY(dalvo::CameraPictureSource *videoProvider READ videoProvider CONSTANT)
    Q_PROPERTY(int wecamScreenWidth READ wecamScreenWidth NOTIFY deviceChanged)
    Q_PROPERTY(int wecamScreenHeight READ wecamScreenHeight NOTIFY deviceChanged)
    // False while the busy indicator stands in for the picture.
    Q_PROPERTY(bool pictureShown READ pictureShown NOTIFY pictureShownChanged)
    // The last snapshot failed; the next picture clears it.
    Q_PROPERTY(bool errorShown READ errorShown NOTIFY errorShownChanged)
    Q_PROPERTY(QString errorText READ errorText CONSTANT)
public:
    WebCamViewer(HouseAccess &hub, Navigator &navigator, QNetworkAccessManager &network, Clock &clock,
                 QObject *parent = nullptr);
    ~WebCamViewer() override;

    void Init(const QString &deviceId) override;
    QString deviceID() const override { return m_deviceId; }
    QString deviceType() const override { return m_settings.deviceType; }
    Kind controlKind() const override { return Kind::Camera; }
    void UpdateNow(const QString &, const std::shared_ptr<Device> &) override { }
    void Stop() override;
    void UpdateImage() override;
    void SetupPanControls(const QString &deviceId);

    QString name() const { return m_name; }
    CameraPictureSource *videoProvider() const;
    int wecamScreenWidth() const { return m_settings.wecamScreenWidth; }
    int wecamScreenHeight() const { return m_settings.wecamScreenHeight; }
    bool pictureShown() const { return m_pictureShown; }
    bool errorShown() const { return m_errorShown; }
    QString errorText() const { return CameraSettings::ErrorText; }
    const CameraSettings &settings() const { return m_settings; }

    // A press released on the tile.
    Q_INVOKABLE void tap();

signals:
    void pictureShownChanged();
    void errorShownChanged();

private:
    void setErrorShown(bool shown);

    HouseAccess &m_hub;
    Navigator &m_navigator;
    QString m_deviceId;
    QString m_name;
    CameraSettings m_settings;
    std::unique_ptr<MJPGViewer> m_videoProvider;
    bool m_pictureShown = false;
    bool m_errorShown = false;
};

} // namespace dalvo
