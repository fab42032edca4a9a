#include "setup/ServerDetails.h"

#include "settings/LocalStorage.h"

namespace dalvo {

namespace {

// The stored key name of each field, in the order of ServerDetails::Field.
const std::array<QString, 4> KeyNames {QStringLiteral("LocationName"), QStringLiteral("IP"), QStringLiteral("Port"),
                                       QStringLiteral("Password")};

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
    for (Field field : {LocationName, IP, Port, ID}) {
        const std::optional<QString> stored = m_storage.ReadLocationServerSetting(m_index, KeyNames[field]);
        if (stored && !stored->isEmpty())
            setText(field, *stored);
    }
}

void ServerDetails::SetIndex(int index)
{
    if (m_index == index)
        return;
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
    if (changed)
        emit openStatesChanged();
}

void ServerDetails::Save()
{
    for (Field field : {LocationName, IP, Port, ID}) {
        if (!text(field).isEmpty())
            m_storage.WriteLocationServerSetting(m_index, KeyNames[field], text(field));
    }
    // The credential store outlives the settings file: a password left there
    // by an earlier installation must not come back for this entry.
    if (text(ID).isEmpty())
        m_storage.RemoveServerSetting(m_index, KeyNames[ID]);
}

QString ServerDetails::text(Field field) const
{
    return m_fields[field].text;
}

void ServerDetails::setText(Field field, const QString &text)
{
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
    if (which < LocationName || which > ID || m_fields[which].open)
        return;
    m_fields[which].open = true;
    emit openStatesChanged();
}

void ServerDetails::markForDeletion()
{
    if (m_deleteMark)
        return;
    m_deleteMark = true;
    emit shouldDeleteChanged();
}

QString ServerDetails::idDisplay() const
{
    return text(ID).isEmpty() ? QString() : MaskedId;
}

} // namespace dalvo
