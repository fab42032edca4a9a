/*
 * Puts text on the system clipboard through the running QGuiApplication.
 */
#include "common/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace dalvo {

void Clipboard::setText(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}

} // namespace dalvo
