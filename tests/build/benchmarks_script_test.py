#!/usr/bin/env python3
"""Checks scripts/benchmarks on a build folder of stand-in benchmarks: the target it reads from
a first comment, what it prints of each run, which programs it runs, and its exit code when a
benchmark misses its target (0), crashes, hangs or was not built (1)."""
import importlib.machinery
import importlib.util
import os
import shutil
import stat
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCRIPT = os.path.join(ROOT, 'scripts', 'benchmarks')
_loader = importlib.machinery.SourceFileLoader('benchmarks', SCRIPT)
_spec = importlib.util.spec_from_loader('benchmarks', _loader)
benchmarks = importlib.util.module_from_spec(_spec)
_loader.exec_module(benchmarks)


class BenchmarksScriptTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix='benchmarks-script-')
        self.rows = []

    def tearDown(self):
        shutil.rmtree(self.dir)

    def write(self, name, text, executable=False):
        path = os.path.join(self.dir, name)
        with open(path, 'w', encoding='utf-8') as f:
            f.write(text)
        if executable:
            os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)
        return path

    def bench(self, name, comment, body, built=True):
        """A stand-in benchmark: its source's first comment and a shell program."""
        source = self.write(name + '.cpp', comment + '\n#include <x>\n// not the first comment\n')
        program = os.path.join(self.dir, name)
        if built:
            self.write(name, '#!/bin/sh\n' + body + '\n', executable=True)
        elif os.path.exists(program):
            os.remove(program)
        self.rows.append('%s\t%s\t%s\n' % (name, program, source))

    def run_script(self, *args):
        self.write('benchmark-programs.txt', ''.join(self.rows))
        env = dict(os.environ)
        env.pop('KT_BUILD_DIR', None)
        return subprocess.run([sys.executable, SCRIPT, '--no-build', '--no-xvfb', '--build',
                               self.dir, '--timeout', '2'] + list(args),
                              capture_output=True, text=True, env=env)

    def test_target_of_a_first_comment(self):
        cases = [
            ('// The export of 1,000 rows. Prints the time.\n// Target: within 10 s. Run by hand.',
             'Target: within 10 s.'),
            ('// A list of 2,000 rows (target: 1 s for the\n// 2,000 rows). Prints each step.',
             'A list of 2,000 rows (target: 1 s for the 2,000 rows).'),
            ('// Dragging a vertex: the time per move, which must stay within 4 ms. Both\n'
             '// times are taken.', 'Dragging a vertex: the time per move, which must stay within 4 ms.'),
            ('// Figures of the link: frames, CPU.', None),
        ]
        for comment, want in cases:
            path = self.write('case.cpp', comment + '\n#include <x>\n')
            got = benchmarks.target_of(path)
            if want is None:
                self.assertIn('no target', got)
            else:
                self.assertEqual(got, want)

    def test_runs_every_benchmark_and_prints_its_figures(self):
        self.bench('bench_fast', '// Sorts. Target: 5 ms.', 'echo "sorted in 3 ms target_ms 5"')
        self.bench('bench_slow', '// Saves. Target: 1 s.', 'echo "saved in 2 s"; exit 1')
        self.bench('shot_page', '// Saves pictures.', 'echo picture; exit 3')
        r = self.run_script()
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
        out = r.stdout
        self.assertIn('== bench_fast', out)
        self.assertIn('target: Target: 5 ms.', out)
        self.assertIn('  sorted in 3 ms target_ms 5', out)
        self.assertIn('== bench_slow', out)
        self.assertIn('result: exit 1', out)  # missed its target: shown, not a broken run
        self.assertNotIn('shot_page', out)  # a helper, not a benchmark
        self.assertIn('load ', out)
        self.assertLess(out.index('bench_fast'), out.index('bench_slow'))

    def test_a_pattern_picks_benchmarks(self):
        self.bench('bench_a', '// A.', 'echo a-ran')
        self.bench('bench_b', '// B.', 'echo b-ran')
        r = self.run_script('bench_b')
        self.assertNotIn('a-ran', r.stdout)
        self.assertIn('b-ran', r.stdout)

    def test_a_broken_run_fails_the_script(self):
        for body, said in [('kill -SEGV $$', 'ended by signal 11'),
                           ('sleep 30', 'stopped after 2 s'),
                           (None, 'not built')]:
            with self.subTest(said=said):
                self.rows = []
                self.bench('bench_ok', '// Fine.', 'echo fine')
                self.bench('bench_bad', '// Bad.', body or '', built=body is not None)
                r = self.run_script()
                self.assertEqual(r.returncode, 1, r.stdout)
                self.assertIn('result: ' + said, r.stdout)
                self.assertIn('  fine', r.stdout)
                self.assertIn('not run to the end: bench_bad', r.stdout)


if __name__ == '__main__':
    unittest.main()
