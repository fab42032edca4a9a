#pragma once

#include <QStringList>

namespace dalvo {

// Sorts by UTF-16 code unit, case counting: "Z" comes before "a".
inline void sortByCodeUnit(QStringList &texts)
{
    texts.sort(Qt::CaseSensitive);
}

} // namespace dalvo
