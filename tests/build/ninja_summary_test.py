#!/usr/bin/env python3
"""Checks scripts/ninja-summary on small hand-made ninja logs and build files: what counts as
one step, which run of the log counts, how a step is classed, and the critical path."""
import contextlib
import importlib.machinery
import importlib.util
import io
import os
import shutil
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
_loader = importlib.machinery.SourceFileLoader(
    'ninja_summary', os.path.join(ROOT, 'scripts', 'ninja-summary'))
_spec = importlib.util.spec_from_loader('ninja_summary', _loader)
summary = importlib.util.module_from_spec(_spec)
_loader.exec_module(summary)


def log_text(rows):
    """A ninja log (format 5) of (start ms, end ms, output, command hash) rows."""
    return '# ninja log v5\n' + ''.join('%d\t%d\t0\t%s\t%s\n' % r for r in rows)


class NinjaSummaryTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix='ninja-summary-')

    def tearDown(self):
        shutil.rmtree(self.dir)

    def write(self, name, text):
        path = os.path.join(self.dir, name)
        with open(path, 'w', encoding='utf-8') as f:
            f.write(text)
        return path

    def test_steps_of_a_log(self):
        cases = [
            ('one edge with several outputs counts once',
             [(0, 900, 'a/x_autogen/timestamp', 'h1'), (0, 900, 'a/x_autogen/mocs.cpp', 'h1'),
              (100, 1000, 'a/x.o', 'h2')],
             0, {'a/x_autogen/timestamp': (0, 900), 'a/x.o': (100, 1000)}),
            ('equal times of two commands are two steps',
             [(0, 500, 'a.o', 'h1'), (0, 500, 'b.o', 'h2')],
             0, {'a.o': (0, 500), 'b.o': (0, 500)}),
            ('only the last run of the log counts',
             [(0, 4000, 'old.o', 'h1'), (10, 9000, 'a.o', 'h2'),
              (0, 300, 'a.o', 'h3'), (5, 700, 'b.o', 'h4')],
             0, {'a.o': (0, 300), 'b.o': (5, 700)}),
            ('lines before --since are skipped',
             [(0, 100, 'a.o', 'h1'), (150, 200, 'b.o', 'h2'), (210, 400, 'c.o', 'h3')],
             3, {'c.o': (210, 400)}),
            ('a line cut short by an interrupted run is skipped',
             [(0, 100, 'a.o', 'h1')], 0, {'a.o': (0, 100)}),
        ]
        for name, rows, since, expected in cases:
            with self.subTest(name):
                text = log_text(rows)
                if 'cut short' in name:
                    text += '120\t13'
                path = self.write('log-%d' % len(name), text)
                self.assertEqual(summary.read_log(path, since), expected)

    def test_kind_and_owner_of_a_step(self):
        benchmarks = {'bench_tree', 'benchmarks_widgets', 'kt_benchmarks_pch'}
        cases = [
            ('platform/parlex/CMakeFiles/platform_parlex.dir/Unity/unity_3_cxx.cxx.o',
             ('compile (unity)', 'library')),
            ('widgets/CMakeFiles/widgets.dir/widgets_autogen/mocs_compilation.cpp.o',
             ('moc output compiled', 'library')),
            ('widgets/widgets_autogen/timestamp', ('moc run', 'library')),
            ('platform/server/libplatform_server.so', ('link', 'library')),
            ('cu', ('link', 'library')),
            ('tests/widgets/tree/CMakeFiles/tst_treemodel.dir/tst_treemodel.cpp.o',
             ('compile', 'test')),
            ('tests/widgets/tree/tst_treemodel', ('link', 'test')),
            ('tests/pages/thermal/CMakeFiles/tests_pages_thermal.dir/'
             'tests_pages_thermal_unity_widgets_0.cpp.o', ('compile (unity)', 'test')),
            ('tests/pages/thermal/CMakeFiles/tests_pages_thermal.dir/tests_pages_thermal_main.cpp.o',
             ('compile', 'test')),
            ('tests/app/core/CMakeFiles/kt_test_pch.dir/cmake_pch.hxx.gch',
             ('precompiled header', 'test')),
            ('tests/widgets/tree/CMakeFiles/bench_tree.dir/bench_tree.cpp.o',
             ('compile', 'benchmark')),
            ('tests/widgets/tree/bench_tree_autogen/timestamp', ('moc run', 'benchmark')),
            ('tests/widgets/tree/bench_tree', ('link', 'benchmark')),
            ('resources/CMakeFiles/resources.dir/resources_autogen/EWIEGA46WW/qrc_ui.cpp.o',
             ('resources (rcc)', 'library')),
            ('resources/resources_autogen/EWIEGA46WW/qrc_ui.cpp', ('resources (rcc)', 'library')),
            # An area's benchmarks in one program, on their own precompiled header.
            ('tests/widgets/CMakeFiles/benchmarks_widgets.dir/'
             'benchmarks_widgets_unity_widgets_0.cpp.o', ('compile (unity)', 'benchmark')),
            ('tests/widgets/benchmarks_widgets', ('link', 'benchmark')),
            ('tests/widgets/tree/CMakeFiles/kt_benchmarks_pch.dir/cmake_pch.hxx.gch',
             ('precompiled header', 'benchmark')),
        ]
        for out, expected in cases:
            with self.subTest(out):
                self.assertEqual(summary.kind_of(out, benchmarks), expected)

    def test_benchmarks_are_read_from_the_build_folder(self):
        self.write('benchmarks.txt', 'bench_a\n\nshot_b\n')
        self.assertEqual(summary.read_benchmarks(self.dir), {'bench_a', 'shot_b'})
        self.assertEqual(summary.read_benchmarks(os.path.join(self.dir, 'none')), set())

    @unittest.skipUnless(shutil.which('ninja'), 'needs ninja')
    def test_critical_path_follows_the_longest_chain(self):
        # gen -> lib.o -> lib.so -> app, with a short side branch into app and a long step
        # that feeds nothing on the path; one edge has two outputs.
        self.write('build.ninja', '\n'.join([
            'rule r', '  command = true',
            'build gen.h gen.stamp: r src.txt',
            'build lib.o: r gen.h',
            'build side.o: r src.txt',
            'build lib.so: r lib.o',
            'build app: r lib.so side.o',
            'build lonely.o: r src.txt', '']))
        self.write('src.txt', '')
        self.write('.ninja_log', log_text([
            (0, 1000, 'gen.h', 'h1'), (0, 1000, 'gen.stamp', 'h1'),
            (0, 1500, 'side.o', 'h2'), (0, 2500, 'lonely.o', 'h6'),
            (1000, 3000, 'lib.o', 'h3'), (3000, 3500, 'lib.so', 'h4'),
            (3500, 4000, 'app', 'h5')]))
        steps = summary.read_log(os.path.join(self.dir, '.ninja_log'), 0)
        path = summary.critical_path(self.dir, steps)
        self.assertEqual([name for name, _ in path], ['gen.h', 'lib.o', 'lib.so', 'app'])
        self.assertEqual(sum(d for _, d in path), 4000)

    def test_a_log_file_is_read_without_its_build_folder(self):
        path = self.write('copied.log', log_text([
            (0, 2000, 'a/CMakeFiles/a.dir/x.cpp.o', 'h1'), (2000, 2500, 'a/liba.so', 'h2')]))
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            rc = run_main([path, '--kinds'])
        self.assertEqual(rc, 0)
        text = out.getvalue()
        self.assertIn('2 steps, 2.5 s wall, 2.5 s of work', text)
        self.assertIn('critical path: unknown', text)

    def test_a_missing_log_is_an_error(self):
        err = io.StringIO()
        with contextlib.redirect_stderr(err):
            rc = run_main([os.path.join(self.dir, 'nothing')])
        self.assertEqual(rc, 1)
        self.assertIn('no ', err.getvalue())


def run_main(argv):
    """Runs the script's main() with these arguments, in this process."""
    saved = sys.argv
    sys.argv = ['ninja-summary'] + argv
    try:
        return summary.main()
    finally:
        sys.argv = saved


if __name__ == '__main__':
    unittest.main()
