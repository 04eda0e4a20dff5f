#pragma once
// The design library is built without floating-point contraction: a*b + c
// is rounded after the product and after the sum, as every result of the
// calculation has always been, also where the compiler could fuse the two
// into one multiply-add instruction. ProductPlusSumOnFmaHardware lets a test
// see that: it is compiled for processors with fused multiply-add.

namespace brevanto {

// a * b + c in single precision, compiled for processors with fused
// multiply-add. Only to be called where the processor has it.
float ProductPlusSumOnFmaHardware(float a, float b, float c);

} // namespace brevanto
