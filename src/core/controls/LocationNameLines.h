#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace dalvo {

// How a location or event name is wrapped over the numbered lines of a tile.
// Event tiles and location-server buttons share it.
class LocationNameLines final
{
public:
    LocationNameLines() = delete;

    // Line1 to Line4.
    using Lines = std::array<QString, 4>;

    // Fills the lines from the name; lines that the name's case does not
    // name keep their text.
    static void FormatLocationName(const QString &name, Lines &lines);
    // The lines that hold text, in the order that reads the name from its
    // first word: the rule puts long names from the third line down.
    static QStringList readingOrder(const Lines &lines);
};

} // namespace dalvo
