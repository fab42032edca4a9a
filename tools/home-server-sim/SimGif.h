#pragma once

#include <QByteArray>
#include <QImage>

namespace dalvo::sim {

// Writes pictures as GIF, which Qt reads but cannot write. Colours go to a
// 6x6x6 cube; pixels less than half opaque become transparent.
class SimGif final
{
public:
    SimGif() = delete;

    static QByteArray encode(const QImage &picture);
};

} // namespace dalvo::sim
