# The irrigation panel of a location.
set(DALVO_IRRIGATION_QML
)
