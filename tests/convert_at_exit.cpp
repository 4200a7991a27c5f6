// SPDX-License-Identifier: MIT
// A program whose static object converts numbers in its destructor, as programs that read or
// write their configuration while they shut down do. The object is built before main, so it is
// destroyed after everything the library made during main. It prints each token and what it
// converted to, one line each, to standard output.
//
// The GNU C library answers every request for the "C" locale with its one static locale object
// and frees nothing, so a locale used after it was freed would go unseen. Here newlocale hands
// out a copy of its own on the heap and freelocale wipes and frees it, as C libraries that
// allocate each locale object do: a conversion with a freed locale then fails or crashes.

#include <dlfcn.h>
#include <locale.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "zelreadcfg.h"

#if defined(__GLIBC__)
extern "C" locale_t newlocale(int categoryMask, const char* locale, locale_t base) {
  using Newlocale = locale_t (*)(int, const char*, locale_t);
  static const auto next = reinterpret_cast<Newlocale>(::dlsym(RTLD_NEXT, "newlocale"));
  const locale_t made = next(categoryMask, locale, base);
  if (made == static_cast<locale_t>(nullptr) || base != static_cast<locale_t>(nullptr)) {
    return made;
  }
  auto* const copy = static_cast<locale_t>(std::malloc(sizeof *made));
  if (copy != static_cast<locale_t>(nullptr)) {
    std::memcpy(copy, made, sizeof *made);
  }
  return copy;
}

extern "C" void freelocale(locale_t locale) {
  std::memset(locale, 0, sizeof *locale);
  std::free(locale);
}
#endif

namespace {

void PrintConversion(const char* token) {
  double number = -1;
  const bool converted = zel::zellib::ConvertDouble(token, number);
  std::printf("%s %s %.17g\n", token, converted ? "converts to" : "fails, stays", number);
}

// Underflow goes through the C library's conversion with the standard library of GCC too; the
// others do so with libc++.
struct ConvertsAtExit {
  ~ConvertsAtExit() {
    for (const char* token : {"2.5", "-1.25e2", "1e-400", "4.9e-324"}) {
      PrintConversion(token);
    }
    std::fflush(stdout);
  }
} convertsAtExit;

}  // namespace

int main() {
  // The first conversions of the process, after convertsAtExit was built.
  double number = 0;
  const bool converted =
      zel::zellib::ConvertDouble("1e-400", number) && zel::zellib::ConvertDouble("0.5", number);
  return converted ? 0 : 1;
}
