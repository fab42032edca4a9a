#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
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
// which move the picture. Every picture carries its frame number, modulo 256,
// in a strip of eight black or white squares along its bottom left corner
// (`frameCode` reads it back). When its commands say it wants credentials it asks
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
        // 0 draws every frame anew. N (at most 256) draws N frames once and
        // streams them round, each padded to one size, so that rates and
        // sizes beyond drawing speed are reached: the picture then stands
        // still, and stream frame j is ring frame j mod N, whose frame code
        // is j mod N.
        int ring = 0;
    };
    static constexpr int MaxRing = 256;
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
    // The size of every part of a ring stream, boundary and head included:
    // a stream's byte count then tells how many frames it has carried.
    qsizetype ringPartSize() const { return m_ring.isEmpty() ? 0 : m_ring.constFirst().size(); }
    // The frame code of a picture drawn here; -1 for one too small to carry it.
    static int frameCode(const QImage &picture);

private:
    void accept();
    void readFrom(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const QByteArray &target, const QMap<QByteArray, QByteArray> &headers);
    bool authorized(const QByteArray &target, const QMap<QByteArray, QByteArray> &headers, bool stream) const;
    QByteArray command(const char *name) const;
    void tick();
    void sendRing();
    QImage draw(quint64 frame) const;
    void makeRing();

    const HouseState &m_house;
    QString m_key;
    Clock &m_clock;
    Picture m_picture;
    QTcpServer m_server;
    QMap<QTcpSocket *, QByteArray> m_pending;
    QList<QPointer<QTcpSocket>> m_streams;
    // The parts of the ring, and the ring frames each stream has been sent.
    QList<QByteArray> m_ring;
    QHash<QTcpSocket *, quint64> m_ringSent;
    qint64 m_ringStart = 0;
    std::unique_ptr<Timer> m_frameTimer;
    QPointF m_pan;
    QPointF m_panDirection;
    quint64 m_frames = 0;
};

} // namespace dalvo::sim
