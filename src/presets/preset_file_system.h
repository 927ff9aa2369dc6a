// The few file-system operations the preset library needs, behind an interface
// so tests can run against a temporary folder or a fake.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace presets {

class PresetFileSystem {
 public:
  virtual ~PresetFileSystem() = default;
  // The content of a regular file, at most limit + 1 bytes (so a caller sees
  // that it is too long); nullopt when it cannot be opened as a regular file.
  virtual std::optional<std::string> readFile(const std::filesystem::path& path, std::size_t limit) const = 0;
  // Creates or replaces the file; false when that fails.
  virtual bool writeFile(const std::filesystem::path& path, std::string_view bytes) = 0;
  // The names of the regular files in a folder, in no particular order; empty
  // when the folder cannot be read.
  virtual std::vector<std::string> listFiles(const std::filesystem::path& folder) const = 0;
};

class DiskFileSystem final : public PresetFileSystem {
 public:
  std::optional<std::string> readFile(const std::filesystem::path& path, std::size_t limit) const override;
  // Writes a hidden temporary file beside the target and renames it over the
  // target, so a failed save never leaves half a preset under the real name.
  bool writeFile(const std::filesystem::path& path, std::string_view bytes) override;
  std::vector<std::string> listFiles(const std::filesystem::path& folder) const override;
};

}  // namespace presets
