/*
 * Computes one product plus sum whose rounding shows whether the compiler fused it.
 */
#include "design/FloatContraction.h"

namespace brevanto {

#if defined(__x86_64__) || defined(__i386__)
// Guarded because "fma" is an x86 target name.
__attribute__((target("fma")))
#endif
float ProductPlusSumOnFmaHardware(float a, float b, float c)
{
    return a * b + c;
}

} // namespace brevanto
