// What opening a large key file costs the editor, against the least any
// program pays to look at the same bytes:
//   subject: the editor on the headless screen (the scripted-run driver)
//   opening a 100 MB key file through its Open dialog, to the moment it is
//   idle with the file shown: processor time of the whole process and its
//   peak resident size;
//   peer: a process that reads the file and counts its lines with memchr.
//
//   vx_open_cost DRIVER [TIME_RATIO_LIMIT [MEMORY_RATIO_LIMIT [MEGABYTES]]]
//
// Prints the figures; exits 1 when the time ratio (editor over peer) or the
// memory ratio (the editor's peak resident size over the file's size) does
// not hold. Run by `make bench`.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Run {
  double CpuMs = 0;
  long PeakKb = 0;
};

Run RunToEnd(std::vector<std::string> args, const fs::path& folder) {
  std::vector<char*> argv;
  for (std::string& a : args)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
    std::fprintf(stderr, "vx_open_cost: cannot start %s\n", argv[0]);
    std::exit(2);
  }
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "vx_open_cost: %s failed\n", args[0].c_str());
    std::exit(2);
  }
  return {
      (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3,
      usage.ru_maxrss};
}

Run Median(const std::vector<std::string>& args, const fs::path& folder, int times) {
  std::vector<Run> runs;
  for (int i = 0; i < times; ++i)
    runs.push_back(RunToEnd(args, folder));
  std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.CpuMs < b.CpuMs; });
  return runs[runs.size() / 2];
}

// Key-file-like lines: a name, a long hexadecimal key, CR LF.
void WriteKeyFile(const fs::path& path, std::size_t bytes) {
  std::ofstream out(path, std::ios::binary);
  std::string line;
  unsigned state = 12345;
  for (std::size_t written = 0, n = 0; written < bytes; ++n) {
    line = "key" + std::to_string(n) + " = ";
    while (line.size() < 72) {
      state = state * 1103515245u + 12345u;
      line += "0123456789abcdef"[(state >> 16) & 15];
    }
    line += "\r\n";
    out << line;
    written += line.size();
  }
}

// The peer: read the whole file, count its lines.
int ReadAndCountLines(const char* path) {
  const int fd = ::open(path, O_RDONLY);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0)
    return 2;
  std::vector<char> bytes(static_cast<std::size_t>(st.st_size));
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n <= 0)
      return 2;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  std::size_t lines = 1;
  const char* p = bytes.data();
  const char* end = p + bytes.size();
  while ((p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)))) != nullptr) {
    ++lines;
    ++p;
  }
  return lines > 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--peer")
    return ReadAndCountLines(argv[2]);
  if (argc < 2) {
    std::fprintf(stderr, "usage: vx_open_cost DRIVER [TIME_RATIO_LIMIT [MEMORY_RATIO_LIMIT [MEGABYTES]]]\n");
    return 2;
  }
  const std::string driver = fs::absolute(argv[1]).string();
  const double timeLimit = argc > 2 ? std::atof(argv[2]) : 10.0;
  const double memoryLimit = argc > 3 ? std::atof(argv[3]) : 3.0;
  const std::size_t megabytes = argc > 4 ? static_cast<std::size_t>(std::atol(argv[4])) : 100;

  const fs::path folder = fs::temp_directory_path() / ("vx-open-cost-" + std::to_string(getpid()));
  fs::create_directories(folder);
  const fs::path file = folder / "big.key";
  WriteKeyFile(file, megabytes << 20);
  const double fileKb = static_cast<double>(fs::file_size(file)) / 1024.0;
  std::ofstream(folder / "open.script") << "click Form1.sPanel1.GroupBox1.sBitBtn1\n"
                                           "type \"big.key\"\n"
                                           "key Enter\n"
                                           "expect enabled Form1.sBitBtn2\n";

  const std::string self = fs::canonical("/proc/self/exe").string();
  const Run peer = Median({self, "--peer", file.string()}, folder, 5);
  const Run editor = Median({driver, (folder / "open.script").string()}, folder, 3);
  fs::remove_all(folder);

  const double timeRatio = editor.CpuMs / std::max(peer.CpuMs, 0.001);
  const double memoryRatio = static_cast<double>(editor.PeakKb) / fileKb;
  std::printf(
      "opening a %.0f MB key file to idle (headless, processor time, median): editor %.0f ms, read + memchr line "
      "count %.0f ms: ratio %.2f (limit %.2f)\n",
      fileKb / 1024, editor.CpuMs, peer.CpuMs, timeRatio, timeLimit);
  std::printf("peak resident size: editor %.0f MB, %.2f times the file (limit %.2f); peer %.0f MB\n",
              static_cast<double>(editor.PeakKb) / 1024, memoryRatio, memoryLimit,
              static_cast<double>(peer.PeakKb) / 1024);
  return timeRatio <= timeLimit && memoryRatio <= memoryLimit ? 0 : 1;
}
