#pragma once

#include <QString>

namespace dalvo {

// How protocol and settings texts become numbers.
class TextNumber final
{
public:
    TextNumber() = delete;

    // A decimal number with optional blanks around it, sign and fraction; the
    // fraction is cut toward zero and the result wraps to 32 bits. Empty text
    // and text that is no number give 0.
    static qint32 toInt32(const QString &text);

    // Empty or blank text gives 0, text that is no number gives NaN.
    static double toReal(const QString &text);
};

} // namespace dalvo
