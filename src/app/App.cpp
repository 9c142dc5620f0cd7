#include "app/App.h"

#include <cstdio>

namespace app {
int Main(int, char**) {
    std::puts("zoo: nothing to run yet");
    return 0;
}
} // namespace app
