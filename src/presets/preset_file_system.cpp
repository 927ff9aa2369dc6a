#include "presets/preset_file_system.h"

#include <fstream>
#include <system_error>

namespace presets {

namespace fs = std::filesystem;

std::optional<std::string> DiskFileSystem::readFile(const fs::path& path, std::size_t limit) const {
  std::error_code error;
  // Only regular files: a folder or a pipe under a preset's name would fail or block.
  if (!fs::is_regular_file(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string content(limit + 1, '\0');
  in.read(content.data(), static_cast<std::streamsize>(content.size()));
  if (in.bad()) return std::nullopt;
  content.resize(static_cast<std::size_t>(in.gcount()));
  return content;
}

bool DiskFileSystem::writeFile(const fs::path& path, std::string_view bytes) {
  // The leading dot keeps the temporary out of the preset list even if it is left behind.
  const fs::path temporary = path.parent_path() / ("." + path.filename().string() + ".saving");
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      out.close();
      std::error_code ignored;
      fs::remove(temporary, ignored);
      return false;
    }
  }
  std::error_code error;
  fs::rename(temporary, path, error);
  if (error) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    return false;
  }
  return true;
}

std::vector<std::string> DiskFileSystem::listFiles(const fs::path& folder) const {
  std::vector<std::string> names;
  std::error_code error;
  fs::directory_iterator it(folder, error);
  if (error) return names;
  for (; it != fs::directory_iterator(); it.increment(error)) {
    if (error) break;
    std::error_code typeError;
    if (it->is_regular_file(typeError)) names.push_back(it->path().filename().string());
  }
  return names;
}

}  // namespace presets
