/*
 * Converts between texts and numbers in three independent functions that keep no state between
 * calls. The integer reader walks the characters itself so that large values can wrap, the real
 * reader checks the shape with a pattern before Qt converts, and the writer settles the special
 * values before Qt formats.
 */
#include "text/TextNumber.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace dalvo {

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

qint32 TextNumber::toInt32(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < trimmed.size() && (trimmed[i] == u'+' || trimmed[i] == u'-')) {
        negative = trimmed[i] == u'-';
        ++i;
    }
    // Unsigned arithmetic wraps modulo 2^32, which is the wrap we want.
    quint32 value = 0;
    qsizetype digits = 0;
    // 4294967295 wraps to -1 in the final cast, and 4294967297 to 1.
    for (; i < trimmed.size() && isDigit(trimmed[i]); ++i, ++digits)
        value = value * 10u + quint32(trimmed[i].unicode() - u'0');
    if (i < trimmed.size() && trimmed[i] == u'.') {
        for (++i; i < trimmed.size() && isDigit(trimmed[i]); ++i)
            ++digits;
    }
    // A lone "-" or "." has no digits, and the "x" of "12x" stops i short of the end; both give 0.
    if (digits == 0 || i != trimmed.size())
        return 0;
    if (negative)
        value = 0u - value;
    return qint32(value);
}

double TextNumber::toReal(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0.0;
    if (!number.match(trimmed).hasMatch())
        return std::numeric_limits<double>::quiet_NaN();
    return trimmed.toDouble();
}

QString TextNumber::toShortestText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // Negative zero reads as 0.
    if (value == 0)
        return QStringLiteral("0");
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

} // namespace dalvo
