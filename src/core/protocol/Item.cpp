#include "protocol/Item.h"

#include "protocol/Token.h"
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
    const Token pieces(text, delimiter);
    m_id = TextNumber::toInt32(pieces.GetToken(0).value_or(QString()));
    m_value = pieces.GetToken(1).value_or(QString());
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
