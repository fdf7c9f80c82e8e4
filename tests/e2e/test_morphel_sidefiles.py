"""End-to-end runs of morphel on models that name side files: a
performance-indicator definition, a compliance data file and an FMI
specification are read with the model, and the configuration writer writes
the indicator definition to the file it names."""

import os
import shutil
import tempfile
import unittest

from test_morphel_dxf import ezdxf, model_drawing
from e2e_files import assert_says, folded, run_program, short_stage

ROADS = "dxf>halv halv>dxf +sidefiles"

MORPHEL = os.environ.get("MORPHEL", "")
STAGE = short_stage()
SOURCE = os.environ.get("HALV_SOURCE_DIR", "")
EXAMPLE = os.path.join(SOURCE, "examples", "model")
FIXTURES = os.path.join(SOURCE, "tests", "fixtures", "sidefiles")

# An embedded definition with one metric set, as a configuration holds it.
EMBEDDED_IPV = ("*ipv 4 0 ias\n*title,Annual comfort\n*simulations 1\n"
                "*period 1 365 the whole year\n*metrics 1\n"
                "*metric_1 6 0 0 1 100 1 1,zones,occupied,Resultant T\n 1\n*end_ipv\n")


@unittest.skipUnless(MORPHEL and os.path.exists(MORPHEL), "morphel is not built")
class MorphelSideFiles(unittest.TestCase):
    def setUp(self):
        self.home = tempfile.mkdtemp(prefix="sh")
        self.work = tempfile.mkdtemp(prefix="sw")
        with open(os.path.join(self.home, ".halvrc"), "w") as f:
            f.write("*HALVRC\n*db_defaults,Standard defaults,%s/default\n*end\n" % STAGE)

    def tearDown(self):
        shutil.rmtree(self.home, ignore_errors=True)
        shutil.rmtree(self.work, ignore_errors=True)

    def path(self, *names):
        return os.path.join(self.work, *names)

    def morphel(self, cwd, *args):
        env = dict(os.environ, HOME=self.home, USER="guest")
        return run_program(self, [MORPHEL, *args], cwd=cwd, env=env,
                           capture_output=True, text=True, timeout=120)

    def test_model_with_side_files_converts_to_dxf(self):
        shutil.copytree(EXAMPLE, self.path("model"))
        for folder in ("msc", "doc", "nets"):
            os.makedirs(self.path("model", folder))
        shutil.copy(os.path.join(FIXTURES, "office.ipv"), self.path("model", "msc", "example.ipv"))
        shutil.copy(os.path.join(FIXTURES, "office.ncm"), self.path("model", "doc", "example.ncm"))
        shutil.copy(os.path.join(FIXTURES, "office.fmi"), self.path("model", "nets", "example.fmi"))
        cfg = self.path("model", "cfg", "example.cfg")
        with open(cfg) as f:
            text = f.read()
        text = text.replace("* PROJ LOG\n",
                            "*ipv ../msc/example.ipv\n*ncm ../doc/example.ncm\n* PROJ LOG\n")
        text += "*FMI ../nets/example.fmi\n"
        with open(cfg, "w") as f:
            f.write(text)
        result = self.morphel(self.work, "-if", "halv", "-in", "model/cfg/example.cfg",
                              "-of", "dxf", "-out", "ex.dxf")
        self.assertEqual((result.returncode, result.stderr), (0, ""), result.stdout)
        self.assertEqual(result.stdout.splitlines()[-1], " End of conversion.")
        self.assertNotIn("not read yet", result.stdout)
        self.assertNotIn("FMI will not be activated", result.stdout)
        self.assertNotIn("Is not an IPV description file", result.stdout)
        self.assertTrue(os.path.getsize(self.path("ex.dxf")) > 0)

    def export_with(self, kind, line, lines):
        """The example model in a folder of its own, with lines put before
        the line of its configuration, exported to DXF: what the run printed
        and the drawing."""
        folder = self.path(kind)
        shutil.copytree(EXAMPLE, os.path.join(folder, "model"))
        cfg = os.path.join(folder, "model", "cfg", "example.cfg")
        with open(cfg) as f:
            text = f.read()
        with open(cfg, "w") as f:
            f.write(text.replace(line, lines + line))
        result = self.morphel(folder, "-if", "halv", "-in", "model/cfg/example.cfg",
                              "-of", "dxf", "-out", "ex.dxf")
        self.assertEqual((result.returncode, result.stderr), (0, ""), result.stdout)
        self.assertEqual(result.stdout.splitlines()[-1], " End of conversion.")
        with open(os.path.join(folder, "ex.dxf")) as f:
            return result.stdout, f.read()

    def test_model_with_an_embedded_definition_converts_as_without_it(self):
        self.assertEqual(self.export_with("embedded", "* PROJ LOG\n", EMBEDDED_IPV),
                         self.export_with("plain", "* PROJ LOG\n", ""))

    def test_a_compliance_database_with_a_missing_value_fails_no_export(self):
        # The model names a copy of the installation's compliance database
        # whose third fuel lacks its CO2 rating: the exports use none of its
        # tables, so the warning is the only difference.
        with open(os.path.join(STAGE, "databases", "SBEM.db1")) as f:
            database = f.read()
        self.assertIn("\n3 1 Biogas 0.025\n", database)
        with open(self.path("short.db1"), "w") as f:
            f.write(database.replace("\n3 1 Biogas 0.025\n", "\n3 1 Biogas\n"))
        runs = {kind: self.export_with(kind, "# none named:", line)
                for kind, line in (("installed", ""),
                                   ("short", "*sbem %s\n" % self.path("short.db1")))}
        self.assertEqual(runs["short"][1], runs["installed"][1])
        self.assertNotIn("compliance database", runs["installed"][0])
        # The reader's message, then the warning, wrapped where the names
        # of the test's folder put the breaks.
        said = folded(runs["short"][0])
        warning = folded(" Warning: Problem scanning the compliance database " +
                         self.path("short.db1") +
                         "\nIts tables may be incomplete; the model is read on.")
        assert_says(self, runs["short"][0], warning)
        self.assertIn(folded("fuel CO2 rating"), said[:said.index(warning)])

    @unittest.skipUnless(ezdxf is not None, "ezdxf is not available")
    def test_configuration_writer_writes_the_indicator_file(self):
        os.makedirs(self.path("m"))
        with open(self.path("m", "reg.cfg"), "w") as f:
            f.write("* CONFIGURATION4.0\n# registration\n*date Mon Jan  1 00:00:00 2024\n"
                    "*root reg\n*zonpth  ./                       # path to zones\n"
                    "*indx    0 # Registration only\n"
                    " 50.000    0.000   # Latitude & Longitude diff\n"
                    "      1    0.200   # Site exposure & ground refl\n"
                    "* DATABASES\n*year  2024 # assessment year\n" + EMBEDDED_IPV +
                    "* PROJ LOG\nreg.log\n* Building\nold title\n")
        model_drawing("R12", self.path("plan.dxf"))
        result = self.morphel(self.path("m"), "-if", "dxf", "-in", "../plan", "-of", "halv",
                              "-u", "upgrade", "-out", "reg.cfg")
        self.assertEqual((result.returncode, result.stderr), (0, ""), result.stdout)
        with open(self.path("m", "reg.cfg")) as f:
            cfg = f.read().splitlines()
        self.assertEqual([line for line in cfg if line.startswith("*ipv")],
                         ["*ipv ../msc/reg.ipv"])
        self.assertNotIn("*end_ipv", cfg)
        with open(self.path("msc", "reg.ipv")) as f:
            ipv = f.read().splitlines()
        self.assertEqual(ipv[0], "*IPV  4 2 ias                   # IPV V4 tabbed report format "
                                 "annual run")
        self.assertEqual(ipv[1], "*title,Annual comfort" + " " * 26)
        self.assertIn("*metric_1     6     0     0     1   100.0  1.000  1.000,zones,occupied,"
                      "Resultant T", ipv)
        self.assertEqual(ipv[-1], "*end")


if __name__ == "__main__":
    unittest.main()
