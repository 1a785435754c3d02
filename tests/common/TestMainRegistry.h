#pragma once

// In a test program (kt_add_test) `main` is a macro: the main of each test's source, written out
// or from QTEST_MAIN, becomes a function of that source, ktTestMain<n>, registered under the
// source's file name. The program's generated main (tests/common/TestDispatch.h), the real
// one, runs the test its first argument names. This header comes last in the tests'
// precompiled header, or first in every test source where there is none. A benchmark program
// (kt_add_benchmark) is made the same way, on the benchmarks' precompiled header.

#include <cstring>
#include <vector>

struct KtTestMain
{
    const char *file;
    int (*run)(int argc, char **argv);
};

inline std::vector<KtTestMain> &ktTestMains()
{
    static std::vector<KtTestMain> mains;
    return mains;
}

inline bool ktRegisterTestMain(const char *file, int (*run)(int, char **))
{
    ktTestMains().push_back({file, run});
    return true;
}

// `int main(int argc, char **argv) { ... }` reads as a file-local function and its
// registration. The leading `int` declares a function that nobody defines or calls. A macro with
// arguments, so that `main` without them (a parameter's name) stays as it is. A folder's test
// sources are compiled several to a translation unit (kt_add_test), so each main gets a name of
// its own (__COUNTER__) and is registered under the file that holds it (__FILE__: the test's
// source, not the unity source that includes it).
#define main(...) KT_TEST_MAIN_NAMED(__COUNTER__, __VA_ARGS__)
#define KT_TEST_MAIN_NAMED(n, ...) KT_TEST_MAIN_DEFINE(n, __VA_ARGS__)
#define KT_TEST_MAIN_DEFINE(n, ...) \
    ktTestMainUnused(); \
    static int ktTestMain##n(int, char **); \
    [[maybe_unused]] static const bool ktTestMainRegistered##n = \
            ktRegisterTestMain(__FILE__, &ktTestMain##n); \
    static int ktTestMain##n(__VA_ARGS__)
