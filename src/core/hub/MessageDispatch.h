#pragma once

#include <QString>

namespace dalvo {

class DeviceManager;
class ReceivedMessage;
class StatusChangeEventArgs;
class Token;

// Reads each message of the server and hands what it says to its receiver:
// device, thermostat and irrigation statuses as broadcasts, camera command
// values into the device list, the house details and the log-on challenge.
// A failure, the receiver's included, ends the message's handling and is
// logged.
class MessageDispatch final
{
public:
    class Receiver
    {
    public:
        virtual ~Receiver() = default;

        // The list that takes statuses and camera command values; none before
        // the first list.
        virtual DeviceManager *devices() const = 0;
        virtual void broadcastStatus(const StatusChangeEventArgs &event) = 0;
        virtual void broadcastThermostatStatus(const StatusChangeEventArgs &event) = 0;
        // The whole message, whose pieces between commas follow the location's
        // name; the receiver may let it go, as nothing reads it after.
        virtual void takeHouseDetails(ReceivedMessage &message, const QString &locationName) = 0;
        virtual void answerChallenge(const QString &challenge) = 0;
    };

    explicit MessageDispatch(Receiver &receiver);

    // House details are read from the bytes; any other message as text.
    void ProcessServerMessage(ReceivedMessage message);
    void ProcessServerMessage(const QString &message);

private:
    void readDeviceStatuses(Token &items);
    void readThermostatStatus(Token &items);
    void readIrrigationStatus(Token &items, const QString &message);
    void readCameraCommand(Token &items, const QString &message);

    Receiver &m_receiver;
};

} // namespace dalvo
