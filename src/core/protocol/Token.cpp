/*
 * Wraps a StringTokenizer: NextItem and NextElement share its cursor and turn a missing piece into
 * empty text, so HasElements is what tells the end from an empty piece.
 */
#include "protocol/Token.h"

namespace dalvo {

Token::Token(const QString &text, const QString &delimiter)
    : m_tokenizer(text, delimiter)
{
}

bool Token::HasElements() const
{
    return m_tokenizer.hasMoreTokens();
}

QString Token::NextItem()
{
    return m_tokenizer.nextToken().value_or(QString());
}

QString Token::NextElement()
{
    return NextItem();
}

std::optional<QString> Token::GetToken(int n) const
{
    return m_tokenizer.token(n);
}

} // namespace dalvo
