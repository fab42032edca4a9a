/*
 * Serves a vector of control pointers as a flat list whose single role hands the control object
 * itself to the view; setControls swaps the whole vector inside a model reset.
 */
#include "location/ControlList.h"

namespace dalvo {

void ControlList::setControls(std::vector<DeviceControl *> controls)
{
    beginResetModel();
    m_controls = std::move(controls);
    endResetModel();
}

bool ControlList::takesInput(int row) const
{
    return row >= 0 && size_t(row) < m_controls.size() && m_controls[size_t(row)]->takesInput();
}

int ControlList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_controls.size());
}

QVariant ControlList::data(const QModelIndex &index, int role) const
{
    // checkIndex lets only an existing top-level row through, which keeps the vector access below
    // in range.
    if (role != ControlRole || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    return QVariant::fromValue<QObject *>(m_controls[size_t(index.row())]);
}

QHash<int, QByteArray> ControlList::roleNames() const
{
    return {{ControlRole, QByteArrayLiteral("control")}};
}

} // namespace dalvo
