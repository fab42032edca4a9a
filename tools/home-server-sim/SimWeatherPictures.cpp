/*
 * Paints small weather icons with QPainter and hands them out as GIF bytes. gif() looks in a cache
 * first; on a miss draw() composes the picture from the sun, moon and cloud helpers, and SimGif
 * encodes it. Positions are fractions of Size, so the layout scales with it. The helpers set their
 * own pen and brush and paint over what is there, so the order of calls decides what lies in
 * front. The cache is filled without a lock, so calls belong on one thread.
 */
#include "SimWeatherPictures.h"

#include "SimGif.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <map>
#include <numbers>

namespace dalvo::sim {

namespace {

const QColor SunColour(0xFF, 0xCC, 0x00);
const QColor MoonColour(0xFF, 0xFF, 0xCC);
const QColor CloudColour(0xCC, 0xCC, 0xCC);
const QColor CloudEdge(0x99, 0x99, 0x99);
const QColor RainColour(0x33, 0x99, 0xFF);
const QColor SnowColour(0xFF, 0xFF, 0xFF);

// Eight rays, 45 degrees apart, run from 1.3 to 1.7 radii, and their round caps add another 0.1.
// At radius 24 the sun thus reaches 43.2 pixels from its centre, within the 48 that half a picture
// of 96 has.
void drawSun(QPainter &painter, QPointF centre, qreal radius)
{
    painter.setPen(QPen(SunColour, radius / 5, Qt::SolidLine, Qt::RoundCap));
    for (int ray = 0; ray < 8; ++ray) {
        const qreal angle = ray * std::numbers::pi / 4;
        const QPointF direction(std::cos(angle), std::sin(angle));
        painter.drawLine(centre + direction * radius * 1.3, centre + direction * radius * 1.7);
    }
    // Without this the ray pen would outline the disc too and make it wider.
    painter.setPen(Qt::NoPen);
    painter.setBrush(SunColour);
    painter.drawEllipse(centre, radius, radius);
}

// The crescent is the disc minus a smaller circle moved right and up (y grows downwards).
// Subtracting the path, rather than painting over it, keeps the bitten part transparent.
void drawMoon(QPainter &painter, QPointF centre, qreal radius)
{
    QPainterPath disc;
    disc.addEllipse(centre, radius, radius);
    QPainterPath bite;
    bite.addEllipse(centre + QPointF(radius * 0.6, -radius * 0.4), radius * 0.9, radius * 0.9);
    painter.setPen(Qt::NoPen);
    painter.setBrush(MoonColour);
    painter.drawPath(disc.subtracted(bite));
}

void drawCloud(QPainter &painter, QRectF area)
{
    const qreal w = area.width();
    const qreal h = area.height();
    QPainterPath base;
    base.addRoundedRect(QRectF(area.left(), area.top() + h * 0.45, w, h * 0.55), h * 0.27, h * 0.27);
    QPainterPath left;
    left.addEllipse(QRectF(area.left() + w * 0.12, area.top() + h * 0.2, w * 0.42, h * 0.6));
    QPainterPath right;
    right.addEllipse(QRectF(area.left() + w * 0.38, area.top(), w * 0.5, h * 0.8));
    painter.setPen(QPen(CloudEdge, 2));
    painter.setBrush(CloudColour);
    // One united path, so the edge pen follows the outer contour only and no seams show where the
    // three shapes overlap.
    painter.drawPath(base.united(left).united(right));
}

// Works in coordinates of the whole picture and relies on the cloud that draw() has put at 0.15 to
// 0.70 of the height. Cloud itself takes the default branch and gets nothing below it.
void drawBelowCloud(QPainter &painter, SimWeatherPictures::Kind kind)
{
    using Kind = SimWeatherPictures::Kind;
    const qreal s = SimWeatherPictures::Size;
    switch (kind) {
    case Kind::Rain:
        painter.setPen(QPen(RainColour, s / 24, Qt::SolidLine, Qt::RoundCap));
        for (const qreal x : {0.3, 0.5, 0.7})
            painter.drawLine(QPointF(s * x, s * 0.72), QPointF(s * (x - 0.06), s * 0.9));
        break;
    case Kind::Snow:
        painter.setPen(QPen(CloudEdge, 1));
        painter.setBrush(SnowColour);
        for (const qreal x : {0.3, 0.5, 0.7})
            painter.drawEllipse(QPointF(s * x, s * (x == 0.5 ? 0.88 : 0.8)), s / 18, s / 18);
        break;
    case Kind::Storm: {
        // The bolt starts at 0.6, inside the cloud, so it must be painted after it.
        const QPolygonF bolt({QPointF(s * 0.55, s * 0.6), QPointF(s * 0.4, s * 0.8), QPointF(s * 0.5, s * 0.8),
                              QPointF(s * 0.42, s * 0.98), QPointF(s * 0.65, s * 0.72), QPointF(s * 0.54, s * 0.72)});
        painter.setPen(Qt::NoPen);
        painter.setBrush(SunColour);
        painter.drawPolygon(bolt);
        break;
    }
    case Kind::Fog:
        painter.setPen(QPen(CloudEdge, s / 20, Qt::SolidLine, Qt::RoundCap));
        for (const qreal y : {0.78, 0.9})
            painter.drawLine(QPointF(s * 0.15, s * y), QPointF(s * 0.85, s * y));
        break;
    default:
        break;
    }
}

QImage draw(SimWeatherPictures::Kind kind)
{
    using Kind = SimWeatherPictures::Kind;
    const qreal s = SimWeatherPictures::Size;
    QImage image(SimWeatherPictures::Size, SimWeatherPictures::Size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; the fill also makes the background transparent.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (kind) {
    case Kind::Sun:
        drawSun(painter, QPointF(s / 2, s / 2), s * 0.25);
        break;
    case Kind::Moon:
        drawMoon(painter, QPointF(s / 2, s / 2), s * 0.33);
        break;
    case Kind::SunAndCloud:
    case Kind::MoonAndCloud:
        if (kind == Kind::SunAndCloud)
            drawSun(painter, QPointF(s * 0.36, s * 0.36), s * 0.18);
        else
            drawMoon(painter, QPointF(s * 0.36, s * 0.36), s * 0.24);
        // Painted last, so the cloud covers the lower part of the sun or moon.
        drawCloud(painter, QRectF(s * 0.2, s * 0.42, s * 0.72, s * 0.42));
        break;
    default:
        drawCloud(painter, QRectF(s * 0.1, s * 0.15, s * 0.8, s * 0.55));
        drawBelowCloud(painter, kind);
        break;
    }
    // The painter must release the image before it is returned, as its own destructor would run
    // only after that.
    painter.end();
    return image;
}

} // namespace

QByteArray SimWeatherPictures::gif(Kind kind)
{
    static std::map<Kind, QByteArray> drawn;
    auto found = drawn.find(kind);
    if (found == drawn.end())
        found = drawn.emplace(kind, SimGif::encode(draw(kind))).first;
    return found->second;
}

} // namespace dalvo::sim
