"""A drawing recorded by the graphics library's record-only routines (the
fixture the unit tests write byte for byte) converted by the real morphel
to xfig, and the xfig file read by fig2dev."""

import os
import shutil
import subprocess
import tempfile
import unittest

MORPHEL = os.environ.get("MORPHEL", "")
STAGE = os.environ.get("HALV_STAGE_DIR", "")
SOURCE = os.environ.get("HALV_SOURCE_DIR", "")
FIXTURES = os.path.join(SOURCE, "tests", "fixtures", "x11")


@unittest.skipUnless(MORPHEL and os.path.exists(MORPHEL), "morphel is not built")
class RecordedDrawing(unittest.TestCase):
    def setUp(self):
        self.home = tempfile.mkdtemp(prefix="mh")
        self.work = tempfile.mkdtemp(prefix="mw")
        with open(os.path.join(self.home, ".halvrc"), "w") as f:
            f.write("*HALVRC\n*db_defaults,Standard defaults,%s/default\n*end\n" % STAGE)

    def tearDown(self):
        shutil.rmtree(self.home, ignore_errors=True)
        shutil.rmtree(self.work, ignore_errors=True)

    def read(self, path):
        with open(path) as f:
            return f.read()

    @unittest.skipUnless(shutil.which("fig2dev"), "fig2dev is not installed")
    def test_scripted_drawing_to_xfig_and_on_with_fig2dev(self):
        shutil.copy(os.path.join(FIXTURES, "scripted.wwc"), self.work)
        env = dict(os.environ, HOME=self.home, USER="guest")
        result = subprocess.run([MORPHEL, "-if", "ww", "-in", "scripted.wwc", "-of", "xfig",
                                 "-out", "scripted.fig"], cwd=self.work, env=env,
                                capture_output=True, text=True, timeout=60)
        self.assertEqual((result.returncode, result.stderr), (0, ""), result.stdout)
        fig = self.read(os.path.join(self.work, "scripted.fig"))
        self.assertEqual(fig, self.read(os.path.join(FIXTURES, "scripted.fig")))
        # The chained plot line with its 13 points, the two texts and the
        # four single segments.
        self.assertIn("2 1 1 1 -1 7 0 0 -1 50.000 0 0 -1 0 0   13\n", fig)
        self.assertIn("  Monthly heating\\001\n", fig)
        converted = subprocess.run(["fig2dev", "-L", "eps", "scripted.fig", "scripted.eps"],
                                   cwd=self.work, capture_output=True, text=True, timeout=60)
        self.assertEqual(converted.returncode, 0, converted.stderr)
        self.assertTrue(self.read(os.path.join(self.work, "scripted.eps"))
                        .startswith("%!PS-Adobe"))


if __name__ == "__main__":
    unittest.main()
