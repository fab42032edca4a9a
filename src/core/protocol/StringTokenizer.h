#pragma once

#include "protocol/IEnumeration.h"
#include "protocol/Iterator.h"

#include <QStringList>

#include <memory>

namespace dalvo {

// Splits a text at every occurrence of a delimiter. Empty pieces stay where
// they fall, so an empty source is one empty piece. Pieces are cut as they
// are read: a reader that stops after the first never splits the rest.
class StringTokenizer final : public Iterator, public IEnumeration
{
public:
    StringTokenizer(const QString &source, const QString &delimiter);

    static std::unique_ptr<Iterator> createIterator(const QString &source, const QString &delimiter);
    static std::unique_ptr<IEnumeration> createEnumeration(const QString &source, const QString &delimiter);

    int countTokens() const;
    // Every piece, whatever has been read.
    QStringList tokens() const;
    // The n-th piece of the whole text; none past the end.
    std::optional<QString> token(int n) const;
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

private:
    // Where the piece after `from` ends, the source's size for the last.
    qsizetype pieceEnd(qsizetype from) const;

    QString m_source;
    QString m_delimiter;
    // Where the piece at the cursor starts; -1 once past the last piece.
    qsizetype m_at = 0;
    int m_cursor = 0;
};

} // namespace dalvo
