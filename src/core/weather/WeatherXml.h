#pragma once

#include <QByteArray>
#include <QString>
#include <QXmlStreamAttributes>
#include <QXmlStreamNamespaceDeclarations>

#include <optional>
#include <vector>

namespace dalvo {

// An answer of the weather services as a tree of elements, read whole
// before anything of it is used.
class WeatherXml final
{
public:
    // The deepest level kept (the root is level 1): the feed's forecast days
    // are at level 4. Deeper elements are dropped, their text kept in their
    // level-4 ancestor, so that the tree stays shallow whatever arrives.
    static constexpr int MaxDepth = 4;

    struct Element
    {
        // An element that is absent: no name, no children, no text.
        static const Element &none();

        // The first child of that namespace and name, or none(). An unbound
        // namespace matches nothing; unprefixed names are in the empty one.
        const Element &child(const std::optional<QString> &uri, QStringView localName) const;
        const Element &child(QStringView localName) const { return child(QString(), localName); }
        std::vector<const Element *> children(const std::optional<QString> &uri, QStringView localName) const;
        const Element &firstChild() const;
        bool exists() const { return !name.isEmpty(); }
        // Empty text when absent.
        QString attribute(QStringView name) const;
        // All the text inside, without surrounding white space.
        QString trimmedText() const { return text.trimmed(); }
        // The namespace this element binds to a prefix, or none.
        std::optional<QString> namespaceOf(QStringView prefix) const;

        QString namespaceUri;
        QString name;
        QXmlStreamAttributes attributes;
        QXmlStreamNamespaceDeclarations declarations;
        QString text;
        std::vector<Element> childElements;
    };

    WeatherXml() = delete;

    // The root element. Throws WeatherError for an answer that is not
    // well-formed or that carries a document type declaration: neither
    // service has a use for one, and its entities could make a small answer
    // expand to hundreds of MiB.
    static Element read(const QByteArray &answer);
};

} // namespace dalvo
