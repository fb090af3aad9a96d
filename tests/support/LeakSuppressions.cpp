// LeakSanitizer reads its default suppressions from this hook. Fontconfig
// keeps parts of a parsed configuration reachable only through its own
// offset-encoded pointers, which the leak checker cannot follow, so the
// rule sets of both our private configuration and the default one that
// Pango's loader thread reads look lost at exit. Nothing of ours is hidden
// by this: only allocations made inside libfontconfig are matched.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
