#include "camera/JpegPictureScanner.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>
#include <utility>

namespace dalvo {

namespace {

constexpr uchar MarkerLead = 0xFF;
constexpr uchar StartOfImage = 0xD8;
constexpr uchar EndOfImage = 0xD9;
// Room beyond a picture's size for the arrival that ends the next one; a
// new buffer takes a quarter more, so that the next pictures, a little
// larger or smaller, fit into it again.
constexpr qsizetype ArrivalRoom = qsizetype(64) * 1024;

} // namespace

void JpegPictureScanner::append(QByteArrayView bytes)
{
    m_buffer.append(bytes);
}

void JpegPictureScanner::appendAvailable(QIODevice &device)
{
    const qint64 available = device.bytesAvailable();
    if (available <= 0)
        return;
    const qsizetype old = m_buffer.size();
    m_buffer.resize(old + qsizetype(available));
    const qint64 read = device.read(m_buffer.data() + old, available);
    m_buffer.resize(old + qsizetype(std::max<qint64>(read, 0)));
}

// Positions below `limit` whose byte is 0xFF and whose next byte is `second`;
// memchr skips the bytes that cannot start a marker.
qsizetype JpegPictureScanner::findMarker(qsizetype from, qsizetype limit, uchar second) const
{
    const char *data = m_buffer.constData();
    qsizetype position = from;
    while (position < limit) {
        const void *hit = std::memchr(data + position, MarkerLead, size_t(limit - position));
        if (!hit)
            return -1;
        position = static_cast<const char *>(hit) - data;
        if (uchar(data[position + 1]) == second)
            return position;
        ++position;
    }
    return -1;
}

void JpegPictureScanner::recycle(QByteArray buffer)
{
    if (buffer.capacity() > m_spare.capacity() && buffer.isDetached()) {
        buffer.truncate(0);
        m_spare = std::move(buffer);
    }
}

JpegPictureScanner::Result JpegPictureScanner::next()
{
    if (m_buffer.size() < 2)
        return {};
    if (!m_startFound) {
        const qsizetype last = m_buffer.size() - 1;
        const qsizetype start = findMarker(m_scan, last, StartOfImage);
        // The last byte stays: it may be the first half of a marker.
        m_buffer.remove(0, start < 0 ? last : start);
        m_scan = 0;
        if (start < 0)
            return {};
        m_startFound = true;
    }
    const qsizetype limit = std::min(m_buffer.size() - 1, MaxPictureBytes - 1);
    const qsizetype end = findMarker(m_scan, limit, EndOfImage);
    if (end >= 0) {
        // The buffer itself becomes the picture, so its bytes are never
        // copied; the new buffer begins at the end marker, with room for a
        // picture like this one.
        Result result {Found::Picture, std::move(m_buffer)};
        m_buffer = std::exchange(m_spare, {});
        if (m_buffer.capacity() < end + 2 + ArrivalRoom)
            m_buffer.reserve((end + 2) * 5 / 4 + ArrivalRoom);
        m_buffer.append(QByteArrayView(result.picture).sliced(end));
        result.picture.truncate(end + 2);
        m_startFound = false;
        m_scan = 0;
        return result;
    }
    m_scan = std::max(m_scan, limit);
    if (m_buffer.size() < MaxPictureBytes)
        return {};
    m_buffer.remove(0, MaxPictureBytes - 1);
    m_startFound = false;
    m_scan = 0;
    return {Found::Dropped, {}};
}

void JpegPictureScanner::reset()
{
    m_buffer.clear();
    m_spare.clear();
    m_scan = 0;
    m_startFound = false;
}

} // namespace dalvo
