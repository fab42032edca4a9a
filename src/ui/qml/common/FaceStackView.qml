import QtQuick.Controls

// What FaceStack makes at its first push.
StackView {}
