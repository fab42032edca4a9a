/*
 * Turns an XML answer into a tree of elements and looks things up in it. read() goes through the
 * stream once with a stack of the open elements and throws WeatherError rather than return part of
 * a tree. A lookup that finds no element gives the shared empty one, so calls can be chained
 * without a check at each step.
 */
#include "weather/WeatherXml.h"

#include "weather/WeatherError.h"

#include <QXmlStreamReader>

#include <algorithm>

namespace dalvo {

const WeatherXml::Element &WeatherXml::Element::none()
{
    static const Element absent;
    return absent;
}

const WeatherXml::Element &WeatherXml::Element::child(const std::optional<QString> &uri, QStringView localName) const
{
    const std::vector<const Element *> found = children(uri, localName);
    return found.empty() ? none() : *found.front();
}

std::vector<const WeatherXml::Element *> WeatherXml::Element::children(const std::optional<QString> &uri,
                                                                       QStringView localName) const
{
    std::vector<const Element *> found;
    // A prefix that namespaceOf() could not resolve ends here instead of matching the elements of
    // the empty namespace.
    if (!uri)
        return found;
    // The pointers lead into childElements and hold only while this element lives and its children
    // stay unchanged.
    for (const Element &element : childElements) {
        if (element.name == localName && element.namespaceUri == *uri)
            found.push_back(&element);
    }
    return found;
}

const WeatherXml::Element &WeatherXml::Element::firstChild() const
{
    return childElements.empty() ? none() : childElements.front();
}

QString WeatherXml::Element::attribute(QStringView attributeName) const
{
    // The empty namespace means that only attributes written without a prefix are found.
    return attributes.value(QString(), attributeName.toString()).toString();
}

std::optional<QString> WeatherXml::Element::namespaceOf(QStringView prefix) const
{
    const auto declaration = std::find_if(declarations.begin(), declarations.end(),
                                          [prefix](const auto &bound) { return bound.prefix() == prefix; });
    if (declaration == declarations.end())
        return std::nullopt;
    return declaration->namespaceUri().toString();
}

WeatherXml::Element WeatherXml::read(const QByteArray &answer)
{
    QXmlStreamReader reader(answer);
    Element root;
    // The open elements that are kept, outermost first; a parent's children
    // only grow once the child on top of it has closed.
    std::vector<Element *> open;
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            throw WeatherError(QStringLiteral("The answer carries a document type declaration and is refused"));
        case QXmlStreamReader::StartElement: {
            ++depth;
            // Too deep, but still counted: a level 5 element pushes nothing, and its end tag, met
            // at depth 5, pops nothing.
            if (depth > MaxDepth)
                break;
            Element *element = &root;
            if (depth > 1) {
                open.back()->childElements.emplace_back();
                element = &open.back()->childElements.back();
            }
            element->namespaceUri = reader.namespaceUri().toString();
            element->name = reader.name().toString();
            element->attributes = reader.attributes();
            element->declarations = reader.namespaceDeclarations();
            open.push_back(element);
            break;
        }
        case QXmlStreamReader::EndElement:
            if (depth <= MaxDepth)
                open.pop_back();
            --depth;
            break;
        case QXmlStreamReader::Characters:
            // Every open element gets the text, so <a>x<b>y</b></a> leaves "xy" in a and "y" in b.
            for (Element *element : open)
                element->text += reader.text();
            break;
        default:
            break;
        }
    }
    // The loop also ends on an error, such as an answer that is cut off, so the tree counts only
    // after this check.
    if (reader.hasError())
        throw WeatherError(reader.errorString());
    return root;
}

} // namespace dalvo
