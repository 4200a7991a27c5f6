// SPDX-License-Identifier: MIT
// Whether the tests run under AddressSanitizer, which takes far more address space than an
// ordinary run and keeps freed memory mapped for a while, to catch uses after it was freed.
#pragma once

namespace zel::testing {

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

}  // namespace zel::testing
