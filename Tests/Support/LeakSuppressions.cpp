// Libraries that keep a little memory of their own until the process ends: Mesa's software driver when a picture is
// resized, and fontconfig's caches. The sanitised build's leak checker is told that these are theirs, not ours. The
// reserved name is the one the leak checker looks for.
extern "C" [[gnu::used]] const char* __lsan_default_suppressions() { // NOLINT(bugprone-reserved-identifier)
    return "leak:swrast_dri.so\n"
           "leak:libfontconfig.so\n";
}
