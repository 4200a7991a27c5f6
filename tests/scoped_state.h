// SPDX-License-Identifier: MIT
// Process-wide state that a test changes for as long as a guard lives: the working directory,
// the global C++ locale, the time zone, a resource limit and the action of a signal. Each guard
// puts the previous state back when it goes. Also the count of open file descriptors, which a
// test compares before and after an operation.
#pragma once

#include <sys/resource.h>

#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iterator>
#include <locale>
#include <optional>
#include <string>
#include <system_error>

namespace zel::testing {

// The number of file descriptors this process holds open right now.
inline std::size_t OpenDescriptorCount() {
  return static_cast<std::size_t>(std::distance(
      std::filesystem::directory_iterator("/proc/self/fd"), std::filesystem::directory_iterator()));
}

// Makes dir the working directory for as long as it lives, then goes back.
class WorkingDirectory {
 public:
  explicit WorkingDirectory(const std::filesystem::path& dir)
      : saved(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
  }
  ~WorkingDirectory() {
    std::error_code ignored;
    std::filesystem::current_path(saved, ignored);
  }

  WorkingDirectory(const WorkingDirectory&) = delete;
  WorkingDirectory& operator=(const WorkingDirectory&) = delete;

 private:
  const std::filesystem::path saved;
};

// Sets the soft limit of resource (RLIMIT_NOFILE, RLIMIT_FSIZE) for as long as it lives, then
// puts the previous one back. Set() tells whether the limit could be set.
class ResourceLimit {
 public:
  ResourceLimit(int resource, rlim_t soft) : resource(resource) {
    set = ::getrlimit(resource, &saved) == 0;
    rlimit lowered = saved;
    lowered.rlim_cur = soft;
    set = set && ::setrlimit(resource, &lowered) == 0;
  }
  ~ResourceLimit() {
    if (set) {
      ::setrlimit(resource, &saved);
    }
  }

  ResourceLimit(const ResourceLimit&) = delete;
  ResourceLimit& operator=(const ResourceLimit&) = delete;

  bool Set() const { return set; }

 private:
  const int resource;
  rlimit saved{};
  bool set = false;
};

// Ignores signal (SIGXFSZ, so that a write past the file size limit fails with EFBIG instead
// of ending the process) for as long as it lives, then puts the previous action back.
class IgnoredSignal {
 public:
  explicit IgnoredSignal(int signal) : signal(signal), saved(std::signal(signal, SIG_IGN)) {}
  ~IgnoredSignal() { std::signal(signal, saved); }

  IgnoredSignal(const IgnoredSignal&) = delete;
  IgnoredSignal& operator=(const IgnoredSignal&) = delete;

 private:
  const int signal;
  void (*const saved)(int);
};

// Installs a global locale for as long as it lives, then puts the previous one back.
class GlobalLocale {
 public:
  explicit GlobalLocale(const std::locale& locale) : saved(std::locale::global(locale)) {}
  ~GlobalLocale() { std::locale::global(saved); }

  GlobalLocale(const GlobalLocale&) = delete;
  GlobalLocale& operator=(const GlobalLocale&) = delete;

 private:
  const std::locale saved;
};

// Sets the process's time zone for as long as it lives, and puts the old one back.
class TimeZone {
 public:
  explicit TimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) {
      saved = old;
    }
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  ~TimeZone() {
    if (saved) {
      ::setenv("TZ", saved->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }
  TimeZone(const TimeZone&) = delete;
  TimeZone& operator=(const TimeZone&) = delete;

 private:
  std::optional<std::string> saved;
};

// A decimal comma and dots between groups of three digits: what a user's locale might bring.
class CommaDecimalPoint : public std::numpunct<char> {
 protected:
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

inline std::locale CommaDecimalLocale() {
  return std::locale(std::locale::classic(), new CommaDecimalPoint);
}

}  // namespace zel::testing
