#pragma once

#include "protocol/StringTokenizer.h"

namespace dalvo {

// A message walked piece by piece; reading past the end gives empty text, so
// readers of malformed messages carry on.
class Token final
{
public:
    Token(const QString &text, const QString &delimiter);

    bool HasElements() const;
    QString NextItem();
    QString NextElement();
    // The n-th piece of the whole text, whatever has been read; none past the end.
    std::optional<QString> GetToken(int n) const;

private:
    StringTokenizer m_tokenizer;
};

} // namespace dalvo
