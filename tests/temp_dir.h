// SPDX-License-Identifier: MIT
// TempDir makes a fresh, empty folder for one test and removes it with everything in it when
// the test ends, so tests that write files stay apart from each other and from the source tree.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace zel::testing {

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zellib-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) {
      path = pattern;
    }
  }

  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }

  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return path; }

  // The full path of name inside the folder.
  std::string File(const std::string& name) const { return (path / name).string(); }

  // Writes content byte for byte to name inside the folder and returns its full path.
  std::string Write(const std::string& name, const std::string& content) const {
    const std::string full = File(name);
    std::ofstream out(full, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    return full;
  }

 private:
  std::filesystem::path path;
};

}  // namespace zel::testing
