"""The roads of the end-to-end files: the road a run of morphel or ventora
takes, or each run a shell script makes; a run on a road its file does not
declare fails before it starts; and the labels the build reads from a
file's ROADS line (tests/e2e/roads.cmake)."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest
from unittest import mock

from e2e_files import road_of, run_program, script_commands

# Its runs are of a stand-in of its own, each on a road a test declares.
ROADS = ""

SOURCE = os.environ.get("HALV_SOURCE_DIR", "")
ROADS_CMAKE = os.path.join(SOURCE, "tests", "e2e", "roads.cmake")


class RoadOfARun(unittest.TestCase):
    def test_the_formats_as_morphel_reads_them(self):
        cases = [
            ([], "none>none"),
            (["-h"], "none>none"),
            (["-if", "dxf", "-in", "plan", "-of", "viewer", "-out", "p.gen"], "dxf>viewer"),
            (["-v", "-metre", "-of", "halv", "-u", "upgrade", "-if", "gbxml"], "gbxml>halv"),
            # A later option overrides an earlier one; a missing value is blank.
            (["-if", "halv", "-if", "dxf", "-of", "click"], "dxf>click"),
            (["-of", "dxf", "-if"], "none>dxf"),
            (["-if", "DXF", "-of", "dxf"], "DXF>dxf"),
            # A value is taken whatever it looks like, so -help there asks
            # for nothing; an option is known by how it begins.
            (["-in", "-help", "-if", "ww", "-of", "xfig"], "ww>xfig"),
            (["-ifx", "halv", "-ofx", "vrml"], "halv>vrml"),
            (["-v", "-help", "-if", "dxf"], "help"),
            (["--help"], "help"),
            (["-helpme"], "help"),
        ]
        for args, road in cases:
            with self.subTest(args=args):
                self.assertEqual(road_of(["/build/morphel", *args]), road)
        self.assertEqual(road_of(["/build/windcp/ventora", "-batch"]), "ventora")
        self.assertIsNone(road_of(["fig2dev", "-L", "eps"]))

    def test_the_runs_of_a_shell_script(self):
        script = "\n".join([
            'PREFIX=$HOME/halvetra',
            'export PATH=$PREFIX/bin:$PATH',
            'mkdir -p "$out/morphel" && cp -r examples "$out/morphel/"',
            'echo "== morphel: examples/model to DXF"',
            'morphel -help',
            '(cd "$out/morphel" && "$build/morphel" -if halv -in "$cfg" -of dxf -out e.dxf)',
            'morphel -if gbxml -in two_rooms.xml -of halv -out office </dev/null',
            'if [ -x "$build/windcp/ventora" ]; then ventora -batch; fi',
            "printf '%s\\n' \"${line//\"$stage\"/$short}\"",  # names neither: not read
        ])
        self.assertEqual([road_of(c) for c in script_commands(script)],
                         ["help", "halv>dxf", "gbxml>halv", "ventora"])
        self.assertEqual(script_commands(script)[1][-2:], ["-out", "e.dxf"])


class UndeclaredRoads(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="roads")
        self.addCleanup(shutil.rmtree, self.folder, True)
        # A stand-in for the program that says it ran.
        self.program = os.path.join(self.folder, "morphel")
        with open(self.program, "w") as f:
            f.write("#!/bin/sh\necho ran\n")
        os.chmod(self.program, 0o755)

    def test_a_run_on_a_road_its_file_does_not_declare_fails_before_it_starts(self):
        runs = [
            ([self.program, "-if", "dxf", "-in", "plan", "-of", "vrml"],
             "The road dxf>vrml (morphel -if dxf -in plan -of vrml) is not declared in "
             "test_roads.py: add it to its ROADS line."),
            (["bash", "-c", "cd %s && ./morphel -help" % self.folder],
             "The road help (morphel -help) is not declared in test_roads.py: add it to its "
             "ROADS line."),
        ]
        for command, message in runs:
            with self.subTest(command=command[1:]):
                with self.assertRaises(AssertionError) as refused:
                    run_program(self, command, capture_output=True, text=True)
                self.assertEqual(str(refused.exception), message)
        # Declared, the same runs run.
        with mock.patch.object(sys.modules[__name__], "ROADS", "dxf>vrml help +common"):
            for command, _ in runs:
                done = run_program(self, command, capture_output=True, text=True)
                self.assertEqual((done.returncode, done.stdout), (0, "ran\n"))


@unittest.skipUnless(shutil.which("cmake") and os.path.isfile(ROADS_CMAKE),
                     "cmake or tests/e2e/roads.cmake is missing")
class LabelsOfTheLine(unittest.TestCase):
    def labels(self, text):
        """The build's reading of an end-to-end file holding text: its
        labels, or the message that stopped it."""
        folder = tempfile.mkdtemp(prefix="labels")
        self.addCleanup(shutil.rmtree, folder, True)
        script = os.path.join(folder, "test_some.py")
        with open(script, "w") as f:
            f.write(text)
        reader = os.path.join(folder, "read.cmake")
        with open(reader, "w") as f:
            f.write('cmake_minimum_required(VERSION 3.25)\ninclude("%s")\n'
                    'halv_e2e_labels("%s" "common;dxf;gbxml;networks" labels)\n'
                    'message("labels=${labels}")\n' % (ROADS_CMAKE, script))
        done = subprocess.run(["cmake", "-P", reader], capture_output=True, text=True,
                              timeout=60)
        if done.returncode != 0:
            return " ".join(done.stderr.split())
        self.assertTrue(done.stderr.startswith("labels="), done.stderr)
        return set(done.stderr.strip()[len("labels="):].split(";"))

    def test_labels_are_the_folders_of_the_roads(self):
        model_read = {"config", "geometry", "constructions"}
        cases = [
            ('"""Doc."""\n\nROADS = "dxf>halv halv>dxf +common"\n',
             {"e2e", "convert", "dxf", "common"} | model_read),
            ('ROADS = "gbxml>halv"\n', {"e2e", "convert", "gbxml"} | model_read),
            ('ROADS = "dxf>viewer halv>vrml +networks"\n',
             {"e2e", "convert", "dxf", "networks"} | model_read),
            ('ROADS = "ventora"\n', {"e2e", "windcp"}),
            # Runs that convert nothing, and pairs the driver refuses.
            ('ROADS = "help none>none ww>dxf DXF>dxf"\n', {"e2e", "convert"}),
            ('ROADS = "ww>xfig"\n', {"e2e", "convert"}),
            ('ROADS = ""\n', {"e2e"}),
        ]
        for text, labels in cases:
            with self.subTest(text=text):
                self.assertEqual(self.labels(text), labels)

    def test_a_file_without_a_good_line_stops_the_build(self):
        cases = [
            ('"""Doc."""\nimport os\n', "test_some.py needs one line ROADS = \"...\""),
            ("ROADS = 'dxf>halv'\n", "test_some.py needs one line ROADS = \"...\""),
            ('ROADS = "dxf>halv"\nROADS = "halv>dxf"\n', "needs one line ROADS"),
            ('ROADS = "dxf>halv +nowhere"\n', "ROADS names +nowhere, but nowhere is no folder"),
            ('ROADS = "dxf"\n', "ROADS names dxf, which is no road"),
        ]
        for text, message in cases:
            with self.subTest(text=text):
                said = self.labels(text)
                self.assertIsInstance(said, str)
                self.assertIn(message, said)


if __name__ == "__main__":
    unittest.main()
