/*
 * Moves the message into a constant member, fixed at construction.
 */
#include "messages/MessageView.h"

namespace dalvo {

MessageView::MessageView(QString message, QObject *parent)
    : Screen(parent)
    , m_message(std::move(message))
{
}

} // namespace dalvo
