/*
 * Decides once, at construction, how the bytes become text, so a part decoded alone reads just as
 * it does within the whole message.
 */
#include "link/ReceivedMessage.h"

#include <algorithm>
#include <utility>

namespace dalvo {

namespace {

constexpr char ItemDelimiter = ',';

} // namespace

// The check reads m_bytes because the parameter has been moved from by then; this relies on
// m_bytes being declared before m_utf8.
ReceivedMessage::ReceivedMessage(QByteArray bytes)
    : m_bytes(std::move(bytes))
    , m_utf8(QByteArrayView(m_bytes).isValidUtf8())
{
}

ReceivedMessage ReceivedMessage::fromText(const QString &text)
{
    return ReceivedMessage(text.toUtf8());
}

QString ReceivedMessage::textOf(QByteArrayView part) const
{
    return m_utf8 ? QString::fromUtf8(part) : QString::fromLatin1(part);
}

// In "a,,b" piece 1 is present but empty and piece 3 is none. The view points into m_bytes, so it
// must not outlive this message.
std::optional<QByteArrayView> ReceivedMessage::piece(int n) const
{
    if (n < 0)
        return std::nullopt;
    const QByteArrayView all(m_bytes);
    qsizetype at = 0;
    for (; n > 0; --n) {
        const qsizetype end = all.indexOf(ItemDelimiter, at);
        if (end < 0)
            return std::nullopt;
        at = end + 1;
    }
    const qsizetype end = all.indexOf(ItemDelimiter, at);
    return all.sliced(at, (end < 0 ? all.size() : end) - at);
}

qsizetype ReceivedMessage::utf8Length() const
{
    if (m_utf8)
        return m_bytes.size();
    // Every byte past ASCII is one Latin-1 letter, two bytes in UTF-8.
    return m_bytes.size() + std::count_if(m_bytes.cbegin(), m_bytes.cend(), [](char c) { return uchar(c) >= 0x80; });
}

} // namespace dalvo
