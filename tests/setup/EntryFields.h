/*
 * Lets tests reach one field of a stored server entry by the box that shows it: storedField()
 * turns the box into a member pointer, which readField() and storeField() apply to entries going
 * through LocalStorage.
 */
#pragma once

#include "settings/LocalStorage.h"
#include "setup/ServerDetails.h"

#include <optional>

// The stored field behind each box of a server entry.
inline std::optional<QString> dalvo::ServerEntry::*storedField(dalvo::ServerDetails::Field field)
{
    switch (field) {
    case dalvo::ServerDetails::LocationName:
        return &dalvo::ServerEntry::locationName;
    case dalvo::ServerDetails::IP:
        return &dalvo::ServerEntry::host;
    case dalvo::ServerDetails::Port:
        return &dalvo::ServerEntry::port;
    case dalvo::ServerDetails::ID:
        break;
    }
    // The ID box is stored as the password. Returning here, after the switch, also gives a value
    // outside the enumeration a defined result.
    return &dalvo::ServerEntry::password;
}

inline std::optional<QString> readField(const dalvo::LocalStorage &store, int index, dalvo::ServerDetails::Field field)
{
    return store.serverEntry(index).*storedField(field);
}

// Leaves the entry's other fields as they are.
inline void storeField(dalvo::LocalStorage &store, int index, dalvo::ServerDetails::Field field,
                       const std::optional<QString> &value)
{
    // setServerEntry() takes a whole entry, so the present one is read first; starting from an
    // empty entry would hand over the other three fields as absent.
    dalvo::ServerEntry entry = store.serverEntry(index);
    entry.*storedField(field) = value;
    store.setServerEntry(index, entry);
}
