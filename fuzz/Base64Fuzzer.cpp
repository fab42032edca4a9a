// House details and camera commands carry Base64 from the network.
#include "text/Base64.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // A message's bytes decode as the text they are read as.
    if (dalvo::Base64::DecodeToBytes(QByteArrayView(bytes)) != dalvo::Base64::DecodeToBytes(QString::fromLatin1(bytes)))
        std::abort();
    // Text from elsewhere may hold any code unit.
    QString wide(qsizetype(size / 2), Qt::Uninitialized);
    std::memcpy(wide.data(), data, size / 2 * sizeof(QChar));
    dalvo::Base64::Decode(wide);
    // Whatever is encoded decodes back to the same bytes.
    if (dalvo::Base64::DecodeToBytes(dalvo::Base64::EncodeBytes(bytes)) != bytes)
        std::abort();
    return 0;
}
