#pragma once

#include <QByteArray>
#include <QString>

namespace dalvo {

// The password of a home server handed over at start-up. It is refused when
// empty, and read from a file only when no one but its owner may read it.
class ServerPassword final
{
public:
    // The password, or why there is none; exactly one of the two is set.
    struct Reading
    {
        QString password;
        QString error;
    };

    // The first line of the file.
    static Reading fromFile(const QString &path);
    // The first line of text read from `source` (named in the error).
    static Reading fromText(const QByteArray &text, const QString &source);
};

} // namespace dalvo
