// Libraries that keep a little memory of their own until the process ends: Mesa's software driver when a picture is
// resized, and fontconfig's caches. The sanitised build's leak checker is told that these are theirs, not ours. The
// reserved name is the one the leak checker looks for.
extern "C" [[gnu::used]] const char* __lsan_default_suppressions() { // NOLINT(bugprone-reserved-identifier)
    return "leak:swrast_dri.so\n"
           "leak:libfontconfig.so\n";
}

// The software driver's rendering threads are still running at exit, and the leak checker's record of their dynamic
// thread-local storage, which it keeps by watching each look-up, held a range that starts at no address: walking it
// crashed the checker's own thread in some builds ("Tracer caught signal 11"). Without that record the checker still
// takes everything the dynamic loader allocated, that storage among it, as reachable, so no leak goes unseen.
extern "C" [[gnu::used]] const char* __asan_default_options() { // NOLINT(bugprone-reserved-identifier)
    return "intercept_tls_get_addr=0";
}
