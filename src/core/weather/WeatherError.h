#pragma once

#include <QString>

#include <stdexcept>

namespace dalvo {

// What stops a weather answer's parse; its text goes into the "<Error> " line.
class WeatherError final : public std::runtime_error
{
public:
    explicit WeatherError(const QString &message)
        : std::runtime_error(message.toStdString())
    {
    }

    QString message() const { return QString::fromStdString(what()); }
};

} // namespace dalvo
