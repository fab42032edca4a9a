/*
 * Turns one server message into calls on the receiver, choosing the path from the message's
 * leading item alone. House details leave early, still as received bytes; anything else becomes
 * text and is split at commas, and one token cursor is passed to the reader for the device type.
 * The readers advance that shared cursor, so each item is seen once and their order of reading
 * matters. Those that need the message from its start, or a value with its commas intact, get the
 * full text as well. No state is kept between messages.
 */
#include "hub/MessageDispatch.h"

#include "devices/DeviceManager.h"
#include "house/StatusChangeEventArgs.h"
#include "irrigation/IrrigationController.h"
#include "link/ReceivedMessage.h"
#include "log/Logger.h"
#include "protocol/DeviceType.h"
#include "protocol/ItemStr.h"
#include "protocol/RequestAction.h"
#include "protocol/Token.h"
#include "text/Base64.h"
#include "thermostat/Thermostat.h"

#include <exception>

namespace dalvo {

namespace {

// Values of the leading item's identification that are acted on; a message with any other number
// is dropped without a log entry.
enum MessageKind : qint32 {
    DeviceAnswer = 1,
    HouseDetails = 4,
    Challenge = 5,
};

// The text of the message after the first occurrence of "<field>=".
QString rawTail(const QString &message, const QString &field)
{
    // The tail runs to the end of the message, commas included: for field "7", the text
    // "1=a,7=b,c" gives "b,c", where the split item would hold only "b".
    const QString marker = field + u'=';
    const qsizetype at = message.indexOf(marker);
    return at < 0 ? QString() : message.mid(at + marker.size());
}

} // namespace

// The receiver is held by reference, so it must outlive this object.
MessageDispatch::MessageDispatch(Receiver &receiver)
    : m_receiver(receiver)
{
}

void MessageDispatch::ProcessServerMessage(const QString &message)
{
    ProcessServerMessage(ReceivedMessage::fromText(message));
}

void MessageDispatch::ProcessServerMessage(ReceivedMessage received)
{
    try {
        // The leading item says what the message is before the rest is read.
        const Item leading(received.textOf(*received.piece(0)));
        // Tested before text() so that a long house list is not converted as a whole. The return
        // is needed because the receiver may have emptied the message.
        if (leading.Identification() == HouseDetails) {
            m_receiver.takeHouseDetails(received, leading.IdentificationValue());
            return;
        }
        const QString message = received.text();
        Token items(message, QStringLiteral(","));
        // Steps past the leading item, already read above, so the readers start at the second one.
        items.NextItem();
        switch (leading.Identification()) {
        case DeviceAnswer: {
            const QString type = leading.IdentificationValue();
            if (type == DeviceType::SwitchZPoll || type == DeviceType::DimmerZPoll
                || type == DeviceType::OpenCloseSwitch)
                readDeviceStatuses(items);
            else if (type == DeviceType::ThermostatRadio)
                readThermostatStatus(items);
            else if (type == DeviceType::IrrigationSwitch)
                readIrrigationStatus(items, message);
            else if (type == DeviceType::MJPEGWebCam || type == DeviceType::WebCamBase64)
                readCameraCommand(items, message);
            break;
        }
        case Challenge:
            m_receiver.answerChallenge(leading.IdentificationValue());
            break;
        default:
            break;
        }
    } catch (const std::exception &error) {
        Logger::Log(QString::fromLocal8Bit(error.what()));
    }
}

void MessageDispatch::readDeviceStatuses(Token &items)
{
    while (items.HasElements()) {
        const Item item(items.NextItem());
        const QString deviceId = item.IdentificationValue();
        if (!item.Is(RequestAction::DeviceIdentification))
            continue;
        // The item after an id is consumed even when it is no status; the search for the next id
        // then goes on behind it.
        const Item status(items.NextItem());
        if (!status.Is(RequestAction::StatusRequest))
            continue;
        DeviceManager *devices = m_receiver.devices();
        std::shared_ptr<Device> device
            = devices ? devices->DeviceSwitchStatusChange(deviceId, status.IdentificationValue()) : nullptr;
        // Sent even without a device list; the event then carries a null device and listeners have
        // only the id.
        m_receiver.broadcastStatus(
            StatusChangeEventArgs(StatusChangeEventArgs::Status_Change, deviceId, std::move(device)));
    }
}

void MessageDispatch::readThermostatStatus(Token &items)
{
    Logger::Log(QStringLiteral("thermonstat message"));
    while (items.HasElements()) {
        const Item item(items.NextItem());
        const QString thermostatId = item.IdentificationValue();
        if (!item.Is(RequestAction::DeviceIdentification))
            continue;
        if (!Item(items.NextItem()).Is(RequestAction::StatusRequest))
            continue;
        auto thermostat = std::make_shared<Thermostat>();
        // Update continues from the shared cursor, right after the status item. The first
        // thermostat therefore ends the reading, and its device is a new one made just to carry
        // the values.
        thermostat->Update(items);
        auto device = std::make_shared<Device>();
        device->AssignThermostat(std::move(thermostat));
        m_receiver.broadcastThermostatStatus(
            StatusChangeEventArgs(StatusChangeEventArgs::Thermostat_Status_Change, thermostatId, std::move(device)));
        return;
    }
}

void MessageDispatch::readIrrigationStatus(Token &items, const QString &message)
{
    Logger::Log(QStringLiteral("Irrigation responce"));
    // A failure here, a listener's included, is logged and stops the remaining records; broadcasts
    // already made stand.
    try {
        // Every record reads the same leading items: they are read once.
        IrrigationController report {QString()};
        // Reads by position from the start of the message, so it needs the full text and not the
        // advanced cursor. Counting from 0, item 2 is the running flag, zone 1 has its id at 6 and
        // its time at 7, and zone 2 has them at 9 and 10.
        report.UpdateStatus(message);
        while (items.HasElements()) {
            const Item item(items.NextItem());
            const QString controllerId = item.IdentificationValue();
            if (!item.Is(RequestAction::IrrigationIdentification))
                continue;
            if (!Item(items.NextItem()).Is(RequestAction::UserReLogOnB64))
                continue;
            // A copy for each record, so that setting one id leaves controllers already broadcast
            // unchanged.
            auto controller = std::make_shared<IrrigationController>(report);
            controller->SetCID(controllerId);
            auto device = std::make_shared<Device>();
            device->AssignIrrigation(std::move(controller));
            m_receiver.broadcastStatus(
                StatusChangeEventArgs(StatusChangeEventArgs::Status_Change, controllerId, std::move(device)));
        }
    } catch (const std::exception &error) {
        Logger::Log(QStringLiteral("<Error> ") + QString::fromLocal8Bit(error.what()));
    }
}

void MessageDispatch::readCameraCommand(Token &items, const QString &message)
{
    QString cameraKey;
    while (items.HasElements()) {
        const ItemStr item(items.NextItem());
        const QString commandName = item.IdentificationValue();
        if (item.Is(RequestAction::DeviceIdentification)) {
            // The key stays in force for the commands that follow, until another id replaces it.
            cameraKey = item.IdentificationValue();
            continue;
        }
        if (!item.Is(RequestAction::CameraCommandName))
            continue;
        const ItemStr value(items.NextItem());
        QString text;
        if (value.Is(RequestAction::CameraCommandPlainValue))
            text = rawTail(message, RequestAction::CameraCommandPlainValue);
        else if (value.Is(RequestAction::CameraCommandBase64))
            text = Base64::Decode(rawTail(message, RequestAction::CameraCommandBase64));
        else
            continue;
        // Without a device list the value is dropped; unlike a status, it is not broadcast.
        if (DeviceManager *devices = m_receiver.devices())
            devices->SetWebcamsCommand(cameraKey, commandName, text);
    }
}

} // namespace dalvo
