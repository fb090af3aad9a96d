// Runs the editor on the headless backend and plays a script into it (see
// docs/driver.md).
//
//   vx_drive [--screen WIDTHxHEIGHT] [--data FOLDER] [--skin PATH] SCRIPT
//
// The editor keeps its skin folder in the per-user data folder; the driver
// gives it a fresh, empty one of its own (or FOLDER), so a run never depends
// on the skins of the person running it. --skin puts a package file or a skin
// folder there under the built-in skin's name, so it takes that skin's place.
//
// Prints what the script asks for; exits 0 when every check held, 1 when one
// failed (the message names the script line), 2 for bad arguments or a script
// that cannot be read, 3 when the program ended before the script did (the
// message names the first line left), 4 when the program left hooks or GDI
// objects behind.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "ComponentTargets.h"
#include "LeakCheck.h"
#include "Script.h"
#include "ScriptRunner.h"
#include "app/Editor.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/window/Clock.h"
#include "platform/window/WindowSystem.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: vx_drive [--screen WIDTHxHEIGHT] [--data FOLDER] [--skin PATH] SCRIPT\n");
  return 2;
}

// A fresh data folder, removed again when the run ends.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vx_drive-XXXXXX").string();
    if (mkdtemp(pattern.data()))
      path_ = pattern;
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    if (!path_.empty())
      std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Where the editor's "c:\Skins" lies inside a data folder.
std::filesystem::path SkinFolderIn(const std::filesystem::path& data) {
  return data / "vexlor-editor" / "drive_c" / "Skins";
}

void PlaceSkin(const std::filesystem::path& skin, const std::filesystem::path& data) {
  const std::filesystem::path folder = SkinFolderIn(data);
  std::filesystem::create_directories(folder);
  const std::string name = "BluePlastic (internal)";
  if (std::filesystem::is_directory(skin)) {
    std::filesystem::copy(skin, folder / name, std::filesystem::copy_options::recursive);
  } else {
    std::filesystem::copy_file(skin, folder / (name + ".asz"), std::filesystem::copy_options::overwrite_existing);
  }
}

}  // namespace

int main(int argc, char** argv) {
  int width = 1280;
  int height = 800;
  std::string scriptPath;
  std::string dataFolder;
  std::string skin;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--screen") == 0 && i + 1 < argc) {
      if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2 || width < 320 || height < 240 || width > 8192 ||
          height > 8192)
        return Usage();
    } else if (std::strcmp(argv[i], "--data") == 0 && i + 1 < argc) {
      dataFolder = argv[++i];
    } else if (std::strcmp(argv[i], "--skin") == 0 && i + 1 < argc) {
      skin = argv[++i];
    } else if (scriptPath.empty() && argv[i][0] != '-') {
      scriptPath = argv[i];
    } else {
      return Usage();
    }
  }
  if (scriptPath.empty())
    return Usage();
  std::ifstream in(scriptPath, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "vx_drive: cannot read %s\n", scriptPath.c_str());
    return 2;
  }
  std::ostringstream text;
  text << in.rdbuf();
  TemporaryFolder temporary;
  const std::filesystem::path data = dataFolder.empty() ? temporary.Path() : std::filesystem::path(dataFolder);
  if (data.empty()) {
    std::fprintf(stderr, "vx_drive: cannot make a data folder\n");
    return 2;
  }
  setenv("XDG_DATA_HOME", std::filesystem::absolute(data).c_str(), 1);
  try {
    if (!skin.empty())
      PlaceSkin(skin, data);
    std::vector<ScriptCommand> script = ParseScript(text.str(), scriptPath);
    VirtualClock clock(0);
    HeadlessBackend backend(width, height);
    WindowSystem system(clock, backend);
    DriverHooks hooks;
    hooks.Names = LocateComponent;
    hooks.Probe = ProbeComponent;
    ScriptRunner runner(std::move(script), scriptPath, clock, backend, std::cout, std::cerr, hooks);
    runner.Attach();
    const ResourceCounts before = CountResources(system);
    RunEditor();
    int status = runner.ProgramEnded();
    const std::string leaks = DescribeLeaks(before, CountResources(system));
    if (!leaks.empty()) {
      std::fprintf(stderr, "vx_drive: the program left behind %s\n", leaks.c_str());
      if (status == 0)
        status = 4;
    }
    return status;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vx_drive: %s\n", e.what());
    return 2;
  }
}
