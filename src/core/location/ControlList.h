#pragma once

#include "location/DeviceControl.h"

#include <QAbstractListModel>

#include <vector>

namespace dalvo {

// The controls a location shows as tiles, in screen order, as a model: a
// view asks only for the rows it draws, so a room of any size opens at once.
// It holds the controls; their owner keeps them alive.
class ControlList : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { ControlRole = Qt::UserRole + 1 };

    using QAbstractListModel::QAbstractListModel;

    void setControls(std::vector<DeviceControl *> controls);
    // Whether the control of a row takes input, drawn now or not.
    Q_INVOKABLE bool takesInput(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    std::vector<DeviceControl *> m_controls;
};

} // namespace dalvo
