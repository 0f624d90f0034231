// Read by the leak sanitizer. The software renderer keeps a little memory for good, whatever we release.
extern "C" const char* __lsan_default_suppressions() { return "leak:swrast_dri.so\n"; }
