# The page: zoo.js and zoo.wasm from emcc, the content tree and the fonts packed into zoo.data, and our own
# page files from web/site, copied together into ZOO_WEB_SITE, a folder any static file server can host.
set(ZOO_WEB_SITE "${PROJECT_BINARY_DIR}/site" CACHE PATH "Folder the page is assembled in")
option(ZOO_TEST_HOOKS "Let the browser tests read the run's state from the page" OFF)

# The frames come from the browser and the caller's stack must outlive main(): the functions on the way
# there are built as if nothing threw through them, so leaving main does not hand their stack back.
set_source_files_properties(${PROJECT_SOURCE_DIR}/src/main.cpp ${PROJECT_SOURCE_DIR}/src/app/App.cpp
                            ${PROJECT_SOURCE_DIR}/src/app/Runner.cpp ${PROJECT_SOURCE_DIR}/src/app/BrowserLoop.cpp
                            TARGET_DIRECTORY app zoo PROPERTIES COMPILE_OPTIONS -fignore-exceptions)
if(ZOO_TEST_HOOKS)
  target_compile_definitions(app PRIVATE ZOO_TEST_HOOKS)
endif()

set(fonts /usr/share/fonts/truetype/dejavu)
target_link_options(zoo PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXIT_RUNTIME=0
  -sENVIRONMENT=web
  "-sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,ccall,UTF8ToString,addRunDependency,removeRunDependency]"
  "-sEXPORTED_FUNCTIONS=[_main]"
  # SDL's audio calls back through dynCall; a response file, since CMake cannot pass a "$" to the linker.
  @${PROJECT_SOURCE_DIR}/web/link-flags.rsp
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@${ZOO_CONTENT_DIR}"
  "SHELL:--preload-file ${fonts}/DejaVuSans.ttf@${fonts}/DejaVuSans.ttf"
  "SHELL:--preload-file ${fonts}/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf")
set_target_properties(zoo PROPERTIES SUFFIX ".js")

file(GLOB site_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/site/*)
add_custom_target(zoo_site ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ZOO_WEB_SITE}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${site_files} ${ZOO_WEB_SITE}/
  COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE_DIR:zoo>/zoo.js $<TARGET_FILE_DIR:zoo>/zoo.wasm
          $<TARGET_FILE_DIR:zoo>/zoo.data ${ZOO_WEB_SITE}/
  DEPENDS zoo ${site_files}
  COMMENT "Assembling the page in ${ZOO_WEB_SITE}")

# The engine's and the game's unit tests in WebAssembly under node, on the machine's own files
# (NODERAWFS): the same tests, on the browser's compiler, libc++ and single thread. GoogleTest is built
# from Debian's source of it (googletest).
if(ZOO_TESTS)
  enable_testing()
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  # Left to the desktop: what forks a process (WebAssembly has none), reads the process's stderr back,
  # needs a named pipe (the file system under node makes a plain file of it) or checks the write-ahead log
  # (the browser's save keeps none). The death test skips itself.
  set(desktop_only
      SetAsideTest.ForeignSqliteFileWithItsWal SqliteSaveStore.KillMidStreamKeepsEveryAcknowledgedSave
      Log.ResetRestoresTheDefaultOutput
      InputScript.APipeOrAFolderIsRefusedWithoutWaiting
      SqliteSaveStore.WriteAheadLogIsCheckpointedAndStaysSmall)
  list(JOIN desktop_only ":" desktop_only)
  set(ZOO_WEB_TEST_FILTER "-${desktop_only}")
  function(zoo_web_test name folder)
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp)
    if(NOT srcs)
      return()
    endif()
    add_executable(${name} ${srcs})
    target_link_libraries(${name} PRIVATE ${ARGN} gtest gmock gtest_main)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_compile_definitions(${name} PRIVATE ZOO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    target_link_options(${name} PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1
                        -sTOTAL_STACK=8388608 -sEXIT_RUNTIME=1)
    set_target_properties(${name} PROPERTIES SUFFIX ".js")
    add_test(NAME ${name} COMMAND node --no-experimental-fetch $<TARGET_FILE:${name}>
                                  --gtest_filter=${ZOO_WEB_TEST_FILTER}
             WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    set_tests_properties(${name} PROPERTIES TIMEOUT 900)
    add_dependencies(zoo_web_tests ${name})
  endfunction()
  add_custom_target(zoo_web_tests)
  foreach(mod core platform physics input audio anim ui render nav)
    zoo_web_test(wasm_test_engine_${mod} engine/${mod} engine_${mod})
  endforeach()
  zoo_web_test(wasm_test_game game content)
endif()
