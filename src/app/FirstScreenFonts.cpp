#include "FirstScreenFonts.h"

#include "theme/Theme.h"

namespace dalvo {

namespace {

FirstScreenFont font(const QString &family, int pixelSize, bool bold, const QString &sample)
{
    QFont font;
    if (!family.isEmpty())
        font.setFamily(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return {font, sample};
}

} // namespace

QList<FirstScreenFont> firstScreenFonts(const QFont &applicationFont)
{
    const qreal scale = Theme::scaleFor(applicationFont);
    const auto text = [scale](int pixelSize, bool bold) {
        return font({}, qRound(pixelSize * scale), bold, QStringLiteral("Dalvoa"));
    };
    // The Theme's iconFont, and its home icon.
    const auto icon
        = [](int pixelSize, bool bold) { return font(Theme::iconFamily(), pixelSize, bold, QStringLiteral("\uF2DC")); };
    return {
        text(18, true), // the header's title
        text(11, true), // the demo badge
        text(16, true), // the tiles' titles
        text(12, true), // the buttons' names and the link banner
        text(12, false), // the tiles' footers
        icon(28, false), // the header's
        icon(20, false), // the tiles' titles'
        icon(20, true), // the home servers'
        icon(22, true), // the locations'
        icon(34, false), // the setup tile's
    };
}

} // namespace dalvo
