#pragma once

#include <QByteArray>
#include <QByteArrayView>

class QIODevice;

namespace dalvo {

// Cuts JPEG pictures out of bytes that arrive in pieces, by their start
// (0xFF 0xD8) and end (0xFF 0xD9) markers alone; everything between one
// picture's end and the next start is skipped unread. The scan position
// survives between arrivals, so no byte is tested twice.
class JpegPictureScanner final
{
public:
    // Past this a picture is dropped: a stream that never ends its picture
    // would otherwise grow the buffer without bound.
    static constexpr qsizetype MaxPictureBytes = qsizetype(16) * 1024 * 1024;

    enum class Found {
        Picture, // `picture` holds it, from its start marker through its end marker
        Dropped, // a picture grew past MaxPictureBytes and was thrown away
        Nothing, // no complete picture is left in the bytes so far
    };
    struct Result
    {
        Found found = Found::Nothing;
        QByteArray picture;
    };

    void append(QByteArrayView bytes);
    // Appends everything the device has ready, straight into the buffer.
    void appendAvailable(QIODevice &device);

    // An empty buffer to read the next picture into, when it has the room;
    // spares a fresh allocation per picture.
    void recycle(QByteArray buffer);

    // One pass of the search; call again until it finds Nothing.
    Result next();

    // Empties the buffer and forgets the scan state.
    void reset();

    qsizetype bufferedBytes() const { return m_buffer.size(); }

private:
    qsizetype findMarker(qsizetype from, qsizetype limit, uchar second) const;

    // Bytes before the picture start are dropped as soon as they are passed,
    // so a picture always starts at 0 and skipped bytes take no memory.
    QByteArray m_buffer;
    QByteArray m_spare;
    qsizetype m_scan = 0;
    bool m_startFound = false;
};

} // namespace dalvo
