import QtQuick

// The feed's condition picture, from the address the core lets through;
// nothing shows while there is none or it does not load.
Image {
    id: picture

    property url address

    source: address
    fillMode: Image.PreserveAspectFit
    asynchronous: true
    // Uncached, the picture's texture goes with the item; a cached one is
    // dropped only after the window, and Qt 6.4 then leaves its texture behind.
    cache: false
    smooth: true
    visible: status === Image.Ready
}
