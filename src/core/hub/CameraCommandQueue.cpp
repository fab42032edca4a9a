/*
 * Holds camera requests as finished messages and drains them from the end of the list, through
 * timed steps or direct SendNewest calls.
 */
#include "hub/CameraCommandQueue.h"

#include "house/RequestSink.h"
#include "protocol/MessageBuilder.h"
#include "time/Clock.h"

namespace dalvo {

CameraCommandQueue::CameraCommandQueue(RequestSink &sink, Clock &clock, QObject *parent)
    : QObject(parent)
    , m_sink(sink)
    , m_clock(clock)
{
}

void CameraCommandQueue::Ask(const QStringList &cameraKeys)
{
    for (const QString &cameraKey : cameraKeys) {
        for (const QString &command : MessageBuilder::CameraCommandNames())
            m_webcamCommsListRequest.append(MessageBuilder::CameraCommandBase64Request(cameraKey, command));
    }
    GetwWC();
}

bool CameraCommandQueue::SendNewest()
{
    if (m_webcamCommsListRequest.isEmpty())
        return false;
    // takeLast removes the request before the sink runs, so a nested call cannot send it again.
    m_sink.SendServerRequest(m_webcamCommsListRequest.takeLast());
    return true;
}

void CameraCommandQueue::GetwWC()
{
    // The steps stop once the list is empty; the next Ask starts them again.
    if (SendNewest())
        m_clock.callLater(Pacing, this, [this] { GetwWC(); });
}

} // namespace dalvo
