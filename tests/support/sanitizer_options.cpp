// Options of the sanitizer build, built into every test program of it, so
// that each run, by ctest or by hand, stops at the first finding: undefined
// behaviour ends the program as an address fault does (halt_on_error), with
// the stack. The suppression files name findings in system libraries and,
// for the time being, known findings of ours waiting for their fix.
// Options set in the environment (UBSAN_OPTIONS, LSAN_OPTIONS) come on top.
extern "C" {

const char* __ubsan_default_options()
{
    return "halt_on_error=1:print_stacktrace=1:suppressions=" BREVANTO_UBSAN_SUPPRESSIONS;
}

const char* __lsan_default_options()
{
    return "print_suppressions=0:suppressions=" BREVANTO_LSAN_SUPPRESSIONS;
}

} // extern "C"
