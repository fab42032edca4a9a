/*
 * Edits a working list of ServerDetails objects and writes it to the store as a whole. The
 * constructor loads one object per stored entry, Add() and Delete() change the list in memory, and
 * Save() rebuilds the store from it. An entry's position in the list decides its number, which
 * renumberAndReset() and Save() bring up to date. The entries are QObject children of this screen,
 * so they go with it.
 */
#include "setup/SetpView.h"

#include "settings/LocalStorage.h"
#include "settings/ServerEntry.h"
#include "setup/ServerDetails.h"

#include <algorithm>

namespace dalvo {

SetpView::SetpView(LocalStorage &storage, std::function<void()> resetLocationServers, QObject *parent)
    : Screen(parent)
    , m_storage(storage)
    , m_resetLocationServers(std::move(resetLocationServers))
{
    const int count = m_storage.LocationServerCount();
    for (int index = 1; index <= count; ++index)
        newEntry()->Init(index);
    // With nothing stored, one blank entry to type into.
    if (m_entries.isEmpty())
        newEntry();
}

QList<ServerDetails *> SetpView::entryObjects() const
{
    return {m_entries.cbegin(), m_entries.cend()};
}

QString SetpView::privacyStatement() const
{
    return tr("Dalvo Client Privacy Statement \r\n"
              " This application does not collect or share any personal information.\r\n"
              " The IP address and Layout ID are only stored locally in order to connect to your Dalvoa "
              "Control System.");
}

void SetpView::pressOutside()
{
    renumberAndReset();
}

void SetpView::Add()
{
    // The new entry starts with index 1 like any other; the renumbering below gives it its real
    // place, such as 3 after two entries.
    newEntry();
    emit entriesChanged();
    renumberAndReset();
}

void SetpView::Delete()
{
    // Stable, so the kept entries stay in order: A, B (marked), C becomes A, C, B, and the tail
    // from B on is dropped. The kept ones hold their old numbers until the next renumbering or
    // Save().
    const auto marked = std::stable_partition(m_entries.begin(), m_entries.end(),
                                              [](const ServerDetails *entry) { return !entry->shouldDelete(); });
    if (marked == m_entries.end())
        return;
    // Released later: the UI may still be drawing them.
    for (auto entry = marked; entry != m_entries.end(); ++entry)
        (*entry)->deleteLater();
    m_entries.erase(marked, m_entries.end());
    emit entriesChanged();
}

void SetpView::Save()
{
    // Read before ClearAll() wipes it, password included, since the comparison covers all four
    // fields.
    const ServerEntry active = m_storage.activeServer();
    const bool activeKept = std::any_of(m_entries.cbegin(), m_entries.cend(),
                                        [&active](const ServerDetails *entry) { return entry->stored() == active; });
    m_storage.ClearAll();
    // The next start connects to the chosen server as long as it is still
    // listed unchanged; a deleted or edited one is no longer chosen.
    if (activeKept)
        m_storage.setActiveServer(active);
    m_storage.setLocationServerCount(int(m_entries.size()));
    for (qsizetype position = 0; position < m_entries.size(); ++position) {
        // The index must be set before the entry is saved, as its storage keys are built from it.
        // After a deletion this closes the gap: entries 1 and 3 are stored as 1 and 2.
        m_entries[position]->SetIndex(int(position) + 1);
        m_entries[position]->Save();
    }
    // Called last, so that whoever reads the store from here finds the complete new list.
    m_resetLocationServers();
}

ServerDetails *SetpView::newEntry()
{
    auto *entry = new ServerDetails(m_storage, this);
    m_entries.append(entry);
    return entry;
}

void SetpView::renumberAndReset()
{
    for (qsizetype position = 0; position < m_entries.size(); ++position) {
        m_entries[position]->SetIndex(int(position) + 1);
        m_entries[position]->Reset();
    }
}

} // namespace dalvo
