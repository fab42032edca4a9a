#pragma once

#include "screens/Screen.h"

#include <QObject>
#include <QString>

namespace dalvo {

// Shows a text handed to it, such as the privacy statement, unchanged.
class MessageView final : public dalvo::Screen
{
    Q_OBJECT
    Q_PROPERTY(QString message READ message CONSTANT)

public:
    explicit MessageView(QString message, QObject *parent = nullptr);

    Kind kind() const override { return Kind::Message; }
    QString message() const { return m_message; }

private:
    const QString m_message;
};

} // namespace dalvo
