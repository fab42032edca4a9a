#include "devices/DeviceListReader.h"

#include "log/Logger.h"

#include <QXmlStreamReader>

#include <algorithm>
#include <iterator>
#include <utility>

namespace dalvo {

namespace {

// The group of an entry that names none.
const QString HouseGroup = QStringLiteral("House");

struct Fields
{
    std::optional<QString> id, location, type, name, controller, controllerId, groupName, groupId;
};

using Field = std::optional<QString> Fields::*;

constexpr std::pair<QStringView, Field> FieldElements[] = {
    {u"ID", &Fields::id},        {u"LOCATION", &Fields::location}, {u"TYPE", &Fields::type},
    {u"NAME", &Fields::name},    {u"C", &Fields::controller},      {u"CID", &Fields::controllerId},
    {u"GN", &Fields::groupName}, {u"GID", &Fields::groupId},
};

// The first element of each field counts; unknown children and later copies
// of a field give none.
Field fieldToRead(const Fields &fields, QStringView element)
{
    const auto known = std::find_if(std::begin(FieldElements), std::end(FieldElements),
                                    [element](const auto &candidate) { return candidate.first == element; });
    if (known == std::end(FieldElements) || (fields.*known->second).has_value())
        return nullptr;
    return known->second;
}

DeviceListEntry entryOf(const Fields &fields)
{
    return DeviceListEntry {fields.id.value_or(QString()),         fields.location.value_or(QString()),
                            fields.type.value_or(QString()),       fields.name.value_or(QString()),
                            fields.controller.value_or(QString()), fields.controllerId.value_or(QString()),
                            fields.groupName.value_or(HouseGroup), fields.groupId.value_or(QString())};
}

// Whether some tag carries more attributes than allowed, by one pass over the
// raw text: the XML reader compares each attribute of a tag with all the
// ones before it, so it must never see such a tag.
bool hasCrowdedTag(QByteArrayView xml)
{
    const qsizetype end = xml.size();
    qsizetype at = 0;
    const auto skipPast = [&](QByteArrayView closing) {
        const qsizetype found = xml.indexOf(closing, at);
        at = found < 0 ? end : found + closing.size();
    };
    while ((at = xml.indexOf('<', at)) >= 0) {
        ++at;
        const QByteArrayView rest = xml.sliced(at);
        if (rest.startsWith("!--")) {
            skipPast("-->");
        } else if (rest.startsWith("![CDATA[")) {
            skipPast("]]>");
        } else if (rest.startsWith('?')) {
            skipPast("?>");
        } else if (rest.startsWith('!')) {
            skipPast(">");
        } else {
            int attributes = 0;
            char quote = 0;
            for (; at < end; ++at) {
                const char c = xml[at];
                if (quote != 0) {
                    if (c == quote)
                        quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '=') {
                    if (++attributes > DeviceListReader::MaxAttributes)
                        return true;
                } else if (c == '>' || c == '<') {
                    break;
                }
            }
        }
    }
    return false;
}

// Expansion attacks live in declared entities; an external identifier names
// a document nobody fetches, so its declarations would be missing anyway.
bool declaresAnything(const QXmlStreamReader &reader)
{
    return reader.text().contains(u'[') || !reader.entityDeclarations().isEmpty()
        || !reader.notationDeclarations().isEmpty() || !reader.dtdPublicId().isEmpty()
        || !reader.dtdSystemId().isEmpty();
}

} // namespace

std::optional<QList<DeviceListEntry>> DeviceListReader::Read(const QString &xml)
{
    return Read(QByteArrayView(xml.toUtf8()));
}

std::optional<QList<DeviceListEntry>> DeviceListReader::Read(QByteArrayView xml)
{
    // Bytes that are no UTF-8 read as the text they decode to, each bad
    // sequence a replacement character.
    if (!xml.isValidUtf8())
        return Read(QByteArrayView(QString::fromUtf8(xml).toUtf8()));
    if (hasCrowdedTag(xml)) {
        Logger::Log(QStringLiteral("<Error> Device list refused: an element carries more than %1 attributes")
                        .arg(MaxAttributes));
        return std::nullopt;
    }

    // One flat walk over the tokens with a depth count: reading a field's
    // text with the reader's own call would recurse once per nested level.
    // UTF-8 whatever the text declares, as a text is read; the bytes are
    // read where they lie.
    QXmlStreamReader reader;
    reader.addData(QString());
    reader.addData(QByteArray::fromRawData(xml.data(), xml.size()));
    QList<DeviceListEntry> entries;
    int depth = 0;
    bool isDeviceList = false;
    bool inDevice = false;
    Fields fields;
    Field field = nullptr;
    QString text;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            if (declaresAnything(reader))
                reader.raiseError(QStringLiteral("Device list refused: its document type declaration declares more "
                                                 "than the name of the root"));
            break;
        case QXmlStreamReader::StartElement:
            if (++depth > MaxDepth) {
                reader.raiseError(
                    QStringLiteral("Device list refused: elements nest deeper than %1 levels").arg(MaxDepth));
            } else if (depth == 1) {
                isDeviceList = reader.name() == u"Devices";
            } else if (depth == 2 && isDeviceList && reader.name() == u"Device") {
                inDevice = true;
                fields = Fields();
            } else if (depth == 3 && inDevice) {
                field = fieldToRead(fields, reader.name());
                text.clear();
            }
            break;
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference:
            if (field)
                text += reader.text();
            break;
        case QXmlStreamReader::EndElement:
            if (depth == 3 && field) {
                fields.*field = text.trimmed();
                field = nullptr;
            } else if (depth == 2 && inDevice) {
                entries.append(entryOf(fields));
                inDevice = false;
            }
            --depth;
            break;
        default:
            break;
        }
    }
    if (reader.hasError()) {
        Logger::Log(QStringLiteral("<Error> ") + reader.errorString());
        return std::nullopt;
    }
    return entries;
}

} // namespace dalvo
