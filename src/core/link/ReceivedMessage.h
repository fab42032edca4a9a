#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace dalvo {

// One message as the server sent it, kept as its bytes. Its text is read as
// UTF-8 when the whole message is valid UTF-8, byte by byte (Latin-1)
// otherwise; a part of it is read the same way, so that a long message is
// made text only where text is needed.
class ReceivedMessage final
{
public:
    ReceivedMessage() = default;
    explicit ReceivedMessage(QByteArray bytes);
    // The message a text arrives as: its UTF-8.
    static ReceivedMessage fromText(const QString &text);

    const QByteArray &bytes() const { return m_bytes; }
    QString text() const { return textOf(m_bytes); }
    // A part of the bytes, read as the whole message is.
    QString textOf(QByteArrayView part) const;
    // The n-th piece between the item delimiters; none past the last.
    std::optional<QByteArrayView> piece(int n) const;
    // The length of the text in UTF-8.
    qsizetype utf8Length() const;

private:
    QByteArray m_bytes;
    bool m_utf8 = true;
};

} // namespace dalvo
