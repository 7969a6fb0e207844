// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Rounding a double to a whole number without the maths library, so the command-line tool
// starts without loading it (that is a good part of a small report's time). Both give exactly
// what std::nearbyint (in the default rounding mode) and std::floor give.
#include <cmath>
#include <cstdint>

namespace quorvel {

// The nearest whole number, halves to the even one.
inline double RoundHalfEven(double x) {
  constexpr double kTwo52 = 4503599627370496.0;  // from here on every double is whole
  if (!(std::fabs(x) < kTwo52)) return x;        // and infinities and NaN stay as they are
  // Adding 2^52 leaves no bits for a fraction: the sum is rounded as the processor rounds,
  // to nearest with halves to even.
  const double magnitude = (std::fabs(x) + kTwo52) - kTwo52;
  return std::copysign(magnitude, x);
}

// The greatest whole number not above x.
inline double Floor(double x) {
  constexpr double kTwo52 = 4503599627370496.0;
  if (!(std::fabs(x) < kTwo52)) return x;
  const double toward = static_cast<double>(static_cast<std::int64_t>(x));  // toward zero
  return std::copysign(toward > x ? toward - 1.0 : toward, x);
}

}  // namespace quorvel
