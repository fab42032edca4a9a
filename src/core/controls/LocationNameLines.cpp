/*
 * Splits a name at its spaces over four numbered lines and later lists the filled lines in reading
 * order. Both halves share one convention: when the first word lands on line three or four, the
 * name runs upwards. A change to the placement has to keep readingOrder in step.
 */
#include "controls/LocationNameLines.h"

#include <QStringList>

namespace dalvo {

namespace {

// Two short words share a line.
constexpr qsizetype PairWidth = 12;
// A name this short stands whole on one line.
constexpr qsizetype LineWidth = 16;

bool fitTogether(const QString &first, const QString &second)
{
    // The joining space is not counted, so a full pair makes a line of 13 characters.
    return first.size() + second.size() <= PairWidth;
}

QString joined(const QString &first, const QString &second)
{
    return first + u' ' + second;
}

} // namespace

void LocationNameLines::FormatLocationName(const QString &name, Lines &lines)
{
    // Every space ends a word, so two spaces in a row make an empty one.
    const QStringList words = name.split(u' ');
    QString &line1 = lines[0];
    QString &line2 = lines[1];
    QString &line3 = lines[2];
    QString &line4 = lines[3];

    // Several words totalling 15 characters stay whole; at 16 they are split.
    if (words.size() == 1 || name.size() < LineWidth) {
        line1 = name;
    } else if (words.size() == 2) {
        line1 = words[0];
        line2 = words[1];
    } else if (words.size() == 3) {
        if (fitTogether(words[0], words[1])) {
            line1 = joined(words[0], words[1]);
            line2 = words[2];
        } else {
            // "Conference Room Lamp" has 10 + 4 letters in its first pair, so it fills lines
            // three, two and one in that order.
            line1 = words[2];
            line2 = words[1];
            line3 = words[0];
        }
    } else if (fitTogether(words[0], words[1])) {
        line3 = joined(words[0], words[1]);
        if (fitTogether(words[2], words[3])) {
            line2 = joined(words[2], words[3]);
        } else {
            line2 = words[2];
            line1 = words[3];
        }
    } else {
        line4 = words[0];
        line3 = words[1];
        line2 = words[2];
        line1 = words[3];
    }
}

QStringList LocationNameLines::readingOrder(const Lines &lines)
{
    // Text on either of the last two lines marks a name stored upwards.
    const bool fromTheThird = !lines[2].isEmpty() || !lines[3].isEmpty();
    QStringList shown;
    for (int line = 0; line < int(lines.size()); ++line) {
        const QString &text = lines[fromTheThird ? lines.size() - 1 - line : line];
        if (!text.isEmpty())
            shown.append(text);
    }
    return shown;
}

} // namespace dalvo
