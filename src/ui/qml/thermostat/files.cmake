# The thermostat screens.
set(DALVO_THERMOSTAT_QML
  qml/thermostat/ThermostatScreen.qml
  qml/thermostat/ThermostatChoice.qml
  qml/thermostat/SetPointDial.qml
)
