/*
 * Keeps the tiles of the home strip as a flat list model and takes in new sets of tiles without a
 * model reset. LayOut remembers the height it is given, so that replace can lay out later tiles
 * for it; before the first height they keep the width they were made with. Both end in
 * measureFullest, which keeps the shared fill in step with the current tiles.
 */
#include "home/GroupTileModel.h"

#include <algorithm>

namespace dalvo {

GroupTileModel::GroupTileModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

int GroupTileModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_tiles.size());
}

QVariant GroupTileModel::data(const QModelIndex &index, int role) const
{
    if (role != TileRole || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    return QVariant::fromValue(m_tiles[size_t(index.row())].get());
}

QHash<int, QByteArray> GroupTileModel::roleNames() const
{
    return {{TileRole, QByteArrayLiteral("tile")}};
}

void GroupTileModel::replace(Tiles tiles)
{
    const size_t before = m_tiles.size();
    // Going from 5 tiles to 3 removes rows 3 to 4 and reports rows 0 to 2 as changed; going from 3
    // to 5 reports the same rows and then inserts 3 to 4. The vector has to change size between
    // the begin and end calls, as rowCount reads it.
    const size_t kept = std::min(before, tiles.size());
    // Laid out before any face sees them, so that a face takes its final width.
    for (const auto &tile : tiles) {
        // Owned here: the UI never takes a tile it is handed for its own.
        tile->setParent(this);
        if (m_height)
            tile->LayOut(*m_height);
    }
    if (tiles.size() < before) {
        beginRemoveRows({}, int(kept), int(before) - 1);
        m_tiles.resize(kept);
        endRemoveRows();
    }
    for (size_t row = 0; row < kept; ++row)
        std::swap(m_tiles[row], tiles[row]);
    if (kept > 0)
        emit dataChanged(index(0), index(int(kept) - 1), {TileRole});
    if (tiles.size() > before) {
        beginInsertRows({}, int(before), int(tiles.size()) - 1);
        for (size_t row = before; row < tiles.size(); ++row)
            m_tiles.push_back(std::move(tiles[row]));
        endInsertRows();
    }
    // What is left in tiles are the replaced ones, released with it.
    measureFullest();
}

QList<GroupLocation *> GroupTileModel::tiles() const
{
    QList<GroupLocation *> tiles;
    tiles.reserve(qsizetype(m_tiles.size()));
    for (const auto &tile : m_tiles)
        tiles.append(tile.get());
    return tiles;
}

GroupLocation *GroupTileModel::tileAt(int row) const
{
    return row >= 0 && size_t(row) < m_tiles.size() ? m_tiles[size_t(row)].get() : nullptr;
}

void GroupTileModel::LayOut(qreal height)
{
    m_height = height;
    for (const auto &tile : m_tiles)
        tile->LayOut(height);
    measureFullest();
}

void GroupTileModel::measureFullest()
{
    // Starts at no rows, which is what an empty model reports. Rows count first and a gap decides
    // a tie: {3, true} beats {3, false} but loses to {4, false}.
    GroupLocation::Fill fullest;
    for (const auto &tile : m_tiles)
        fullest = std::max(fullest, tile->Filled());
    m_fullest = fullest;
    emit tilesLaidOut();
}

} // namespace dalvo
