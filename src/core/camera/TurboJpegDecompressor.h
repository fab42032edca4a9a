#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QString>

#include <array>

namespace dalvo {

// One TurboJPEG decompressor, reused for picture after picture. It decodes
// straight into the memory of the QImage that is shown, in the pixel order of
// QImage::Format_RGB32. Not for two threads at once; the pictures it returns
// may be read anywhere.
class TurboJpegDecompressor final
{
public:
    TurboJpegDecompressor();
    ~TurboJpegDecompressor();
    TurboJpegDecompressor(const TurboJpegDecompressor &) = delete;
    TurboJpegDecompressor &operator=(const TurboJpegDecompressor &) = delete;

    // A null image when the bytes are no JPEG picture; `error` then says why.
    // A valid `smallest` takes the smallest of the decoder's fast scaled
    // sizes (1/8, 1/4, 1/2 or all of the picture) that still covers it on
    // both sides.
    QImage decode(QByteArrayView jpeg, QSize smallest, QString *error);

    // The size `decode` gives a picture of `size` for `smallest`.
    static QSize scaledSize(QSize size, QSize smallest);

    // The TurboJPEG flags that decode a picture to `decoded` pixels for
    // `smallest` (see decode).
    static int decodeFlags(QSize decoded, QSize smallest);

private:
    // A picture to decode into, and the slot it goes back to.
    QImage takePicture(QSize size, size_t *slot);

    void *m_handle;
    // Pictures decoded before: one nobody else holds any more is written
    // over, which spares a fresh allocation and its page faults per picture.
    std::array<QImage, 3> m_pictures;
    size_t m_nextSlot = 0;
};

} // namespace dalvo
