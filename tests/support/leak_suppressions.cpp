// Read by the leak sanitizer. The software renderer and its shader compiler keep a little memory for good.
extern "C" const char* __lsan_default_suppressions() { return "leak:swrast_dri.so\nleak:libLLVM\n"; }
