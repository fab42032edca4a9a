/*
 * Serves one camera of the house over HTTP with drawn pictures: a motion JPEG stream, snapshots
 * and pan commands. accept() hooks up each connection, readFrom() gathers its request, and
 * answer() matches the target against the commands HouseState holds for this camera. Stream
 * sockets stay open in m_streams and are fed by tick(); other requests are answered and closed.
 * Stream pictures are drawn on each tick or, when a ring is set, prepared in the constructor and
 * sent in turn. Pan requests only set a direction, which tick() turns into movement while a stream
 * is open.
 */
#include "SimCamera.h"

#include "HouseState.h"
#include "SimLog.h"
#include "time/Clock.h"

#include <QBuffer>
#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QUrlQuery>

#include <algorithm>
#include <cmath>

namespace dalvo::sim {

namespace {

const QByteArray Boundary = QByteArrayLiteral("frame");
// A client that lags this many frames behind gets no new ones until it catches up.
constexpr int MaxFramesQueued = 3;

// Ties a camera command to the direction it moves in. As in the picture, y grows downwards, so up
// is -1.
struct PanCommand
{
    const char *name;
    QPointF direction;
    bool start;
};

const PanCommand PanCommands[] = {
    {"PanUpStart", {0, -1}, true},   {"PanUpStop", {0, -1}, false},   {"PanDownStart", {0, 1}, true},
    {"PanDownStop", {0, 1}, false},  {"PanLeftStart", {-1, 0}, true}, {"PanLeftStop", {-1, 0}, false},
    {"PanRightStart", {1, 0}, true}, {"PanRightStop", {1, 0}, false},
};

// Leaves out the blank line that ends the headers, so that callers can add more, as the 401 answer
// does; each caller must write it. A negative length omits Content-Length, for the stream that has
// no end.
QByteArray head(int status, const char *reason, const QByteArray &contentType, qsizetype length)
{
    QByteArray text = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\nContent-Type: " + contentType
        + "\r\nCache-Control: no-cache\r\nConnection: close\r\n";
    if (length >= 0)
        text += "Content-Length: " + QByteArray::number(length) + "\r\n";
    return text;
}

QByteArray multipart(const QByteArray &jpeg)
{
    return "--" + Boundary + "\r\nContent-Type: image/jpeg\r\nContent-Length: " + QByteArray::number(jpeg.size())
        + "\r\n\r\n" + jpeg + "\r\n";
}

QByteArray encoded(const QImage &image)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 80);
    return jpeg;
}

// Comment segments right after the start marker bring the picture to `size`
// bytes; decoders skip them. `size` is at least 4 bytes above the picture's.
QByteArray padded(const QByteArray &jpeg, qsizetype size)
{
    // The length field counts itself but not the two marker bytes, so the longest segment is 65535
    // + 2 = 65537 bytes.
    constexpr qsizetype MaxSegment = 0xFFFF + 2;
    QByteArray comments;
    for (qsizetype missing = size - jpeg.size(); missing > 0;) {
        // Never leave less than a whole empty segment (4 bytes) for the next one.
        qsizetype segment = std::min(missing, MaxSegment);
        // With 65539 bytes missing, a full segment would leave 2, too few for another one. Taking
        // 65533 instead leaves 6.
        if (missing - segment > 0 && missing - segment < 4)
            segment -= 4;
        const auto length = quint16(segment - 2);
        comments += char(0xFF);
        comments += char(0xFE);
        comments += char(length >> 8);
        comments += char(length & 0xFF);
        comments += QByteArray(segment - 4, ' ');
        missing -= segment;
    }
    return jpeg.first(2) + comments + jpeg.sliced(2);
}

// The frame code's squares: eight along the bottom left corner.
constexpr int CodeBits = 8;
// draw() and frameCode() must agree on this size. A height of 480 gives squares of 16 pixels and a
// code 128 pixels wide.
int codeSquare(QSize size)
{
    return std::max(4, size.height() / 30);
}

QByteArray withoutQuery(const QByteArray &target)
{
    const qsizetype query = target.indexOf('?');
    return query < 0 ? target : target.first(query);
}

} // namespace

