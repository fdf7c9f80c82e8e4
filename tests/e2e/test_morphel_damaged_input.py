"""End-to-end runs of the real morphel on damaged copies of drawings, models,
databases and record files: every run ends at once, a failed one with its
token line, "morphel aborted." and exit status 1, and leaves no output that
could pass for a result."""

import os
import shutil
import subprocess
import tempfile
import time
import unittest

from e2e_files import (run_program, short_stage, start_program, syscall_waited_in,
                       why_timed_waits_are_unseen)

ROADS = "dxf>click dxf>halv dxf>viewer halv>dxf halv>thf halv>viewer halv>vrml ww>xfig"

MORPHEL = os.environ.get("MORPHEL", "")
STAGE = short_stage()
SOURCE = os.environ.get("HALV_SOURCE_DIR", "")
EXAMPLE = os.path.join(SOURCE, "examples", "model")
RECORDS = os.path.join(SOURCE, "tests", "fixtures", "convert", "drawing.wwc")
CFG = "model/cfg/example.cfg"


def groups(*pairs):
    return "".join("%3d\n%s\n" % (code, value) for code, value in pairs)


def face(layer, corners):
    pairs = [(0, "3DFACE"), (8, layer)]
    for k, (x, y, z) in enumerate(corners):
        pairs += [(10 + k, x), (20 + k, y), (30 + k, z)]
    return groups(*pairs)


def drawing_with_block(block_entities, insert):
    """A drawing of one room face, one block and one insert of it."""
    return (groups((0, "SECTION"), (2, "BLOCKS"), (0, "BLOCK"), (8, "0"), (2, "part"),
                   (10, 0), (20, 0), (30, 0)) + block_entities +
            groups((0, "ENDBLK"), (0, "ENDSEC"), (0, "SECTION"), (2, "ENTITIES")) +
            face("ROOM", [(0, 0, 0), (5000, 0, 0), (5000, 4000, 0), (0, 4000, 0)]) +
            groups((0, "INSERT"), (8, "ROOM"), (2, "part"), (10, 0), (20, 0), (30, 0), *insert) +
            groups((0, "ENDSEC"), (0, "EOF")))


UNIT_FACE = face("0", [(0, 0, 0), (100, 0, 0), (100, 100, 0), (0, 100, 0)])


