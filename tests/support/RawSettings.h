#pragma once

#include <QSettings>
#include <QString>

#include <optional>

namespace dalvo::test {

// Stores the count of home servers as a damaged file may hold it, text that
// no accessor writes. A store open on the same file sees it at once: the
// QSettings objects of one process share what they hold of a file.
inline void writeRawLocationServerCount(const QString &filePath, const std::optional<QString> &text)
{
    QSettings settings(filePath, QSettings::IniFormat);
    const QString key = QStringLiteral("LocationServerCount");
    if (text)
        settings.setValue(key, *text);
    else
        settings.remove(key);
}

} // namespace dalvo::test
