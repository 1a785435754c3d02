#pragma once

// The main of a folder's test program (kt_add_test). Every test of the folder is in the program,
// its main a function of its source (tests/common/TestMainRegistry.h); this main runs the one
// its first argument names with the remaining arguments, so `<program> tst_x -o out.xml,xml` is
// what `tst_x -o out.xml,xml` was. `<program> --list` names the tests. A program of one test
// (kt_add_test ALONE) runs it without its name.
//
// A test that starts its own program again (QCoreApplication::applicationFilePath()) starts the
// same test: the name travels to the child in the environment (KT_RUN_TEST). The application
// name is the test's, as when each test was a program of its own, so settings and data folders
// derived from it stay apart between the tests of one folder.
//
// The program of an area's benchmarks (kt_add_benchmark) dispatches the same way and also by
// the name it was started under: the build links each benchmark's name to the program, so
// `bench_x <args>` runs bench_x with its own arguments. `--list` fails when a listed main is
// missing from the program.

// Declared here for the generated main, which includes nothing else (kept cheap to compile);
// defined in TestDispatch.cpp, built once (kt_test_dispatch).

struct KtTestEntry
{
    const char *name;
    const char *source; // of its main, from the source root
};

int ktDispatchTest(const KtTestEntry *tests, int count, int argc, char **argv);
int ktDispatchBenchmark(const KtTestEntry *tests, int count, int argc, char **argv);
