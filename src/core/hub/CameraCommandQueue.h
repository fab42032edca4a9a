#pragma once

#include <QObject>
#include <QStringList>

namespace dalvo {

class Clock;
class RequestSink;

// The camera command requests of a device list, newest first: one goes out
// at once and one every Pacing ms after it, and one more before each server
// message is read.
class CameraCommandQueue final : public QObject
{
    Q_OBJECT
public:
    static constexpr int Pacing = 10;

    CameraCommandQueue(RequestSink &sink, Clock &clock, QObject *parent = nullptr);

    // Queues every command of each camera, and sends.
    void Ask(const QStringList &cameraKeys);
    // The newest request goes out now; false when none is left.
    bool SendNewest();
    // Not yet sent, oldest first.
    const QStringList &WebcamCommsListRequest() const { return m_webcamCommsListRequest; }

private:
    void GetwWC();

    RequestSink &m_sink;
    Clock &m_clock;
    QStringList m_webcamCommsListRequest;
};

} // namespace dalvo
