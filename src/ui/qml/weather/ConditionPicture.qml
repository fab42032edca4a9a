import QtQuick

// The feed's condition picture, from the address the core lets through;
// nothing shows while there is none or it does not load.
Image {
    id: picture

    property url address

    source: address
    fillMode: Image.PreserveAspectFit
    asynchronous: true
    cache: true
    smooth: true
    visible: status === Image.Ready
}
