# The location screen and the device controls.
set(DALVO_LOCATION_QML
  qml/location/LocationScreen.qml
  qml/location/ControlTile.qml
  qml/location/TileToggle.qml
  qml/location/ToggleTile.qml
  qml/location/SwitchTile.qml
  qml/location/DimmerTile.qml
  qml/location/OpenCloseTile.qml
  qml/location/GarageDoorTile.qml
  qml/location/EventTile.qml
  qml/location/CameraTile.qml
  qml/location/GridEdge.qml
)
