// A scratch directory per test, removed afterwards.
#pragma once

#include <string>
#include <string_view>

namespace judgekit::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // Full path of a file in the directory.
  std::string File(std::string_view name) const;
  // Writes a file in the directory; returns its full path.
  std::string Write(std::string_view name, std::string_view bytes) const;
  // The file's bytes; "<missing>" when it does not exist.
  std::string Read(std::string_view name) const;
  bool Exists(std::string_view name) const;

 private:
  std::string path_;
};

}  // namespace judgekit::testing
