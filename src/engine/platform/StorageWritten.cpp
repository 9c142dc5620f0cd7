#include "engine/platform/StorageWritten.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

void StorageWritten() {
#ifdef __EMSCRIPTEN__
    // The copy runs after this frame's work, so the commits of one frame go together; see web/site/page.js.
    EM_ASM({
        if (Module.zooSaved) Module.zooSaved();
    });
#endif
}

} // namespace engine
