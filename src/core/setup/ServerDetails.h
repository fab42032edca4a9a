#pragma once

#include "settings/ServerEntry.h"

#include <QObject>
#include <QString>

#include <array>

namespace dalvo {

class LocalStorage;

// One home-server entry of the setup screen: four fields, each a text box
// that is either open for editing or closed behind its edit button.
class ServerDetails final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int index READ Index NOTIFY indexChanged)
    Q_PROPERTY(QString locationName READ locationName WRITE setLocationName NOTIFY textsChanged)
    Q_PROPERTY(QString ip READ ip WRITE setIp NOTIFY textsChanged)
    Q_PROPERTY(QString port READ port WRITE setPort NOTIFY textsChanged)
    // The password in clear text: only the masked ID text box binds to it.
    Q_PROPERTY(QString idBoxText READ idBoxText WRITE setIdBoxText NOTIFY textsChanged)
    // What the ID's value label shows instead of the password.
    Q_PROPERTY(QString idDisplay READ idDisplay NOTIFY textsChanged)
    Q_PROPERTY(bool locationNameOpen READ locationNameOpen NOTIFY openStatesChanged)
    Q_PROPERTY(bool ipOpen READ ipOpen NOTIFY openStatesChanged)
    Q_PROPERTY(bool portOpen READ portOpen NOTIFY openStatesChanged)
    Q_PROPERTY(bool idOpen READ idOpen NOTIFY openStatesChanged)
    Q_PROPERTY(bool shouldDelete READ shouldDelete NOTIFY shouldDeleteChanged)

public:
    // Any int is a value, as QML may hand in any number.
    enum Field : int { LocationName, IP, Port, ID };
    Q_ENUM(Field)

    // A fixed row of bullets, so that neither the password nor its length shows.
    static const QString MaskedId;

    explicit ServerDetails(LocalStorage &storage, QObject *parent = nullptr);

    // Takes the index and puts each stored, non-empty value of it into its box.
    void Init(int index);
    void SetIndex(int index);
    int Index() const { return m_index; }
    // Closes all four fields; their texts stay.
    void Reset();
    // Stores the boxes under this entry's index; an empty box is an absent key.
    void Save();
    // The server as Save stores it.
    ServerEntry stored() const;

    QString text(Field field) const;
    void setText(Field field, const QString &text);
    bool isOpen(Field field) const;
    Q_INVOKABLE void openField(dalvo::ServerDetails::Field which);

    bool shouldDelete() const { return m_deleteMark; }
    // Sets the mark, or takes it off again; a marked entry goes with the
    // next Delete.
    Q_INVOKABLE void toggleDeleteMark();

    QString locationName() const { return text(LocationName); }
    void setLocationName(const QString &value) { setText(LocationName, value); }
    QString ip() const { return text(IP); }
    void setIp(const QString &value) { setText(IP, value); }
    QString port() const { return text(Port); }
    void setPort(const QString &value) { setText(Port, value); }
    QString idBoxText() const { return text(ID); }
    void setIdBoxText(const QString &value) { setText(ID, value); }
    QString idDisplay() const;
    bool locationNameOpen() const { return isOpen(LocationName); }
    bool ipOpen() const { return isOpen(IP); }
    bool portOpen() const { return isOpen(Port); }
    bool idOpen() const { return isOpen(ID); }

signals:
    void indexChanged();
    void textsChanged();
    void openStatesChanged();
    void shouldDeleteChanged();

private:
    struct FieldState
    {
        QString text;
        bool open = false;
    };

    LocalStorage &m_storage;
    int m_index = 1;
    std::array<FieldState, 4> m_fields;
    bool m_deleteMark = false;
};

} // namespace dalvo
