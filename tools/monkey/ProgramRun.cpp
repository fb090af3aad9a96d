/*
 * Runs the driver once on a script in a child process and sorts out how it ended. RunProgram
 * writes the script, then forks a child. The child makes itself a process group, sends standard
 * error to a log and, when the kernel can, confines its writes before exec. The parent polls until
 * the time limit, then kills the group. Classify turns the status and the log into a RunOutcome.
 * runningChild is shared with the signal handler.
 */
#include "ProgramRun.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "Confinement.h"

namespace {

// The driver running now, for the interrupt handler: it runs in a process
// group of its own, which a terminal's Ctrl+C does not reach.
volatile sig_atomic_t runningChild = 0;

// The negative pid kills the whole group. Then the default action is restored and the signal
// raised again, so the process ends as that signal would have ended it.
void StopChildAndExit(int signal) {
  if (runningChild > 0)
    kill(-runningChild, SIGKILL);
  std::signal(signal, SIG_DFL);
  raise(signal);
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The whole line of `log` holding `needle`, or empty.
std::string LineWith(const std::string& log, const char* needle) {
  const std::size_t at = log.find(needle);
  if (at == std::string::npos)
    return {};
  const std::size_t start = log.rfind('\n', at);
  const std::size_t begin = start == std::string::npos ? 0 : start + 1;
  const std::size_t end = log.find('\n', at);
  return log.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

std::string FirstLine(const std::string& log) { return log.substr(0, log.find('\n')); }

// The line number in "run.script:N: the program ended before this line".
std::size_t EndedBeforeLine(const std::string& log) {
  const std::string line = LineWith(log, ": the program ended before this line");
  // For "run.script:42: the program ended before this line", colon is the one before the message
  // and before is the one after the script name, and 42 is read between them. With no such line,
  // both searches fail and the result is 0.
  const std::size_t colon = line.rfind(':', line.find(": the program ended"));
  const std::size_t before = colon == std::string::npos ? std::string::npos : line.rfind(':', colon - 1);
  if (before == std::string::npos)
    return 0;
  return static_cast<std::size_t>(std::strtoul(line.c_str() + before + 1, nullptr, 10));
}

// The checks go in order: sanitizer lines whatever the status, then death by signal, then a "left
// behind" line, then the exit code.
RunOutcome Classify(int status, const std::string& log) {
  RunOutcome outcome;
  outcome.Log = log;
  for (const char* report : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"}) {
    if (std::string line = LineWith(log, report); !line.empty()) {
      outcome.What = RunOutcome::Kind::Sanitizer;
      outcome.Detail = line;
      return outcome;
    }
  }
  if (WIFSIGNALED(status)) {
    outcome.What = RunOutcome::Kind::Crash;
    outcome.Detail =
        std::string("killed by signal ") + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")";
    return outcome;
  }
  if (std::string line = LineWith(log, "left behind"); !line.empty()) {
    outcome.What = RunOutcome::Kind::Leak;
    outcome.Detail = line;
    return outcome;
  }
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (code == 0)
    return outcome;
  if (code == 3) {
    const std::size_t line = EndedBeforeLine(log);
    if (line > 1) {
      outcome.What = RunOutcome::Kind::EndedEarly;
      outcome.StepsPlayed = line - 1;
      return outcome;
    }
  }
  outcome.What = RunOutcome::Kind::DriverError;
  outcome.Detail = "driver status " + std::to_string(code) + ": " + FirstLine(log);
  return outcome;
}

}  // namespace

const char* KindName(RunOutcome::Kind kind) {
  switch (kind) {
    case RunOutcome::Kind::Clean:
      return "clean";
    case RunOutcome::Kind::EndedEarly:
      return "ended early";
    case RunOutcome::Kind::Sanitizer:
      return "sanitizer report";
    case RunOutcome::Kind::Crash:
      return "crash";
    case RunOutcome::Kind::Hang:
      return "hang";
    case RunOutcome::Kind::Leak:
      return "leak";
    case RunOutcome::Kind::DriverError:
      return "driver error";
  }
  return "?";
}

bool IsFailure(RunOutcome::Kind kind) {
  return kind != RunOutcome::Kind::Clean && kind != RunOutcome::Kind::EndedEarly;
}

void StopRunsOnInterrupt() {
  std::signal(SIGINT, StopChildAndExit);
  std::signal(SIGTERM, StopChildAndExit);
}

bool RunsAreConfined() {
  static const bool confined = [] {
    const bool can = CanConfine();
    if (!can)
      std::fprintf(stderr, "monkey: this kernel cannot confine the program's writes; it runs unconfined\n");
    return can;
  }();
  return confined;
}

RunOutcome RunProgram(const RunSettings& settings, const std::vector<std::string>& steps) {
  const std::string script = settings.Scratch + "/run.script";
  const std::string logPath = settings.Scratch + "/run.log";
  {
    // The inner scope closes the stream, so the script is complete on disk before the child reads
    // it.
    std::ofstream out(script, std::ios::binary | std::ios::trunc);
    for (const std::string& step : steps)
      out << step << '\n';
  }
  // The program's own data (its skin folder) lies beside the folder it plays
  // in, so the file dialogs list only the fixtures there.
  const std::string data = settings.Scratch + "/data";
  std::error_code ignored;
  std::filesystem::create_directories(data, ignored);
  // This is decided before fork so that the first call, and its one warning, happen in the parent;
  // if it were called in each child, the warning would repeat every run.
  const bool confine = RunsAreConfined();
  const pid_t pid = fork();
  if (pid < 0) {
    RunOutcome failed;
    failed.What = RunOutcome::Kind::DriverError;
    failed.Detail = "cannot start the driver";
    return failed;
  }
  if (pid == 0) {
    // Its own group lets the timeout and the interrupt handler kill the driver together with
    // everything it started.
    setpgid(0, 0);
    const int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int null = open("/dev/null", O_RDWR | O_CLOEXEC);
    // Exit codes 126, 125 and 127 (setup, confinement, exec failed) reach Classify as driver
    // errors.
    if (log < 0 || null < 0 || chdir(settings.Folder.c_str()) != 0)
      _exit(126);
    dup2(null, 0);
    dup2(null, 1);
    dup2(log, 2);
    // The log lies in Scratch, outside both allowed folders, so it must be opened before
    // confinement; Landlock checks only later opens.
    if (confine && !ConfineWritesTo({settings.Folder, data}))
      _exit(125);
    execl(settings.Driver.c_str(), settings.Driver.c_str(), "--data", data.c_str(), script.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  runningChild = pid;
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<long>(settings.TimeLimitS * 1000));
  int status = 0;
  for (;;) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) {
      runningChild = 0;
      break;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      // The child is also killed directly, because the group exists only once the child has run
      // setpgid; waitpid then reaps it.
      kill(-pid, SIGKILL);
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      runningChild = 0;
      RunOutcome hang;
      hang.What = RunOutcome::Kind::Hang;
      hang.Detail = "still running after " + std::to_string(static_cast<int>(settings.TimeLimitS)) + " s";
      hang.Log = ReadAll(logPath);
      return hang;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return Classify(status, ReadAll(logPath));
}
