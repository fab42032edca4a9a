/*
 * Reads one item from text: the constructor calls init1, which fixes "=" as the delimiter for
 * init2. There "10004=1=x" gives the id 10004 and the value "1".
 */
#include "protocol/Item.h"

#include "text/TextNumber.h"

namespace dalvo {

Item::Item(const QString &text)
{
    init1(text);
}

void Item::init1(const QString &text)
{
    init2(text, QStringLiteral("="));
}

void Item::init2(const QString &text, const QString &delimiter)
{
    // The first two pieces, cut where they lie.
    const qsizetype first = delimiter.isEmpty() ? -1 : text.indexOf(delimiter);
    m_id = TextNumber::toInt32(first < 0 ? QStringView(text) : QStringView(text).first(first));
    if (first < 0) {
        // Empty text rather than no value, so hasValue() is true even when the delimiter was
        // missing.
        m_value = QString();
        return;
    }
    const qsizetype from = first + delimiter.size();
    const qsizetype second = text.indexOf(delimiter, from);
    m_value = text.mid(from, second < 0 ? -1 : second - from);
}

void Item::init3(const Item &other)
{
    m_id = other.m_id;
    m_value = other.m_value;
}

bool Item::Is(const QString &code) const
{
    return m_id == TextNumber::toInt32(code);
}

} // namespace dalvo
