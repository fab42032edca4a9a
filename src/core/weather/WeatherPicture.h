#pragma once

#include <QString>
#include <QUrl>

namespace dalvo {

// The addresses of the condition pictures, which come from the feed's HTML.
class WeatherPicture final
{
public:
    WeatherPicture() = delete;

    // The address in the description's first img tag: after `src="` up to the
    // next double quote. Empty when there is no such tag.
    static QString addressInDescription(const QString &html);
    // A forecast day's picture: the current picture's address up to and
    // including its last "/", the day's code and ".gif".
    static QString dayAddress(const QString &currentAddress, const QString &code);
    // The address to load, only over http or https: any other (file, qrc,
    // data) would let the feed reach into the device or the application.
    static QUrl toLoad(const QString &address);
};

} // namespace dalvo
