#pragma once

#include <cstdio>
#include <cstdlib>

/// Programmer mistakes stop the program with the place that broke the contract (also in release builds).
#define ZOO_ASSERT(cond, msg)                                                                                \
    do {                                                                                                     \
        if (!(cond)) {                                                                                       \
            std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", __FILE__, __LINE__, #cond, msg);      \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (false)
