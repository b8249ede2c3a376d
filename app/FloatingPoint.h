#pragma once

namespace trelvane {

// Puts the floating-point unit into the state the figures rely on: extended precision
// (64-bit significand) and rounding to nearest, ties to even. Exceptions stay masked, so a
// fault in any library's arithmetic cannot end the process. Call at start-up and after an
// error has been caught.
void SetUpFloatingPoint();

// The x87 control word in force, or 0 where there is no x87 unit.
unsigned FloatingPointControlWord();

} // namespace trelvane
