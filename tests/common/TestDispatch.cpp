#include "tests/common/TestDispatch.h"

#include "tests/common/TestMainRegistry.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QString>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

const KtTestEntry *ktFindTest(const KtTestEntry *tests, int count, const char *name)
{
    if (!name)
        return nullptr;
    for (int i = 0; i < count; ++i) {
        if (std::strcmp(tests[i].name, name) == 0)
            return &tests[i];
    }
    return nullptr;
}

// The registered main of `source`: the compiler names the file as the build gave it (absolute,
// or relative where ccache rewrote the path), so the path's end decides.
int (*ktFindTestMain(const char *source))(int, char **)
{
    const size_t want = std::strlen(source);
    for (const KtTestMain &m : ktTestMains()) {
        const size_t have = std::strlen(m.file);
        if (have >= want && std::strcmp(m.file + have - want, source) == 0 &&
            (have == want || m.file[have - want - 1] == '/'))
            return m.run;
    }
    return nullptr;
}

// The one to run: named by the first argument, else (a benchmark) by the name the program was
// started under (a link named after it), else by KT_RUN_TEST (the program started again by its
// own path), else the program's only one. `--list` names them all, each checked to be in the
// program.
int ktDispatch(const KtTestEntry *tests, int count, int argc, char **argv, bool byProgramName)
{
    // QCoreApplication keeps the argument vector it was given: it lives as long as the program.
    static std::vector<char *> args;
    const bool listOnly = argc == 2 && std::strcmp(argv[1], "--list") == 0;
    const char *programName = argc > 0 ? std::strrchr(argv[0], '/') : nullptr;
    programName = programName ? programName + 1 : (argc > 0 ? argv[0] : nullptr);
    const KtTestEntry *test = argc > 1 ? ktFindTest(tests, count, argv[1]) : nullptr;
    if (test) {
        args.push_back(argv[0]);
        args.insert(args.end(), argv + 2, argv + argc);
        qputenv("KT_RUN_TEST", test->name);
    } else if (byProgramName && !listOnly && (test = ktFindTest(tests, count, programName))) {
        args.assign(argv, argv + argc);
        qputenv("KT_RUN_TEST", test->name);
    } else if ((test = ktFindTest(tests, count, std::getenv("KT_RUN_TEST")))) {
        args.assign(argv, argv + argc);
    } else if (count == 1 && !listOnly) {
        test = &tests[0];
        args.assign(argv, argv + argc);
    } else {
        if (!listOnly && byProgramName)
            std::fprintf(stderr, "usage: %s <benchmark> [its options]\nbenchmarks:\n", argv[0]);
        else if (!listOnly)
            std::fprintf(stderr, "usage: %s <test> [QtTest options]\ntests:\n", argv[0]);
        int missing = 0;
        for (int i = 0; i < count; ++i) {
            std::fprintf(listOnly ? stdout : stderr, "%s%s\n", listOnly ? "" : "  ", tests[i].name);
            if (!ktFindTestMain(tests[i].source)) {
                std::fprintf(stderr, "%s: the main of %s (%s) is not in this program\n", argv[0],
                             tests[i].name, tests[i].source);
                ++missing;
            }
        }
        return listOnly && !missing ? 0 : 2;
    }
    const auto run = ktFindTestMain(test->source);
    if (!run) {
        std::fprintf(stderr, "%s: the main of %s (%s) is not in this program\n", argv[0],
                     test->name, test->source);
        return 2;
    }
    args.push_back(nullptr);
    QCoreApplication::setApplicationName(QString::fromLatin1(test->name));
    return run(int(args.size()) - 1, args.data());
}

} // namespace

int ktDispatchTest(const KtTestEntry *tests, int count, int argc, char **argv)
{
    return ktDispatch(tests, count, argc, argv, false);
}

int ktDispatchBenchmark(const KtTestEntry *tests, int count, int argc, char **argv)
{
    return ktDispatch(tests, count, argc, argv, true);
}
