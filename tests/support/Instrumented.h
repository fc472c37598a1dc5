#pragma once

// Whether the tests run under a sanitizer, which makes the core's steps ten to thirty
// times slower. The longest side-by-side comparisons then take fewer seeds: the cases
// stay the same, each still compared after every step, so what the instrumented run
// looks for (a bad access, a race) is still reached on every path.
#ifdef SHOWERWALK_INSTRUMENTED
inline constexpr bool kInstrumented = true;
#else
inline constexpr bool kInstrumented = false;
#endif
