// A home of its own for a whole test program: $HOME and the XDG folders point
// into a temporary folder while the tests run, so nothing a test (or a program
// it starts) reads or writes by default - the preset library, settings.ini,
// Qt's runtime folder - is the person's own. The folder is removed and the
// environment put back when the program's tests end.
#pragma once

#include <sys/stat.h>

#include <filesystem>

#include "scoped_environment.h"
#include "temp_folder.h"

namespace test_support {

class SandboxedHome {
 public:
  SandboxedHome() {
    const auto& home = folder_.path();
    const auto make = [&](const char* name) {
      const auto path = home / name;
      std::filesystem::create_directories(path);
      return path.string();
    };
    environment_.set("HOME", home.string());
    environment_.set("XDG_CONFIG_HOME", make("config"));
    environment_.set("XDG_DATA_HOME", make("data"));
    environment_.set("XDG_CACHE_HOME", make("cache"));
    environment_.set("XDG_STATE_HOME", make("state"));
    const std::string runtime = make("runtime");
    ::chmod(runtime.c_str(), 0700);  // Qt refuses a runtime folder others may enter
    environment_.set("XDG_RUNTIME_DIR", runtime);
  }
  const std::filesystem::path& path() const { return folder_.path(); }

 private:
  TempFolder folder_{"zorvi-home"};  // made first, removed last
  ScopedEnvironment environment_;
};

}  // namespace test_support
