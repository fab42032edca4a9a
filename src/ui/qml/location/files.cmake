# The location screen and the device controls.
set(DALVO_LOCATION_QML
)
