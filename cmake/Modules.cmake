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

# Common flags for everything we compile.
function(kt_target_defaults tgt)
  target_compile_options(${tgt} PRIVATE -Wall -Wextra)
  if(KT_WERROR)
    target_compile_options(${tgt} PRIVATE -Werror)
  endif()
  target_compile_definitions(${tgt} PRIVATE QT_DEPRECATED_WARNINGS QT_NO_FOREACH)
  if(KT_UNITY)
    set_target_properties(${tgt} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
    # In a unity source every .cpp is an included file, so GCC takes a class of a .cpp that
    # holds a type of that file's anonymous namespace for a header's class and warns.
    target_compile_options(${tgt} PRIVATE -Wno-subobject-linkage)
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
# options), which every test reuses; the benchmarks' kt_bench_pch is the same header with theirs.
set(KT_PCH_TEST <QtCore/QtCore> ${KT_PCH_CORE} ${KT_PCH_WIDGETS} <QtTest/qtestcase.h>
    <QtTest/qtestdata.h> <QtTest/qsignalspy.h> <QtTest/qtesteventloop.h>)

# kt_shared_pch(<target> <options...>): the executable target that builds the precompiled header
# of KT_PCH_TEST once with those compile options, for the test programs to reuse.
function(kt_shared_pch pch)
  if(TARGET ${pch})
    return()
  endif()
  set(_stub "${CMAKE_BINARY_DIR}/${pch}.cpp")
  file(CONFIGURE OUTPUT "${_stub}" CONTENT "int main()\n{\n    return 0;\n}\n")
  add_executable(${pch} EXCLUDE_FROM_ALL "${_stub}")
  set_target_properties(${pch} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  kt_target_defaults(${pch})
  target_include_directories(${pch} SYSTEM PRIVATE
      $<TARGET_PROPERTY:Qt5::Widgets,INTERFACE_INCLUDE_DIRECTORIES>)
  if(ARGN)
    target_compile_options(${pch} PRIVATE ${ARGN})
  endif()
  target_link_libraries(${pch} PRIVATE Qt5::Test)
  target_precompile_headers(${pch} PRIVATE ${KT_PCH_TEST})
endfunction()

# kt_test_defaults(<target> [BENCHMARK]): flags of test and benchmark executables. A benchmark
# is optimised as the build type says, so it cannot load the tests' unoptimised precompiled
# header: benchmarks share one of their own (built only with them).
function(kt_test_defaults tgt)
  cmake_parse_arguments(D "BENCHMARK" "" "" ${ARGN})
  kt_target_defaults(${tgt})
  target_include_directories(${tgt} PRIVATE "${CMAKE_SOURCE_DIR}")
  target_include_directories(${tgt} SYSTEM PRIVATE
      $<TARGET_PROPERTY:Qt5::Widgets,INTERFACE_INCLUDE_DIRECTORIES>)
  set(_opts ${KT_TEST_DEBUG_INFO})
  set(_pch kt_test_pch)
  if(D_BENCHMARK AND KT_TEST_OPTIMIZE)
    set(_pch kt_bench_pch)
  else()
    list(APPEND _opts ${KT_TEST_OPTIMIZE})
  endif()
  if(_opts)
    target_compile_options(${tgt} PRIVATE ${_opts})
  endif()
  if(KT_TEST_PCH)
    kt_shared_pch(${_pch} ${_opts})
    target_precompile_headers(${tgt} REUSE_FROM ${_pch})
  endif()
endfunction()

# kt_add_test(<name> SOURCES <files...> LIBS <libs...> [XVFB] [TIMEOUT <s>] [ENV <k=v...>])
# One QtTest executable registered with CTest, run headless.
function(kt_add_test name)
  cmake_parse_arguments(T "XVFB" "TIMEOUT" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  kt_test_defaults(${name})
  target_link_libraries(${name} PRIVATE ${T_LIBS} Qt5::Test)
  target_compile_definitions(${name} PRIVATE
      KT_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
      KT_BINARY_DIR="${CMAKE_BINARY_DIR}"
      KT_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  if(T_XVFB)
    find_program(KT_XVFB_RUN xvfb-run)
    if(KT_XVFB_RUN)
      add_test(NAME ${name} COMMAND ${KT_XVFB_RUN} -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:${name}>)
      set(_env "QT_QPA_PLATFORM=xcb")
    else()
      add_test(NAME ${name} COMMAND ${name})
      set(_env "QT_QPA_PLATFORM=offscreen")
    endif()
  else()
    add_test(NAME ${name} COMMAND ${name})
    set(_env "QT_QPA_PLATFORM=offscreen")
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT}
      ENVIRONMENT "${_env};QT_LOGGING_RULES=*.debug=false;${T_ENV}")
endfunction()

# kt_add_benchmark(<name> SOURCES <files...> LIBS <libs...>)
# Built only by the `benchmarks` target; never part of the test run.
if(NOT TARGET benchmarks)
  add_custom_target(benchmarks)
endif()
function(kt_add_benchmark name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} EXCLUDE_FROM_ALL ${B_SOURCES})
  kt_test_defaults(${name} BENCHMARK)
  target_link_libraries(${name} PRIVATE ${B_LIBS} Qt5::Test)
  add_dependencies(benchmarks ${name})
  set_property(GLOBAL APPEND PROPERTY KT_BENCHMARKS ${name})
endfunction()

# kt_add_fuzzer(<name> SOURCES <files...> LIBS <libs...>)
# libFuzzer targets; only with clang, never run by CI.
function(kt_add_fuzzer name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    return()
  endif()
  add_executable(${name} EXCLUDE_FROM_ALL ${F_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address)
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  if(NOT TARGET fuzzers)
    add_custom_target(fuzzers)
  endif()
  add_dependencies(fuzzers ${name})
endfunction()

# Writes <build>/modules.txt: one line per module, "target|folder|dependencies", read by the
# layering test; and <build>/benchmarks.txt, the benchmark targets, one a line, which
# scripts/ninja-summary tells apart from the tests.
function(kt_write_module_graph)
  get_property(_mods GLOBAL PROPERTY KT_MODULES)
  set(_out "")
  foreach(_m IN LISTS _mods)
    string(APPEND _out "${_m}\n")
  endforeach()
  file(WRITE "${CMAKE_BINARY_DIR}/modules.txt" "${_out}")
  get_property(_benches GLOBAL PROPERTY KT_BENCHMARKS)
  list(SORT _benches)
  set(_out "")
  foreach(_b IN LISTS _benches)
    string(APPEND _out "${_b}\n")
  endforeach()
  file(WRITE "${CMAKE_BINARY_DIR}/benchmarks.txt" "${_out}")
endfunction()
