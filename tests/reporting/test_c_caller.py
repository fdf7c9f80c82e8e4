"""The reporting facility driven through its flat interface by a C program
(c_caller.c), run in a fresh folder; its outputs are compared with golden
files and checked by xmllint and xsltproc."""

import os
import shutil
import subprocess
import tempfile
import unittest

CALLER = os.environ.get("REP_C_CALLER", "")
FIXTURES = os.path.join(os.environ.get("HALV_SOURCE_DIR", ""), "tests", "fixtures", "reporting")


@unittest.skipUnless(CALLER and os.path.exists(CALLER), "the C caller is not built")
class CCaller(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="rep")

    def tearDown(self):
        shutil.rmtree(self.work, ignore_errors=True)

    def run_caller(self, scenario, folder):
        result = subprocess.run([CALLER, scenario], cwd=folder, capture_output=True, text=True,
                                timeout=60)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stderr, "")
        return result

    def read(self, *parts):
        with open(os.path.join(*parts), encoding="utf-8") as f:
            return f.read()

    def test_month_boundary_outputs_match_their_layouts(self):
        golden = os.path.join(FIXTURES, "month")
        for name in ("input.xml", "report.xsl"):
            shutil.copy(os.path.join(golden, name), self.work)
        self.run_caller("month", self.work)
        for name in ("out.csv", "out.xml", "out.dictionary", "out.summary"):
            with self.subTest(file=name):
                self.assertEqual(self.read(self.work, name), self.read(golden, name))
        lint = subprocess.run(["xmllint", "--noout", "out.xml"], cwd=self.work,
                              capture_output=True, text=True)
        self.assertEqual(lint.returncode, 0, lint.stderr)
        # The style sheet named in input.xml was applied as xsltproc applies it.
        reference = subprocess.run(["xsltproc", "report.xsl", "out.xml"], cwd=self.work,
                                   capture_output=True, text=True, check=True)
        self.assertEqual(self.read(self.work, "report.html"), reference.stdout)
        self.assertEqual(sorted(os.listdir(self.work)),
                         ["input.xml", "out.csv", "out.dictionary", "out.summary", "out.xml",
                          "report.html", "report.xsl"])

    def test_saving_every_100_steps_gives_the_same_csv(self):
        csv = {}
        for kind in ("plain", "saving"):
            folder = os.path.join(self.work, kind)
            os.mkdir(folder)
            shutil.copy(os.path.join(FIXTURES, "long", "input_%s.xml" % kind),
                        os.path.join(folder, "input.xml"))
            self.run_caller("long", folder)
            csv[kind] = self.read(folder, "out.csv")
            self.assertEqual(sorted(os.listdir(folder)), ["input.xml", "out.csv", "out.xml"])
        self.assertEqual(csv["saving"], csv["plain"])
        rows = csv["plain"].splitlines()
        self.assertEqual(len(rows), 251)
        self.assertEqual(rows[0], "building:hall:air point:temperature (oC), "
                                  "building:office:air point:temperature (oC), "
                                  "building:office:supplied energy:heating (W), ")
        # Step n holds the values reported at step n; the hall reports from step 150.
        for n in (1, 99, 100, 101, 149, 150, 200, 201, 250):
            hall = "%#.8g" % (15.0 + 0.25 * (n % 8)) if n >= 150 else "0.0000000"
            office = "%#.8g" % (18.0 + 0.5 * (n % 10))
            heat = "%#.8g" % (100.0 * (n % 7))
            self.assertEqual(rows[n], "%s, %s, %s, " % (hall, office, heat), "step %d" % n)


if __name__ == "__main__":
    unittest.main()
