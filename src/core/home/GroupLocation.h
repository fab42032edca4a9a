#pragma once

#include <QObject>
#include <QStringList>

#include <memory>
#include <tuple>

namespace dalvo {

class HouseAccess;
class Navigator;
class StatusFeed;
struct GroupTile;

// A group's tile on the home screen: its title and one location button per
// location, sorted by text. The UI calls LayOut once it knows the tile's
// height and sizes the tile to tileWidth.
class GroupLocation : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title NOTIFY contentChanged)
    // The labels of the location buttons, in the order they stand.
    Q_PROPERTY(QStringList locations READ locations NOTIFY contentChanged)
    Q_PROPERTY(int locationCounter READ LocationCounter NOTIFY contentChanged)
    Q_PROPERTY(QString buttonColour READ buttonColour CONSTANT)
    // 2, or 4 on a tall tile, whose column and button grid are twice as high.
    Q_PROPERTY(int rowCount READ RowCount NOTIFY layoutChanged)
    Q_PROPERTY(int tileWidth READ tileWidth NOTIFY layoutChanged)

public:
    static constexpr int ColumnWidth = 130;
    static constexpr int Margin = 30;

    // The tile the hub shows for the group, filled; none for a group type
    // that gets no tile.
    static std::unique_ptr<GroupLocation> Create(HouseAccess &hub, StatusFeed &statuses, Navigator &navigator,
                                                 const GroupTile &group);

    // Fills the tile; called once, right after construction.
    virtual void Init(const QString &groupName) = 0;
    // Sets the rows and the width for the tile's height.
    Q_INVOKABLE virtual void LayOut(qreal height);

    QString title() const { return m_title; }
    QStringList locations() const { return m_locations; }
    // One button's label; a face reads its own without copying the list.
    Q_INVOKABLE QString locationAt(int index) const { return m_locations.value(index); }
    int LocationCounter() const { return int(m_locations.size()); }
    QString buttonColour() const { return m_buttonColour; }
    int RowCount() const { return m_rowCount; }
    int tileWidth() const { return m_tileWidth; }
    // What the tile's buttons fill at its layout: rows, and whether a column
    // that stops short of the tile's rows leaves the gap below its last
    // button. Ordered as the heights they take.
    struct Fill
    {
        int rows = 0;
        bool trailingGap = false;
        bool operator<(const Fill &other) const
        {
            return std::tie(rows, trailingGap) < std::tie(other.rows, other.trailingGap);
        }
    };
    virtual Fill Filled() const;

signals:
    void contentChanged();
    void layoutChanged();

protected:
    GroupLocation(HouseAccess &hub, int tallThreshold, int createdWidth, const QString &buttonColour, QObject *parent);

    // Sets the title and hands out the group's locations sorted in place in
    // the device manager; none when the group has no locations.
    QStringList *takeLocations(const QString &groupName);
    void addButton(const QString &location);
    // The same for each of the list, whose copy the tile shares while it
    // has no other buttons: a large house makes no second list per group.
    void addButtons(const QStringList &locations);
    // Width the tile needs beside its button columns.
    virtual int extraWidth() const { return 0; }

    HouseAccess &m_hub;

private:
    const int m_tallThreshold;
    const QString m_buttonColour;
    QString m_title;
    QStringList m_locations;
    int m_rowCount = 2;
    int m_tileWidth;
};

} // namespace dalvo
