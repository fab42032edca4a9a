#pragma once

#include <QObject>
#include <QString>

#include <limits>

namespace dalvo {

// One zone row of the irrigation panel as the UI draws it. The panel alone
// changes it; the UI reports taps to the panel.
class IrrigationZoneRow final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int zone READ zone CONSTANT)
    Q_PROPERTY(QString zoneId READ zoneId NOTIFY zoneChanged)
    Q_PROPERTY(QString name READ name NOTIFY zoneChanged)
    // The row and its separator line, hidden until a zone is assigned.
    Q_PROPERTY(bool shown READ shown NOTIFY zoneChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY statusChanged)
    Q_PROPERTY(QString statusColor READ statusColor NOTIFY statusChanged)
    // The spinner's position is the run time itself, from 0 to runTimeMaximum,
    // which holds every time a controller can report.
    Q_PROPERTY(int runTime READ runTime NOTIFY runTimeChanged)
    Q_PROPERTY(int runTimeMaximum READ runTimeMaximum CONSTANT)
    Q_PROPERTY(bool radioChecked READ radioChecked NOTIFY radioChanged)
    Q_PROPERTY(bool radioVisible READ radioVisible NOTIFY radioChanged)
public:
    static constexpr int RunTimeMaximum = std::numeric_limits<qint32>::max();
    static QString idleText() { return tr("Idle"); }
    static inline const QString IdleColor = QStringLiteral("#000000");
    static inline const QString RunningColor = QStringLiteral("#006600");

    // The radio starts hidden.
    explicit IrrigationZoneRow(int zone, QObject *parent = nullptr);

    int zone() const { return m_zone; }
    QString zoneId() const { return m_zoneId; }
    QString name() const { return m_name; }
    bool shown() const { return m_shown; }
    QString statusText() const { return m_statusText; }
    QString statusColor() const { return m_statusColor; }
    int runTime() const { return m_runTime; }
    int runTimeMaximum() const { return RunTimeMaximum; }
    bool radioChecked() const { return m_radioChecked; }
    bool radioVisible() const { return m_radioVisible; }

    void assign(const QString &zoneId, const QString &name);
    void setStatus(const QString &text, const QString &color);
    // A time below 0 is 0, the spinner's first entry.
    void setRunTime(int runTime);
    void setRadioChecked(bool checked);
    void setRadioVisible(bool visible);

signals:
    void zoneChanged();
    void statusChanged();
    void runTimeChanged();
    void radioChanged();

private:
    const int m_zone;
    QString m_zoneId;
    QString m_name;
    bool m_shown = false;
    QString m_statusText = idleText();
    QString m_statusColor = IdleColor;
    int m_runTime = 0;
    bool m_radioChecked = false;
    bool m_radioVisible = false;
};

} // namespace dalvo
