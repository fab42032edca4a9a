/*
 * Holds the rules for weather settings and applies them when a field is set, so that the
 * configuration file and the command line are judged alike. Merging and listing what is missing
 * both treat an empty field as unset.
 */
#include "config/WeatherSettings.h"

#include <QUrl>

#include <algorithm>

namespace dalvo {

namespace {

constexpr qsizetype KeyLength = 64;

bool isKeyCharacter(QChar c)
{
    // Spelt out as ASCII ranges, since Qt's own letter test would also accept letters such as "é".
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
}

} // namespace

QString WeatherSettings::set(QString WeatherSettings::*field, const QString &value)
{
    // The member pointer selects the rule as well as the target: the key has its own, the two
    // addresses share the other.
    QString problem = field == &WeatherSettings::applicationKey ? keyProblem(value) : addressProblem(value);
    if (problem.isEmpty())
        this->*field = value;
    return problem;
}

void WeatherSettings::overrideWith(const WeatherSettings &given)
{
    // Values are copied without being checked again, and an empty one cannot clear a field.
    for (auto field : {&WeatherSettings::placeLookupUrl, &WeatherSettings::feedUrl, &WeatherSettings::applicationKey}) {
        if (!(given.*field).isEmpty())
            this->*field = given.*field;
    }
}

QStringList WeatherSettings::missing() const
{
    QStringList unset;
    if (placeLookupUrl.isEmpty())
        unset << QStringLiteral("the place-lookup address");
    if (feedUrl.isEmpty())
        unset << QStringLiteral("the weather feed address");
    if (applicationKey.isEmpty())
        unset << QStringLiteral("the application key");
    return unset;
}

QString WeatherSettings::keyProblem(const QString &key)
{
    // The message gives the length and not the text, so the key does not show up in it.
    if (key.size() != KeyLength)
        return QStringLiteral("must be %1 characters long, not %2").arg(KeyLength).arg(key.size());
    if (!std::all_of(key.begin(), key.end(), isKeyCharacter))
        return QStringLiteral("may hold only letters, digits and \"_\"");
    return {};
}

QString WeatherSettings::addressProblem(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme();
    if (!url.isValid() || (scheme != u"http" && scheme != u"https") || url.host().isEmpty())
        return QStringLiteral("must be an http or https address");
    // The requests add their own path and query.
    if (url.hasQuery() || url.hasFragment())
        return QStringLiteral("must end with its path, without a query or fragment");
    return {};
}

} // namespace dalvo
