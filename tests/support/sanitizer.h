#pragma once

// Whether AddressSanitizer watches this build: it reserves terabytes of
// address space and holds freed memory in quarantine, so limits and peaks of
// memory say nothing of the code under it.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif
