#include "camera/TurboJpegDecompressor.h"

#include <atomic>
#include <turbojpeg.h>

namespace dalvo {

namespace {

// Format_RGB32 is one 0xffRRGGBB word per pixel, so its byte order follows
// the machine's.
constexpr int ShownPixelFormat = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? TJPF_BGRX : TJPF_XRGB;

// Bigger pictures than 8K UHD are refused before memory is taken for them: a
// header alone could otherwise ask for gigabytes.
constexpr qint64 MaxPixels = qint64(7680) * 4320;
constexpr int MaxSide = 8192;

QString lastError(tjhandle handle)
{
    return QString::fromLocal8Bit(tjGetErrorStr2(handle));
}

} // namespace

TurboJpegDecompressor::TurboJpegDecompressor()
    : m_handle(tjInitDecompress())
{
}

TurboJpegDecompressor::~TurboJpegDecompressor()
{
    if (m_handle)
        tjDestroy(m_handle);
}

QSize TurboJpegDecompressor::scaledSize(QSize size, QSize smallest)
{
    if (smallest.isEmpty())
        return size;
    int count = 0;
    const tjscalingfactor *factors = tjGetScalingFactors(&count);
    QSize best = size;
    for (int i = 0; factors && i < count; ++i) {
        const tjscalingfactor factor = factors[i];
        // Only the halving factors have the decoder's SIMD code: the others
        // decode slower than the full size.
        if (factor.num != 1 || (factor.denom & (factor.denom - 1)) != 0)
            continue;
        const QSize scaled(TJSCALED(size.width(), factor), TJSCALED(size.height(), factor));
        if (scaled.width() >= smallest.width() && scaled.height() >= smallest.height() && scaled.width() < best.width())
            best = scaled;
    }
    return best;
}

int TurboJpegDecompressor::decodeFlags(QSize decoded, QSize smallest)
{
    // Where the picture is drawn smaller than it is decoded, its colour is
    // widened by repeating samples rather than by smoothing between them, as
    // video players do: the drawing's own smoothing hides the difference, and
    // the decode takes a tenth less time. Drawn at its size or larger, the
    // picture keeps the smoother colour.
    const bool drawnSmaller
        = !smallest.isEmpty() && (smallest.width() < decoded.width() || smallest.height() < decoded.height());
    return drawnSmaller ? TJFLAG_FASTUPSAMPLE : 0;
}

QImage TurboJpegDecompressor::decode(QByteArrayView jpeg, QSize smallest, QString *error)
{
    if (!m_handle) {
        *error = QStringLiteral("no JPEG decompressor: %1").arg(lastError(nullptr));
        return {};
    }
    const auto *bytes = reinterpret_cast<const unsigned char *>(jpeg.data());
    const auto size = static_cast<unsigned long>(jpeg.size());
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colorspace = 0;
    if (tjDecompressHeader3(m_handle, bytes, size, &width, &height, &subsampling, &colorspace) != 0) {
        *error = lastError(m_handle);
        return {};
    }
    if (width <= 0 || height <= 0 || width > MaxSide || height > MaxSide || qint64(width) * height > MaxPixels) {
        *error = QStringLiteral("picture of %1 x %2 pixels refused").arg(width).arg(height);
        return {};
    }
    const QSize scaled = scaledSize(QSize(width, height), smallest);
    size_t slot = 0;
    QImage image = takePicture(scaled, &slot);
    if (image.isNull()) {
        *error = QStringLiteral("no memory for a picture of %1 x %2 pixels").arg(width).arg(height);
        return {};
    }
    const int result = tjDecompress2(m_handle, bytes, size, image.bits(), scaled.width(), int(image.bytesPerLine()),
                                     scaled.height(), ShownPixelFormat, decodeFlags(scaled, smallest));
    m_pictures[slot] = image;
    if (result != 0 && tjGetErrorCode(m_handle) == TJERR_FATAL) {
        // A warning (a picture cut short, say) still leaves a usable picture.
        *error = lastError(m_handle);
        return {};
    }
    return image;
}

QImage TurboJpegDecompressor::takePicture(QSize size, size_t *slot)
{
    for (size_t i = 0; i < m_pictures.size(); ++i) {
        // Held here alone, so no other thread can take hold of it meanwhile;
        // moved out, it is written without a copy.
        if (m_pictures[i].size() == size && m_pictures[i].isDetached()) {
            // Whatever the last holder did with the pixels happened before.
            std::atomic_thread_fence(std::memory_order_acquire);
            *slot = i;
            return std::move(m_pictures[i]);
        }
    }
    *slot = m_nextSlot;
    m_nextSlot = (m_nextSlot + 1) % m_pictures.size();
    return QImage(size, QImage::Format_RGB32);
}

} // namespace dalvo
