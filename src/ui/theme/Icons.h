/*
 * Hands QML the strings that draw its icons: a face reads a property such as home and shows it as
 * text in the icon font, whose family name Theme gives as iconFont. In another font these
 * private-use characters have no agreed shape. Each property is bound to the private member behind
 * it, which its initialiser fills when the singleton is built and which is const from then on, so
 * faces need no change signal. A new icon takes both a property and a member.
 */
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace dalvo {

// Code points of the icon font, named by what they show.
class Icons : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString switchOn MEMBER m_switchOn CONSTANT FINAL)
    Q_PROPERTY(QString switchOff MEMBER m_switchOff CONSTANT FINAL)
    Q_PROPERTY(QString outlet MEMBER m_outlet CONSTANT FINAL)
    Q_PROPERTY(QString dimmer MEMBER m_dimmer CONSTANT FINAL)
    Q_PROPERTY(QString valve MEMBER m_valve CONSTANT FINAL)
    Q_PROPERTY(QString garageDoor MEMBER m_garageDoor CONSTANT FINAL)
    Q_PROPERTY(QString event MEMBER m_event CONSTANT FINAL)
    Q_PROPERTY(QString thermostat MEMBER m_thermostat CONSTANT FINAL)
    Q_PROPERTY(QString home MEMBER m_home CONSTANT FINAL)
    Q_PROPERTY(QString server MEMBER m_server CONSTANT FINAL)
    Q_PROPERTY(QString settings MEMBER m_settings CONSTANT FINAL)
    Q_PROPERTY(QString back MEMBER m_back CONSTANT FINAL)
    Q_PROPERTY(QString panUp MEMBER m_panUp CONSTANT FINAL)
    Q_PROPERTY(QString panDown MEMBER m_panDown CONSTANT FINAL)
    Q_PROPERTY(QString panLeft MEMBER m_panLeft CONSTANT FINAL)
    Q_PROPERTY(QString panRight MEMBER m_panRight CONSTANT FINAL)
    Q_PROPERTY(QString add MEMBER m_add CONSTANT FINAL)
    Q_PROPERTY(QString remove MEMBER m_remove CONSTANT FINAL)
    Q_PROPERTY(QString save MEMBER m_save CONSTANT FINAL)
    Q_PROPERTY(QString edit MEMBER m_edit CONSTANT FINAL)
    Q_PROPERTY(QString info MEMBER m_info CONSTANT FINAL)
    Q_PROPERTY(QString log MEMBER m_log CONSTANT FINAL)
    Q_PROPERTY(QString place MEMBER m_place CONSTANT FINAL)
    Q_PROPERTY(QString network MEMBER m_network CONSTANT FINAL)
    Q_PROPERTY(QString port MEMBER m_port CONSTANT FINAL)
    Q_PROPERTY(QString key MEMBER m_key CONSTANT FINAL)
    Q_PROPERTY(QString markOff MEMBER m_markOff CONSTANT FINAL)
    Q_PROPERTY(QString markOn MEMBER m_markOn CONSTANT FINAL)
    Q_PROPERTY(QString refresh MEMBER m_refresh CONSTANT FINAL)
    Q_PROPERTY(QString copy MEMBER m_copy CONSTANT FINAL)
    Q_PROPERTY(QString group MEMBER m_group CONSTANT FINAL)
    Q_PROPERTY(QString location MEMBER m_location CONSTANT FINAL)
    Q_PROPERTY(QString message MEMBER m_message CONSTANT FINAL)
    Q_PROPERTY(QString fan MEMBER m_fan CONSTANT FINAL)
    Q_PROPERTY(QString heat MEMBER m_heat CONSTANT FINAL)
    Q_PROPERTY(QString cool MEMBER m_cool CONSTANT FINAL)
    Q_PROPERTY(QString power MEMBER m_power CONSTANT FINAL)
    Q_PROPERTY(QString auto MEMBER m_auto CONSTANT FINAL)
    Q_PROPERTY(QString hold MEMBER m_hold CONSTANT FINAL)
    Q_PROPERTY(QString holdOff MEMBER m_holdOff CONSTANT FINAL)
    Q_PROPERTY(QString start MEMBER m_start CONSTANT FINAL)
    Q_PROPERTY(QString stop MEMBER m_stop CONSTANT FINAL)
    Q_PROPERTY(QString minus MEMBER m_minus CONSTANT FINAL)
    Q_PROPERTY(QString weather MEMBER m_weather CONSTANT FINAL)

