#include "link/MessageLogText.h"

#include "link/ReceivedMessage.h"
#include "log/Logger.h"
#include "protocol/DeviceType.h"
#include "protocol/Item.h"
#include "protocol/RequestAction.h"
#include "protocol/Token.h"

namespace dalvo {

namespace {

// The leading item of a message names its kind under this id.
constexpr qint32 MessageKind = 1;

const QString ItemDelimiter = QStringLiteral(",");

bool isCameraAnswer(const Item &leading)
{
    const QString kind = leading.IdentificationValue();
    return leading.Identification() == MessageKind
        && (kind == DeviceType::MJPEGWebCam || kind == DeviceType::WebCamBase64);
}

// Where the secret of a value item begins: right after its id, or earlier
// where the hub looks for the value's field in the whole message.
qsizetype valueStart(const QString &message, qsizetype itemStart, const QString &item, const QString &field)
{
    const qsizetype equals = item.indexOf(u'=');
    qsizetype start = itemStart + (equals < 0 ? item.size() : equals + 1);
    const QString marker = field + u'=';
    const qsizetype fieldAt = message.indexOf(marker);
    if (fieldAt >= 0)
        start = qMin(start, fieldAt + marker.size());
    return start;
}

} // namespace

QString MessageLogText::sent(const QString &message)
{
    const QString leading = QStringLiteral("1=") + DeviceType::System + ItemDelimiter;
    if (!message.startsWith(leading))
        return message;
    for (const QString &answer : {RequestAction::UserLogOnB64, RequestAction::UserReLogOnB64}) {
        if (QStringView(message).sliced(leading.size()).startsWith(answer + u'='))
            return message.first(leading.size() + answer.size() + 1);
    }
    return message;
}

QString MessageLogText::received(const QString &message)
{
    Token items(message, ItemDelimiter);
    const QString first = items.NextItem();
    if (!isCameraAnswer(Item(first)))
        return message;
    qsizetype cut = message.size();
    qsizetype next = first.size() + ItemDelimiter.size();
    const auto take = [&items, &next](qsizetype &start) {
        QString piece = items.NextItem();
        start = next;
        next += piece.size() + ItemDelimiter.size();
        return piece;
    };
    while (items.HasElements()) {
        qsizetype start = 0;
        if (!Item(take(start)).Is(RequestAction::CameraCommandName) || !items.HasElements())
            continue;
        const QString valuePiece = take(start);
        const Item value(valuePiece);
        for (const QString &field : {RequestAction::CameraCommandPlainValue, RequestAction::CameraCommandBase64}) {
            if (value.Is(field))
                cut = qMin(cut, valueStart(message, start, valuePiece, field));
        }
    }
    return message.first(cut);
}

void MessageLogText::logReceived(const ReceivedMessage &message)
{
    const QByteArrayView bytes(message.bytes());
    // No character takes more than three bytes, so a message this long is cut
    // in the log whatever it holds.
    constexpr qsizetype Long = 3 * Logger::MaxEntryLength;
    if (bytes.size() <= Long || isCameraAnswer(Item(message.textOf(*message.piece(0))))) {
        Logger::Log(u"Rec ", received(message.text()));
        return;
    }
    // Four bytes give at least one character: more than the entry holds.
    Logger::Log(u"Rec ", message.textOf(bytes.first(4 * (Logger::MaxEntryLength + 1))), message.utf8Length());
}

} // namespace dalvo