SimCamera::SimCamera(const HouseState &house, const QString &cameraKey, Clock &clock, Picture picture, QObject *parent)
    : QObject(parent)
    , m_house(house)
    , m_key(cameraKey)
    , m_clock(clock)
    , m_picture(picture)
    , m_frameTimer(clock.createTimer())
{
    connect(&m_server, &QTcpServer::newConnection, this, &SimCamera::accept);
    connect(m_frameTimer.get(), &Timer::timeout, this, &SimCamera::tick);
    // Must come before makeRing(), which draws as many pictures as this says.
    m_picture.ring = std::clamp(m_picture.ring, 0, MaxRing);
    makeRing();
}

SimCamera::~SimCamera() = default;

bool SimCamera::listen(quint16 port)
{
    return m_server.listen(QHostAddress::LocalHost, port);
}

// A closed socket leaves a null entry in m_streams until the next tick() removes it, so null
// entries are not counted.
int SimCamera::streamCount() const
{
    return int(std::count_if(m_streams.begin(), m_streams.end(), [](const auto &socket) { return !socket.isNull(); }));
}

QByteArray SimCamera::command(const char *name) const
{
    return m_house.cameraCommand(m_key, QString::fromLatin1(name)).toUtf8();
}

void SimCamera::accept()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // The socket is already being destroyed and serves only as a key here. If its entries
        // stayed, a later socket at the same address would inherit its unread text and its place
        // in the ring.
        connect(socket, &QObject::destroyed, this, [this, socket] {
            m_pending.remove(socket);
            m_ringSent.remove(socket);
        });
    }
}

