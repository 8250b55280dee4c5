#pragma once

namespace torvane {

// A draw in lower..upper (both included) pulled toward lower: a uniform draw u of the range's
// share, raised to the power complexity. Complexity 1 is uniform; 4 gives the lower quarter
// about 71 % of the time. Equal bounds give lower (a number is still drawn, so seeded runs
// stay in step).
float SkewedRandomRange(float lower, float upper, float complexity);

// Rounds to the nearest whole number, halves to the even neighbour (2.5 gives 2, 3.5 gives 4).
int RoundHalfToEven(float value);

}  // namespace torvane