public:
    using QObject::QObject;

private:
    const QString m_switchOn = QStringLiteral("\uF521");
    const QString m_switchOff = QStringLiteral("\uF522");
    const QString m_outlet = QStringLiteral("\uF427");
    const QString m_dimmer = QStringLiteral("\uF0DF");
    const QString m_valve = QStringLiteral("\uF58C");
    const QString m_garageDoor = QStringLiteral("\uF299");
    // The prefix matters here: a member called plain event would hide QObject::event().
    const QString m_event = QStringLiteral("\uF4CE");
    const QString m_thermostat = QStringLiteral("\uF50F");
    const QString m_home = QStringLiteral("\uF2DC");
    const QString m_server = QStringLiteral("\uF48D");
    const QString m_settings = QStringLiteral("\uF493");
    const QString m_back = QStringLiteral("\uF04D");
    // The four directions are neighbours in the font but not in the order listed: down is F140,
    // left F141, right F142 and up F143. Counting on from panUp would give the wrong glyph.
    const QString m_panUp = QStringLiteral("\uF143");
    const QString m_panDown = QStringLiteral("\uF140");
    const QString m_panLeft = QStringLiteral("\uF141");
    const QString m_panRight = QStringLiteral("\uF142");
    const QString m_add = QStringLiteral("\uF415");
    const QString m_remove = QStringLiteral("\uF1C0");
    const QString m_save = QStringLiteral("\uF193");
    const QString m_edit = QStringLiteral("\uF3EB");
    const QString m_info = QStringLiteral("\uF2FD");
    const QString m_log = QStringLiteral("\uF18D");
    const QString m_place = QStringLiteral("\uF5F8");
    const QString m_network = QStringLiteral("\uF317");
    const QString m_port = QStringLiteral("\uF200");
    const QString m_key = QStringLiteral("\uF306");
    // Here the off state has the lower code, F43D before F43E, while switchOn comes before
    // switchOff, so neither pair's order can be assumed for the other.
    const QString m_markOff = QStringLiteral("\uF43D");
    const QString m_markOn = QStringLiteral("\uF43E");
    const QString m_refresh = QStringLiteral("\uF450");
    const QString m_copy = QStringLiteral("\uF18F");
    const QString m_group = QStringLiteral("\uF328");
    const QString m_location = QStringLiteral("\uF34E");
    const QString m_message = QStringLiteral("\uF36A");
    const QString m_fan = QStringLiteral("\uF210");
    // Theme has properties called heat and cool as well: those are colours, these are glyphs.
    const QString m_heat = QStringLiteral("\uF238");
    const QString m_cool = QStringLiteral("\uF598");
    const QString m_power = QStringLiteral("\uF425");
    // QML can read a property called auto because moc keeps that name only as a string; as a C++
    // keyword it could not name the member.
    const QString m_auto = QStringLiteral("\uF06A");
    const QString m_hold = QStringLiteral("\uF33E");
    // Two above hold's F33E, not the next code.
    const QString m_holdOff = QStringLiteral("\uF340");
    const QString m_start = QStringLiteral("\uF40A");
    const QString m_stop = QStringLiteral("\uF4DB");
    // A glyph apart from remove's F1C0, so swapping the two names changes the picture.
    const QString m_minus = QStringLiteral("\uF374");
    const QString m_weather = QStringLiteral("\uF595");
};

} // namespace dalvo
