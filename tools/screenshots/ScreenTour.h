#pragma once

#include <QSize>
#include <QString>

namespace dalvo {

class DalvoClient;

// Walks a started client through its screens and saves a picture of each.
class ScreenTour final
{
public:
    ScreenTour(DalvoClient &client, QSize windowSize, QString filePrefix);

    bool run();

private:
    bool waitFor(const std::function<bool()> &condition, int timeoutMs = 5000);
    bool shoot(const QString &screen);

    DalvoClient &m_client;
    QSize m_size;
    QString m_prefix;
};

} // namespace dalvo
