/*
 * Uses the kernel's Landlock so that the calling process can change files only beneath given
 * folders and /dev. A ruleset names the kinds of change it handles, and each allowed folder adds a
 * rule. Then no-new-privileges is set and the ruleset is applied; after that its descriptor is
 * closed. Kinds that newer kernels add are handled only when the ABI version reports them.
 */
#include "Confinement.h"

#include <fcntl.h>
#include <linux/landlock.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>

namespace {

#ifndef LANDLOCK_ACCESS_FS_REFER
// Defined for kernel headers that lack these bits; they are handled only when the running kernel's
// ABI reaches 2 or 3.
#define LANDLOCK_ACCESS_FS_REFER (1ULL << 13)
#endif
#ifndef LANDLOCK_ACCESS_FS_TRUNCATE
#define LANDLOCK_ACCESS_FS_TRUNCATE (1ULL << 14)
#endif

// Only these kinds of change are handled; reading and executing are not, so they stay allowed
// everywhere.
constexpr std::uint64_t Changes = LANDLOCK_ACCESS_FS_WRITE_FILE | LANDLOCK_ACCESS_FS_REMOVE_DIR |
                                  LANDLOCK_ACCESS_FS_REMOVE_FILE | LANDLOCK_ACCESS_FS_MAKE_CHAR |
                                  LANDLOCK_ACCESS_FS_MAKE_DIR | LANDLOCK_ACCESS_FS_MAKE_REG |
                                  LANDLOCK_ACCESS_FS_MAKE_SOCK | LANDLOCK_ACCESS_FS_MAKE_FIFO |
                                  LANDLOCK_ACCESS_FS_MAKE_BLOCK | LANDLOCK_ACCESS_FS_MAKE_SYM;

bool Allow(int ruleset, const char* path, std::uint64_t access) {
  landlock_path_beneath_attr rule{};
  rule.allowed_access = access;
  rule.parent_fd = open(path, O_PATH | O_CLOEXEC);
  if (rule.parent_fd < 0)
    return false;
  const long done = syscall(SYS_landlock_add_rule, ruleset, LANDLOCK_RULE_PATH_BENEATH, &rule, 0);
  close(rule.parent_fd);
  return done == 0;
}

// With no attribute and the version flag, the call returns the highest supported ABI, or -1 when
// Landlock is absent or disabled.
long Abi() { return syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION); }

}  // namespace

bool CanConfine() { return Abi() >= 1; }

bool ConfineWritesTo(const std::vector<std::string>& folders) {
  const long abi = Abi();
  if (abi < 1)
    return false;
  std::uint64_t handled = Changes;
  if (abi >= 2)
    handled |= LANDLOCK_ACCESS_FS_REFER;
  if (abi >= 3)
    handled |= LANDLOCK_ACCESS_FS_TRUNCATE;
  landlock_ruleset_attr attr{};
  attr.handled_access_fs = handled;
  const int ruleset = static_cast<int>(syscall(SYS_landlock_create_ruleset, &attr, sizeof(attr), 0));
  if (ruleset < 0)
    return false;
  // In /dev only writing and truncating are allowed, so device writes keep working while nothing
  // can be made or removed there.
  bool ruled = Allow(ruleset, "/dev", LANDLOCK_ACCESS_FS_WRITE_FILE | (handled & LANDLOCK_ACCESS_FS_TRUNCATE));
  // The && stops adding rules at the first folder that fails, and then the process is left
  // unconfined.
  for (const std::string& folder : folders)
    ruled = ruled && Allow(ruleset, folder.c_str(), handled);
  // landlock_restrict_self refuses an unprivileged caller unless no-new-privileges is set first.
  const bool confined =
      ruled && prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && syscall(SYS_landlock_restrict_self, ruleset, 0) == 0;
  close(ruleset);
  return confined;
}
