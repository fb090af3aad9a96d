#include <cstdio>

// The editor's windows stand on the platform layer's windows and the skin
// engine, which are still being built; until then the program says so.
int main() {
  std::puts("Vexlor Editor: the rendering core is built; the windows and the editor are not yet.");
  return 0;
}
