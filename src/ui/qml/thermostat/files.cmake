# The thermostat screens.
set(DALVO_THERMOSTAT_QML
)