// A request may arrive in pieces, so the bytes are gathered per socket until the blank line that
// ends the headers. A client that sends more than 64 KiB without one is cut off.
void SimCamera::readFrom(QTcpSocket *socket)
{
    QByteArray &pending = m_pending[socket];
    pending += socket->readAll();
    const qsizetype end = pending.indexOf("\r\n\r\n");
    if (end < 0) {
        if (pending.size() > 64 * 1024)
            socket->abort();
        return;
    }
    const QList<QByteArray> lines = pending.first(end).split('\n');
    pending.clear();
    // One request per connection: every answer closes it.
    disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
    QMap<QByteArray, QByteArray> headers;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            headers.insert(lines[i].first(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    const QList<QByteArray> request = lines.first().trimmed().split(' ');
    if (request.size() != 3 || request[0] != "GET") {
        socket->write(head(405, "Method Not Allowed", "text/plain", 0) + "\r\n");
        socket->disconnectFromHost();
        return;
    }
    answer(socket, request[1], headers);
}

// An empty WebAuthNeeded means that no credentials are asked for. Otherwise Basic authorization
// works for each kind of request, and the user and pwd query items for the stream alone.
bool SimCamera::authorized(const QByteArray &target, const QMap<QByteArray, QByteArray> &headers, bool stream) const
{
    if (command("WebAuthNeeded").isEmpty())
        return true;
    const QByteArray user = command("PanUser");
    const QByteArray password = command("PanPassword");
    if (headers.value("authorization") == "Basic " + (user + ':' + password).toBase64())
        return true;
    if (!stream)
        return false;
    // Without a question mark indexOf() gives -1 and the whole target would be parsed as a query,
    // hence the contains() test below.
    const QUrlQuery query(QString::fromUtf8(target.mid(target.indexOf('?') + 1)));
    return target.contains('?') && query.queryItemValue(QStringLiteral("user"), QUrl::FullyDecoded).toUtf8() == user
        && query.queryItemValue(QStringLiteral("pwd"), QUrl::FullyDecoded).toUtf8() == password;
}

// The target is matched before the credentials are checked, so an unknown target gets 404 and a
// known one without valid credentials 401.
void SimCamera::answer(QTcpSocket *socket, const QByteArray &target, const QMap<QByteArray, QByteArray> &headers)
{
    // Queries may carry credentials: the log shows the path alone.
    const auto log = [&](int status) {
        SimLog::write(QStringLiteral("camera %1: GET %2 %3")
                          .arg(SimLog::printable(m_key), SimLog::printable(QString::fromUtf8(withoutQuery(target))))
                          .arg(status));
    };
    // The stream also takes its credentials in a query of its own.
    const QByteArray streamPath = command("URL");
    // A query is ignored only if the configured URL has none itself; otherwise the target must
    // match the URL in full.
    const bool stream = target == streamPath || (!streamPath.contains('?') && withoutQuery(target) == streamPath);
    const bool snapshot = target == command("SnapShot");
    const PanCommand *pan = nullptr;
    for (const PanCommand &candidate : PanCommands) {
        // A camera whose PanUpStart is empty has no pan commands at all, even if other directions
        // are set.
        if (target == command(candidate.name) && !command("PanUpStart").isEmpty())
            pan = &candidate;
    }
    if (!stream && !snapshot && !pan) {
        log(404);
        socket->write(head(404, "Not Found", "text/plain", 10) + "\r\nnot found\n");
        socket->disconnectFromHost();
        return;
    }
    if (!authorized(target, headers, stream)) {
        log(401);
        socket->write(head(401, "Unauthorized", "text/plain", 13)
                      + "WWW-Authenticate: Basic realm=\"camera\"\r\n\r\nunauthorized\n");
        socket->disconnectFromHost();
        return;
    }
    log(200);
    if (stream) {
        socket->write(head(200, "OK", "multipart/x-mixed-replace; boundary=" + Boundary, -1) + "\r\n");
        // From here on tick() writes to the socket, so this branch returns without closing it.
        m_streams << socket;
        // One timer serves all streams. A client that joins while it runs changes neither the
        // period nor the frame count.
        if (!m_frameTimer->isActive()) {
            const int period = 1000 / std::max(1, m_picture.fps);
            if (m_picture.ring > 0) {
                // Both are reset together because sendRing() compares them. With a new start time
                // and the old count, nothing would be sent until the clock had caught up with that
                // count.
                m_ringStart = m_clock.currentMSecsSinceEpoch();
                m_frames = 0;
            }
            // A ring's frames fall due by the clock, looked at twice a frame,
            // so that rates whose period is no whole number of milliseconds are kept.
            m_frameTimer->start(std::max(1, m_picture.ring > 0 ? period / 2 : period));
        }
        return;
    }
    if (pan) {
        // A stop counts only for the direction in force: after start left and start up, stop left
        // changes nothing and the camera keeps moving up.
        if (pan->start)
            m_panDirection = pan->direction;
        else if (m_panDirection == pan->direction)
            m_panDirection = {};
        socket->write(head(200, "OK", "text/plain", 3) + "\r\nOK\n");
    } else {
        const QByteArray jpeg = frame();
        socket->write(head(200, "OK", "image/jpeg", jpeg.size()) + "\r\n" + jpeg);
    }
    socket->disconnectFromHost();
}

void SimCamera::tick()
{
    // Has to come before the loops here and in sendRing(), which use the sockets without a null
    // test. With no stream left the timer stops, and the next stream request starts it again.
    m_streams.removeAll(nullptr);
    if (m_streams.isEmpty()) {
        m_frameTimer->stop();
        return;
    }
    // PanSpeed is per second: an interval of 100 ms moves the camera by a tenth of it. The result
    // is kept within PanLimit on both axes.
    const double step = PanSpeed * m_frameTimer->interval() / 1000.0;
    m_pan = QPointF(std::clamp(m_pan.x() + m_panDirection.x() * step, -double(PanLimit.x()), double(PanLimit.x())),
                    std::clamp(m_pan.y() + m_panDirection.y() * step, -double(PanLimit.y()), double(PanLimit.y())));
    if (m_picture.ring > 0) {
        sendRing();
        return;
    }
    ++m_frames;
    // Encoded once per tick and shared by all clients.
    const QByteArray part = multipart(frame());
    for (const QPointer<QTcpSocket> &socket : std::as_const(m_streams)) {
        if (socket->bytesToWrite() < MaxFramesQueued * part.size())
            socket->write(part);
    }
}

void SimCamera::sendRing()
{
    // At 30 frames a second, 100 ms after the start make 100 * 30 / 1000 = 3 frames due. At 120 ms
    // it is still 3, so that tick sends nothing. If several frames fell due since the last tick,
    // each client still gets just one.
    const auto due = quint64((m_clock.currentMSecsSinceEpoch() - m_ringStart) * m_picture.fps / 1000);
    if (due <= m_frames)
        return;
    m_frames = due;
    const qsizetype size = ringPartSize();
    for (const QPointer<QTcpSocket> &socket : std::as_const(m_streams)) {
        if (socket->bytesToWrite() >= MaxFramesQueued * size)
            continue;
        // Each client has its own place in the ring, so one that was passed over goes on with the
        // picture after its last. In a ring of 4, a count of 5 selects picture 1.
        quint64 &sent = m_ringSent[socket.data()];
        socket->write(m_ring.at(qsizetype(sent % quint64(m_ring.size()))));
        ++sent;
    }
}

// Pads the pictures to one size, so that each part has the same length. The extra 4 bytes give
// even the largest picture room for the one empty segment that padded() needs. Later panning does
// not change these pictures.
void SimCamera::makeRing()
{
    QList<QByteArray> jpegs;
    qsizetype largest = 0;
    for (int i = 0; i < m_picture.ring; ++i) {
        jpegs << encoded(draw(quint64(i)));
        largest = std::max(largest, jpegs.constLast().size());
    }
    for (const QByteArray &jpeg : std::as_const(jpegs))
        m_ring << multipart(padded(jpeg, largest + 4));
}

// Does not advance m_frames, so a snapshot shows the number the stream has reached.
QByteArray SimCamera::frame() const
{
    return encoded(draw(m_frames));
}

QImage SimCamera::draw(quint64 frame) const
{
    const QSize size = m_picture.size;
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // A landscape that slides as the camera pans: one picture width per 90 degrees.
    const double pixelsPerDegree = size.width() / 90.0;
    // The scene moves against the camera: panning right shifts it left. At a width of 640 one
    // degree is about 7.1 pixels.
    const QPointF shift(-m_pan.x() * pixelsPerDegree, -m_pan.y() * pixelsPerDegree);
    QLinearGradient sky(0, shift.y(), 0, shift.y() + size.height());
    sky.setColorAt(0, QColor(40, 90, 160));
    sky.setColorAt(1, QColor(190, 210, 230));
    painter.fillRect(image.rect(), sky);
    painter.setPen(QPen(QColor(255, 255, 255, 90), 2));
    const int grid = std::max(8, size.width() / 8);
    // Starts the lines left of or above the picture, so that no gap shows at the edge. With a grid
    // of 80, a shift of 100 gives 20 - 80 = -60 and lines at -60, 20, 100 and so on.
    const auto offset = [grid](double value) { return std::fmod(value, double(grid)) - grid; };
    for (double x = offset(shift.x()); x < size.width(); x += grid)
        painter.drawLine(QPointF(x, 0), QPointF(x, size.height()));
    for (double y = offset(shift.y()); y < size.height(); y += grid)
        painter.drawLine(QPointF(0, y), QPointF(size.width(), y));
    painter.setBrush(QColor(250, 200, 60));
    painter.setPen(Qt::NoPen);
    const double sun = size.height() / 6.0;
    painter.drawEllipse(QPointF(size.width() * 0.7, size.height() * 0.3) + shift, sun, sun);

    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(std::max(10, size.height() / 12));
    painter.setFont(font);
    painter.setPen(Qt::white);
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(m_clock.currentMSecsSinceEpoch());
    // The tilt is negated because y grows downwards, so looking up reads as positive.
    const QString text = QStringLiteral("%1\n%2\npan %3°  tilt %4°  frame %5")
                             .arg(m_key, now.toString(QStringLiteral("HH:mm:ss.zzz")))
                             .arg(m_pan.x(), 0, 'f', 0)
                             .arg(-m_pan.y(), 0, 'f', 0)
                             .arg(frame);
    painter.drawText(image.rect(), Qt::AlignCenter, text);
    const int square = codeSquare(size);
    // Bit 0 is the leftmost square. Only the low eight bits fit, so frame 300 shows as 44.
    for (int bit = 0; bit < CodeBits; ++bit) {
        painter.fillRect(QRect(bit * square, size.height() - square, square, square),
                         (frame >> bit) & 1 ? Qt::white : Qt::black);
    }
    painter.end();
    return image;
}

// Reads back the number that draw() put in the corner, modulo 256, or returns -1 if the picture is
// too small to hold the squares.
int SimCamera::frameCode(const QImage &picture)
{
    const int square = codeSquare(picture.size());
    if (picture.width() < CodeBits * square || picture.height() < square)
        return -1;
    int code = 0;
    for (int bit = 0; bit < CodeBits; ++bit) {
        // Takes the middle of each square and a threshold halfway between black and white, since
        // JPEG blurs edges and shifts colours slightly.
        if (qGray(picture.pixel(bit * square + square / 2, picture.height() - square / 2)) > 127)
            code |= 1 << bit;
    }
    return code;
}

} // namespace dalvo::sim
