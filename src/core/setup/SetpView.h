#pragma once

#include "screens/Screen.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

namespace dalvo {

class LocalStorage;
class ServerDetails;

// The setup screen: edits the stored list of home servers. Nothing reaches
// the store before Save; leaving the screen drops every change.
class SetpView final : public dalvo::Screen
{
    Q_OBJECT
    Q_PROPERTY(QList<dalvo::ServerDetails *> entries READ entryObjects NOTIFY entriesChanged)
    Q_PROPERTY(QString privacyStatement READ privacyStatement CONSTANT)

public:
    // Reads the stored list. resetLocationServers is called after every Save,
    // so that the location-server selector is rebuilt from the new list.
    SetpView(LocalStorage &storage, std::function<void()> resetLocationServers, QObject *parent = nullptr);

    Kind kind() const override { return Kind::Setup; }

    // The entries in list order.
    const QList<ServerDetails *> &GV() const { return m_entries; }
    QList<ServerDetails *> entryObjects() const;
    QString privacyStatement() const;

    // A press on the screen outside the text boxes: renumbers the entries by
    // position and closes every field. The UI calls it before an edit button
    // opens its field.
    Q_INVOKABLE void pressOutside();
    Q_INVOKABLE void Add();
    // Removes every marked entry.
    Q_INVOKABLE void Delete();
    // Replaces the whole store with the list. The active server stays only
    // while an entry of the list is that server, all four fields alike.
    Q_INVOKABLE void Save();

signals:
    void entriesChanged();

private:
    ServerDetails *newEntry();
    void renumberAndReset();

    LocalStorage &m_storage;
    std::function<void()> m_resetLocationServers;
    QList<ServerDetails *> m_entries;
};

} // namespace dalvo
