#pragma once

#include <QString>
#include <QStringList>

namespace dalvo {

// Where the weather comes from: the place lookup turns a postal code into a
// place identifier, the feed gives that place's weather. None of the three
// has a built-in value.
struct WeatherSettings
{
    QString placeLookupUrl;
    QString feedUrl;
    QString applicationKey;

    // Sets one field to a value its rule accepts; otherwise leaves it and
    // says why, as words that follow the setting's name.
    QString set(QString WeatherSettings::*field, const QString &value);
    // Each set field of `given` replaces this one's.
    void overrideWith(const WeatherSettings &given);

    // Whether all three are set, so that requests may go out.
    bool complete() const { return missing().isEmpty(); }
    // What is unset, in words, in the order of the fields.
    QStringList missing() const;

    // Why a text cannot be the application key (64 letters, digits or "_"),
    // or empty. The key itself is never quoted: it is a secret.
    static QString keyProblem(const QString &key);
    // The same for a base address (an http or https address); it is not
    // quoted either, since it may carry a password.
    static QString addressProblem(const QString &address);
};

} // namespace dalvo
