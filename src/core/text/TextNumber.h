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
    static qint32 toInt32(QStringView text);

    // A decimal number with optional blanks, sign and fraction. Empty or blank
    // text gives 0, anything else (an exponent too) gives NaN.
    static double toReal(const QString &text);

    // A real as its shortest decimal text without exponent: 45 gives "45",
    // 0.5 gives "0.5", not-a-number "NaN", the infinities "Infinity" and
    // "-Infinity".
    static QString toShortestText(double value);
};

} // namespace dalvo
