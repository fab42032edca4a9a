#pragma once

#include <QList>
#include <QObject>

namespace dalvo {

class LocationServerButton;
class ServerConnector;

// The home screen's server selector: one button per stored home server, or
// a single "Home" button when none is stored.
class LocationServers final : public QObject
{
    Q_OBJECT
    // LocationServerButton objects, in stored order.
    Q_PROPERTY(QList<dalvo::LocationServerButton *> buttons READ buttons NOTIFY buttonsChanged)
    Q_PROPERTY(int locationCounter READ LocationCounter NOTIFY buttonsChanged)
    // 2, or 5 on a panel created taller than 300, whose column and button grid
    // are then twice as high plus 100.
    Q_PROPERTY(int rowCount READ RowCount CONSTANT)
    // The panel's and the button grid's width.
    Q_PROPERTY(int panelWidth READ panelWidth NOTIFY panelWidthChanged)

public:
    static constexpr int ColumnWidth = 130;
    static constexpr int Margin = 30;
    static constexpr int CreatedWidth = 200;
    static constexpr int CreatedHeight = 230;

    explicit LocationServers(ServerConnector &hub, qreal height = CreatedHeight, QObject *parent = nullptr);

    Q_INVOKABLE void Init();
    // Rebuilds the buttons from the store.
    void AddLocation();
    // Sets the width from LocationCounter and RowCount.
    void ResizeContainer();

    QList<LocationServerButton *> buttons() const { return m_buttons; }
    int LocationCounter() const { return m_locationCounter; }
    int RowCount() const { return m_rowCount; }
    int panelWidth() const { return m_panelWidth; }

signals:
    void buttonsChanged();
    void panelWidthChanged();

private:
    ServerConnector &m_hub;
    const int m_rowCount;
    QList<LocationServerButton *> m_buttons;
    int m_locationCounter = 0;
    int m_panelWidth = CreatedWidth;
};

} // namespace dalvo
