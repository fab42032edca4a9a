/*
 * Cuts a source text into pieces around one stored cursor. nextToken, next and nextElement move
 * the same cursor, so mixing them reads on from where the last one stopped; tokens, token and
 * countTokens go by the whole source and leave it alone. pieceEnd finds where a piece stops, and
 * -1 as a start marks that no piece is left.
 */
#include "protocol/StringTokenizer.h"

#include "protocol/IllegalOperationError.h"

namespace dalvo {

StringTokenizer::StringTokenizer(const QString &source, const QString &delimiter)
    : m_source(source)
    , m_delimiter(delimiter)
{
}

qsizetype StringTokenizer::pieceEnd(qsizetype from) const
{
    // An empty delimiter would match at every position without moving on, so the whole source
    // counts as one piece.
    if (m_delimiter.isEmpty())
        return m_source.size();
    const qsizetype found = m_source.indexOf(m_delimiter, from);
    return found < 0 ? m_source.size() : found;
}

QStringList StringTokenizer::tokens() const
{
    QStringList pieces;
    for (qsizetype at = 0; at >= 0;) {
        const qsizetype end = pieceEnd(at);
        pieces.append(m_source.mid(at, end - at));
        // A start equal to the source's size is still valid and gives a last empty piece: "a,b,"
        // splits into "a", "b" and "".
        at = end < m_source.size() ? end + m_delimiter.size() : -1;
    }
    return pieces;
}

std::optional<QString> StringTokenizer::token(int n) const
{
    if (n < 0)
        return std::nullopt;
    qsizetype at = 0;
    // Skips n pieces without copying them; for "a,b,c" and n = 1 it moves from 0 to 2, where "b"
    // starts.
    for (; n > 0 && at >= 0; --n) {
        const qsizetype end = pieceEnd(at);
        at = end < m_source.size() ? end + m_delimiter.size() : -1;
    }
    if (at < 0)
        return std::nullopt;
    return m_source.mid(at, pieceEnd(at) - at);
}

std::unique_ptr<Iterator> StringTokenizer::createIterator(const QString &source, const QString &delimiter)
{
    return std::make_unique<StringTokenizer>(source, delimiter);
}

std::unique_ptr<IEnumeration> StringTokenizer::createEnumeration(const QString &source, const QString &delimiter)
{
    return std::make_unique<StringTokenizer>(source, delimiter);
}

int StringTokenizer::countTokens() const
{
    return m_delimiter.isEmpty() ? 1 : int(m_source.count(m_delimiter)) + 1;
}

bool StringTokenizer::hasMoreTokens() const
{
    return m_at >= 0;
}

std::optional<QString> StringTokenizer::nextToken()
{
    if (!hasMoreTokens())
        return std::nullopt;
    const qsizetype end = pieceEnd(m_at);
    QString piece = m_source.mid(m_at, end - m_at);
    m_at = end < m_source.size() ? end + m_delimiter.size() : -1;
    // Not reached once past the end, so position() stops at the number of pieces read.
    ++m_cursor;
    return piece;
}

void StringTokenizer::remove()
{
    throw IllegalOperationError("IllegalOperationError: remove is not supported");
}

bool StringTokenizer::hasNext() const
{
    return hasMoreTokens();
}

std::optional<QString> StringTokenizer::next()
{
    return nextToken();
}

void StringTokenizer::reset()
{
    m_at = 0;
    m_cursor = 0;
}

int StringTokenizer::position() const
{
    return m_cursor;
}

bool StringTokenizer::hasMoreElements() const
{
    return hasMoreTokens();
}

std::optional<QString> StringTokenizer::nextElement()
{
    return nextToken();
}

} // namespace dalvo
