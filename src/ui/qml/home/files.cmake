# The home screen, the server selector, setup, and the message and log screens.
set(DALVO_HOME_QML
  qml/home/HomeScreen.qml
  qml/home/TileTitle.qml
  qml/home/ServerSelector.qml
  qml/home/ServerButton.qml
  qml/home/GroupTile.qml
  qml/home/LocationButton.qml
  qml/home/ThermostatPanel.qml
  qml/home/SetupTile.qml
  qml/home/SetupScreen.qml
  qml/home/MessageScreen.qml
  qml/home/LogScreen.qml
  qml/setup/HeaderIconButton.qml
  qml/setup/SetupActionButton.qml
  qml/setup/ServerField.qml
  qml/setup/ServerDetailsEditor.qml
)
