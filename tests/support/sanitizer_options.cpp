// Options of the sanitizer build, built into every test program of it, so
// that each run, by ctest or by hand, stops at the first finding: undefined
// behaviour ends the program as an address fault does (halt_on_error), with
// the stack. The suppression files name findings in system libraries and,
// for the time being, known findings of ours waiting for their fix.
// Options set in the environment (UBSAN_OPTIONS, LSAN_OPTIONS) come on top.
//
// Memory of a few megabytes (a picture's pixels, a report's PDF) is mapped
// anew by the address checker for every block and unmapped once the block
// has left the quarantine, so every such block lands in pages the process
// has never touched: a page fault every 4 KiB, most of the processor time of
// the picture and report tests. Such blocks are asked for in huge pages
// (2 MiB, where the kernel has them), and the checker's shadow of large
// blocks is cleared by writing rather than by handing its pages back, so the
// shadow of a block mapped where the last one was is still there. What is
// checked stays the same: every block keeps its red zones and quarantine.
#include <sys/mman.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>

extern "C" {

const char* __asan_default_options()
{
    return "clear_shadow_mmap_threshold=1099511627776";
}

// Called by the address checker for every block it hands out.
void __sanitizer_malloc_hook(const volatile void* ptr, std::size_t size)
{
    constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
    constexpr std::uintptr_t kPage = 4096;
    if (size < kHugePage) return;
    const auto begin = reinterpret_cast<std::uintptr_t>(ptr);
    const std::uintptr_t from = (begin + kPage - 1) & ~(kPage - 1);
    const std::uintptr_t to = (begin + size) & ~(kPage - 1);
    // Only advice: where the kernel has no huge page the block gets small
    // ones. The caller's errno is left as it was, which an allocation
    // between a failed call and the reading of its errno must not change.
    const int callerErrno = errno;
    madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
    errno = callerErrno;
}

const char* __ubsan_default_options()
{
    return "halt_on_error=1:print_stacktrace=1:suppressions=" BREVANTO_UBSAN_SUPPRESSIONS;
}

const char* __lsan_default_options()
{
    return "print_suppressions=0:suppressions=" BREVANTO_LSAN_SUPPRESSIONS;
}

} // extern "C"
