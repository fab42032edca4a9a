#pragma once

#include "settings/ServerEntry.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

#include <optional>

// Found by argument-dependent lookup, so that QCOMPARE shows optional texts.
inline char *toString(const std::optional<QString> &value)
{
    return QTest::toString(value ? QLatin1Char('"') + *value + QLatin1Char('"') : QStringLiteral("none"));
}

inline const std::optional<QString> None;

namespace dalvo {

// Found by argument-dependent lookup, like the one above.
inline char *toString(const ServerEntry &entry)
{
    const auto text = [](const std::optional<QString> &value) {
        return value ? QLatin1Char('"') + *value + QLatin1Char('"') : QStringLiteral("none");
    };
    return QTest::toString(
        QStringLiteral("{%1, %2, %3, %4}")
            .arg(text(entry.locationName), text(entry.host), text(entry.port), text(entry.password)));
}

} // namespace dalvo

inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Neither the text nor its Base64 form.
inline bool holdsNoTraceOf(const QByteArray &bytes, const QString &secret)
{
    return !bytes.contains(secret.toUtf8()) && !bytes.contains(secret.toUtf8().toBase64());
}
