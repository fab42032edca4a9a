#include "protocol/StringTokenizer.h"

#include "protocol/IllegalOperationError.h"

namespace dalvo {

StringTokenizer::StringTokenizer(const QString &source, const QString &delimiter)
    : tokens(delimiter.isEmpty() ? QStringList {source} : source.split(delimiter, Qt::KeepEmptyParts))
{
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
    return int(tokens.size());
}

bool StringTokenizer::hasMoreTokens() const
{
    return m_cursor < tokens.size();
}

std::optional<QString> StringTokenizer::nextToken()
{
    if (!hasMoreTokens())
        return std::nullopt;
    return tokens.at(m_cursor++);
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
