#pragma once

#include <QFont>
#include <QList>
#include <QString>

namespace dalvo {

// A font of the home screen, with a text to shape in it.
struct FirstScreenFont
{
    QFont font;
    QString sample;
};

// The fonts the home screen lays its first frame out in: its texts at the
// type scale's sizes for this application font, scaled as the Theme scales
// them, and its icons, which keep their sizes. The UI tests hold the list to
// the screen.
QList<FirstScreenFont> firstScreenFonts(const QFont &applicationFont);

} // namespace dalvo
