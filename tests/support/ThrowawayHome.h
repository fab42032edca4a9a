#pragma once

#include <QDir>
#include <QString>

namespace dalvo::test {

// Whether the path lies inside the build tree's throw-away homes, where
// CTest puts every test's HOME and XDG folders.
inline bool isThrowaway(const QString &path)
{
    const QString homes = QDir::cleanPath(QStringLiteral(DALVO_TEST_HOMES)) + u'/';
    return QDir::cleanPath(path).startsWith(homes);
}

} // namespace dalvo::test
