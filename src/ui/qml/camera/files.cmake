# The full-screen camera view and its pan buttons.
set(DALVO_CAMERA_QML
  qml/camera/FullVideoScreen.qml
  qml/camera/PanButton.qml
)
