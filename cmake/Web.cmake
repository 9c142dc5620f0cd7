# The browser build (emcmake cmake): the libraries the desktop takes from Debian's -dev packages are built
# here from Debian's source packages, which ./run web unpacks into ZOO_WEB_DEPS; header-only ones are read
# from a folder holding only them, so no other host header reaches the WebAssembly compiler.
set(ZOO_WEB_DEPS "" CACHE PATH "Folder of the unpacked source packages and the SDL2 built for the browser")
if(NOT IS_DIRECTORY "${ZOO_WEB_DEPS}")
  message(FATAL_ERROR "ZOO_WEB_DEPS must name the folder ./run web prepares (got '${ZOO_WEB_DEPS}')")
endif()
set(dep ${ZOO_WEB_DEPS})

# libc++ of this emscripten has coroutines only under <experimental/>; the shims in web/include fill in.
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/web/include)
# -O2: about as fast in the browser as -O3, a smaller file, and a quicker build.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")
# One exception model everywhere: the flag parser and the model loader catch.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

add_library(zoo_headers INTERFACE)
target_include_directories(zoo_headers SYSTEM INTERFACE ${dep}/headers)
add_library(nlohmann_json::nlohmann_json ALIAS zoo_headers)
add_library(glm::glm ALIAS zoo_headers)
add_library(CLI11::CLI11 ALIAS zoo_headers)
add_library(zoo_fmt INTERFACE)
target_link_libraries(zoo_fmt INTERFACE zoo_headers)
target_compile_definitions(zoo_fmt INTERFACE FMT_HEADER_ONLY)
add_library(fmt::fmt ALIAS zoo_fmt)
add_library(zoo_none INTERFACE)
add_library(Threads::Threads ALIAS zoo_none)
add_library(OpenGL::GL ALIAS zoo_none)

add_library(zoo_sqlite STATIC ${dep}/sqlite/sqlite3.c)
target_include_directories(zoo_sqlite SYSTEM PUBLIC ${dep}/sqlite)
# One thread; no loadable extensions in a page.
target_compile_definitions(zoo_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION
                                              SQLITE_DEFAULT_MEMSTATUS=0)
target_compile_options(zoo_sqlite PRIVATE -w)
add_library(SQLite::SQLite3 ALIAS zoo_sqlite)

file(GLOB rc ${dep}/recast/Recast/Source/*.cpp ${dep}/recast/Detour/Source/*.cpp
     ${dep}/recast/DetourCrowd/Source/*.cpp)
add_library(zoo_recast STATIC ${rc})
target_include_directories(zoo_recast SYSTEM PUBLIC ${dep}/recast/Recast/Include
                           ${dep}/recast/Detour/Include ${dep}/recast/DetourCrowd/Include)
target_compile_options(zoo_recast PRIVATE -w)
# The game includes them as <Recast.h>; the desktop finds them under /usr/include/recastnavigation.
set(RECAST_INCLUDE_DIR ${dep}/recast/Recast/Include)
set(RECAST_LIB zoo_recast)
set(DETOUR_LIB "")
set(DETOUR_CROWD_LIB "")

add_library(SDL2::SDL2 STATIC IMPORTED)
set_target_properties(SDL2::SDL2 PROPERTIES IMPORTED_LOCATION ${dep}/sdl2/lib/libSDL2.a
                                            INTERFACE_INCLUDE_DIRECTORIES ${dep}/sdl2/include/SDL2)

add_library(zoo_imgui STATIC ${dep}/imgui/imgui.cpp ${dep}/imgui/imgui_draw.cpp ${dep}/imgui/imgui_tables.cpp
            ${dep}/imgui/imgui_widgets.cpp ${dep}/imgui/backends/imgui_impl_sdl.cpp
            ${dep}/imgui/backends/imgui_impl_opengl3.cpp)
target_include_directories(zoo_imgui SYSTEM PUBLIC ${dep}/imgui)
target_link_libraries(zoo_imgui PUBLIC SDL2::SDL2)
target_compile_definitions(zoo_imgui PUBLIC IMGUI_IMPL_OPENGL_ES3)
target_compile_options(zoo_imgui PRIVATE -w)
add_library(PkgConfig::IMGUI ALIAS zoo_imgui)

# The run report's chart needs cairo, which the page does without (--report says so).
add_library(PkgConfig::CAIRO ALIAS zoo_none)

# Packed into the page's files at /content (see WebSite.cmake). A build with the unit tests, which read the
# tree itself under node, packs it at its own path, so the page and the tests share every object file.
if(ZOO_TESTS)
  set(ZOO_CONTENT_DIR ${PROJECT_SOURCE_DIR}/content)
else()
  set(ZOO_CONTENT_DIR /content)
endif()
add_compile_options(-Wno-deprecated-experimental-coroutine)
