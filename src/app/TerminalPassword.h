#pragma once

#include <QByteArray>
#include <QString>

namespace dalvo {

// The first line of standard input. On a terminal the prompt goes to
// standard error and the typed text is not echoed.
QByteArray readStandardInputLine(const QString &prompt);

} // namespace dalvo
