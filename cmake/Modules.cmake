# Helpers that keep adding a library, a test or a benchmark to a one-liner.

find_package(Qt5 5.15 REQUIRED COMPONENTS Core Gui Widgets Network Xml Svg Sql Test Concurrent)
find_package(Qt5 5.15 REQUIRED COMPONENTS Charts)

set(CMAKE_AUTOMOC ON)
# No header with Q_OBJECT tests a compiler macro, so moc needs no list of the compiler's
# predefined macros: one compiler run less per target.
set(CMAKE_AUTOMOC_COMPILER_PREDEFINES OFF)
set(CMAKE_AUTORCC ON)
set(CMAKE_AUTOUIC ON)
# A library's moc step needs its own sources only, not the libraries it links: without this,
# every target's automoc waits for the message library's link.
set(CMAKE_AUTOGEN_ORIGIN_DEPENDS OFF)

find_program(KT_CCACHE ccache)
if(KT_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER "${KT_CCACHE}")
  set(CMAKE_CXX_COMPILER_LAUNCHER "${KT_CCACHE}")
endif()

# LLVM's linker (Debian package lld) links our large debug builds several times faster than
# the default one; KT_LLD=OFF or a machine without it keeps the default linker.
option(KT_LLD "Link with lld when it is installed" ON)
if(KT_LLD)
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-fuse-ld=lld" KT_HAVE_LLD)
  if(KT_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

# KT_SANITIZE: the sanitizers everything is compiled and linked with, a list as -fsanitize takes
# it ("address,undefined"); empty: none. Built in a folder of its own (README, "Sanitizers").
# Its tests run with leak detection and the few suppressions of tests/sanitizers/ (what is
# plainly inside the system's libraries), and their time limits scaled (KT_TEST_TIME_SCALE).
set(KT_SANITIZE "" CACHE STRING "Sanitizers to build everything with (-fsanitize=<list>), e.g. address,undefined")
# KT_FUZZ (clang): every library is compiled with libFuzzer's coverage instrumentation, so that
# the fuzz targets (kt_add_fuzzer, built by `--target fuzzers`) are guided by what the code they
# feed does, not by their harness alone; with the sanitizers of KT_SANITIZE (address when empty).
option(KT_FUZZ "Instrument everything for the fuzz targets (clang only)" OFF)
if(KT_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "KT_FUZZ needs clang: configure a folder of its own with CC=clang CXX=clang++")
  endif()
  if(NOT KT_SANITIZE)
    set(KT_SANITIZE address)
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
if(KT_SANITIZE)
  add_compile_options(-fsanitize=${KT_SANITIZE} -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${KT_SANITIZE})
endif()
# KT_TEST_TIME_SCALE: the factor, a whole number, of the time limits that are the point of a
# test (a time-out under test, a pace against the clock: tests/common/TestTimeScale.h) and of
# CTest's time-outs; every test gets it in its environment. Empty: 1, or 3 in a sanitizer build.
set(KT_TEST_TIME_SCALE "" CACHE STRING "Factor of the tests' time limits (empty: 1, 3 with KT_SANITIZE)")
if(KT_TEST_TIME_SCALE)
  set(KT_TEST_TIME_FACTOR ${KT_TEST_TIME_SCALE})
elseif(KT_SANITIZE)
  set(KT_TEST_TIME_FACTOR 3)
else()
  set(KT_TEST_TIME_FACTOR 1)
endif()
if(NOT KT_TEST_TIME_FACTOR MATCHES "^[1-9][0-9]*$")
  message(FATAL_ERROR "KT_TEST_TIME_SCALE is a whole number from 1, not ${KT_TEST_TIME_FACTOR}")
endif()
# KT_TEST_ENVIRONMENT: what every test's environment holds besides its own (kt_add_test adds it;
# an add_test of a test's command adds it to its ENVIRONMENT).
set(KT_TEST_ENVIRONMENT "KT_TEST_TIME_SCALE=${KT_TEST_TIME_FACTOR}")
if(KT_SANITIZE)
  set(_kt_supp "${CMAKE_SOURCE_DIR}/tests/sanitizers")
  list(APPEND KT_TEST_ENVIRONMENT
      "ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=0"
      "LSAN_OPTIONS=suppressions=${_kt_supp}/lsan.supp:print_suppressions=0"
      # ThreadSanitizer (KT_SANITIZE=thread, a folder of its own): every report fails the test
      # at its end; what lies plainly inside the system's libraries is in tsan.supp.
      "TSAN_OPTIONS=suppressions=${_kt_supp}/tsan.supp:second_deadlock_stack=1"
      "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
      # No OpenGL for the windows under Xvfb (none draws with it): Mesa's driver leaks, and is
      # unloaded before the leak check, so its report names no library to suppress.
      "QT_XCB_GL_INTEGRATION=none")
  if(KT_SANITIZE MATCHES "thread")
    # Qt's locks and hand-offs made visible to ThreadSanitizer (tests/sanitizers/TsanQtSync.cpp).
    set(KT_TSAN_QT_DIR "${CMAKE_BINARY_DIR}/tests/sanitizers")
    list(APPEND KT_TEST_ENVIRONMENT "LD_PRELOAD=${KT_TSAN_QT_DIR}/libkt_tsan_qt.so")
  endif()
endif()

# KT_SHARED_LAYERS: build every folder library shared instead of static. A test build links a
# few hundred executables; against shared layers each link is small and the build folder a
# fraction of the size. AUTO (the default) means ON when the tests are built. Executables find
# the libraries through their build-tree RPATH.
set(KT_SHARED_LAYERS AUTO CACHE STRING "Build the folder libraries shared (ON, OFF, AUTO = with the tests)")
set_property(CACHE KT_SHARED_LAYERS PROPERTY STRINGS AUTO ON OFF)
if(KT_SHARED_LAYERS STREQUAL "AUTO")
  set(KT_SHARED_LAYERS_ON ${KT_BUILD_TESTS})
elseif(KT_SHARED_LAYERS)
  set(KT_SHARED_LAYERS_ON ON)
else()
  set(KT_SHARED_LAYERS_ON OFF)
endif()
if(KT_SHARED_LAYERS_ON)
  set(KT_LIBRARY_TYPE SHARED)
else()
  set(KT_LIBRARY_TYPE STATIC)
endif()

# KT_TEST_DEBUG_INFO: debug-info level of test and benchmark executables (their own sources).
# Line tables (-g1) are enough for a test's backtrace and cut the compile, the link and the size.
set(KT_TEST_DEBUG_INFO "-g1" CACHE STRING "Debug-info option for the tests' own sources (empty: as the build type)")
# KT_TEST_OPTIMIZE: optimisation of the tests' own sources. A test program's code drives the
# libraries under test (built as the build type says) and waits for them, so optimising it buys
# nothing; unoptimised, the tests' precompiled header builds in 60 % of the CPU time (a test
# source itself compiles in about the same time either way: loading that header and parsing
# dominate). Benchmarks keep the build type's optimisation.
set(KT_TEST_OPTIMIZE "-O0" CACHE STRING "Optimisation option for the tests' own sources (empty: as the build type)")
# KT_TEST_PROGRAMS: FOLDER (the default) builds the tests of an area (a page, a stand-in, a
# layer: kt_test_area) into one program (kt_add_test), their sources compiled a few to a
# translation unit; TEST one program per test.
# A program costs an automoc run and a link, a translation unit a precompiled-header load and a
# parse of the libraries' headers, before the test's own code.
set(KT_TEST_PROGRAMS "FOLDER" CACHE STRING "One test program per test area (FOLDER) or per test (TEST)")
set_property(CACHE KT_TEST_PROGRAMS PROPERTY STRINGS FOLDER TEST)
# KT_UNITY_MAX_BATCH: most sources of a library or program in one unity source. A larger batch
# builds a clean tree with less work (each unit parses the shared headers once) but recompiles
# more after an edit and needs more memory (about 1 GB for fifty of a page's sources).
set(KT_UNITY_MAX_BATCH 48 CACHE STRING "Most sources of a library in one unity source")
# KT_TEST_UNITY_BATCH: in an area's test program, up to this many test sources are compiled as
# one translation unit (one load of the precompiled header and one parse of the libraries'
# headers for all of them); 1 compiles each on its own.
set(KT_TEST_UNITY_BATCH 16 CACHE STRING "Test sources per translation unit in an area's test program")

# Client layers, bottom to top. A layer may only link layers listed before it;
# pages (the last group, each in pages/<name>/) may not link each other except through hooks.
set(KT_PAGE_NAMES liveview shell devices playback alarms face thermal devconfig plates
    attendance maps dashboard system accesscontrol)
list(TRANSFORM KT_PAGE_NAMES PREPEND "pages/" OUTPUT_VARIABLE KT_PAGE_LAYERS)
set(KT_CLIENT_LAYERS resources app widgets serverlink media gis ${KT_PAGE_LAYERS})

set_property(GLOBAL PROPERTY KT_MODULES "")

# kt_target_name(<out> <folder>): platform/parlex -> platform_parlex, pages/liveview ->
# pages_liveview, app -> app
function(kt_target_name out dir)
  string(REPLACE "/" "_" _n "${dir}")
  set(${out} "${_n}" PARENT_SCOPE)
endfunction()

# kt_even_batch(<out> <count> <most>): the batch size that splits <count> sources into as few
# batches of at most <most> as hold them, evenly filled (<most> when there is nothing to split).
function(kt_even_batch out count most)
  if(count GREATER 0)
    math(EXPR _units "(${count} + ${most} - 1) / ${most}")
    math(EXPR most "(${count} + ${_units} - 1) / ${_units}")
  endif()
  set(${out} ${most} PARENT_SCOPE)
endfunction()

# Common flags for everything we compile.
# SEPARATE: the target's sources stay translation units of their own (no unity build).
function(kt_target_defaults tgt)
  cmake_parse_arguments(K "SEPARATE" "" "" ${ARGN})
  target_compile_options(${tgt} PRIVATE -Wall -Wextra)
  if(KT_WERROR)
    target_compile_options(${tgt} PRIVATE -Werror)
  endif()
  target_compile_definitions(${tgt} PRIVATE QT_DEPRECATED_WARNINGS QT_NO_FOREACH)
  if(KT_UNITY AND NOT K_SEPARATE)
    # As few unity sources as KT_UNITY_MAX_BATCH allows, evenly filled: every unity source
    # parses Qt's and the layers' headers and instantiates their templates again, most of its
    # time for a page's sources, so a short last batch costs nearly what a full one does.
    get_target_property(_srcs ${tgt} SOURCES)
    set(_n 1) # the gathered moc output's source (kt_moc_in_unity)
    foreach(_s IN LISTS _srcs)
      if(_s MATCHES "\\.(cpp|cxx|cc)$")
        math(EXPR _n "${_n} + 1")
      endif()
    endforeach()
    kt_even_batch(_batch ${_n} ${KT_UNITY_MAX_BATCH})
    set_target_properties(${tgt} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${_batch})
    # In a unity source every .cpp is an included file, so GCC takes a class of a .cpp that
    # holds a type of that file's anonymous namespace for a header's class and warns.
    target_compile_options(${tgt} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
    kt_moc_in_unity(${tgt})
  endif()
endfunction()

# kt_moc_in_unity(<target>): the moc output that no source includes itself (a header without a
# source of its own, a source without the `#include "moc_<Name>.cpp"` line) is gathered by
# automoc into <target>_autogen/mocs_compilation.cpp, which CMake compiles as a translation unit
# of its own, never in a unity source: one more parse of Qt and of the target's headers per
# target (a test's is empty and still a compiler run). Instead a source written here includes
# it and takes part in the unity build like any other; mocs_compilation.cpp itself is not
# compiled. A target whose automoc is turned off later (no such file) compiles an empty source.
function(kt_moc_in_unity tgt)
  get_target_property(_automoc ${tgt} AUTOMOC)
  if(NOT _automoc)
    return()
  endif()
  get_target_property(_bin ${tgt} BINARY_DIR)
  set(_mocs "${_bin}/${tgt}_autogen/mocs_compilation.cpp")
  set_source_files_properties("${_mocs}" TARGET_DIRECTORY ${tgt} PROPERTIES HEADER_FILE_ONLY ON)
  set(_wrap "${_bin}/${tgt}_autogen_mocs.cpp")
  file(CONFIGURE OUTPUT "${_wrap}" CONTENT
      "// Generated by kt_moc_in_unity: automoc's gathered moc output, compiled in the unity build.\n#if __has_include(\"${_mocs}\")\n#include \"${_mocs}\"\n#endif\n")
  set_source_files_properties("${_wrap}" TARGET_DIRECTORY ${tgt} PROPERTIES SKIP_AUTOGEN ON)
  target_sources(${tgt} PRIVATE "${_wrap}")
endfunction()

set(KT_PCH_CORE <QtCore/QObject> <QtCore/QString> <QtCore/QStringList> <QtCore/QList>
    <QtCore/QVector> <QtCore/QMap> <QtCore/QHash> <QtCore/QVariant> <QtCore/QByteArray>
    <QtCore/QDateTime> <QtCore/QJsonObject> <QtCore/QJsonArray> <QtCore/QJsonDocument>
    <QtCore/QMutex> <QtCore/QDebug> <memory> <string> <vector> <map> <functional>)
set(KT_PCH_WIDGETS <QtWidgets/QWidget> <QtWidgets/QLabel> <QtWidgets/QPushButton>
    <QtWidgets/QLineEdit> <QtWidgets/QComboBox> <QtWidgets/QLayout> <QtWidgets/QBoxLayout>
    <QtWidgets/QDialog> <QtWidgets/QTableView> <QtWidgets/QTreeView> <QtGui/QPainter>
    <QtGui/QStandardItemModel>)

# kt_add_module(
#     [DEPENDS <targets or folders...>]   libraries this folder links publicly
#     [PRIVATE <libs...>]                 libraries linked privately
#     [SHARED]                            build a shared library instead of a static one
#     [NAME <target>]                     override the target name
#     [EXCLUDE <regex>]                   source paths to leave out of the glob
#     [WIDGETS])                          precompile widget headers too
# Call from <folder>/CMakeLists.txt. Sources are every .cpp/.h/.qrc below the folder.
function(kt_add_module)
  cmake_parse_arguments(M "SHARED;WIDGETS" "NAME;EXCLUDE" "DEPENDS;PRIVATE" ${ARGN})
  file(RELATIVE_PATH _rel "${CMAKE_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  if(M_NAME)
    set(_tgt ${M_NAME})
  else()
    kt_target_name(_tgt ${_rel})
  endif()
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.c"
       "${CMAKE_CURRENT_SOURCE_DIR}/*.h" "${CMAKE_CURRENT_SOURCE_DIR}/*.qrc")
  if(M_EXCLUDE)
    list(FILTER _srcs EXCLUDE REGEX "${M_EXCLUDE}")
  endif()
  # Fuzz targets and stand-alone programs live in sub-folders named fuzz/ and tools/.
  list(FILTER _srcs EXCLUDE REGEX "/(fuzz|tools)/")
  if(M_SHARED)
    add_library(${_tgt} SHARED ${_srcs})
  else()
    add_library(${_tgt} ${KT_LIBRARY_TYPE} ${_srcs})
    # No <target>_EXPORTS define: the objects compile the same either way (ccache hits).
    set_target_properties(${_tgt} PROPERTIES DEFINE_SYMBOL "")
  endif()
  kt_target_defaults(${_tgt})
  target_include_directories(${_tgt} PUBLIC "${CMAKE_SOURCE_DIR}")
  set(_deps "")
  foreach(_d IN LISTS M_DEPENDS)
    if(_d MATCHES "::" OR TARGET ${_d})
      list(APPEND _deps ${_d})
    else()
      kt_target_name(_dn ${_d})
      list(APPEND _deps ${_dn})
    endif()
  endforeach()
  target_link_libraries(${_tgt} PUBLIC ${_deps} PRIVATE ${M_PRIVATE})
  if(KT_PCH)
    if(M_WIDGETS)
      target_precompile_headers(${_tgt} PRIVATE ${KT_PCH_CORE} ${KT_PCH_WIDGETS})
    else()
      target_precompile_headers(${_tgt} PRIVATE ${KT_PCH_CORE})
    endif()
  endif()
  string(REPLACE ";" "," _deplist "${_deps}")
  set_property(GLOBAL APPEND PROPERTY KT_MODULES "${_tgt}|${_rel}|${_deplist}")
  set(KT_MODULE_TARGET ${_tgt} PARENT_SCOPE)
endfunction()

# The tests' precompiled header: Qt Core whole (QtTest's module header pulls it in), the widget
# headers and the parts of QtTest that do not depend on which Qt modules a test links. Built
# once by kt_test_pch with the flags of kt_add_test (same defaults, debug-info and optimisation
# options), which every test reuses; the benchmarks' kt_benchmarks_pch is the same header with
# theirs. (A build folder made before does not build a precompiled header again when its list of
# headers changes, the list keeping its old time stamp: a header whose list changes takes a new
# target name.)
set(KT_TEST_MAIN_NAME "${CMAKE_SOURCE_DIR}/tests/common/TestMainRegistry.h")
set(KT_PCH_TEST <QtCore/QtCore> ${KT_PCH_CORE} ${KT_PCH_WIDGETS} <QtTest/qtestcase.h>
    <QtTest/qtestdata.h> <QtTest/qsignalspy.h> <QtTest/qtesteventloop.h>)
# The platform's message records: the server link's client header brings all of them into most
# tests, two seconds of parsing for each translation unit that had to read them again.
foreach(_h Alarms Devices Devparams Face Maps Misc Persons Statistics System Thermal Users)
  list(APPEND KT_PCH_TEST "${CMAKE_SOURCE_DIR}/platform/parlex/generated/Parlex${_h}.h")
endforeach()

# kt_shared_pch(<target> [TEST_MAIN] <options...>): the executable target that builds the
# precompiled header of KT_PCH_TEST once with those compile options, for the test programs to
# reuse. TEST_MAIN: with the tests' renamed main (see kt_test_defaults).
function(kt_shared_pch pch)
  if(TARGET ${pch})
    return()
  endif()
  set(_opts ${ARGN})
  list(REMOVE_ITEM _opts TEST_MAIN)
  set(_stub "${CMAKE_BINARY_DIR}/${pch}.cpp")
  file(CONFIGURE OUTPUT "${_stub}" CONTENT "#undef main\nint main()\n{\n    return 0;\n}\n")
  add_executable(${pch} EXCLUDE_FROM_ALL "${_stub}")
  set_target_properties(${pch} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  kt_target_defaults(${pch})
  target_include_directories(${pch} PRIVATE "${CMAKE_SOURCE_DIR}")
  target_include_directories(${pch} SYSTEM PRIVATE
      $<TARGET_PROPERTY:Qt5::Widgets,INTERFACE_INCLUDE_DIRECTORIES>)
  if(_opts)
    target_compile_options(${pch} PRIVATE ${_opts})
  endif()
  target_link_libraries(${pch} PRIVATE Qt5::Test)
  if("TEST_MAIN" IN_LIST ARGN)
    target_precompile_headers(${pch} PRIVATE ${KT_PCH_TEST} "${KT_TEST_MAIN_NAME}")
  else()
    target_precompile_headers(${pch} PRIVATE ${KT_PCH_TEST})
  endif()
endfunction()

# kt_test_defaults(<target> [BENCHMARK] [PROGRAM]): flags of test and benchmark executables
# (PROGRAM: an area's test or benchmark program, whose unity sources kt_test_batches writes). A
# benchmark is optimised as the build type says, so it cannot load the tests' unoptimised
# precompiled header: benchmarks share one of their own (built only with them). In an area's
# test or benchmark program `main` is a macro that makes each one's main a function of its
# source, registered under the source's name (tests/common/TestMainRegistry.h): the last header
# of the precompiled header, or included first into every source without one.
# (Not a macro of the command line: GCC refuses a precompiled header when a macro it saw is
# defined otherwise where it is loaded, and one name per test would be.)
function(kt_test_defaults tgt)
  cmake_parse_arguments(D "BENCHMARK;PROGRAM" "" "" ${ARGN})
  if(D_PROGRAM)
    kt_target_defaults(${tgt} SEPARATE)
  else()
    kt_target_defaults(${tgt})
  endif()
  target_include_directories(${tgt} PRIVATE "${CMAKE_SOURCE_DIR}")
  target_include_directories(${tgt} SYSTEM PRIVATE
      $<TARGET_PROPERTY:Qt5::Widgets,INTERFACE_INCLUDE_DIRECTORIES>)
  set(_opts ${KT_TEST_DEBUG_INFO})
  set(_main "")
  if(D_BENCHMARK)
    set(_pch kt_benchmarks_pch)
  else()
    set(_pch kt_test_pch)
    list(APPEND _opts ${KT_TEST_OPTIMIZE})
  endif()
  if(KT_TEST_PROGRAMS STREQUAL "FOLDER")
    set(_main TEST_MAIN)
    if(NOT KT_TEST_PCH)
      target_compile_options(${tgt} PRIVATE -include "${KT_TEST_MAIN_NAME}")
    endif()
  endif()
  if(_opts)
    target_compile_options(${tgt} PRIVATE ${_opts})
  endif()
  if(KT_TEST_PCH)
    kt_shared_pch(${_pch} ${_main} ${_opts})
    target_precompile_headers(${tgt} REUSE_FROM ${_pch})
  endif()
endfunction()

# kt_add_test(<name> SOURCES <files...> LIBS <libs...> [XVFB] [TIMEOUT <s>] [COST <s>]
#             [PARTS <part>:<function>[,<function>...]...] [ENV <k=v...>] [DEFINES <k=v...>]
#             [ALONE])
# A QtTest class registered with CTest as <name>, run headless. With KT_TEST_PROGRAMS=FOLDER
# the tests of one area make one program, tests_<area> (kt_test_area: `tests/pages/face/library`
# is in `tests_pages_face`, built in tests/pages/face): each test's source keeps its main
# (QTEST_MAIN, QTEST_GUILESS_MAIN or its own), compiled as a function of that source (see
# kt_test_defaults) in a unity source with a few other tests' sources (kt_test_batches; a
# source whose file-local names clash with another's is marked SKIP_UNITY_BUILD_INCLUDE), and
# the program's generated main runs the test its first argument names
# (tests/common/TestDispatch.h). CTest runs `tests_<area> <name>` in the test's own folder, so `ctest -R <name>` and
# its output are what they were; `<program> --list` names its tests. QTEST_MAIN makes the
# application object <name>'s own libraries ask for (widgets, GUI or core), whatever the others
# of the area link; KT_TEST_DATA_DIR names the data folder beside the test's CMakeLists.txt. DEFINES are compile definitions of <name>'s own sources (compiled on their
# own); ALONE gives <name> a program of its own named <name> (for a test that needs its
# program's name). COST is about how many seconds the test (each of its parts) runs on a
# two-core machine beside the others: CTest starts the tests of most cost first, so a long one
# does not start near the end and run on alone (a build folder that has run the tests before
# uses the times it measured then). PARTS runs a long test as CTest entries <name>_<part> that
# run side by side, each the test's functions it names (initTestCase and cleanupTestCase run in
# each), and <name>_parts checks that every function of the test is in a part. A target <name>
# builds the test's program (`ninja <name>`) and takes
# add_dependencies for what the test needs when it runs; kt_test_command gives the command that
# runs it (for another add_test of the same test).
function(kt_add_test name)
  cmake_parse_arguments(T "XVFB;ALONE" "TIMEOUT;COST" "SOURCES;LIBS;ENV;DEFINES;PARTS" ${ARGN})
  if(NOT KT_TEST_PROGRAMS STREQUAL "FOLDER")
    # One program per test, named as the test.
    add_executable(${name} ${T_SOURCES})
    kt_test_defaults(${name})
    target_link_libraries(${name} PRIVATE ${T_LIBS} Qt5::Test)
    target_compile_definitions(${name} PRIVATE
        KT_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
        KT_BINARY_DIR="${CMAKE_BINARY_DIR}"
        KT_SOURCE_DIR="${CMAKE_SOURCE_DIR}" ${T_DEFINES})
    set_property(TARGET ${name} PROPERTY KT_TEST_PROGRAM ${name})
    kt_register_test(${name})
    return()
  endif()
  set(_opts "")
  if(T_ALONE)
    set(_opts ALONE)
  endif()
  kt_join_program(_prog ${name} ${_opts} SOURCES ${T_SOURCES} LIBS ${T_LIBS} DEFINES ${T_DEFINES})

  if(NOT T_ALONE)
    add_custom_target(${name} ALL)
    add_dependencies(${name} ${_prog})
  endif()
  set_property(TARGET ${name} PROPERTY KT_TEST_PROGRAM ${_prog})
  kt_register_test(${name})
endfunction()

# kt_join_program(<out> <name> [ALONE] [BENCHMARK] SOURCES <files...> LIBS <libs...>
#                 [DEFINES <k=v...>]): puts the test <name> (kt_add_test) or, with BENCHMARK, the
# benchmark <name> (kt_add_benchmark) into the program of its area, tests_<area> or
# benchmarks_<area> (ALONE: a program of its own named <name>), made on first use; <out> is the
# program's target.
function(kt_join_program out name)
  cmake_parse_arguments(P "ALONE;BENCHMARK" "" "SOURCES;LIBS;DEFINES" ${ARGN})
  if(P_BENCHMARK)
    set(_kind benchmarks)
    set(P_BENCHMARK BENCHMARK)
  else()
    set(_kind tests)
    set(P_BENCHMARK "")
  endif()
  if(P_ALONE)
    set(_prog ${name})
  else()
    kt_test_area(_area "${CMAKE_CURRENT_SOURCE_DIR}")
    kt_target_name(_prog "${_kind}/${_area}")
  endif()
  if(NOT TARGET ${_prog})
    kt_test_program(${_prog} ${P_BENCHMARK})
    if(NOT P_ALONE)
      # The program of an area is built in the area's folder, whichever of its folders came first.
      set_target_properties(${_prog} PROPERTIES
          RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests/${_area}")
    endif()
  endif()
  get_target_property(_dirs ${_prog} KT_TEST_DIRS)
  if(NOT CMAKE_CURRENT_SOURCE_DIR IN_LIST _dirs)
    set_property(TARGET ${_prog} APPEND PROPERTY KT_TEST_DIRS "${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  target_link_libraries(${_prog} PRIVATE ${P_LIBS})

  # The source that holds the test's main gets it renamed; the test's own libraries decide
  # which application object QTEST_MAIN makes, as when the test was a program of its own. The
  # test's sources join the unity sources of that kind (kt_test_batches).
  kt_qt_kind(_qt ${P_LIBS})
  set(_main "")
  foreach(_src IN LISTS P_SOURCES)
    get_filename_component(_abs "${_src}" ABSOLUTE)
    if(NOT _abs MATCHES "\\.(cpp|cc|cxx)$")
      continue()
    endif()
    if(P_DEFINES)
      set_property(SOURCE "${_abs}" TARGET_DIRECTORY ${_prog} APPEND PROPERTY
          COMPILE_DEFINITIONS ${P_DEFINES})
    endif()
    # The folder whose data the source's KT_TEST_DATA_DIR names (see kt_test_batches).
    set_property(SOURCE "${_abs}" TARGET_DIRECTORY ${_prog} PROPERTY
        KT_TEST_HOME "${CMAKE_CURRENT_SOURCE_DIR}")
    get_target_property(_seen ${_prog} KT_TEST_SOURCES)
    if(NOT _abs IN_LIST _seen)
      set_property(TARGET ${_prog} APPEND PROPERTY KT_TEST_SOURCES "${_abs}")
      set_property(TARGET ${_prog} APPEND PROPERTY KT_TEST_SOURCES_${_qt} "${_abs}")
    endif()
    if(NOT _main AND EXISTS "${_abs}")
      file(STRINGS "${_abs}" _hits REGEX "(QTEST_[A-Z_]*MAIN|_TEST_MAIN|int[ \t]+main)[ \t]*\\(")
      if(_hits)
        set(_main "${_abs}")
      endif()
    endif()
  endforeach()
  if(NOT _main)
    message(FATAL_ERROR "${name}: none of its sources defines its main")
  endif()
  file(RELATIVE_PATH _main_rel "${CMAKE_SOURCE_DIR}" "${_main}")
  set_property(TARGET ${_prog} APPEND PROPERTY KT_TEST_ENTRIES "{\"${name}\", \"${_main_rel}\"},")
  target_sources(${_prog} PRIVATE ${P_SOURCES})
  set(${out} ${_prog} PARENT_SCOPE)
endfunction()

# kt_register_test(<test>): the CTest entry of a test of kt_add_test (its options in T_...).
macro(kt_register_test name)
  kt_test_command(_cmd ${name})
  set(_wrap "")
  set(_env "QT_QPA_PLATFORM=offscreen")
  if(T_XVFB)
    find_program(KT_XVFB_RUN xvfb-run)
    if(KT_XVFB_RUN)
      set(_wrap ${KT_XVFB_RUN} -a -s "-screen 0 1280x1024x24")
      set(_env "QT_QPA_PLATFORM=xcb")
    endif()
  endif()
  # A test in parts: one CTest entry per part, <name>_<part>, that runs the part's functions,
  # and <name>_parts, which fails when a function of the test is in none of them.
  set(_entries "")
  set(_all_functions "")
  foreach(_part IN LISTS T_PARTS)
    string(FIND "${_part}" ":" _colon)
    if(_colon LESS 1)
      message(FATAL_ERROR "kt_add_test(${name}): a part is <name>:<function>[,<function>...], not ${_part}")
    endif()
    string(SUBSTRING "${_part}" 0 ${_colon} _suffix)
    math(EXPR _from "${_colon} + 1")
    string(SUBSTRING "${_part}" ${_from} -1 _functions)
    string(REPLACE "," ";" _functions "${_functions}")
    add_test(NAME ${name}_${_suffix} COMMAND ${_wrap} ${_cmd} ${_functions})
    list(APPEND _entries ${name}_${_suffix})
    list(APPEND _all_functions ${_functions})
  endforeach()
  if(T_PARTS)
    string(REPLACE ";" "," _all_functions "${_all_functions}")
    add_test(NAME ${name}_parts COMMAND ${CMAKE_COMMAND} "-DKT_FUNCTIONS=${_all_functions}"
        -P "${CMAKE_SOURCE_DIR}/cmake/test-parts-check.cmake" -- ${_cmd})
    set_tests_properties(${name}_parts PROPERTIES TIMEOUT 60
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_LOGGING_RULES=*.debug=false;${KT_TEST_ENVIRONMENT}")
  else()
    add_test(NAME ${name} COMMAND ${_wrap} ${_cmd})
    set(_entries ${name})
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  math(EXPR T_TIMEOUT "${T_TIMEOUT} * ${KT_TEST_TIME_FACTOR}")
  # QtTest's own watchdog counts from the program's start here, five minutes by default: it
  # ends a test a little before CTest would, with the stack of where it stood.
  math(EXPR _watchdog_ms "(${T_TIMEOUT} - 10) * 1000")
  set_tests_properties(${_entries} PROPERTIES TIMEOUT ${T_TIMEOUT}
      ENVIRONMENT "${_env};QT_LOGGING_RULES=*.debug=false;QTEST_FUNCTION_TIMEOUT=${_watchdog_ms};${KT_TEST_ENVIRONMENT};${T_ENV}")
  if(T_COST)
    set_tests_properties(${_entries} PROPERTIES COST ${T_COST})
  endif()
endmacro()

# kt_test_command(<out> <test>): the command that runs the test <test> of kt_add_test (its
# program and its name), for another add_test of the same program.
function(kt_test_command out name)
  get_target_property(_prog ${name} KT_TEST_PROGRAM)
  if(_prog STREQUAL name)
    set(${out} "$<TARGET_FILE:${_prog}>" PARENT_SCOPE)
  else()
    set(${out} "$<TARGET_FILE:${_prog}>" "${name}" PARENT_SCOPE)
  endif()
endfunction()

# kt_test_area(<out> <folder>): the area of a test folder, whose tests make one program: the
# first folder below tests/, or the first two for pages/ and platform/ (one program per page
# and per stand-in). Programs of one or two tests each cost more to build than their tests.
function(kt_test_area out dir)
  file(RELATIVE_PATH _rel "${CMAKE_SOURCE_DIR}/tests" "${dir}")
  string(REPLACE "/" ";" _parts "${_rel}")
  list(GET _parts 0 _area)
  list(LENGTH _parts _n)
  if(_n GREATER 1 AND _area MATCHES "^(pages|platform)$")
    list(GET _parts 1 _second)
    set(_area "${_area}/${_second}")
  endif()
  set(${out} "${_area}" PARENT_SCOPE)
endfunction()

# kt_test_program(<target>): the program of an area's tests, its main generated from the list
# of tests kt_add_test gives it. CMake's unity build is off for it: kt_test_batches groups the
# tests' sources by the application object their QTEST_MAIN makes. BENCHMARK: the program of an
# area's benchmarks (kt_add_benchmark), which also picks a benchmark by the name it was started
# under.
function(kt_test_program prog)
  cmake_parse_arguments(G "BENCHMARK" "" "" ${ARGN})
  set(_gen "${CMAKE_CURRENT_BINARY_DIR}/${prog}_main.cpp")
  if(NOT G_BENCHMARK)
    add_executable(${prog} "${_gen}")
    kt_test_defaults(${prog} PROGRAM)
    set(_what "tests")
    set(_dispatch ktDispatchTest)
  else()
    if(KT_BUILD_BENCHMARKS)
      add_executable(${prog} "${_gen}")
    else()
      add_executable(${prog} EXCLUDE_FROM_ALL "${_gen}")
    endif()
    kt_test_defaults(${prog} PROGRAM BENCHMARK)
    set(_what "benchmarks")
    set(_dispatch ktDispatchBenchmark)
    # The links named after its benchmarks (kt_add_benchmark), made where each benchmark's own
    # program was (a link is no output of a build step of its own: that path is the phony
    # name of the benchmark's target).
    set_target_properties(${prog} PROPERTIES KT_BENCHMARK_LINKS "")
    add_custom_command(TARGET ${prog} POST_BUILD COMMAND ${CMAKE_COMMAND}
        "-DKT_PROGRAM=$<TARGET_FILE:${prog}>"
        "-DKT_LINKS=$<JOIN:$<TARGET_PROPERTY:${prog},KT_BENCHMARK_LINKS>,|>"
        -P "${CMAKE_SOURCE_DIR}/cmake/benchmark-links.cmake" VERBATIM)
  endif()
  # As in the libraries' unity sources: a test class holding a type of its source's anonymous
  # namespace is not a header's class.
  target_compile_options(${prog} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  target_link_libraries(${prog} PRIVATE kt_test_dispatch Qt5::Test)
  target_compile_definitions(${prog} PRIVATE
      KT_BINARY_DIR="${CMAKE_BINARY_DIR}"
      KT_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  set_target_properties(${prog} PROPERTIES KT_TEST_SOURCES "" KT_TEST_SOURCES_Core ""
      KT_TEST_SOURCES_Gui "" KT_TEST_SOURCES_Widgets "" KT_TEST_DIRS "")
  # Once every folder of the area has declared its tests, the sources are put into unity
  # sources: at the end of the top folder, the one still open that all of them are below.
  cmake_language(EVAL CODE
      "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL kt_test_batches [[${prog}]])")
  # automoc's gathered moc output (headers of the folder's tests) is compiled with the main.
  set(_mocs "${CMAKE_CURRENT_BINARY_DIR}/${prog}_autogen/mocs_compilation.cpp")
  set_source_files_properties("${_mocs}" PROPERTIES HEADER_FILE_ONLY ON)
  set(_list "$<JOIN:$<TARGET_PROPERTY:${prog},KT_TEST_ENTRIES>, >")
  file(GENERATE OUTPUT "${_gen}" CONTENT
"// Generated by kt_test_program: the program of the ${_what} of one area.
#include \"tests/common/TestDispatch.h\"
#undef main

// Each one's name and the source of its main.
static const KtTestEntry ktTests[] = {${_list}};

int main(int argc, char **argv)
{
    return ${_dispatch}(ktTests, int(sizeof ktTests / sizeof ktTests[0]), argc, argv);
}

#if __has_include(\"${_mocs}\")
#include \"${_mocs}\"
#endif
")
  # The generated main includes one small header (the dispatcher is kt_test_dispatch): cheaper
  # without the tests' precompiled header than with it.
  set_source_files_properties("${_gen}" PROPERTIES GENERATED ON SKIP_AUTOGEN ON
      SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# kt_test_batches(<program>): the test sources of an area's program (kt_add_test), compiled
# KT_TEST_UNITY_BATCH to a translation unit, `<program>_unity_<kind>_<n>.cpp`, which includes
# them in the order the tests were declared. The unity sources of one kind hold the tests whose
# own libraries make QTEST_MAIN create that application object (widgets, GUI or core: the others
# compile without Qt's QT_WIDGETS_LIB / QT_GUI_LIB). The test sources stay in the program (automoc
# reads them, `#include "tst_x.moc"` finds its file) but are not compiled on their own. A source
# with compile definitions, options or include folders of its own (DEFINES), or marked
# SKIP_UNITY_BUILD_INCLUDE (`set_source_files_properties(... TARGET_DIRECTORY <program> ...)`),
# is compiled on its own, as is a source another target of the area's folders compiles too and
# a batch of one. Called at the end of the top folder, once every folder of the area is read.
function(kt_test_batches prog)
  set(_size ${KT_TEST_UNITY_BATCH})
  if(NOT _size GREATER 1)
    set(_size 1)
  endif()
  get_target_property(_bin ${prog} BINARY_DIR)
  # automoc's step reruns when a file it read last time changed, and only the program's own
  # folder's CMakeLists.txt is among them: a test added in another folder of the area would
  # not get its moc output. When the program's sources differ from the last configure, its
  # automoc step's stamp goes, so that the step runs again.
  get_target_property(_all ${prog} KT_TEST_SOURCES)
  set(_list "${_bin}/${prog}_sources.txt")
  set(_old "")
  if(EXISTS "${_list}")
    file(READ "${_list}" _old)
  endif()
  if(NOT _old STREQUAL "${_all}")
    file(WRITE "${_list}" "${_all}")
    file(REMOVE "${_bin}/${prog}_autogen/timestamp")
  endif()
  # A source that another target of the folder compiles too (a benchmark sharing a test's
  # helper) must stay a source of its own: a header-only source is one for every target.
  set(_shared "")
  get_target_property(_dirs ${prog} KT_TEST_DIRS)
  foreach(_dir IN LISTS _dirs)
    get_property(_targets DIRECTORY "${_dir}" PROPERTY BUILDSYSTEM_TARGETS)
    foreach(_t IN LISTS _targets)
      if(_t STREQUAL prog)
        continue()
      endif()
      get_target_property(_tsrcs ${_t} SOURCES)
      get_target_property(_tdir ${_t} SOURCE_DIR)
      foreach(_s IN LISTS _tsrcs)
        get_filename_component(_s "${_s}" ABSOLUTE BASE_DIR "${_tdir}")
        list(APPEND _shared "${_s}")
      endforeach()
    endforeach()
  endforeach()
  foreach(_kind Widgets Gui Core)
    if(_kind STREQUAL "Core")
      set(_undef -UQT_WIDGETS_LIB -UQT_GUI_LIB)
    elseif(_kind STREQUAL "Gui")
      set(_undef -UQT_WIDGETS_LIB)
    else()
      set(_undef "")
    endif()
    get_target_property(_srcs ${prog} KT_TEST_SOURCES_${_kind})
    set(_alone "")
    set(_merge "")
    foreach(_src IN LISTS _srcs)
      set(_own FALSE)
      if(_src IN_LIST _shared)
        set(_own TRUE)
      endif()
      foreach(_p SKIP_UNITY_BUILD_INCLUDE COMPILE_DEFINITIONS COMPILE_OPTIONS COMPILE_FLAGS
              INCLUDE_DIRECTORIES)
        get_source_file_property(_v "${_src}" TARGET_DIRECTORY ${prog} ${_p})
        if(_v)
          set(_own TRUE)
        endif()
      endforeach()
      if(_own OR _size EQUAL 1)
        list(APPEND _alone "${_src}")
      else()
        list(APPEND _merge "${_src}")
      endif()
    endforeach()
    # As few unity sources as the batch size allows, evenly filled (a short last batch costs
    # nearly a full one's parse of the shared headers).
    # (Its own size: a kind of one source must not leave the next kinds batches of one.)
    list(LENGTH _merge _count)
    kt_even_batch(_kind_size ${_count} ${_size})
    set(_n 0)
    while(_merge)
      list(LENGTH _merge _left)
      if(_left EQUAL 1)
        list(APPEND _alone ${_merge})
        break()
      endif()
      if(_left GREATER _kind_size)
        list(SUBLIST _merge 0 ${_kind_size} _batch)
        list(SUBLIST _merge ${_kind_size} -1 _merge)
      else()
        set(_batch ${_merge})
        set(_merge "")
      endif()
      string(TOLOWER "${_kind}" _k)
      set(_unity "${_bin}/${prog}_unity_${_k}_${_n}.cpp")
      math(EXPR _n "${_n} + 1")
      set(_text "// Generated by kt_add_test: test sources of ${prog} compiled together.\n")
      foreach(_src IN LISTS _batch)
        get_source_file_property(_home "${_src}" TARGET_DIRECTORY ${prog} KT_TEST_HOME)
        string(APPEND _text "#undef KT_TEST_DATA_DIR\n#define KT_TEST_DATA_DIR \"${_home}/data\"\n"
               "#include \"${_src}\"\n")
      endforeach()
      file(CONFIGURE OUTPUT "${_unity}" CONTENT "${_text}")
      set_source_files_properties(${_batch} TARGET_DIRECTORY ${prog} PROPERTIES
          HEADER_FILE_ONLY ON)
      set_source_files_properties("${_unity}" TARGET_DIRECTORY ${prog} PROPERTIES
          SKIP_AUTOGEN ON)
      if(_undef)
        set_property(SOURCE "${_unity}" TARGET_DIRECTORY ${prog} APPEND PROPERTY
            COMPILE_OPTIONS ${_undef})
      endif()
      target_sources(${prog} PRIVATE "${_unity}")
    endwhile()
    foreach(_src IN LISTS _alone)
      get_source_file_property(_home "${_src}" TARGET_DIRECTORY ${prog} KT_TEST_HOME)
      set_property(SOURCE "${_src}" TARGET_DIRECTORY ${prog} APPEND PROPERTY
          COMPILE_DEFINITIONS "KT_TEST_DATA_DIR=\"${_home}/data\"")
      if(_undef)
        set_property(SOURCE "${_src}" TARGET_DIRECTORY ${prog} APPEND PROPERTY
            COMPILE_OPTIONS ${_undef})
      endif()
    endforeach()
  endforeach()
endfunction()

# kt_qt_kind(<out> <libs...>): Widgets, Gui or Core, the application object QTEST_MAIN makes in
# a program linking <libs> (Qt's QT_WIDGETS_LIB / QT_GUI_LIB reach it through the libraries'
# public links).
function(kt_qt_kind out)
  set(_todo ${ARGN})
  set(_seen "")
  set(_kind Core)
  while(_todo)
    list(POP_FRONT _todo _l)
    if(_l MATCHES "^(\\$<LINK_ONLY:|::@)" OR _l IN_LIST _seen)
      continue()
    endif()
    list(APPEND _seen "${_l}")
    if(_l STREQUAL "Qt5::Widgets")
      set(_kind Widgets)
      break()
    elseif(_l STREQUAL "Qt5::Gui")
      set(_kind Gui)
    endif()
    if(TARGET "${_l}")
      get_target_property(_real "${_l}" ALIASED_TARGET)
      if(_real)
        set(_l "${_real}")
      endif()
      get_target_property(_next "${_l}" INTERFACE_LINK_LIBRARIES)
      if(_next)
        list(APPEND _todo ${_next})
      endif()
    endif()
  endwhile()
  set(${out} ${_kind} PARENT_SCOPE)
endfunction()

# kt_add_benchmark(<name> SOURCES <files...> LIBS <libs...> [DEFINES <k=v...>] [ALONE])
# A program that measures and prints its figures, run by hand (scripts/benchmarks runs them all),
# never by CTest. The `benchmarks` target builds them all; with KT_BUILD_BENCHMARKS (on) they are
# also part of the default build, so the build the tests run on compiles and links every one
# and a change that breaks a benchmark fails it. With KT_TEST_PROGRAMS=FOLDER the benchmarks of
# an area make one program, benchmarks_<area>, as the tests do (kt_add_test): each benchmark's
# main a function of its source, the sources in unity batches, and the program runs the
# benchmark its first argument names, or else the one whose name it was started under. The
# build writes a symbolic link to the program named after the benchmark where the benchmark's
# own program used to be (<build>/<its folder>/<name>), so it is still run as `<name> <args>`;
# a target <name> builds both. DEFINES are compile definitions of <name>'s own sources (then
# compiled on their own); ALONE gives <name> a program of its own (a helper that another
# benchmark starts as a process and measures as a whole), built beside the area's program.
option(KT_BUILD_BENCHMARKS "Build the benchmarks with everything else (they never run as tests)" ON)
if(NOT TARGET benchmarks)
  add_custom_target(benchmarks)
endif()
function(kt_add_benchmark name)
  cmake_parse_arguments(B "ALONE" "" "SOURCES;LIBS;DEFINES" ${ARGN})
  list(GET B_SOURCES 0 _first)
  get_filename_component(_first "${_first}" ABSOLUTE)
  if(NOT KT_TEST_PROGRAMS STREQUAL "FOLDER")
    # One program per benchmark, named as the benchmark.
    if(KT_BUILD_BENCHMARKS)
      add_executable(${name} ${B_SOURCES})
    else()
      add_executable(${name} EXCLUDE_FROM_ALL ${B_SOURCES})
    endif()
    kt_test_defaults(${name} BENCHMARK)
    target_link_libraries(${name} PRIVATE ${B_LIBS} Qt5::Test)
    if(B_DEFINES)
      target_compile_definitions(${name} PRIVATE ${B_DEFINES})
    endif()
    set(_prog ${name})
    set(_file "$<TARGET_FILE:${name}>")
  else()
    set(_opts BENCHMARK)
    if(B_ALONE)
      list(APPEND _opts ALONE)
    endif()
    kt_join_program(_prog ${name} ${_opts} SOURCES ${B_SOURCES} LIBS ${B_LIBS}
        DEFINES ${B_DEFINES})
    set(_file "$<TARGET_FILE:${_prog}>")
    if(B_ALONE)
      # Beside the program of its area's benchmarks, where they start it from (their own
      # folder, QCoreApplication::applicationDirPath(), is that program's).
      kt_test_area(_area "${CMAKE_CURRENT_SOURCE_DIR}")
      set_target_properties(${_prog} PROPERTIES
          RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests/${_area}")
    endif()
    if(NOT B_ALONE)
      # The link is made after each link of the program (kt_test_program).
      set(_file "${CMAKE_CURRENT_BINARY_DIR}/${name}")
      set_property(TARGET ${_prog} APPEND PROPERTY KT_BENCHMARK_LINKS "${_file}")
      if(KT_BUILD_BENCHMARKS)
        add_custom_target(${name} ALL)
      else()
        add_custom_target(${name})
      endif()
      add_dependencies(${name} ${_prog})
    endif()
  endif()
  add_dependencies(benchmarks ${name})
  set_property(TARGET ${name} PROPERTY KT_BENCHMARK_PROGRAM ${_prog})
  set_property(GLOBAL APPEND PROPERTY KT_BENCHMARKS ${name})
  get_property(_programs GLOBAL PROPERTY KT_BENCHMARK_TARGETS)
  if(NOT _prog IN_LIST _programs)
    set_property(GLOBAL APPEND PROPERTY KT_BENCHMARK_TARGETS ${_prog})
  endif()
  set_property(GLOBAL APPEND PROPERTY KT_BENCHMARK_PROGRAMS "${name}\t${_file}\t${_first}\n")
endfunction()

# kt_add_fuzzer(<name> SOURCES <files...> LIBS <libs...> [CORPUS <folder>] [OPTIONS <flags...>])
# libFuzzer targets; only with clang (`--target fuzzers`), never run by CI. In a KT_FUZZ build
# the libraries they link are instrumented as well, so that coverage guides the fuzzer into the
# code under test. CORPUS (default: corpus/<name> beside the CMakeLists.txt) holds the seed
# inputs; OPTIONS are libFuzzer flags the target always runs with. <build>/fuzzers.txt lists
# name, program, seed folder and options, tab apart, for scripts/fuzz, which runs each target
# from its seeds for a given time.
function(kt_add_fuzzer name)
  cmake_parse_arguments(F "" "CORPUS" "SOURCES;LIBS;OPTIONS" ${ARGN})
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    return()
  endif()
  add_executable(${name} EXCLUDE_FROM_ALL ${F_SOURCES})
  if(KT_FUZZ)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  else()
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address)
  endif()
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  if(NOT TARGET fuzzers)
    add_custom_target(fuzzers)
  endif()
  add_dependencies(fuzzers ${name})
  if(NOT F_CORPUS)
    set(F_CORPUS "corpus/${name}")
  endif()
  get_filename_component(_corpus "${F_CORPUS}" ABSOLUTE)
  string(REPLACE ";" " " _options "${F_OPTIONS}")
  set_property(GLOBAL APPEND PROPERTY KT_FUZZERS
      "${name}\t$<TARGET_FILE:${name}>\t${_corpus}\t${_options}\n")
endfunction()

# Writes <build>/modules.txt: one line per module, "target|folder|dependencies", read by the
# layering test; and <build>/benchmarks.txt, the benchmark targets (each benchmark's, the
# programs of the areas' benchmarks and their precompiled header), one a line, which
# scripts/ninja-summary tells apart from the tests.
function(kt_write_module_graph)
  get_property(_mods GLOBAL PROPERTY KT_MODULES)
  set(_out "")
  foreach(_m IN LISTS _mods)
    string(APPEND _out "${_m}\n")
  endforeach()
  file(WRITE "${CMAKE_BINARY_DIR}/modules.txt" "${_out}")
  get_property(_benches GLOBAL PROPERTY KT_BENCHMARKS)
  get_property(_targets GLOBAL PROPERTY KT_BENCHMARK_TARGETS)
  list(APPEND _benches ${_targets})
  if(TARGET kt_benchmarks_pch)
    list(APPEND _benches kt_benchmarks_pch)
  endif()
  list(REMOVE_DUPLICATES _benches)
  list(SORT _benches)
  set(_out "")
  foreach(_b IN LISTS _benches)
    string(APPEND _out "${_b}\n")
  endforeach()
  file(WRITE "${CMAKE_BINARY_DIR}/benchmarks.txt" "${_out}")
  # <build>/benchmark-programs.txt: name, program and first source of each benchmark, tab
  # apart, one a line (scripts/benchmarks).
  get_property(_programs GLOBAL PROPERTY KT_BENCHMARK_PROGRAMS)
  string(REPLACE ";" "" _programs "${_programs}")
  file(GENERATE OUTPUT "${CMAKE_BINARY_DIR}/benchmark-programs.txt" CONTENT "${_programs}")
  # <build>/fuzzers.txt: name, program, seed folder and options of each fuzz target
  # (scripts/fuzz).
  get_property(_fuzzers GLOBAL PROPERTY KT_FUZZERS)
  string(REPLACE ";" "" _fuzzers "${_fuzzers}")
  file(GENERATE OUTPUT "${CMAKE_BINARY_DIR}/fuzzers.txt" CONTENT "${_fuzzers}")
endfunction()

# kt_moc_own_includes(): every target of the project runs moc through cmake/moc-own-includes.in,
# which passes moc only the project's own include folders (see there). Called once, after every
# folder has been added.
function(kt_moc_own_includes)
  get_target_property(_real Qt5::moc IMPORTED_LOCATION)
  set(KT_REAL_MOC "${_real}")
  set(KT_SOURCE_PREFIX "${CMAKE_SOURCE_DIR}")
  set(KT_BINARY_PREFIX "${CMAKE_BINARY_DIR}")
  # configure_file cannot make a file executable: write it aside, then copy it in place.
  configure_file("${CMAKE_SOURCE_DIR}/cmake/moc-own-includes.in" "${CMAKE_BINARY_DIR}/kt-moc/new/moc" @ONLY)
  file(COPY "${CMAKE_BINARY_DIR}/kt-moc/new/moc" DESTINATION "${CMAKE_BINARY_DIR}/kt-moc"
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                        WORLD_READ WORLD_EXECUTE)
  set(_moc "${CMAKE_BINARY_DIR}/kt-moc/moc")
  set(_dirs "${CMAKE_SOURCE_DIR}")
  while(_dirs)
    list(POP_FRONT _dirs _dir)
    get_property(_sub DIRECTORY "${_dir}" PROPERTY SUBDIRECTORIES)
    list(APPEND _dirs ${_sub})
    get_property(_targets DIRECTORY "${_dir}" PROPERTY BUILDSYSTEM_TARGETS)
    foreach(_t IN LISTS _targets)
      get_target_property(_automoc ${_t} AUTOMOC)
      if(_automoc)
        set_target_properties(${_t} PROPERTIES AUTOMOC_EXECUTABLE "${_moc}")
      endif()
    endforeach()
  endwhile()
endfunction()
