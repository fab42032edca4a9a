#pragma once

#include <QSettings>
#include <QString>

#include <optional>

namespace dalvo::test {

// A key of a settings file as the file holds it, past the typed accessors:
// how a damaged file reads, and which keys a store writes. A store open on
// the same file sees a raw write at once, as QSettings objects of one
// process share what they hold of a file.
inline void writeRawSetting(const QString &filePath, const QString &key, const std::optional<QString> &value)
{
    QSettings settings(filePath, QSettings::IniFormat);
    if (value)
        settings.setValue(key, *value);
    else
        settings.remove(key);
}

inline std::optional<QString> readRawSetting(const QString &filePath, const QString &key)
{
    const QSettings settings(filePath, QSettings::IniFormat);
    if (!settings.contains(key))
        return std::nullopt;
    return settings.value(key).toString();
}

} // namespace dalvo::test
