#pragma once

// For test programs that measure memory: under AddressSanitizer freed memory
// is not held back for checking (it would count as growth), and sizes that
// take long there are smaller.

#if defined(__SANITIZE_ADDRESS__)
#define DALVO_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DALVO_ASAN 1
#endif
#endif

#ifdef DALVO_ASAN
extern "C" inline __attribute__((visibility("default"), used)) const char *__asan_default_options()
{
    return "quarantine_size_mb=0";
}
#endif

namespace dalvo::test {

#ifdef DALVO_ASAN
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif

constexpr int scaled(int size)
{
    return Sanitized ? size / 5 : size;
}

} // namespace dalvo::test
