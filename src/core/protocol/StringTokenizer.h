#pragma once

#include "protocol/IEnumeration.h"
#include "protocol/Iterator.h"

#include <QStringList>

#include <memory>

namespace dalvo {

// Splits a text at every occurrence of a delimiter. Empty pieces stay where
// they fall, so an empty source is one empty piece.
class StringTokenizer final : public Iterator, public IEnumeration
{
public:
    StringTokenizer(const QString &source, const QString &delimiter);

    static std::unique_ptr<Iterator> createIterator(const QString &source, const QString &delimiter);
    static std::unique_ptr<IEnumeration> createEnumeration(const QString &source, const QString &delimiter);

    int countTokens() const;
    bool hasMoreTokens() const;
    // The piece at the cursor, moving past it; none once past the last piece.
    std::optional<QString> nextToken();
    // Always throws IllegalOperationError.
    [[noreturn]] void remove();

    bool hasNext() const override;
    std::optional<QString> next() override;
    void reset() override;
    int position() const override;

    bool hasMoreElements() const override;
    std::optional<QString> nextElement() override;

    QStringList tokens;

private:
    int m_cursor = 0;
};

} // namespace dalvo
