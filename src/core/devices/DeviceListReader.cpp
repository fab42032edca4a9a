#include "devices/DeviceListReader.h"

#include "log/Logger.h"

#include <QXmlStreamReader>

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>

namespace dalvo {

namespace {

// The group of an entry that names none.
const QString HouseGroup = QStringLiteral("House");

struct FieldElement
{
    QStringView element;
    QString DeviceListEntry::*field;
    // Values that many entries share (a room, a type, a group, a name such
    // as "Ceiling light") are kept once; ids are each their own.
    bool shared;
};

constexpr FieldElement FieldElements[] = {
    {u"ID", &DeviceListEntry::id, false},       {u"LOCATION", &DeviceListEntry::location, true},
    {u"TYPE", &DeviceListEntry::type, true},    {u"NAME", &DeviceListEntry::name, true},
    {u"C", &DeviceListEntry::controller, true}, {u"CID", &DeviceListEntry::controllerId, true},
    {u"GN", &DeviceListEntry::groupName, true}, {u"GID", &DeviceListEntry::groupId, true},
};
constexpr size_t GroupNameField = [] {
    size_t at = 0;
    while (FieldElements[at].field != &DeviceListEntry::groupName)
        ++at;
    return at;
}();

// The fields an entry has read so far, one bit each by place in
// FieldElements.
using FieldsSeen = quint8;
static_assert(std::size(FieldElements) <= 8 * sizeof(FieldsSeen));

// The first element of each field counts; unknown children and later copies
// of a field give none.
const FieldElement *fieldToRead(FieldsSeen seen, QStringView element)
{
    const auto known
        = std::find_if(std::begin(FieldElements), std::end(FieldElements), [element](const FieldElement &candidate) {
              // The first code unit tells most names apart without a call.
              return candidate.element.size() == element.size() && candidate.element.front() == element.front()
                  && candidate.element == element;
          });
    if (known == std::end(FieldElements) || (seen & (1U << (known - std::begin(FieldElements)))))
        return nullptr;
    return known;
}

// Whether some tag carries more attributes than allowed, by one pass over the
// raw text: the XML reader compares each attribute of a tag with all the
// ones before it, so it must never see such a tag.
// The bytes that end a tag or may start an attribute's count.
constexpr auto MarkupWithinTag = [] {
    std::array<bool, 256> marks {};
    for (const char c : {'>', '<', '=', '"', '\''})
        marks[static_cast<unsigned char>(c)] = true;
    return marks;
}();

// Whether the text holds more "=" than one tag may: lists mostly hold none
// but those of their XML declaration, and memchr finds that at once.
bool hasManyEquals(QByteArrayView xml)
{
    const char *at = xml.data();
    const char *const end = at + xml.size();
    for (int equals = 0; at != end; ++at) {
        at = static_cast<const char *>(std::memchr(at, '=', size_t(end - at)));
        if (!at)
            return false;
        if (++equals > DeviceListReader::MaxAttributes)
            return true;
    }
    return false;
}

bool hasCrowdedTag(QByteArrayView xml)
{
    if (!hasManyEquals(xml))
        return false;
    const char *at = xml.data();
    const char *const end = at + xml.size();
    const auto skipPast = [&](QByteArrayView closing) {
        const qsizetype found = QByteArrayView(at, end).indexOf(closing);
        at = found < 0 ? end : at + found + closing.size();
    };
    // Text between tags is passed over by memchr; only markup is walked.
    while (at != end && (at = static_cast<const char *>(std::memchr(at, '<', size_t(end - at))))) {
        ++at;
        if (at != end && (*at == '!' || *at == '?')) {
            const QByteArrayView rest(at, end);
            if (rest.startsWith("!--"))
                skipPast("-->");
            else if (rest.startsWith("![CDATA["))
                skipPast("]]>");
            else if (rest.startsWith('?'))
                skipPast("?>");
            else
                skipPast(">");
            continue;
        }
        // Most tags hold no quote and no attribute: passed over by a table.
        while (at != end && !MarkupWithinTag[static_cast<unsigned char>(*at)])
            ++at;
        if (at != end && *at == '>')
            continue;
        int attributes = 0;
        char quote = 0;
        for (; at != end; ++at) {
            const char c = *at;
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

// Hands the reader the bytes a piece at a time, so that it never holds the
// text of the whole list at once; once the root element has ended it takes
// the rest whole, so that what follows the root is judged as in one read.
class Feed final
{
public:
    static constexpr qsizetype PieceBytes = qsizetype(64) * 1024;

    Feed(QXmlStreamReader &reader, QByteArrayView xml)
        : m_reader(reader)
        , m_xml(xml)
    {
    }

    // False once every byte has been handed over.
    bool next(qsizetype most = PieceBytes)
    {
        const QByteArrayView piece = m_xml.sliced(m_at).first(qMin(most, m_xml.size() - m_at));
        if (piece.isEmpty())
            return false;
        m_reader.addData(QByteArray::fromRawData(piece.data(), piece.size()));
        m_at += piece.size();
        return true;
    }
    void rest() { next(m_xml.size()); }

private:
    QXmlStreamReader &m_reader;
    QByteArrayView m_xml;
    qsizetype m_at = 0;
};

} // namespace

bool DeviceListReader::Read(QByteArrayView xml, const std::function<void(const DeviceListEntry &)> &take)
{
    // Bytes that are no UTF-8 read as the text they decode to, each bad
    // sequence a replacement character.
    if (!xml.isValidUtf8())
        return Read(QByteArrayView(QString::fromUtf8(xml).toUtf8()), take);
    if (hasCrowdedTag(xml)) {
        Logger::Log(QStringLiteral("<Error> Device list refused: an element carries more than %1 attributes")
                        .arg(MaxAttributes));
        return false;
    }

    // One flat walk over the tokens with a depth count: reading a field's
    // text with the reader's own call would recurse once per nested level.
    // UTF-8 whatever the text declares, as a text is read.
    QXmlStreamReader reader;
    reader.addData(QString());
    Feed feed(reader, xml);
    feed.next();
    // One entry, filled in place and handed out entry after entry: a shared
    // field whose text the entry before had too keeps that string, as lists
    // give rooms, types and groups entry after entry.
    DeviceListEntry entry;
    int depth = 0;
    bool isDeviceList = false;
    bool inDevice = false;
    FieldsSeen seen = 0;
    const FieldElement *field = nullptr;
    // A field's text mostly comes in one piece: that is read where the reader
    // holds it, and gathered in `text` only when a second piece follows.
    int pieces = 0;
    bool textHeld = false;
    QString text;
    const auto keep = [&](QStringView value) {
        QString &kept = entry.*field->field;
        if (!field->shared)
            kept.setUnicode(value.constData(), value.size());
        else if (kept != value)
            kept = value.toString();
    };
    for (;;) {
        if (reader.atEnd()) {
            if (reader.error() == QXmlStreamReader::PrematureEndOfDocumentError && feed.next())
                continue;
            break;
        }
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
                seen = 0;
            } else if (depth == 3 && inDevice) {
                field = fieldToRead(seen, reader.name());
                if (field)
                    seen |= FieldsSeen(1U << (field - std::begin(FieldElements)));
                pieces = 0;
            }
            break;
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference:
            if (field) {
                const QStringView piece = reader.text();
                if (++pieces == 1) {
                    keep(piece.trimmed());
                    // Leading white space goes in any case; trailing white
                    // space stays if more text follows.
                    textHeld = !piece.isEmpty() && piece.back().isSpace();
                    if (textHeld)
                        text = piece.toString();
                } else {
                    if (!textHeld)
                        text = entry.*field->field;
                    textHeld = true;
                    text += piece;
                }
            }
            break;
        case QXmlStreamReader::EndElement:
            if (depth == 3 && field) {
                if (pieces == 0)
                    keep(u"");
                else if (pieces > 1)
                    keep(QStringView(text).trimmed());
                field = nullptr;
            } else if (depth == 2 && inDevice) {
                // A field the entry never read is empty, but for the group:
                // the house's. A text already so keeps its string.
                for (size_t at = 0; at < std::size(FieldElements); ++at) {
                    QString &unread = entry.*FieldElements[at].field;
                    if (seen & (1U << at))
                        continue;
                    if (at == GroupNameField) {
                        if (unread.constData() != HouseGroup.constData())
                            unread = HouseGroup;
                    } else if (!unread.isNull()) {
                        unread = QString();
                    }
                }
                take(entry);
                inDevice = false;
            }
            if (--depth == 0)
                feed.rest();
            break;
        default:
            break;
        }
    }
    if (reader.hasError()) {
        Logger::Log(QStringLiteral("<Error> ") + reader.errorString());
        return false;
    }
    return true;
}

} // namespace dalvo
