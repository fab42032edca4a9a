// Camera streams and snapshots are bytes from the network: the marker search
// cuts them into pictures and TurboJPEG decodes those.
#include "camera/JpegPictureScanner.h"
#include "camera/TurboJpegDecompressor.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

QList<QByteArray> pictures(QByteArrayView bytes, qsizetype arrival)
{
    dalvo::JpegPictureScanner scanner;
    QList<QByteArray> found;
    for (qsizetype at = 0; at < bytes.size(); at += arrival) {
        scanner.append(bytes.sliced(at, std::min(arrival, bytes.size() - at)));
        for (;;) {
            dalvo::JpegPictureScanner::Result result = scanner.next();
            if (result.found == dalvo::JpegPictureScanner::Found::Nothing)
                break;
            found << result.picture;
        }
    }
    return found;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    // The first byte picks the size of the arrivals.
    const QByteArrayView bytes(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    const QList<QByteArray> whole = pictures(bytes, qMax<qsizetype>(bytes.size(), 1));
    // Where the arrivals split the bytes changes nothing.
    if (pictures(bytes, data[0] % 64 + 1) != whole)
        std::abort();
    dalvo::TurboJpegDecompressor decompressor;
    for (const QByteArray &picture : whole) {
        if (!picture.startsWith("\xff\xd8") || !picture.endsWith("\xff\xd9"))
            std::abort();
        QString error;
        const QImage image = decompressor.decode(picture, {}, &error);
        if (image.isNull() == error.isEmpty())
            std::abort();
    }
    return 0;
}
