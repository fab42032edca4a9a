#pragma once

#include "camera/CameraPictureSource.h"

#include <QtQml/qqmlregistration.h>

namespace dalvo {

// The core's camera readers as QML knows them: made by the core, shown by
// CameraPicture.
struct CameraPictureSourceForeign
{
    Q_GADGET
    QML_FOREIGN(dalvo::CameraPictureSource)
    QML_NAMED_ELEMENT(CameraPictureSource)
    QML_UNCREATABLE("Camera readers come from the core.")
};

} // namespace dalvo
