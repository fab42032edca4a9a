# The irrigation panel of a location.
set(DALVO_IRRIGATION_QML
  qml/irrigation/IrrigationPanel.qml
  qml/irrigation/ZoneRow.qml
)
