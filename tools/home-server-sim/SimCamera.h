#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

namespace dalvo {
class Clock;
class Timer;
} // namespace dalvo

namespace dalvo::sim {

class HouseState;

// One simulated network camera on loopback, at the paths its camera commands
// name: a JPEG snapshot, a multipart MJPEG stream of a live picture (a clock
// and the pan position, drawn anew for every frame) and the pan requests,
// which move the picture. When its commands say it wants credentials it asks
// for the Basic header of PanUser and PanPassword (401 otherwise); the stream
// also takes them in its query as user= and pwd=.
class SimCamera final : public QObject
{
    Q_OBJECT
public:
    struct Picture
    {
        int fps = 15;
        QSize size {640, 480};
    };
    // Degrees per second while a pan request is running, and the end stops.
    static constexpr double PanSpeed = 30;
    static constexpr QPoint PanLimit {170, 45};

    SimCamera(const HouseState &house, const QString &cameraKey, Clock &clock, Picture picture,
              QObject *parent = nullptr);
    ~SimCamera() override;

    // Port 0 picks a free port.
    bool listen(quint16 port);
    quint16 port() const { return m_server.serverPort(); }
    QString errorString() const { return m_server.errorString(); }

    QPointF panPosition() const { return m_pan; }
    int streamCount() const;
    // The picture of this moment as a JPEG.
    QByteArray frame() const;

private:
    void accept();
    void readFrom(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const QByteArray &target, const QMap<QByteArray, QByteArray> &headers);
    bool authorized(const QByteArray &target, const QMap<QByteArray, QByteArray> &headers, bool stream) const;
    QByteArray command(const char *name) const;
    void tick();

    const HouseState &m_house;
    QString m_key;
    Clock &m_clock;
    Picture m_picture;
    QTcpServer m_server;
    QMap<QTcpSocket *, QByteArray> m_pending;
    QList<QPointer<QTcpSocket>> m_streams;
    std::unique_ptr<Timer> m_frameTimer;
    QPointF m_pan;
    QPointF m_panDirection;
    quint64 m_frames = 0;
};

} // namespace dalvo::sim
