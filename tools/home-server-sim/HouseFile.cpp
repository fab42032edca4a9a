/*
 * Reads a simulated house from an XML device list and builds the message that describes it to a
 * client. HouseFile::read checks the list and keeps both the parsed devices and the original
 * bytes. detailsMessage later works on a copy of those bytes, puts the camera addresses in place
 * of the placeholder CIDs and encodes the result. This relies on read having matched the
 * placeholders in the bytes with the simulated cameras among the devices.
 */
#include "HouseFile.h"

#include "text/Base64.h"

#include <QFile>
#include <QSet>
#include <QXmlStreamReader>

namespace dalvo::sim {

namespace {

const QString DefaultName = QStringLiteral("Simulated House");
const QString DefaultZip = QStringLiteral("10025");

// Expects the reader on the start of the Commands element and leaves it on its end. Each child
// becomes one entry under its element name, and a repeated name replaces the earlier value.
void readCommands(QXmlStreamReader &xml, QMap<QString, QString> &commands)
{
    while (xml.readNextStartElement())
        commands.insert(xml.name().toString(), xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed());
}

SimDevice readDevice(QXmlStreamReader &xml)
{
    SimDevice device;
    // Maps element names to members, so a further text field takes one more entry. The names are
    // case-sensitive, and if an element is repeated its last value counts.
    const QMap<QString, QString SimDevice::*> fields {
        {QStringLiteral("ID"), &SimDevice::id},        {QStringLiteral("LOCATION"), &SimDevice::location},
        {QStringLiteral("TYPE"), &SimDevice::type},    {QStringLiteral("NAME"), &SimDevice::name},
        {QStringLiteral("C"), &SimDevice::controller}, {QStringLiteral("CID"), &SimDevice::controllerId},
        {QStringLiteral("GN"), &SimDevice::groupName}, {QStringLiteral("GID"), &SimDevice::groupId},
    };
    while (xml.readNextStartElement()) {
        const QString element = xml.name().toString();
        // Each branch has to consume its element up to the end tag; otherwise the next
        // readNextStartElement would descend into the children instead of moving on to the next
        // field.
        if (const auto field = fields.find(element); field != fields.end())
            device.*field.value() = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        else if (element == u"Commands")
            readCommands(xml, device.cameraCommands);
        else
            xml.skipCurrentElement();
    }
    return device;
}

// A value holding the end marker would cut its message short.
QByteArray simulatedCameraElement()
{
    // Both read and detailsMessage search the raw bytes for exactly this form. A CID with spaces
    // around the value would parse to the same id after trimming, yet would not be found here.
    return "<CID>" + HouseFile::SimulatedCamera.toUtf8() + "</CID>";
}

bool holdsEndMarker(const SimDevice &device)
{
    for (const QString &value : device.cameraCommands) {
        if (value.contains(u'^'))
            return true;
    }
    return false;
}

} // namespace

// Returns nullopt and writes the reason to error at the first problem, so error must point to a
// string. The name and the postal code are not checked here; problem does that.
std::optional<HouseFile> HouseFile::read(const QByteArray &xml, QString *error)
{
    HouseFile house;
    house.m_xml = xml;
    QXmlStreamReader reader(xml);
    if (!reader.readNextStartElement() || reader.name() != u"Devices") {
        *error = QStringLiteral("the device list has no Devices root element");
        return std::nullopt;
    }
    const QXmlStreamAttributes attributes = reader.attributes();
    // The default stands in for an absent attribute; one that is present but empty stays empty.
    house.m_name = attributes.hasAttribute(QStringLiteral("name")) ? attributes.value(QStringLiteral("name")).toString()
                                                                   : DefaultName;
    house.m_zip = attributes.hasAttribute(QStringLiteral("zip")) ? attributes.value(QStringLiteral("zip")).toString()
                                                                 : DefaultZip;

    QSet<QString> ids;
    while (reader.readNextStartElement()) {
        if (reader.name() != u"Device") {
            reader.skipCurrentElement();
            continue;
        }
        const SimDevice device = readDevice(reader);
        // The line reported is where the reader stands after the whole device, so it points at the
        // device's end and not at its start.
        if (device.id.isEmpty() || ids.contains(device.id)) {
            *error
                = QStringLiteral("device list line %1: every device needs an ID of its own").arg(reader.lineNumber());
            return std::nullopt;
        }
        if (holdsEndMarker(device)) {
            *error = QStringLiteral("device %1: a camera command value holds \"^\"").arg(device.id);
            return std::nullopt;
        }
        ids.insert(device.id);
        house.m_devices << device;
    }
    // The loop also ends when the XML is malformed, so without this check a list cut off halfway
    // would pass as a shorter one.
    if (reader.hasError()) {
        *error = QStringLiteral("device list line %1: %2").arg(reader.lineNumber()).arg(reader.errorString());
        return std::nullopt;
    }
    // Their addresses go in by plain replacement, so each must be written alike.
    if (xml.count(simulatedCameraElement()) != house.simulatedCameras().size()) {
        *error = QStringLiteral("write the CID of every simulated camera as %1, and use it for cameras only")
                     .arg(QString::fromUtf8(simulatedCameraElement()));
        // Reached, for example, when a camera's CID has spaces inside the tag (no match in the
        // bytes, one camera) or when a device of another type uses the placeholder (one match, no
        // camera).
        return std::nullopt;
    }
    return house;
}

std::optional<HouseFile> HouseFile::readFile(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    return read(file.readAll(), error);
}

// An empty result means that the name and the postal code can go into the message as they are.
// They are the parts that detailsMessage inserts as plain text, whereas the XML is encoded.
QString HouseFile::problem() const
{
    // The client ends the name at the first "=" or ","; the postal code is a
    // comma-separated piece; "^" would end the message.
    if (m_name.contains(u',') || m_name.contains(u'=') || m_name.contains(u'^'))
        return QStringLiteral("the house name must not hold \",\", \"=\" or \"^\"");
    // An "=" is let through here, because the name before it has already ended at the comma.
    if (m_zip.contains(u',') || m_zip.contains(u'^'))
        return QStringLiteral("the postal code must not hold \",\" or \"^\"");
    return {};
}

// Keeps the order of the file, which is also the order in which detailsMessage hands out the
// addresses.
QList<SimDevice> HouseFile::simulatedCameras() const
{
    QList<SimDevice> cameras;
    for (const SimDevice &device : m_devices) {
        if (device.type == u"600" && device.controllerId == SimulatedCamera)
            cameras << device;
    }
    return cameras;
}

// The first address replaces the first placeholder, the second the next, and so on. Placeholders
// beyond the last address stay as they are, and surplus addresses are ignored. Since m_xml is not
// changed, a later call starts from the placeholders again.
QString HouseFile::detailsMessage() const
{
    QByteArray xml = m_xml;
    const QByteArray placeholder = simulatedCameraElement();
    qsizetype at = 0;
    for (const QString &address : m_cameraAddresses) {
        at = xml.indexOf(placeholder, at);
        if (at < 0)
            break;
        const QByteArray element = "<CID>" + address.toUtf8() + "</CID>";
        xml.replace(at, placeholder.size(), element);
        // Continues behind the inserted element, so an address equal to the placeholder is not
        // replaced a second time.
        at += element.size();
    }
    // With both defaults the message begins "4=Simulated House,10025," and the encoded XML
    // follows.
    return QStringLiteral("4=") + m_name + u',' + m_zip + u',' + Base64::EncodeBytes(xml);
}

} // namespace dalvo::sim
