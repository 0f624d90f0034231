// Settings for the sanitizers of checked builds, read by them as the process starts.

// The software renderer and its shader compiler keep a little memory for good.
extern "C" const char* __lsan_default_suppressions() { return "leak:swrast_dri.so\nleak:libLLVM\n"; }

// The leak check follows the dynamic thread-local blocks that it sees handed out, and now and then
// notes a bogus one for the renderer's library, then crashes scanning it. Our own thread-local data
// is static, which the check reads either way.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
