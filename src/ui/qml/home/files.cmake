# The home screen, the server selector, setup, and the message and log screens.
set(DALVO_HOME_QML
  qml/home/HomeScreen.qml
)
