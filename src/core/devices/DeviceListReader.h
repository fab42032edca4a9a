#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

namespace dalvo {

// One Device element of a device list: its fields as written, trimmed;
// "House" as the group of an entry that names none.
struct DeviceListEntry
{
    QString id;
    QString location;
    QString type;
    QString name;
    QString controller;
    QString controllerId;
    QString groupName;
    QString groupId;
};

// Reads a device list text into its entries, in document order. The text
// comes from the network, so what the format has no use for and what would
// make reading it costly is refused as malformed: a document type declaration
// that declares anything, elements nested deeper than MaxDepth and elements
// with more than MaxAttributes attributes.
class DeviceListReader final
{
public:
    // The format needs three levels (list, device, field); the rest leaves
    // room for markup inside a field, whose text is read with it.
    static constexpr int MaxDepth = 8;
    // The format uses none.
    static constexpr int MaxAttributes = 8;

    // None when the text is refused or not well-formed; the reason is logged
    // as one "<Error> " line. The whole text is read before anything is
    // handed out, so a list malformed halfway gives none.
    static std::optional<QList<DeviceListEntry>> Read(const QString &xml);
    // The same of the text's UTF-8.
    static std::optional<QList<DeviceListEntry>> Read(QByteArrayView xml);
};

} // namespace dalvo
