#pragma once

#include <QString>

namespace dalvo::sim {

// One "id=value" item of an answer.
inline QString item(const QString &id, const QString &value)
{
    return id + u'=' + value;
}

} // namespace dalvo::sim
