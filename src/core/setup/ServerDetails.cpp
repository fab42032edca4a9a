/*
 * Holds the editable texts of one server entry, apart from the store until Save() is called.
 * Init() fills the boxes from the store, the setters change them in memory, and stored() turns
 * them back into a ServerEntry. Fields are addressed by the Field value, which indexes both
 * m_fields and StoredFields, so their orders must agree.
 */
#include "setup/ServerDetails.h"

#include "settings/LocalStorage.h"

namespace dalvo {

namespace {

// The stored field of each box, in the order of ServerDetails::Field.
constexpr std::array<std::optional<QString> ServerEntry::*, 4> StoredFields {
    &ServerEntry::locationName, &ServerEntry::host, &ServerEntry::port, &ServerEntry::password};

} // namespace

const QString ServerDetails::MaskedId = QString(8, QChar(0x2022));

ServerDetails::ServerDetails(LocalStorage &storage, QObject *parent)
    : QObject(parent)
    , m_storage(storage)
{
}

void ServerDetails::Init(int index)
{
    SetIndex(index);
    const ServerEntry entry = m_storage.serverEntry(m_index);
    for (Field field : {LocationName, IP, Port, ID}) {
        const std::optional<QString> &stored = entry.*StoredFields[field];
        // An absent or empty field leaves its box as it was, so Init() does not blank an object
        // that already holds texts.
        if (stored && !stored->isEmpty())
            setText(field, *stored);
    }
}

void ServerDetails::SetIndex(int index)
{
    if (m_index == index)
        return;
    // Only the number changes here; the texts stay, and the next Save() writes them under the new
    // index.
    m_index = index;
    emit indexChanged();
}

void ServerDetails::Reset()
{
    bool changed = false;
    for (FieldState &state : m_fields) {
        changed = changed || state.open;
        state.open = false;
    }
    // One signal covers all four fields, and none is sent if all were closed.
    if (changed)
        emit openStatesChanged();
}

void ServerDetails::Save()
{
    // Absent fields are removed too: the credential store outlives the
    // settings file, and a password left there by an earlier installation
    // must not come back for this entry.
    m_storage.setServerEntry(m_index, stored());
}

ServerEntry ServerDetails::stored() const
{
    ServerEntry entry;
    for (Field field : {LocationName, IP, Port, ID}) {
        if (!text(field).isEmpty())
            entry.*StoredFields[field] = text(field);
    }
    return entry;
}

QString ServerDetails::text(Field field) const
{
    return m_fields[field].text;
}

void ServerDetails::setText(Field field, const QString &text)
{
    // Writing back the same text sends no signal, which keeps two-way bindings from triggering
    // each other.
    if (m_fields[field].text == text)
        return;
    m_fields[field].text = text;
    emit textsChanged();
}

bool ServerDetails::isOpen(Field field) const
{
    return m_fields[field].open;
}

void ServerDetails::openField(Field which)
{
    // The range is checked before the array is indexed: -1 or 4 returns here without reading
    // m_fields.
    if (which < LocationName || which > ID || m_fields[which].open)
        return;
    m_fields[which].open = true;
    emit openStatesChanged();
}

void ServerDetails::toggleDeleteMark()
{
    m_deleteMark = !m_deleteMark;
    emit shouldDeleteChanged();
}

QString ServerDetails::idDisplay() const
{
    return text(ID).isEmpty() ? QString() : MaskedId;
}

} // namespace dalvo
