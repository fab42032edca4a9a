/*
 * Builds the two XML answers that the weather tests serve: a whole feed from FeedFixture::xml()
 * and a place lookup from placeLookup(). A test changes the fields it cares about and then calls
 * xml(), which reads them at that moment. The feed's fields go in unescaped, so they can hold
 * markup or broken parts, while placeLookup() escapes its identifiers.
 */
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace dalvo::test {

// A feed answer in the services' format, every part of it changeable.
// Attribute texts are written as they go into the element ("temp=\"45\"").
struct FeedFixture
{
    QString prolog = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    QString yweatherUri = QStringLiteral("http://example.org/ns/weather");
    QString lastBuildDate = QStringLiteral("Wed, 21 Dec 2026 9:52 pm PST");
    // Takes the build date as it is when the fixture is made; setting lastBuildDate afterwards
    // leaves this one as it was.
    QString conditionDate = lastBuildDate;
    // The whole attribute, not just its value, so that an empty string leaves it out.
    QString temp = QStringLiteral("temp=\"45\"");
    QString rising = QStringLiteral("rising=\"1\"");
    QString itemDescription
        = QStringLiteral("<![CDATA[<img src=\"http://pictures.example.org/a/52/26.gif\"/><br />Cloudy, 45 F]]>");
    // "day|date|low|high|text|code" per forecast day, in feed order.
    QStringList days {
        QStringLiteral("Wed|21 Dec 2026|38|50|Cloudy|26"),        QStringLiteral("Thu|22 Dec 2026|36|48|Showers|11"),
        QStringLiteral("Fri|23 Dec 2026|30|41|Sunny|32"),         QStringLiteral("Sat|24 Dec 2026|29|40|Snow|16"),
        QStringLiteral("Sun|25 Dec 2026|31|44|Partly Cloudy|30"),
    };

    QByteArray xml() const
    {
        QString forecast;
        for (const QString &day : days) {
            // An entry with fewer than six parts gives empty attributes, since value() returns an
            // empty string past the end of the list.
            const QStringList f = day.split(u'|');
            forecast += QStringLiteral("<yweather:forecast day=\"%1\" date=\"%2\" low=\"%3\" high=\"%4\" text=\"%5\" "
                                       "code=\"%6\"/>")
                            .arg(f.value(0), f.value(1), f.value(2), f.value(3), f.value(4), f.value(5));
        }
        // One arg() call with all seven texts fills the markers in a single pass, so a text that
        // itself holds something like %1 is not filled in again.
        return (prolog
                + QStringLiteral(
                      "<rss version=\"2.0\" xmlns:yweather=\"%1\" "
                      "xmlns:geo=\"http://www.w3.org/2003/01/geo/wgs84_pos#\">"
                      "<channel><link>http://weather.example.org/NYC</link><description> Weather for New York "
                      "</description><language>en-us</language><lastBuildDate>%2</lastBuildDate><ttl>60</ttl>"
                      "<yweather:location city=\"New York\" region=\"NY\" country=\"United States\"/>"
                      "<yweather:units temperature=\"F\" distance=\"mi\" pressure=\"in\" speed=\"mph\"/>"
                      "<yweather:wind chill=\"39\" direction=\"270\" speed=\"9\"/>"
                      "<yweather:atmosphere humidity=\"62\" visibility=\"10\" pressure=\"30.12\" %3/>"
                      "<yweather:astronomy sunrise=\"7:16 am\" sunset=\"4:32 pm\"/>"
                      "<item><geo:lat>40.8</geo:lat><geo:lon>-73.97</geo:lon>"
                      "<yweather:condition text=\"Cloudy\" code=\"26\" %4 date=\"%5\"/>"
                      "<description>%6</description>%7</item></channel></rss>")
                      .arg(yweatherUri, lastBuildDate, rising, temp, conditionDate, itemDescription, forecast))
            .toUtf8();
    }
};

// A place lookup answer with these place identifiers, first found first.
inline QByteArray placeLookup(const QStringList &placeIds)
{
    QString places;
    // Escaping keeps an identifier such as 1&u=c whole: the & is written as an entity, which an
    // XML parser turns back.
    for (const QString &id : placeIds)
        places += QStringLiteral("<place><woeid>%1</woeid><name>Somewhere</name></place>").arg(id.toHtmlEscaped());
    // The places go in last, so a percent sign in an identifier is not taken for a marker. An
    // empty list gives a count of 0 and no place.
    return QStringLiteral("<?xml version=\"1.0\"?><places count=\"%1\">%2</places>")
        .arg(placeIds.size())
        .arg(places)
        .toUtf8();
}

} // namespace dalvo::test
