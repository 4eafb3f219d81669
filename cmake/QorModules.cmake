# Module helpers. Every folder of platform/, engine/ and game/ is one object library, compiled once and merged
# into its deliverable; test programs link only the modules of the area they test.

set(QOR_PLATFORM_ROOT ${PROJECT_SOURCE_DIR}/platform)
set(QOR_ENGINE_ROOT ${PROJECT_SOURCE_DIR}/engine)
set(QOR_GAME_ROOT ${PROJECT_SOURCE_DIR}/game)

# Adds every sub-folder of the current folder that holds a CMakeLists.txt.
function(qor_add_module_folders)
    file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
    list(SORT children)
    foreach(child ${children})
        if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
            add_subdirectory(${child})
        endif()
    endforeach()
endfunction()

function(_qor_module layer name)
    cmake_parse_arguments(M "BUILD_TYPE_FLAGS" "" "" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
    set(target qor_${layer}_${name})
    add_library(${target} OBJECT ${sources})
    if(layer STREQUAL "platform")
        target_include_directories(${target} PUBLIC ${QOR_PLATFORM_ROOT})
    elseif(layer STREQUAL "engine")
        target_include_directories(${target} PUBLIC ${QOR_ENGINE_ROOT} ${QOR_PLATFORM_ROOT})
    else()
        target_include_directories(${target} PUBLIC ${QOR_GAME_ROOT} ${QOR_ENGINE_ROOT} ${QOR_PLATFORM_ROOT})
    endif()
    target_link_libraries(${target} PUBLIC Threads::Threads)
    if(QOR_MODULE_OPTIMIZE AND NOT M_BUILD_TYPE_FLAGS)
        target_compile_options(${target} PRIVATE ${QOR_MODULE_OPTIMIZE})
    endif()
    set_property(GLOBAL APPEND PROPERTY QOR_${layer}_MODULES ${target})
endfunction()

# qor_compile_apart(A.cpp B.cpp): these sources of the current folder stay out of its unity batches and compile on
# their own, for a module source whose file-local helpers share a name with another source of its module (a
# "redefinition" or "ambiguating" error names them). Test sources rename such helpers instead.
function(qor_compile_apart)
    foreach(source ${ARGN})
        set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endforeach()
endfunction()

# qor_optimize_apart(A.cpp B.cpp): these sources of a module kept at the build type's flags compile on their own with
# QOR_MODULE_OPTIMIZE after all: the boards whose rules the tests' searches play through hundreds of thousands of
# states, where the unoptimised, sanitized rules took most of a test program's time.
function(qor_optimize_apart)
    # A source's options take no "SHELL:" groups (a target's do): they are split here.
    set(flags)
    foreach(flag ${QOR_MODULE_OPTIMIZE})
        if(flag MATCHES "^SHELL:(.*)$")
            separate_arguments(parts UNIX_COMMAND "${CMAKE_MATCH_1}")
            list(APPEND flags ${parts})
        else()
            list(APPEND flags ${flag})
        endif()
    endforeach()
    foreach(source ${ARGN})
        set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
        if(flags)
            set_property(SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/${source} APPEND PROPERTY COMPILE_OPTIONS ${flags})
        endif()
    endforeach()
endfunction()

# qor_platform_module(system): platform/system as the object library qor_platform_system.
function(qor_platform_module name)
    _qor_module(platform ${name})
endfunction()

# qor_engine_module(name [BUILD_TYPE_FLAGS]): as qor_game_module, for the engine's modules whose code a whole-game test
# hardly runs (particles, rich text, sound, fonts, dialogs, clips, input: together under a tenth of one per cent of a
# scene test's time), which -O1 compiles in about two and a half times as long.
function(qor_engine_module name)
    _qor_module(engine ${name} ${ARGN})
endfunction()

# qor_game_module(name [BUILD_TYPE_FLAGS]): BUILD_TYPE_FLAGS keeps the module at the build type's flags alone, without
# QOR_MODULE_OPTIMIZE: for the puzzle classes, each of which runs only in its own scene's tests, where optimising it
# gains nothing measurable while it costs a third of the sanitized build's compile time of the game (about two
# minutes of processor time); and for the menus, the saves, the application's frame and the interface's windows,
# whose code takes well under one per cent of a whole-game test's time while -O1 compiles them in about two and a
# half times as long.
function(qor_game_module name)
    _qor_module(game ${name} ${ARGN})
endfunction()

# The engine shared library: every platform and engine module.
function(qor_finish_engine)
    get_property(platform_modules GLOBAL PROPERTY QOR_platform_MODULES)
    get_property(engine_modules GLOBAL PROPERTY QOR_engine_MODULES)
    add_library(qorEngine SHARED)
    # The library's calls to its own functions bind inside it at link time, as the compiler already assumes
    # (no semantic interposition): they skip the call table, which a frame crosses many times.
    target_link_options(qorEngine PRIVATE -Wl,-Bsymbolic-functions)
    foreach(m ${platform_modules} ${engine_modules})
        target_sources(qorEngine PRIVATE $<TARGET_OBJECTS:${m}>)
        target_link_libraries(qorEngine PUBLIC $<TARGET_PROPERTY:${m},INTERFACE_LINK_LIBRARIES>)
        target_include_directories(qorEngine PUBLIC $<TARGET_PROPERTY:${m},INTERFACE_INCLUDE_DIRECTORIES>)
    endforeach()
endfunction()

# The game: its modules as a static library (so tests can link the game code) plus the program.
function(qor_finish_game)
    get_property(game_modules GLOBAL PROPERTY QOR_game_MODULES)
    add_library(KarvathSolmarinGame STATIC)
    foreach(m ${game_modules})
        target_sources(KarvathSolmarinGame PRIVATE $<TARGET_OBJECTS:${m}>)
        target_link_libraries(KarvathSolmarinGame PUBLIC $<TARGET_PROPERTY:${m},INTERFACE_LINK_LIBRARIES>)
    endforeach()
    # The wiring of the layers, shared by the program and the tests that start the whole game.
    target_sources(KarvathSolmarinGame PRIVATE ${QOR_GAME_ROOT}/GameWiring.cpp)
    target_include_directories(KarvathSolmarinGame PUBLIC ${QOR_GAME_ROOT} ${QOR_ENGINE_ROOT} ${QOR_PLATFORM_ROOT})
    target_link_libraries(KarvathSolmarinGame PUBLIC qorEngine)
    add_executable(Karvath_Solmarin ${QOR_GAME_ROOT}/main.cpp)
    target_link_libraries(Karvath_Solmarin PRIVATE KarvathSolmarinGame)
    set_target_properties(Karvath_Solmarin PROPERTIES BUILD_RPATH "$<TARGET_FILE_DIR:qorEngine>")
endfunction()

# qor_uninstrumented_folder(): the sources of the current folder and the folders below it compile without the
# sanitizers' instrumentation, while their programs still link the sanitizers' runtime. For the test and benchmark
# programs' own code, which the sanitized build spends more than half of its compile time instrumenting (a test
# batch: about 100 s instrumented against 42 s plain): the platform, engine and game modules they run stay
# instrumented, every allocation still goes through the runtime (leaks and bad frees are reported as before), and
# a test's own bad access is what it would be in any build. QOR_SANITIZER_RUNTIME tells a source that the runtime is
# linked (its leak checker's interface can be called) where the compiler's own test for the sanitizer says no.
# Without QOR_TEST_CODE_DEBUG_INFO that code compiles without debug information too (the option says why).
function(qor_uninstrumented_folder)
    if(NOT QOR_SANITIZE)
        return()
    endif()
    get_directory_property(options COMPILE_OPTIONS)
    list(FILTER options EXCLUDE REGEX "sanitize")
    if(NOT QOR_TEST_CODE_DEBUG_INFO)
        # After the build type's -g flags, which it overrides.
        list(APPEND options -g0)
    endif()
    set_directory_properties(PROPERTIES COMPILE_OPTIONS "${options}")
    add_compile_definitions(QOR_SANITIZER_RUNTIME=1)
endfunction()

# qor_plain_target(target): `target` compiles optimised and without the sanitizers, and links without their runtime,
# whatever the build's settings; for the content tools that write the demo data during the build (its pictures, sounds
# and clips take minutes to write at -O0 under the sanitizers, seconds optimised). Its libraries must be plain too.
function(qor_plain_target target)
    get_target_property(options ${target} COMPILE_OPTIONS)
    if(options)
        list(FILTER options EXCLUDE REGEX "sanitize")
        set_target_properties(${target} PROPERTIES COMPILE_OPTIONS "${options}")
    endif()
    get_target_property(options ${target} LINK_OPTIONS)
    if(options)
        list(FILTER options EXCLUDE REGEX "sanitize")
        set_target_properties(${target} PROPERTIES LINK_OPTIONS "${options}")
    endif()
    target_compile_options(${target} PRIVATE $<$<CONFIG:Debug>:-O2>)
endfunction()

# qor_add_test(NAME name MODULES qor_engine_core ... [LIBS ...] [GL] [GAME_PCH] [SHARDS n] [COST c] [ENV VAR=v ...]):
# one test program of an area, with the shared test main and temporary folder (qor_test_main, compiled once for every
# program), with the sanitizer's options below. GAME_PCH: a program whose tests use the whole-game fixtures (the demo
# scene fixtures, the program harness, the play-through) takes their precompiled header (tests/CMakeLists.txt) instead
# of the shared one; the other programs compile as fast or faster with the smaller shared one.
# SHARDS n registers the program as n CTest entries "name.0" .. "name.<n-1>", each running the share of the tests that
# GoogleTest's sharding variables give it, so a long program runs on several cores and no entry runs long. COST c
# gives every entry that cost, so that CTest starts the long entries first instead of leaving them for the end. ENV
# adds variables to every entry's environment. The names of the entries are left in <name>_TESTS for the caller.
function(qor_add_test)
    cmake_parse_arguments(T "GL;GAME_PCH" "NAME;SHARDS;COST" "MODULES;LIBS;ENV" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    set(target test_${T_NAME})
    add_executable(${target} ${sources})
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${target} PRIVATE qor_test_main ${T_MODULES} ${T_LIBS} GTest::gtest GTest::gmock)
    if(T_GAME_PCH)
        target_precompile_headers(${target} REUSE_FROM qor_wing_doors)
    else()
        target_precompile_headers(${target} REUSE_FROM qor_test_main)
    endif()
    # Folders the tests read come from here rather than from compile definitions, which would hold this clone's
    # paths and keep a clone built beside it from the compiler cache.
    set(env "SDL_VIDEODRIVER=offscreen;ALSOFT_DRIVERS=null;QOR_TEST_FIXTURES=${PROJECT_SOURCE_DIR}/tests/fixtures"
            "QOR_DEMO_DATA_DIR=${PROJECT_SOURCE_DIR}/data/data"
            "QOR_ATLAS_DIR=${CMAKE_BINARY_DIR}/tests/engine/fontatlas/atlas")
    # With the sanitizer's default quarantine of 256 MB every block comes from fresh pages: a scene test frees the
    # whole game at its end and a GL program the software renderer's blocks at every draw, and the page faults cost a
    # scene test about a fifth and a GL program about a quarter of its time. A 16 MB quarantine still holds a frame's
    # worth of freed blocks, so a use after free is still caught. The allocation and free stacks a report prints are
    # cut to 10 frames (from 30): they still reach the class that made the block, and recording them costs a scene
    # test about a sixth of its time. GL programs run with leak detection off (the software renderer leaks by
    # design).
    set(asan "quarantine_size_mb=16:malloc_context_size=10")
    if(T_GL)
        string(APPEND asan ":detect_leaks=0")
    endif()
    list(APPEND env "ASAN_OPTIONS=${asan}")
    list(APPEND env ${T_ENV})
    if(NOT T_SHARDS OR T_SHARDS LESS 2)
        add_test(NAME ${T_NAME} COMMAND ${target})
        set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 600)
        set(names ${T_NAME})
    else()
        set(names "")
        math(EXPR last "${T_SHARDS} - 1")
        foreach(shard RANGE ${last})
            set(name ${T_NAME}.${shard})
            add_test(NAME ${name} COMMAND ${target})
            set_tests_properties(${name} PROPERTIES ENVIRONMENT
                                 "${env};GTEST_TOTAL_SHARDS=${T_SHARDS};GTEST_SHARD_INDEX=${shard}" TIMEOUT 600)
            list(APPEND names ${name})
        endforeach()
    endif()
    if(T_COST)
        set_tests_properties(${names} PROPERTIES COST ${T_COST})
    endif()
    set(${T_NAME}_TESTS ${names} PARENT_SCOPE)
endfunction()
