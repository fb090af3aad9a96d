// Runs the editor on the headless backend and plays a script into it (see
// docs/driver.md).
//
//   vx_drive [--screen WIDTHxHEIGHT] SCRIPT
//
// Prints what the script asks for; exits 0 when every check held, 1 when one
// failed (the message names the script line), 2 for bad arguments or a script
// that cannot be read, 3 when the program ended before the script did (the
// message names the first line left), 4 when the program left hooks or GDI
// objects behind.
#include <cstdio>
#include <cstring>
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
  std::fprintf(stderr, "usage: vx_drive [--screen WIDTHxHEIGHT] SCRIPT\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int width = 1280;
  int height = 800;
  std::string scriptPath;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--screen") == 0 && i + 1 < argc) {
      if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2 || width < 320 || height < 240 || width > 8192 ||
          height > 8192)
        return Usage();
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
  try {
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
