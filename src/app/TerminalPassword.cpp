#include "TerminalPassword.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace dalvo {

namespace {

// Turns the terminal's echo off for its lifetime, and back on however the
// read ends.
class EchoOff final
{
public:
    EchoOff()
    {
        m_active = ::tcgetattr(STDIN_FILENO, &m_saved) == 0;
        if (!m_active)
            return;
        termios quiet = m_saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        m_active = ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;
    }
    ~EchoOff()
    {
        if (m_active)
            ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &m_saved);
    }
    EchoOff(const EchoOff &) = delete;
    EchoOff &operator=(const EchoOff &) = delete;

private:
    termios m_saved {};
    bool m_active = false;
};

} // namespace

QByteArray readStandardInputLine(const QString &prompt)
{
    std::string line;
    if (::isatty(STDIN_FILENO)) {
        std::fputs(qPrintable(prompt), stderr);
        std::fflush(stderr);
        {
            const EchoOff quiet;
            std::getline(std::cin, line);
        }
        // The Enter key was not echoed either.
        std::fputc('\n', stderr);
    } else {
        std::getline(std::cin, line);
    }
    return QByteArray::fromStdString(line);
}

} // namespace dalvo
