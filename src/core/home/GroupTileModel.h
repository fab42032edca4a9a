#pragma once

#include "home/GroupLocation.h"
#include "lifetime/DeleteLater.h"

#include <QAbstractListModel>

#include <memory>
#include <optional>
#include <vector>

namespace dalvo {

// The group tiles of the home strip, in the order they stand, as a list model:
// the strip makes faces only for the tiles in view. Tiles given anew take
// the rows of the ones they replace in place, so the faces already made stay
// and show the new tiles.
class GroupTileModel : public QAbstractListModel
{
    Q_OBJECT
    // What the fullest tile's buttons fill at the last layout: the cards
    // share the height of the fullest one.
    Q_PROPERTY(int fullestRows READ fullestRows NOTIFY tilesLaidOut)
    Q_PROPERTY(bool fullestEndsInGap READ fullestEndsInGap NOTIFY tilesLaidOut)

public:
    enum Role { TileRole = Qt::UserRole + 1 };
    using Tiles = std::vector<std::unique_ptr<GroupLocation, DeleteLater>>;

    explicit GroupTileModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The replaced tiles go once the event loop is back, as faces may still
    // hold them. New tiles are laid out for the last height at once.
    void replace(Tiles tiles);
    QList<GroupLocation *> tiles() const;
    // None past the end.
    Q_INVOKABLE dalvo::GroupLocation *tileAt(int row) const;
    // Lays out every tile for the height the strip gives the tiles' buttons.
    Q_INVOKABLE void LayOut(qreal height);
    int fullestRows() const { return m_fullest.rows; }
    bool fullestEndsInGap() const { return m_fullest.trailingGap; }

signals:
    void tilesLaidOut();

private:
    void measureFullest();

    Tiles m_tiles;
    std::optional<qreal> m_height;
    GroupLocation::Fill m_fullest;
};

} // namespace dalvo
