"""End-to-end runs of morphel's driver: the real binary in a fresh folder,
with HOME in a temporary folder whose .halvrc names the staged installation."""

import glob
import os
import shutil
import subprocess
import tempfile
import unittest

from test_morphel_drawings import drawing, face, groups
from e2e_files import run_program, short_stage

ROADS = "dxf>dfx DXF>dxf dxf>dxf dxf>halv dxf>none dxf>Thf dxf>viewer dxfx>dxf gbxml>halv halv>dxf halv>halv halv>vrml help none>dxf none>none ww>dxf ww>xfig"

MORPHEL = os.environ.get("MORPHEL", "")
STAGE = short_stage()
SOURCE = os.environ.get("HALV_SOURCE_DIR", "")
MODEL3 = os.path.join(SOURCE, "tests", "fixtures", "config", "model3")
SQUARE = [(0, 0, 0), (4000, 0, 0), (4000, 3000, 0), (0, 3000, 0)]


@unittest.skipUnless(MORPHEL and os.path.exists(MORPHEL), "morphel is not built")
class MorphelDriver(unittest.TestCase):
    def setUp(self):
        self.home = tempfile.mkdtemp(prefix="mh")
        self.work = tempfile.mkdtemp(prefix="mw")
        with open(os.path.join(self.home, ".halvrc"), "w") as f:
            f.write("*HALVRC\n*db_defaults,Standard defaults,%s/default\n*end\n" % STAGE)

    def tearDown(self):
        shutil.rmtree(self.home, ignore_errors=True)
        shutil.rmtree(self.work, ignore_errors=True)

    def run_morphel(self, *args, env_changes=None):
        env = dict(os.environ, HOME=self.home, USER="guest")
        env.update(env_changes or {})
        return run_program(self, [MORPHEL, *args], cwd=self.work, env=env,
                           capture_output=True, text=True, timeout=60)

    def write(self, name, text):
        path = os.path.join(self.work, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)
        return path

    def read(self, name):
        with open(os.path.join(self.work, name)) as f:
            return f.read()

    def copy_model3(self):
        shutil.copytree(MODEL3, os.path.join(self.work, "model3"))

    def assert_failed(self, result, token):
        self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
        self.assertEqual(result.stdout.splitlines()[-1], token, result.stdout)
        self.assertEqual(result.stderr, "morphel aborted.\n")

    def test_no_argument_and_a_short_help_point_to_help(self):
        # Nothing asked for is a normal end; a cut-short -help alone is no
        # option, so the run fails, without a conversion's token line.
        pointer = ": morphel -help lists the options and the conversions.\n"
        cases = [([], 0, "Nothing to convert" + pointer)]
        cases += [([arg], 1, arg + " is no option" + pointer) for arg in ("-h", "-hel", "--h")]
        for args, status, line in cases:
            with self.subTest(args=args):
                result = self.run_morphel(*args)
                self.assertEqual((result.returncode, result.stdout, result.stderr),
                                 (status, line, ""))
        self.assertEqual(os.listdir(self.work), [])
        # With other arguments a -h is passed over as any other.
        result = self.run_morphel("-h", "-if", "dxf", "-of", "viewer")
        self.assertEqual(result.stderr.splitlines()[0], "morphel: unrecognised argument -h, "
                                                        "passed over")
        self.assertEqual(result.stdout.splitlines()[-2:], ["No input file given (-in).",
                                                           "morphel_error unknown_input_file"])

    def test_help(self):
        # Options after -help are not read.
        shown = []
        for args in (["-v", "-help", "-u", "x"], ["--help"]):
            with self.subTest(args=args):
                result = self.run_morphel(*args)
                self.assertEqual((result.returncode, result.stderr), (0, ""))
                lines = result.stdout.split("\n")
                self.assertEqual(lines[0], "The product model filter.")
                self.assertEqual(lines[-3:], [" -help, --help :this help message.", " ", ""])
                shown.append(result.stdout)
        self.assertEqual(shown[0], shown[1])
        lines = shown[0].splitlines()
        # The table of combinations holds every road the driver has: the
        # conversions a refused pair lists.
        first = lines.index("  input format  output format") + 1
        table = lines[first:lines.index(" ", first)]
        roads = "; ".join("%s to %s" % tuple(line.split(None, 1)) for line in table)
        refused = self.run_morphel("-if", "ww", "-in", "x", "-of", "dxf", "-out", "y")
        self.assert_failed(refused, "morphel_error unsupported_conversion")
        self.assertEqual(refused.stdout.splitlines()[-2],
                         "No conversion from ww to dxf; the conversions are: %s." % roads)
        # The formats of the use lines are those the driver takes.
        self.assertIn("  -if {halv|dxf|ww|gbxml} -in <file>", lines)
        self.assertIn("  -of {halv|dxf|viewer|vrml|THF|click|xfig} -out <file>", lines)

    def test_an_unknown_format_is_answered_with_the_formats(self):
        self.write("plan.dxf", "0\nEOF\n")
        inputs = "the input formats are: dxf, halv, ww, gbxml."
        outputs = "the output formats are: viewer, vrml, click, halv, dxf, xfig, THF, thf."
        cases = [
            (["-if", "DXF", "-of", "dxf"], 'Unknown input format "DXF"; ' + inputs,
             "morphel_abort unknown_input_format"),
            (["-in", "plan", "-of", "dxf", "-out", "p.dxf"],
             "No input format given (-if); " + inputs, "morphel_abort unknown_input_format"),
            (["-of", "dxf", "-if"], "No input format given (-if); " + inputs,
             "morphel_abort unknown_input_format"),
            (["-if", "dxf", "-in", "plan", "-of", "dfx", "-out", "p.gen"],
             'Unknown output format "dfx"; ' + outputs, "morphel_error unknown_output_format"),
            (["-if", "dxf", "-in", "plan", "-out", "p.gen"],
             "No output format given (-of); " + outputs, "morphel_error unknown_output_format"),
        ]
        for args, line, token in cases:
            with self.subTest(args=args):
                result = self.run_morphel(*args)
                self.assert_failed(result, token)
                self.assertEqual(result.stdout.splitlines()[-2], line)
        self.assertEqual(sorted(os.listdir(self.work)), ["plan.dxf"])

    def test_command_line_errors(self):
        self.write("plan.dxf", "0\nEOF\n")
        self.write("draw.ww", "*start_set\n")
        # A file name that is missing is named before the token line.
        for args, line, token in [
                (["-if", "dxf", "-of", "dxf", "-out", "a.dxf"], "No input file given (-in).",
                 "morphel_error unknown_input_file"),
                (["-if", "dxf", "-of", "dxf", "-out", "a.dxf", "-in"],
                 "No input file given (-in).", "morphel_error unknown_input_file"),
                (["-if", "dxfx", "-in", "plan", "-of", "dxf"], "No output file given (-out).",
                 "morphel_error unknown_output_file"),
                (["-if", "dxf", "-in", "plan", "-of", "dxf", "-out"],
                 "No output file given (-out).", "morphel_error unknown_output_file")]:
            with self.subTest(args=args):
                result = self.run_morphel(*args)
                self.assert_failed(result, token)
                self.assertEqual(result.stdout.splitlines()[-2], line)
        long_name = "x" * 145
        cases = [
            (["-if", "DXF", "-of", "dxf"], "morphel_abort unknown_input_format"),
            (["-if", "dxf", "-in", "plan", "-of", "Thf", "-out", "p.thf"],
             "morphel_error unknown_output_format"),
            (["-if", "halv", "-in", "nosuch.cfg", "-of", "dxf", "-out", "p.dxf"],
             "morphel_error unknown_input_file"),
            (["-if", "dxf", "-in", long_name, "-of", "dxf", "-out", "p.dxf"],
             "morphel_error file_name_too_long"),
            (["-if", "dxf", "-in", "x" * 142, "-of", "dxf", "-out", "p.dxf"],
             "morphel_error file_name_too_long"),
            (["-if", "halv", "-in", "m.cfg", "-of", "halv", "-out", "n.cfg"],
             "morphel_error unsupported_conversion"),
            (["-if", "dxf", "-in", "plan", "-of", "viewer", "-out", "./plan.dxf"],
             "morphel_error output_is_input"),
            (["-if", "ww", "-in", "draw.ww", "-of", "xfig", "-out", "draw.ww"],
             "morphel_error output_is_input"),
        ]
        for args, token in cases:
            with self.subTest(args=args[:4]):
                self.assert_failed(self.run_morphel(*args), token)
        # The refused runs left their input as it was.
        self.assertEqual(self.read("plan.dxf"), "0\nEOF\n")
        self.assertEqual(self.read("draw.ww"), "*start_set\n")

    @unittest.skipUnless(os.path.isdir(MODEL3), "no fixture model")
    def test_failed_runs_name_the_file_and_end_with_their_token(self):
        self.copy_model3()
        cfg = "model3/cfg/model3.cfg"
        os.makedirs(os.path.join(self.work, "folder"))
        os.makedirs(os.path.join(self.work, "folder.dxf"))
        self.write("plan.dxf", drawing(face("ROOM", SQUARE), ["ROOM"]))
        self.write("draw.ww", "*start_set\n")
        # One surface more than a zone holds, and a polyline of one vertex
        # more than the reader's list holds.
        self.write("walls.dxf", drawing("".join(face("WALLS", SQUARE) for _ in range(121)),
                                        ["WALLS"]))
        outline = drawing(groups((0, "POLYLINE"), (8, "OUTLINE"), (66, 1), (70, 1)) + "".join(
            groups((0, "VERTEX"), (8, "OUTLINE"), (10, k), (20, k % 2), (30, 0))
            for k in range(101)) + groups((0, "SEQEND")), ["OUTLINE"])
        self.write("outline.dxf", outline)
        polyline_line = outline.splitlines().index("POLYLINE") + 1
        unknown_in = "morphel_error unknown_input_file"
        unknown_out = "morphel_error unknown_output_file"
        too_large = "morphel_error model_too_large"
        cases = [
            # Files that cannot be opened, on the DXF, record-file and gbXML roads.
            (["-if", "dxf", "-in", "nosuch", "-of", "viewer", "-out", "p.gen"],
             'Error opening "OLD" file :nosuch.dxf (No such file or directory)', unknown_in),
            (["-if", "dxf", "-in", "plan", "-of", "viewer", "-out", "missing/p.gen"],
             'Error opening "NEW" file :missing/p.gen (No such file or directory)', unknown_out),
            (["-if", "dxf", "-in", "plan", "-of", "halv", "-out", "missing/p.cfg"],
             'Error opening "NEW" file :missing/p.cfg (No such file or directory)', unknown_out),
            (["-if", "ww", "-in", "nosuch.ww", "-of", "xfig", "-out", "a.fig"],
             'Error opening "OLD" file :nosuch.ww (No such file or directory)', unknown_in),
            (["-if", "ww", "-in", "draw.ww", "-of", "xfig", "-out", "missing/a.fig"],
             'Error opening "NEW" file :missing/a.fig (No such file or directory)', unknown_out),
            (["-if", "gbxml", "-in", "nosuch.xml", "-of", "halv", "-out", "office"],
             'Error opening "OLD" file :nosuch.xml (No such file or directory)', unknown_in),
            (["-if", "halv", "-in", cfg, "-of", "dxf", "-out", "missing/p.dxf"],
             'Error opening "NEW" file :missing/p.dxf (No such file or directory)', unknown_out),
            # The page beside the world is opened first.
            (["-if", "halv", "-in", cfg, "-of", "vrml", "-out", "missing/p.wrl"],
             'Error opening "NEW" file :missing/model3.html (No such file or directory)',
             unknown_out),
            (["-if", "halv", "-in", "nosuch.cfg", "-of", "dxf", "-out", "p.dxf"],
             'Error opening "OLD" file :nosuch.cfg (No such file or directory)', unknown_in),
            (["-if", "halv", "-in", "nosuch/m.cfg", "-of", "vrml", "-out", "p.wrl"],
             'Error opening "OLD" file :nosuch/m.cfg (No such file or directory)', unknown_in),
            # A folder where a file is meant.
            (["-if", "dxf", "-in", "folder.dxf", "-of", "viewer", "-out", "p.gen"],
             'Error opening "OLD" file :folder.dxf (Is a directory)', unknown_in),
            (["-if", "ww", "-in", "folder", "-of", "xfig", "-out", "a.fig"],
             'Error opening "OLD" file :folder (Is a directory)', unknown_in),
            (["-if", "gbxml", "-in", "folder", "-of", "halv", "-out", "office"],
             'Error opening "OLD" file :folder (Is a directory)', unknown_in),
            (["-if", "halv", "-in", "folder", "-of", "dxf", "-out", "p.dxf"],
             'Error opening "OLD" file :folder (Is a directory)', unknown_in),
            (["-if", "dxf", "-in", "plan", "-of", "viewer", "-out", "folder"],
             'Error opening "NEW" file :folder (Is a directory)', unknown_out),
            # Drawings past a store limit.
            (["-if", "dxf", "-in", "walls", "-of", "halv", "-out", "walls.cfg"],
             "The drawing walls.dxf has more than 120 surfaces in one zone (zone WALLS,"
             " layer WALLS).", too_large),
            (["-if", "dxf", "-in", "outline", "-of", "viewer", "-out", "outline.gen"],
             "The drawing outline.dxf has more than 100 vertices on one polyline (the POLYLINE"
             " at line %d on layer OUTLINE)." % polyline_line, too_large),
        ]
        for args, message, token in cases:
            with self.subTest(args=args):
                result = self.run_morphel(*args)
                self.assert_failed(result, token)
                # The message before the token, its lines wrapped at 100 columns.
                said = " ".join(result.stdout.splitlines()[:-1])
                self.assertTrue(said.endswith(message), result.stdout)
                # Nothing is left of an output the run began.
                self.assertFalse(os.path.exists(os.path.join(self.work, args[-1])) and
                                 args[-1] != "folder", args[-1])
        self.assertEqual(sorted(os.listdir(self.work)),
                         ["draw.ww", "folder", "folder.dxf", "model3", "outline.dxf", "plan.dxf",
                          "walls.dxf"])

    def test_an_unrecognised_argument_is_named_and_passed_over(self):
        self.write("plan.dxf", drawing(face("ROOM", SQUARE), ["ROOM"]))
        result = self.run_morphel("-ob", "-if", "dxf", "-in", "plan", "-of", "viewer", "-out",
                                  "plan.gen", "stray")
        self.assertEqual(result.returncode, 0, result.stdout)
        self.assertEqual(result.stderr, "morphel: unrecognised argument -ob, passed over\n"
                                        "morphel: unrecognised argument stray, passed over\n")
        self.assertIn("PLA (3DFACE)", self.read("plan.gen"))
        self.assertIn("\n End of conversion.\n", result.stdout)

    def test_start_up_lines_and_session_log(self):
        result = self.run_morphel("-if", "dxf", "-in", "plan", "-of", "dxf")
        self.assert_failed(result, "morphel_error unknown_output_file")
        lines = result.stdout.splitlines()
        self.assertEqual(lines[0], "Starting morphel in dxf mode with in file plan")
        self.assertEqual(lines[1], "and output file UNKNOWN.")
        self.assertEqual(lines[2], " ")
        self.assertTrue(lines[3].startswith("Welcome to the Data conversion utility of Halvetra "))
        logs = glob.glob(os.path.join(self.home, ".guest*.log"))
        self.assertEqual(len(logs), 1, logs)
        self.assertRegex(os.path.basename(logs[0]), r"^\.guest\d+\.log$")
        with open(logs[0]) as f:
            log = f.read().splitlines()
        self.assertEqual(log[0], "Session log for mrf")
        self.assertRegex(log[1], r"^Date,\w{3} \w{3} [ \d]\d \d\d:\d\d:\d\d \d{4}$")
        self.assertEqual(log[2], "User,guest")

    def test_session_log_user_name_cannot_leave_home(self):
        result = self.run_morphel("-if", "dxf", env_changes={"USER": "../../evil"})
        self.assert_failed(result, "morphel_error unknown_input_file")
        self.assertEqual(len(glob.glob(os.path.join(self.home, ".______evil*.log"))), 1)
        self.assertEqual(glob.glob(os.path.join(os.path.dirname(self.home), "*evil*")), [])

    def assert_converts_to_xfig(self, fixtures, stem):
        """Converts the fixture stem.wwc, compares the result with stem.fig
        and has fig2dev read it; returns the xfig text."""
        shutil.copy(os.path.join(fixtures, stem + ".wwc"), self.work)
        result = self.run_morphel("-if", "ww", "-in", stem + ".wwc", "-of", "xfig",
                                  "-out", stem + ".fig")
        self.assertEqual((result.returncode, result.stderr), (0, ""), result.stdout)
        fig = self.read(stem + ".fig")
        with open(os.path.join(fixtures, stem + ".fig")) as f:
            self.assertEqual(fig, f.read())
        converted = subprocess.run(["fig2dev", "-L", "eps", stem + ".fig", stem + ".eps"],
                                   cwd=self.work, capture_output=True, text=True, timeout=60)
        self.assertEqual(converted.returncode, 0, converted.stderr)
        self.assertTrue(self.read(stem + ".eps").startswith("%!PS-Adobe"))
        return fig

    @unittest.skipUnless(shutil.which("fig2dev"), "fig2dev is not installed")
    def test_recorded_drawing_to_xfig_converts_with_fig2dev(self):
        self.assert_converts_to_xfig(os.path.join(SOURCE, "tests", "fixtures", "convert"),
                                     "drawing")

    @unittest.skipUnless(shutil.which("fig2dev"), "fig2dev is not installed")
    def test_drawing_recorded_without_a_window_to_xfig(self):
        # The file the graphics library's record-only routines write for a
        # scripted drawing (its unit tests check it byte for byte).
        fig = self.assert_converts_to_xfig(os.path.join(SOURCE, "tests", "fixtures", "x11"),
                                           "scripted")
        # The chain-dashed plot line through its 13 points and the title.
        self.assertIn("2 1 1 1 -1 7 0 0 -1 50.000 0 0 -1 0 0   13\n", fig)
        self.assertIn("  Monthly heating\\001\n", fig)

    @unittest.skipUnless(os.path.isdir(MODEL3), "no fixture model")
    def test_upgrade_keeps_the_configuration_when_the_import_fails(self):
        self.copy_model3()
        self.write("plan.dxf", "0\nSECTION\n")
        cfg = "model3/cfg/model3.cfg"
        before = self.read(cfg)
        result = self.run_morphel("-if", "dxf", "-in", "plan", "-of", "halv", "-u", "upgrade",
                                  "-out", cfg)
        self.assertEqual(result.returncode, 1, result.stdout)
        self.assertIn("readgc ABNORMAL END OF INPUT FILE", result.stdout)
        self.assertEqual(self.read(cfg), before)
        self.assertEqual(sorted(os.listdir(os.path.join(self.work, "model3", "cfg"))),
                         ["model3.cfg", "model3.cnn"])


if __name__ == "__main__":
    unittest.main()
