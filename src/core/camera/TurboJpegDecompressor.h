#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QString>

namespace dalvo {

// One TurboJPEG decompressor, reused for picture after picture. It decodes
// straight into the memory of the QImage that is shown, in the pixel order of
// QImage::Format_RGB32. Not for two threads at once.
class TurboJpegDecompressor final
{
public:
    TurboJpegDecompressor();
    ~TurboJpegDecompressor();
    TurboJpegDecompressor(const TurboJpegDecompressor &) = delete;
    TurboJpegDecompressor &operator=(const TurboJpegDecompressor &) = delete;

    // A null image when the bytes are no JPEG picture; `error` then says why.
    QImage decode(QByteArrayView jpeg, QString *error);

private:
    void *m_handle;
};

} // namespace dalvo
