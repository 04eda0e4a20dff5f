#pragma once
// How many times a benchmark of a fixed number of runs repeats its work:
// `runs`, or once where BREVANTO_BENCH_ONCE is set. The check that every
// benchmark still runs and ends cleanly (scripts/test.sh) reads no figure,
// and the resizes, starts and huge files done again only repeat it.
#include <QtGlobal>

namespace brevanto::bench {

inline int Repeats(int runs) { return qEnvironmentVariableIsSet("BREVANTO_BENCH_ONCE") ? 1 : runs; }

} // namespace brevanto::bench
