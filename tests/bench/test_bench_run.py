"""The benchmark's own steps (bench/run) on small folders written here: an
installation whose names a model would cut is named through a short folder,
or the run stops, and a run with a road missing keeps no reference."""

import importlib.machinery
import importlib.util
import os
import shutil
import tempfile
import unittest

SOURCE = os.environ.get("HALV_SOURCE_DIR",
                        os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def load_bench():
    loader = importlib.machinery.SourceFileLoader("bench_run", os.path.join(SOURCE, "bench", "run"))
    spec = importlib.util.spec_from_loader("bench_run", loader)
    module = importlib.util.module_from_spec(spec)
    loader.exec_module(module)
    return module


bench = load_bench()


class BenchRun(unittest.TestCase):
    def setUp(self):
        self.top = tempfile.mkdtemp(prefix="bench-run-")
        self.addCleanup(shutil.rmtree, self.top)

    def stage_at(self, length):
        """A staged installation at a path of length characters whose
        defaults file names a database in it."""
        if length < len(self.top) + 2:
            self.skipTest("the test's folder %s is too long for an installation of %d characters"
                          " (TMPDIR is long)" % (self.top, length))
        stage = os.path.join(self.top, "s" * (length - len(self.top) - 1))
        os.makedirs(os.path.join(stage, "databases"))
        with open(os.path.join(stage, "databases", "material.db"), "w") as f:
            f.write("materials\n")
        with open(os.path.join(stage, "default"), "w") as f:
            f.write("*ipth %s\n*prm %s/databases/material.db\n" % (stage, stage))
        return stage

    def test_an_installation_is_named_where_its_names_fit(self):
        short = self.stage_at(60)
        self.assertEqual(bench.installation_where_names_fit(short, self.top), short)
        # its names pass 144 characters, by the folder's own name or through
        # a link to it (as a build in a linked clone names it)
        deep = self.stage_at(130)
        linked = os.path.join(self.top, "l" * (132 - len(self.top) - 1))
        os.symlink(deep, linked)
        for stage, named_as in ((deep, deep), (deep, linked)):
            with self.subTest(named_as=named_as):
                with open(os.path.join(stage, "default"), "w") as f:
                    f.write("*ipth %s\n*prm %s/databases/material.db\n" % (named_as, named_as))
                scratch = tempfile.mkdtemp(dir=self.top)
                named = bench.installation_where_names_fit(stage, scratch)
                self.assertEqual(named, os.path.join(scratch, "i"))
                with open(os.path.join(named, "default")) as f:
                    self.assertEqual(f.read(),
                                     "*ipth %s\n*prm %s/databases/material.db\n" % (named, named))
                with open(os.path.join(named, "databases", "material.db")) as f:
                    self.assertEqual(f.read(), "materials\n")

    def test_names_too_long_through_the_scratch_folder_too_stop_the_run(self):
        deep = self.stage_at(130)
        scratch = os.path.join(self.top, "t" * 140)
        os.makedirs(scratch)
        with self.assertRaises(SystemExit) as stopped:
            bench.installation_where_names_fit(deep, scratch)
        self.assertIn("pass the 144 characters a model keeps of one", str(stopped.exception))

    def test_a_run_with_a_road_missing_keeps_no_reference(self):
        reference = os.path.join(self.top, "reference")
        old = (bench.REFERENCE, bench.PENDING)
        self.addCleanup(setattr, bench, "REFERENCE", old[0])
        self.addCleanup(setattr, bench, "PENDING", old[1])
        bench.REFERENCE, bench.PENDING = reference, reference + ".pending"
        for missing, kept in ((["DXF import"], False), ([], True)):
            with self.subTest(missing=missing):
                os.makedirs(os.path.join(bench.PENDING, "model_to_DXF"))
                said = bench.keep_reference(missing)
                self.assertEqual(os.path.isdir(reference), kept, said)
                self.assertFalse(os.path.exists(bench.PENDING))
                self.assertIn("DXF import" if missing else "kept as the reference", said)


if __name__ == "__main__":
    unittest.main()
