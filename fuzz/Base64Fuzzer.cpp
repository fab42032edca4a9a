// House details and camera commands carry Base64 from the network.
#include "text/Base64.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString text = QString::fromLatin1(bytes);
    dalvo::Base64::Decode(text);
    // Whatever is encoded decodes back to the same bytes.
    if (dalvo::Base64::DecodeToBytes(dalvo::Base64::EncodeBytes(bytes)) != bytes)
        std::abort();
    return 0;
}
