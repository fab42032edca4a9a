# The home screen with its server selector and tiles, and the message and log screens.
set(DALVO_HOME_QML
  qml/home/HomeScreen.qml
  qml/home/TileTitle.qml
  qml/home/ServerSelector.qml
  qml/home/ServerButton.qml
  qml/home/GroupTile.qml
  qml/home/LocationButton.qml
  qml/home/ThermostatPanel.qml
  qml/home/SetupTile.qml
  qml/home/StripIndicator.qml
  qml/home/MessageScreen.qml
  qml/home/LogScreen.qml
  qml/home/LogActionButton.qml
)
