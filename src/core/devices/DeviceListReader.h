#pragma once

#include <QByteArrayView>
#include <QString>

#include <functional>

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

    // Reads the UTF-8 of a list, handing each entry to `take` as it is read.
    // The entry is the reader's, filled again for the next one: a shared
    // field that repeats the text of the entry before keeps its very string.
    // False when the text is refused or not well-formed, the reason logged as
    // one "<Error> " line: the entries handed out before are then void.
    static bool Read(QByteArrayView xml, const std::function<void(const DeviceListEntry &)> &take);
};

} // namespace dalvo