@unittest.skipUnless(MORPHEL and os.path.exists(MORPHEL), "morphel is not built")
class MorphelDamagedInput(unittest.TestCase):
    def setUp(self):
        self.home = tempfile.mkdtemp(prefix="dh")
        self.work = tempfile.mkdtemp(prefix="dw")
        self.use_defaults(os.path.join(STAGE, "default"))
        shutil.copytree(EXAMPLE, os.path.join(self.work, "model"))

    def tearDown(self):
        shutil.rmtree(self.home, ignore_errors=True)
        shutil.rmtree(self.work, ignore_errors=True)

    def use_defaults(self, defaults):
        with open(os.path.join(self.home, ".halvrc"), "w") as f:
            f.write("*HALVRC\n*db_defaults,Standard defaults,%s\n*end\n" % defaults)

    def path(self, name):
        return os.path.join(self.work, name)

    def read(self, name):
        with open(self.path(name)) as f:
            return f.read()

    def write(self, name, text):
        with open(self.path(name), "w") as f:
            f.write(text)

    def edit(self, name, old, new):
        text = self.read(name)
        self.assertIn(old, text)
        self.write(name, text.replace(old, new, 1))

    def morphel(self, *args):
        """Runs morphel as a script does: no terminal on standard input."""
        env = dict(os.environ, HOME=self.home, USER="guest")
        return run_program(self, [MORPHEL, *args], cwd=self.work, env=env,
                           stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=60)

    def watch_for_waits(self, *args):
        """Runs morphel as morphel() does, watching what it waits in: whether
        it was ever seen waiting in a timed wait, and its status and output."""
        env = dict(os.environ, HOME=self.home, USER="guest")
        with tempfile.TemporaryFile() as out:
            child = start_program(self, [MORPHEL, *args], cwd=self.work, env=env,
                                  stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.STDOUT)
            paused = False
            while child.poll() is None:
                paused = paused or syscall_waited_in(child.pid)[0] in ("select", "pselect6")
                try:
                    child.wait(timeout=0.005)
                except subprocess.TimeoutExpired:
                    pass
            out.seek(0)
            return paused, (child.returncode, out.read().decode(errors="replace"))

    def export(self, out_format, out_name="ex.out"):
        return self.morphel("-if", "halv", "-in", CFG, "-of", out_format, "-out", out_name)

    def assert_failed(self, result, token, *absent):
        self.assertEqual(result.returncode, 1, result.stdout)
        self.assertEqual(result.stdout.splitlines()[-1], token, result.stdout)
        self.assertEqual(result.stderr, "morphel aborted.\n")
        for name in absent:
            self.assertFalse(os.path.exists(self.path(name)), name)

    def assert_every_export_fails(self):
        for out, files in (("dxf", ["ex.out"]), ("viewer", ["ex.out"]), ("thf", ["ex.out"]),
                           ("vrml", ["ex.out", "example.html"])):
            with self.subTest(output=out):
                result = self.export(out)
                self.assert_failed(result, "morphel_error corrupt_zone_file", *files)
                yield result

    def test_array_insert_is_bounded_by_the_stores_it_feeds(self):
        cases = {"many columns": [(70, 99999999), (44, 100)],
                 "many rows of an undefined block": [(70, 99999999), (71, 99999999)]}
        for case, insert in cases.items():
            text = drawing_with_block(UNIT_FACE, insert)
            if "undefined" in case:
                text = text.replace("  2\npart\n 10\n0\n 20\n0\n 30\n0\n 70", "  2\nnone\n 10\n0\n"
                                    " 20\n0\n 30\n0\n 70")
            self.write("arr.dxf", text)
            for out in ("viewer", "halv", "click"):
                with self.subTest(case=case, output=out):
                    name = "arr.cfg" if out == "halv" else "arr.out"
                    earlier = self.read(name) if os.path.exists(self.path(name)) else None
                    result = self.morphel("-if", "dxf", "-in", "arr.dxf", "-of", out, "-out", name)
                    if out == "click":
                        # Click data take nothing from inserts.
                        self.assertEqual(result.returncode, 0, result.stdout)
                        continue
                    self.assertEqual(result.returncode, 1, result.stdout)
                    # The message is wrapped at 100 columns.
                    self.assertRegex(" ".join(result.stdout.splitlines()),
                                     r" The drawing arr.dxf has more than 120 cells in one array"
                                     r" insert \(the INSERT at line 82 on layer ROOM\)\."
                                     r" morphel_error model_too_large$")
                    # The failed run leaves the output as it found it: no
                    # file of its own, an earlier one (the click data) kept.
                    now = self.read(name) if os.path.exists(self.path(name)) else None
                    self.assertEqual(now, earlier)
        # An array within the bound places every cell.
        self.write("arr.dxf", drawing_with_block(UNIT_FACE, [(70, 2), (71, 3), (44, 500),
                                                            (45, 400)]))
        result = self.morphel("-if", "dxf", "-in", "arr.dxf", "-of", "viewer", "-out", "arr.gen")
        self.assertEqual(result.returncode, 0, result.stdout)
        self.assertEqual(self.read("arr.gen").count("COMMENT\npart\n"), 6)

    def test_blocks_nested_wide_and_deep_are_placed_at_once(self):
        # Five levels of blocks, each inserting the next forty times: 40**4
        # replays of blocks that place nothing took longer than any script
        # waits; a replay that placed nothing is not done again.
        text = groups((0, "SECTION"), (2, "TABLES"), (0, "TABLE"), (2, "LAYER"), (70, 1),
                      (0, "LAYER"), (2, "ROOM"), (70, 0), (62, 7), (0, "ENDTAB"), (0, "ENDSEC"),
                      (0, "SECTION"), (2, "BLOCKS"))
        for level in range(5):
            text += groups((0, "BLOCK"), (8, "0"), (2, "b%d" % level), (10, 0), (20, 0), (30, 0))
            if level < 4:
                for k in range(40):
                    text += groups((0, "INSERT"), (8, "0"), (2, "b%d" % (level + 1)), (10, k),
                                   (20, 0), (30, 0))
            text += groups((0, "ENDBLK"))
        text += groups((0, "ENDSEC"), (0, "SECTION"), (2, "ENTITIES"))
        # The floor and two walls: the three surfaces a zone needs.
        for corners in ([(0, 0, 0), (5000, 0, 0), (5000, 4000, 0), (0, 4000, 0)],
                        [(0, 0, 0), (0, 0, 3000), (5000, 0, 3000), (5000, 0, 0)],
                        [(0, 0, 0), (0, 4000, 0), (0, 4000, 3000), (0, 0, 3000)]):
            text += face("ROOM", corners)
        text += groups((0, "INSERT"), (8, "ROOM"), (2, "b0"), (10, 0), (20, 0), (30, 0),
                       (0, "ENDSEC"), (0, "EOF"))
        self.write("nest.dxf", text)
        os.makedirs(self.path("nest/cfg"))
        os.makedirs(self.path("nest/zones"))
        start = time.monotonic()
        result = self.morphel("-if", "dxf", "-in", "nest.dxf", "-of", "halv", "-out",
                              "nest/cfg/nest.cfg")
        self.assertLess(time.monotonic() - start, 5.0)
        self.assertEqual(result.returncode, 0, result.stdout)
        self.assertTrue(os.path.exists(self.path("nest/zones/ROOM.geo")))

    def test_block_point_beyond_the_block_store_is_refused(self):
        arc = groups((0, "ARC"), (8, "1"), (10, 0), (20, 0), (30, 0), (39, 3000),
                     (40, 99999999), (50, 0), (51, 90))
        self.write("arc.dxf", drawing_with_block(arc, []))
        for out in ("viewer", "halv"):
            with self.subTest(output=out):
                result = self.morphel("-if", "dxf", "-in", "arc.dxf", "-of", out, "-out", "arc.out")
                self.assertEqual((result.returncode, result.stderr), (1, "morphel aborted.\n"),
                                 result.stdout)
                self.assertTrue(" ".join(result.stdout.splitlines()).endswith(
                    "The drawing arc.dxf has a block point beyond 9999999.9999 drawing units from"
                    " its block's base (layer 1). morphel_error model_too_large"), result.stdout)
                self.assertNotIn("End of conversion", result.stdout)
                self.assertFalse(os.path.exists(self.path("arc.out")))

    def test_vertex_index_that_the_zone_lacks_fails_every_export(self):
        self.edit("model/zones/store.geo", "*edges,4,1,2,3,4", "*edges,4,0,2,3,4")
        for result in self.assert_every_export_fails():
            self.assertIn(" Surface 1 of ../zones/store.geo names vertex 0 but the zone has 8"
                          " vertices.", result.stdout)

    def test_coordinate_that_does_not_convert_fails_every_export(self):
        # Without the mend the vertex kept the height the corridor's read
        # left in the store.
        self.edit("model/zones/store.geo", "*vertex,7.00000,0.00000,3.00000",
                  "*vertex,7.00000,0.00000,abc")
        for result in self.assert_every_export_fails():
            self.assertIn("GEOREAD: conversion error in...*vertex,7.00000,0.00000,abc",
                          result.stdout)

    def test_short_surface_lines_do_not_pause_a_script(self):
        unseen = why_timed_waits_are_unseen()
        if unseen:
            self.skipTest("needs to see the system call a process waits in: " + unseen)
        self.edit("model/zones/store.geo", "*surf,s_south,VERT,-,-,-,extern_wall,OPAQUE,EXTERIOR,"
                  "000,000", "*surf,s_south,VERT,-,-")
        # The zone is read three times; each read used to pause two seconds
        # after its message. A pause is a wait in select, which the test sees
        # in the run however loaded the machine is.
        paused, (status, out) = self.watch_for_waits("-if", "halv", "-in", CFG, "-of", "thf",
                                                     "-out", "ex.out")
        self.assertEqual(status, 0, out)
        self.assertEqual(out.count("Insufficient tokens in line for zone  3 surf   1"), 3)
        self.assertFalse(paused, "the run waited after a message")

    def test_fatal_message_and_end_of_input_end_like_every_failed_run(self):
        cases = {
            "obstruction file of a blank line": (
                "*geo ../zones/office.geo  # geometry\n",
                "*geo ../zones/office.geo  # geometry\n*obs ../zones/office.obs\n",
                " Fatal error: In ../zones/office.obs expecting  2 items (line 1) in..."),
            "unknown keyword asked about at the end of input": (
                "* PROJ LOG\n", "*bogus keyword\n* PROJ LOG\n",
                " EASKOK: EOF detected, error in input commands."),
        }
        self.write("model/zones/office.obs", "\n")
        original = self.read(CFG)
        for case, (old, new, message) in cases.items():
            with self.subTest(case=case):
                self.write(CFG, original.replace(old, new, 1))
                result = self.export("dxf")
                self.assertIn(message, result.stdout)
                self.assert_failed(result, "morphel_error corrupt_input_file", "ex.out")

    def with_databases(self, **replaced):
        """A defaults file whose databases are replaced as given."""
        with open(os.path.join(STAGE, "default")) as f:
            text = f.read()
        for name, path in replaced.items():
            text = text.replace(os.path.join(STAGE, "databases", name), path)
        defaults = os.path.join(self.home, "default")
        with open(defaults, "w") as f:
            f.write(text)
        self.use_defaults(defaults)

    def test_vrml_road_that_fails_on_its_databases_removes_world_and_page(self):
        with open(os.path.join(STAGE, "databases", "optics.db")) as f:
            optics = f.read()
        self.assertIn("  1   1  0.880  0.070", optics)
        broken = os.path.join(self.home, "optics.db")
        with open(broken, "w") as f:
            f.write(optics.replace("  1   1  0.880  0.070", "  1   1  0.880  abc", 1))
        cases = {"materials database missing": {"material.db": self.home + "/none.db"},
                 "optics value that does not convert": {"optics.db": broken}}
        for case, replaced in cases.items():
            with self.subTest(case=case):
                self.with_databases(**replaced)
                result = self.export("vrml", "ex.wrl")
                self.assert_failed(result, "morphel_error vrml_databases_not_loaded", "ex.wrl",
                                   "example.html")
                if "optics" in case:
                    self.assertIn("there was a problem reading it!", result.stdout)

    def test_record_file_numbers_out_of_range_or_unconverted_fail_the_figure(self):
        with open(RECORDS) as f:
            records = f.read()
        cases = {
            "offset beyond int": ("100 0.000000 40.000000 420", "2147483647 0.000000 40.000000 420",
                                  "the lnsc loff value (2147483647) > allowable maximum"),
            "point that does not convert": ("1.000000 0.000000 -150 0", "1.000000 abc -150 0",
                                            "Failed in rec.wwc: conversion of Xadd value in abc"),
        }
        for case, (old, new, message) in cases.items():
            with self.subTest(case=case):
                self.assertIn(old, records)
                self.write("rec.wwc", records.replace(old, new, 1))
                result = self.morphel("-if", "ww", "-in", "rec.wwc", "-of", "xfig", "-out", "r.fig")
                self.assertIn(message, result.stdout)
                self.assertNotIn("default", result.stdout)
                self.assert_failed(result, "morphel_error corrupt_input_file", "r.fig")
        self.write("rec.wwc", records)
        result = self.morphel("-if", "ww", "-in", "rec.wwc", "-of", "xfig", "-out", "r.fig")
        self.assertEqual((result.returncode, result.stderr), (0, ""), result.stdout)
        self.assertTrue(self.read("r.fig").startswith("#FIG 3.1\n"))


if __name__ == "__main__":
    unittest.main()
