# The setup screen, where the saved home servers are edited.
set(DALVO_SETUP_QML
  qml/setup/SetupScreen.qml
  qml/setup/HeaderIconButton.qml
  qml/setup/SetupActionButton.qml
  qml/setup/ServerField.qml
  qml/setup/ServerDetailsEditor.qml
)
