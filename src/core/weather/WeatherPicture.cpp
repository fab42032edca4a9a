/*
 * Finds the picture address in the feed's HTML description, derives the forecast days' addresses
 * from it and decides which addresses may be loaded. Failure at any stage shows as an empty
 * result, never as an exception.
 */
#include "weather/WeatherPicture.h"

namespace dalvo {

QString WeatherPicture::addressInDescription(const QString &html)
{
    const qsizetype tagStart = html.indexOf(QLatin1String("<img"));
    if (tagStart < 0)
        return {};
    const qsizetype tagEnd = html.indexOf(u'>', tagStart);
    if (tagEnd < 0)
        return {};
    // The search is confined to this one tag, so a quote missing its partner cannot run on into
    // later text.
    const QString tag = html.mid(tagStart, tagEnd - tagStart + 1);
    const qsizetype src = tag.indexOf(QLatin1String("src"));
    // The address starts after src, "=" and the opening double quote.
    if (src < 0 || tag.mid(src + 3, 2) != QLatin1String("=\""))
        return {};
    const qsizetype start = src + 5;
    const qsizetype end = tag.indexOf(u'"', start);
    return end < 0 ? QString() : tag.mid(start, end - start);
}

QString WeatherPicture::dayAddress(const QString &currentAddress, const QString &code)
{
    // "pics/31.gif" with code "26" gives "pics/26.gif". Without a slash lastIndexOf gives -1, so
    // nothing is kept and the result is "26.gif", which toLoad turns into an empty URL.
    return currentAddress.left(currentAddress.lastIndexOf(u'/') + 1) + code + QLatin1String(".gif");
}

QUrl WeatherPicture::toLoad(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    const bool web = url.scheme() == u"http" || url.scheme() == u"https";
    return url.isValid() && web && !url.host().isEmpty() ? url : QUrl();
}

} // namespace dalvo
