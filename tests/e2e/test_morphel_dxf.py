"""End-to-end runs of morphel's DXF import: drawings made here with ezdxf
(R12 and AC1015) turned into a model, viewer data and click data."""

import io
import math
import os
import re
import shutil
import tempfile
import unittest

from e2e_files import read_geometry, run_program, short_stage

ROADS = "dxf>click dxf>halv dxf>viewer halv>dxf halv>thf halv>viewer halv>vrml"

try:
    import ezdxf
except ImportError:  # pragma: no cover
    ezdxf = None

MORPHEL = os.environ.get("MORPHEL", "")
STAGE = short_stage()
SOURCE = os.environ.get("HALV_SOURCE_DIR", "")
MODEL3 = os.path.join(SOURCE, "tests", "fixtures", "config", "model3")
VERSIONS = ("R12", "AC1015")


def box_faces(x0, y0, z0, dx, dy, dz):
    """The six faces of a box, outward, as lists of corners."""
    x1, y1, z1 = x0 + dx, y0 + dy, z0 + dz
    return [
        [(x0, y0, z0), (x0, y1, z0), (x1, y1, z0), (x1, y0, z0)],
        [(x0, y0, z1), (x1, y0, z1), (x1, y1, z1), (x0, y1, z1)],
        [(x0, y0, z0), (x1, y0, z0), (x1, y0, z1), (x0, y0, z1)],
        [(x1, y0, z0), (x1, y1, z0), (x1, y1, z1), (x1, y0, z1)],
        [(x1, y1, z0), (x0, y1, z0), (x0, y1, z1), (x1, y1, z1)],
        [(x0, y1, z0), (x0, y0, z0), (x0, y0, z1), (x0, y1, z1)],
    ]


def model_drawing(version, path):
    """Two zones (one layer name with a blank), a transparent face, an arc
    with thickness and an obstruction block inserted on an OBS_ layer. Returns
    the corners of every face and arc quad, in millimetres."""
    doc = ezdxf.new(version)
    for name in ("Office 1", "Hall", "TRN_Hall", "OBS_Hall"):
        doc.layers.new(name)
    msp = doc.modelspace()
    corners = []
    for face in box_faces(0, 0, 0, 4000, 3000, 2700):
        msp.add_3dface(face, dxfattribs={"layer": "Office 1"})
        corners += face
    for face in box_faces(4000, 0, 0, 2000, 3000, 2700)[:5]:
        msp.add_3dface(face, dxfattribs={"layer": "Hall"})
        corners += face
    window = [(4000, 3000, 500), (6000, 3000, 500), (6000, 3000, 2000), (4000, 3000, 2000)]
    msp.add_3dface(window, dxfattribs={"layer": "TRN_Hall"})
    corners += window
    msp.add_arc((5000, 1500), 500, 0, 90,
                dxfattribs={"layer": "Hall", "thickness": 2700})
    for k in range(19):
        a = math.radians(5 * k)
        for z in (0, 2700):
            corners.append((5000 + 500 * math.cos(a), 1500 + 500 * math.sin(a), z))
    block = doc.blocks.new("OBSTRUCTION")
    block.add_3dface([(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0)])
    msp.add_blockref("OBSTRUCTION", (7000, 1000, 0),
                     dxfattribs={"layer": "OBS_Hall", "xscale": 2000, "yscale": 3000,
                                 "zscale": 1000, "rotation": 30})
    doc.saveas(path)
    return corners


def insert_drawing(version, path):
    """A block of one face inserted scaled and turned, and as an array."""
    doc = ezdxf.new(version)
    doc.layers.new("Plan room")
    block = doc.blocks.new("CHAIR", base_point=(1, 1, 0))
    block.add_3dface([(2, 1, 0), (3, 1, 0), (3, 2, 0)])
    msp = doc.modelspace()
    msp.add_blockref("CHAIR", (10, 0, 0), dxfattribs={"xscale": 2, "yscale": 2, "zscale": 2})
    msp.add_blockref("CHAIR", (0, 0, 0), dxfattribs={"rotation": 90})
    grid = msp.add_blockref("CHAIR", (100, 200, 0))
    grid.grid(size=(3, 2), spacing=(4, 5))  # 3 rows 4 apart, 2 columns 5 apart
    msp.add_polyline2d([(0, 0), (1000, 0), (1000, 2000), (0, 2000)], close=True,
                       dxfattribs={"layer": "Plan room"})
    msp.add_arc((0, 0), 1000, 0, 90, dxfattribs={"layer": "Plan room"})
    doc.saveas(path)


def room_drawing(path, y0=0.0, faces=6, insert_y=None, second_room=False, rotations=(0,),
                 tiny_face=False):
    """A room of 4000 x 3000 x 2700 mm with its corner at (0, y0, 0) on layer
    Room (its first `faces` faces, and a face of 2 mm^2 on its floor with
    tiny_face), an obstruction inserted on OBS_Room at (0, insert_y, 0) for
    each of the rotations when insert_y is given, and a whole second room on
    layer Hall."""
    doc = ezdxf.new("R12")
    for name in ("Room", "OBS_Room", "Hall"):
        doc.layers.new(name)
    msp = doc.modelspace()
    for face in box_faces(0, y0, 0, 4000, 3000, 2700)[:faces]:
        msp.add_3dface(face, dxfattribs={"layer": "Room"})
    if tiny_face:
        msp.add_3dface([(2000, y0 + 1500, 0), (2002, y0 + 1500, 0), (2000, y0 + 1502, 0)],
                       dxfattribs={"layer": "Room"})
    if second_room:
        for face in box_faces(5000, 0, 0, 3000, 3000, 2700):
            msp.add_3dface(face, dxfattribs={"layer": "Hall"})
    if insert_y is not None:
        block = doc.blocks.new("OBSTRUCTION")
        block.add_3dface([(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0)])
        for rotation in rotations:
            msp.add_blockref("OBSTRUCTION", (0, insert_y, 0),
                             dxfattribs={"layer": "OBS_Room", "xscale": 1000, "yscale": 1000,
                                         "zscale": 1000, "rotation": rotation})
    doc.saveas(path)


@unittest.skipUnless(MORPHEL and os.path.exists(MORPHEL), "morphel is not built")
@unittest.skipUnless(ezdxf is not None, "ezdxf is not available")
class MorphelDxfImport(unittest.TestCase):
    def setUp(self):
        self.home = tempfile.mkdtemp(prefix="dh")
        self.work = tempfile.mkdtemp(prefix="dw")
        with open(os.path.join(self.home, ".halvrc"), "w") as f:
            f.write("*HALVRC\n*db_defaults,Standard defaults,%s/default\n*end\n" % STAGE)

    def tearDown(self):
        shutil.rmtree(self.home, ignore_errors=True)
        shutil.rmtree(self.work, ignore_errors=True)

    def path(self, name):
        return os.path.join(self.work, name)

    def run_morphel(self, *args):
        env = dict(os.environ, HOME=self.home, USER="guest")
        return run_program(self, [MORPHEL, *args], cwd=self.work, env=env,
                           capture_output=True, text=True, timeout=120)

    def read(self, name):
        with open(self.path(name)) as f:
            return f.read()

    def assert_ok(self, result):
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(result.stderr, "")

    def assert_near_sets(self, got, want, tolerance):
        """Every point of want is in got and the other way round."""
        for a, b in ((want, got), (got, want)):
            for p in a:
                self.assertTrue(any(all(abs(p[i] - q[i]) < tolerance for i in range(3))
                                    for q in b), "%s not found" % (p,))

    def test_drawing_to_model_and_back(self):
        for version in VERSIONS:
            with self.subTest(version=version):
                shutil.rmtree(self.work)
                for folder in ("cfg", "zones"):
                    os.makedirs(self.path(folder))
                corners = model_drawing(version, self.path("plan.dxf"))
                result = self.run_morphel("-if", "dxf", "-in", "plan", "-of", "halv",
                                          "-out", "cfg/plan.cfg")
                self.assert_ok(result)
                cfg = self.read("cfg/plan.cfg").splitlines()
                self.assertEqual(cfg[0], "* CONFIGURATION3.0")
                self.assertIn("*root plan", cfg)
                self.assertEqual(cfg[cfg.index("* Building") + 1], "Translation from AutoCAD")
                # ezdxf adds the layer Defpoints: nothing is drawn on it, so
                # its zone is left out.
                self.assertIn("Zone Defpoints has no surfaces and is left out.", result.stdout)
                self.assertIn("      2  # no of zones", cfg)
                self.assertIn("*zon   1   # reference for Office_1    ", cfg)
                self.assertIn("*geo ../zones/Office_1.geo  # geometry", cfg)
                self.assertIn("*zon   2   # reference for Hall        ", cfg)
                self.assertIn("*obs ../zones/Hall.obs", cfg)
                self.assertEqual(cfg[-2:], ["*cnn  plan.cnn  # connections ",
                                            "      0   # no mass flow analysis"])

                office = self.read("zones/Office_1.geo").splitlines()
                self.assertEqual(office[1], "GEN Office_1 Office_1 was imported from DXF  "
                                            "# type, name, descr")
                self.assertEqual(office[2], "       8       6   0.000    "
                                            "# vertices, surfaces, rotation angle")
                hall = self.read("zones/Hall.geo")
                # 5 faces, the window and 18 arc quads.
                self.assertIn("      24   0.000", hall)
                self.assertIn("  6, Surf-6        TRAN  UNKN  UNKNOWN      UNKNOWN", hall)
                self.assertIn(" 24, Surf-24       OPAQ  UNKN  UNKNOWN      UNKNOWN", hall)

                obs = self.read("zones/Hall.obs").splitlines()
                self.assertEqual(obs[3], "   1     # no obstruction blocks")
                self.assertEqual(obs[5], "   7.0000   1.0000   0.0000   2.0000   3.0000"
                                         "   1.0000  30.0000 dxf01        # block ")
                cnn = self.read("cfg/plan.cnn").splitlines()
                self.assertEqual(cnn[0], "*connections  for plan")
                self.assertEqual(cnn[2], "     30   # number of connections")
                self.assertEqual(cnn[3], "   1   1  -1   0   0")
                self.assertEqual(cnn[-1], "   2  24  -1   0   0")
                lay = self.read("plan.lay").splitlines()
                self.assertEqual(lay[0], "Layer names used in the file : plan.dxf")
                self.assertIn("*layer  3 Office 1   7", lay)

                result = self.run_morphel("-if", "halv", "-in", "cfg/plan.cfg", "-of", "dxf",
                                          "-out", "back.dxf")
                self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
                back = ezdxf.readfile(self.path("back.dxf"))
                points = [tuple(v.dxf.location) for e in back.modelspace().query("POLYLINE")
                          for v in e.vertices]
                # The DXF writer gives millimetres with one decimal.
                self.assert_near_sets(points, corners, 0.06)

    def test_a_zone_file_that_cannot_be_written_fails_the_run(self):
        # The zones folder missing, or a plain file in its place: every file
        # of it that cannot be written is named, and no model is left.
        model_drawing("R12", self.path("plan.dxf"))
        for zones in ("missing", "plain file"):
            with self.subTest(zones=zones):
                shutil.rmtree(self.path("cfg"), ignore_errors=True)
                os.makedirs(self.path("cfg"))
                if zones == "plain file":
                    with open(self.path("zones"), "w") as f:
                        f.write("not a folder\n")
                result = self.run_morphel("-if", "dxf", "-in", "plan", "-of", "halv",
                                          "-out", "cfg/plan.cfg")
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertEqual(result.stderr, "morphel aborted.\n")
                self.assertIn("ERROR opening or writing halvetra zone geom file.", result.stdout)
                self.assertEqual(result.stdout.splitlines()[-4:], [
                    'Error writing "NEW" file :cfg/../zones/Office_1.geo',
                    'Error writing "NEW" file :cfg/../zones/Hall.geo',
                    'Error writing "NEW" file :cfg/../zones/Hall.obs',
                    "morphel_error model_not_made"])
                self.assertEqual(os.listdir(self.path("cfg")), [])
                self.assertFalse(os.path.exists(self.path("plan.lay")))

    def test_viewer_replays_blocks_scaled_turned_and_in_arrays(self):
        for version in VERSIONS:
            with self.subTest(version=version):
                insert_drawing(version, self.path("ins.dxf"))
                result = self.run_morphel("-if", "dxf", "-in", "ins.dxf", "-of", "viewer",
                                          "-metre", "-out", "ins.vwr")
                self.assert_ok(result)
                lines = self.read("ins.vwr").splitlines()
                self.assertEqual(lines[-3:], ["NAM", "AutoCAD/ins.vwr", "END"])
                self.assertIn("PLA (POLY)", lines)
                # Stored relative to the base point (1, 1): (1,0), (2,0), (2,1).
                first = lines.index("PLA (3DFACE)  chair")
                self.assertEqual(lines[first - 2:first + 5], [
                    "COMMENT", "chair", "PLA (3DFACE)  chair", "  3",
                    "     12.0000      0.0000      0.0000",
                    "     14.0000      0.0000      0.0000",
                    "     14.0000      2.0000      0.0000"])
                second = lines.index("PLA (3DFACE)  chair", first + 1)
                turned = [[float(v) for v in line.split()] for line in lines[second + 2:second + 5]]
                self.assertEqual(turned, [[0, 1, 0], [0, 2, 0], [-1, 2, 0]])
                starts = [lines[i + 2] for i, line in enumerate(lines)
                          if line == "PLA (3DFACE)  chair"][2:]
                self.assertEqual(starts, ["%12.4f%12.4f%12.4f" % (100 + 1 + 5 * c, 200 + 4 * r, 0)
                                          for c in range(2) for r in range(3)])
                self.assertIn(" LIN (ARC) skipped", result.stdout)
                self.assertIn("*layer  3 Plan room   7", self.read("ins.dxf.lay").splitlines())

    def test_click_points_edges_and_trailer(self):
        for version in VERSIONS:
            with self.subTest(version=version):
                insert_drawing(version, self.path("ins.dxf"))
                result = self.run_morphel("-if", "dxf", "-in", "ins", "-of", "click",
                                          "-out", "ins.clk")
                self.assert_ok(result)
                lines = self.read("ins.clk").splitlines()
                # The block's face is sent as it is defined (relative to its
                # base point), then the closed polyline: 7 points, 2 + 4 edges.
                coords = [line for line in lines if line.startswith("*coord")]
                self.assertEqual(coords[3], "*coord      0.0000      0.0000      0.0000 #    4")
                self.assertEqual(coords[5], "*coord      1.0000      2.0000      0.0000 #    6")
                self.assertIn("*edge    7    4   7   3 #     6", lines)
                trailer = lines[lines.index(next(l for l in lines if l.startswith("*bounds"))):]
                self.assertEqual(trailer, [
                    "*bounds      0.0000      0.0000      0.0000      2.0000      2.0000"
                    "      0.0000", "*nbcoords    7", "*nblines    6", "*layer  1 0   7",
                    "*layer  2 Defpoints   7", "*layer  3 Plan room   7"])
                self.assertFalse(os.path.exists(self.path("ins.lay")))

    def test_click_trailer_of_a_drawing_without_points(self):
        with open(self.path("empty.dxf"), "w") as f:
            f.write("0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n")
        result = self.run_morphel("-if", "dxf", "-in", "empty", "-of", "click", "-out", "e.clk")
        self.assert_ok(result)
        self.assertEqual(self.read("e.clk"),
                         "*bounds" + "   1000.0000" * 3 + "  -1000.0000" * 3 + "\n"
                         "*nbcoords    0\n*nblines    0\n")

    def test_class_named_like_a_section_does_not_start_the_tables(self):
        # The CLASSES section of AC1015 names TABLESTYLE; the zones come from
        # the real TABLES section only, once.
        model_drawing("AC1015", self.path("plan.dxf"))
        text = self.read("plan.dxf")
        if "TABLESTYLE" not in text:
            classes = "0\nSECTION\n2\nCLASSES\n0\nCLASS\n1\nTABLESTYLE\n2\nAcDbTableStyle\n0\nENDSEC\n"
            text = text.replace("0\nSECTION\n", classes + "0\nSECTION\n", 1)
            with open(self.path("plan.dxf"), "w") as f:
                f.write(text)
        os.makedirs(self.path("zones"))
        os.makedirs(self.path("cfg"))
        result = self.run_morphel("-if", "dxf", "-in", "plan", "-of", "halv", "-out",
                                  "cfg/plan.cfg")
        self.assert_ok(result)
        cfg = self.read("cfg/plan.cfg").splitlines()
        self.assertEqual([line for line in cfg if line.endswith("# no of zones")],
                         ["      2  # no of zones"])

    def bad_drawings(self):
        model_drawing("R12", self.path("good.dxf"))
        good = self.read("good.dxf")
        lines = good.splitlines()
        entities = lines.index("ENTITIES")
        face = lines.index("3DFACE", entities)
        first_x = lines.index(" 10", face) if " 10" in lines[face:] else lines.index("10", face)
        # A co-ordinate whose text is no number.
        no_number = {"a co-ordinate %s" % value: "\n".join(lines[:first_x + 1] + [value] +
                                                           lines[first_x + 2:]) + "\n"
                     for value in ("nan", "-inf")}
        return {
            "truncated inside an entity": "\n".join(lines[:face + 6]) + "\n",
            "group code without its value": "\n".join(lines[:first_x + 1] +
                                                      lines[first_x + 2:]) + "\n",
            **no_number,
            "not a drawing": "This is a letter, not a drawing.\nRegards\n",
            "empty": "",
        }

    def test_bad_drawings_fail_and_leave_no_output(self):
        for case, text in self.bad_drawings().items():
            for output in ("halv", "viewer", "click"):
                with self.subTest(case=case, output=output):
                    with open(self.path("bad.dxf"), "w") as f:
                        f.write(text)
                    result = self.run_morphel("-if", "dxf", "-in", "bad", "-of", output,
                                              "-out", "bad.out")
                    self.assertEqual(result.returncode, 1, result.stdout)
                    lines = result.stdout.splitlines()
                    self.assertRegex(lines[-2],
                                     r"^readgc (ERROR reading dxf file at line : |ABNORMAL END)")
                    self.assertEqual(lines[-1], "morphel_error corrupt_input_file")
                    self.assertEqual(result.stderr, "morphel aborted.\n")
                    self.assertFalse(os.path.exists(self.path("bad.out")))
                    self.assertFalse(os.path.exists(self.path("bad.lay")))

    def import_room(self, **drawing):
        """Imports a room_drawing into cfg/plan.cfg and zones/; returns the run."""
        for folder in ("cfg", "zones"):
            os.makedirs(self.path(folder), exist_ok=True)
        room_drawing(self.path("plan.dxf"), **drawing)
        return self.run_morphel("-if", "dxf", "-in", "plan", "-of", "halv",
                                "-out", "cfg/plan.cfg")

    def test_values_that_do_not_fit_their_fields_refuse_the_drawing(self):
        # Each co-ordinate has 11 columns with nothing before it but the one
        # before: a Y of -1000 m fills its field, and each value of an
        # obstruction line (9 columns) the same from 1000 m on.
        vertex = (r"the Y co-ordinate %s of a vertex on layer Room does not fit its field F11\.5"
                  r" in the zone geometry file \(limits -999\.99999 and 9999\.99999\)\.")
        cases = [
            ("Y of -1 000 000 mm", dict(y0=-1000000), vertex % r"-1000\.000\d\d",
             "model_too_large"),
            ("Y of 10 000 000 mm", dict(y0=10000000 - 3000), vertex % r"10000\.00000",
             "model_too_large"),
            ("Y of 1e9 mm", dict(y0=1e9), vertex % r"1000000\.0\d+", "model_too_large"),
            ("Y of 1e39", dict(y0=1e39),
             r"the [XYZ] co-ordinate of a vertex on layer Room is not a finite number\.",
             "corrupt_input_file"),
            ("obstruction at Y of 10 000 000 mm", dict(insert_y=10000000),
             r"the origin Y 10000\.0000 of the INSERT at line \d+ on layer OBS_Room does not"
             r" fit its field F9\.4 in the obstruction file \(limits -99\.9999 and"
             r" 999\.9999\)\.", "model_too_large"),
        ]
        for case, drawing, message, token in cases:
            with self.subTest(case=case):
                shutil.rmtree(self.work)
                os.makedirs(self.work)
                result = self.import_room(**drawing)
                self.assertEqual((result.returncode, result.stderr), (1, "morphel aborted.\n"),
                                 result.stdout)
                lines = result.stdout.splitlines()
                self.assertEqual(lines[-1], "morphel_error " + token)
                # The message may be wrapped at 100 columns.
                self.assertRegex(" ".join(lines[-3:-1]),
                                 "^The drawing plan.dxf cannot be imported: " + message + "$")
                self.assertNotIn("End of conversion", result.stdout)
                self.assertEqual(os.listdir(self.path("cfg")) + os.listdir(self.path("zones")), [])
                self.assertFalse(os.path.exists(self.path("plan.lay")))

    def test_values_just_inside_their_fields_import_and_read_back(self):
        # Y from -999 999 mm, Y up to 9 999 999 mm, and an obstruction at
        # 999 999 mm: every written line reads back as its numbers.
        for y0, insert_y in ((-999999, -99999), (9999999 - 3000, 999999)):
            with self.subTest(y0=y0):
                shutil.rmtree(self.work)
                os.makedirs(self.work)
                result = self.import_room(y0=y0, insert_y=insert_y)
                self.assert_ok(result)
                geo = self.read("zones/Room.geo").splitlines()
                start = geo.index("#  X co-ord, Y co-ord, Z co-ord ") + 1
                vertices = [tuple(float(w) for w in line.split()) for line in geo[start:start + 8]]
                self.assertEqual({len(v) for v in vertices}, {3})
                self.assert_near_sets(vertices, [c for face in box_faces(0, y0 / 1000, 0, 4, 3, 2.7)
                                                 for c in face], 2e-5)
                obs = self.read("zones/Room.obs").splitlines()
                self.assertEqual([float(w) for w in obs[5].split()[:7]],
                                 [0.0, insert_y / 1000, 0.0, 1.0, 1.0, 1.0, 0.0])
                result = self.run_morphel("-if", "halv", "-in", "cfg/plan.cfg", "-of", "dxf",
                                          "-out", "back.dxf", "-obs")
                self.assert_ok(result)
                back = ezdxf.readfile(self.path("back.dxf"))
                points = [tuple(v.dxf.location) for e in back.modelspace().query("POLYLINE")
                          for v in e.vertices if e.dxf.layer == "ROOM"]
                self.assert_near_sets(points, [c for face in box_faces(0, y0, 0, 4000, 3000, 2700)
                                               for c in face], 0.2)

    def test_a_zone_the_geometry_reader_refuses_is_left_out(self):
        # A zone of one surface: with another zone the model is made without
        # it; alone, no model is made. A file of the zone's name is left as
        # it was either way. The reader's report names that file, not the
        # new one it read beside it, so the same run from the same folder
        # says the same each time.
        for second_room in (True, False):
            with self.subTest(second_room=second_room):
                outputs = []
                for _ in range(2):
                    shutil.rmtree(self.work)
                    os.makedirs(self.path("zones"))
                    with open(self.path("zones/Room.geo"), "w") as f:
                        f.write("kept\n")
                    result = self.import_room(faces=1, second_room=second_room)
                    outputs.append(result.stdout)
                self.assertEqual(outputs[0], outputs[1])
                lines = result.stdout.splitlines()
                report = lines.index("FAILURE: in ../zones/Room.geo:        4       1   0.000")
                self.assertEqual(lines[report + 1:report + 3], [
                    " the # of surfaces value (1) < allowable minimum 3!",
                    "Zone Room is left out: the geometry reader refuses its file"
                    " ../zones/Room.geo (see above)."])
                self.assertNotRegex(result.stdout, r"Room\.geo\.\w")
                self.assertNotIn("replaced", result.stdout)
                self.assertEqual(self.read("zones/Room.geo"), "kept\n")
                if second_room:
                    self.assert_ok(result)
                    cfg = self.read("cfg/plan.cfg").splitlines()
                    self.assertIn("      1  # no of zones", cfg)
                    self.assertIn("*geo ../zones/Hall.geo  # geometry", cfg)
                    self.assertEqual(sorted(os.listdir(self.path("zones"))), ["Hall.geo", "Room.geo"])
                    result = self.run_morphel("-if", "halv", "-in", "cfg/plan.cfg", "-of", "dxf",
                                              "-out", "back.dxf")
                    self.assert_ok(result)
                else:
                    self.assertEqual((result.returncode, result.stderr), (1, "morphel aborted.\n"))
                    self.assertEqual(result.stdout.splitlines()[-2:],
                                     ["The drawing plan.dxf gives no zones.", "dxf2v_error no_zones"])
                    self.assertEqual(os.listdir(self.path("cfg")), [])
                    self.assertEqual(os.listdir(self.path("zones")), ["Room.geo"])
                    self.assertFalse(os.path.exists(self.path("plan.lay")))

    def test_the_zones_it_keeps_are_read_back_without_a_word(self):
        # A face of 2 mm^2 makes the geometry reader warn when it reads the
        # zone; the zone is kept, so its read-back says nothing. The model's
        # own export still warns.
        result = self.import_room(tiny_face=True)
        self.assert_ok(result)
        self.assertNotIn("Warning", result.stdout)
        self.assertIn("      7   # number of connections", self.read("cfg/plan.cnn"))
        result = self.run_morphel("-if", "halv", "-in", "cfg/plan.cfg", "-of", "dxf",
                                  "-out", "back.dxf")
        self.assert_ok(result)
        self.assertIn(" Warning:  Area of zone surf   7 is less than 0.00001m^2!",
                      result.stdout.splitlines())

    def test_insert_angles_are_kept_within_one_turn(self):
        # An obstruction's angle is the insert's within one turn, its sign
        # kept where its field has room for it: -180 is an ordinary angle,
        # and -100 or 1000 degrees are the same as 260 and 280.
        angles = [-180, -100, -45, 359.5, 720, 1000, -1000]
        result = self.import_room(insert_y=5000, rotations=angles)
        self.assert_ok(result)
        obs = self.read("zones/Room.obs").splitlines()
        self.assertEqual(obs[3], "   7     # no obstruction blocks")
        self.assertEqual([float(line.split()[6]) for line in obs[5:12]],
                         [180.0, 260.0, -45.0, 359.5, 0.0, 280.0, 80.0])
        # The model, its obstruction file among it, reads back.
        result = self.run_morphel("-if", "halv", "-in", "cfg/plan.cfg", "-of", "dxf",
                                  "-out", "back.dxf")
        self.assert_ok(result)

    def test_an_arc_whose_walk_falls_short_of_its_end_gives_no_face_without_area(self):
        # An arc of 185 degrees is walked in 36 steps that end just short of
        # it: the quad from there to its end has no area and is left out,
        # where the arc is drawn and where a block that holds it is inserted.
        doc = ezdxf.new("R12")
        for name in ("Room", "Hall"):
            doc.layers.new(name)
        msp = doc.modelspace()
        for layer, x0 in (("Room", 0), ("Hall", 5000)):
            for face in box_faces(x0, 0, 0, 4000, 3000, 2700):
                msp.add_3dface(face, dxfattribs={"layer": layer})
        msp.add_arc((2000, 1500), 500, 0, 185, dxfattribs={"layer": "Room", "thickness": 2700})
        block = doc.blocks.new("PILLAR")
        block.add_arc((0, 0), 500, 0, 185, dxfattribs={"thickness": 2700})
        msp.add_blockref("PILLAR", (7000, 1500, 0), dxfattribs={"layer": "Hall"})
        doc.saveas(self.path("plan.dxf"))
        for folder in ("cfg", "zones"):
            os.makedirs(self.path(folder))
        result = self.run_morphel("-if", "dxf", "-in", "plan", "-of", "halv",
                                  "-out", "cfg/plan.cfg")
        self.assert_ok(result)
        for zone in ("Room", "Hall"):
            with self.subTest(zone=zone):
                geo = self.read("zones/%s.geo" % zone).splitlines()
                self.assertEqual(geo[2].split()[:2], ["82", "42"])
                # A surface's line: its vertex count, then its vertices.
                surfaces = [[int(v) for v in line.replace(",", " ").split()[1:]]
                            for line in geo if re.fullmatch(r" *\d+( +\d+,)+", line)]
                self.assertEqual(len(surfaces), 42)
                for vertices in surfaces:
                    self.assertEqual(len(set(vertices)), len(vertices), vertices)
        self.assertIn("     84   # number of connections", self.read("cfg/plan.cnn"))
        result = self.run_morphel("-if", "halv", "-in", "cfg/plan.cfg", "-of", "dxf",
                                  "-out", "back.dxf")
        self.assert_ok(result)
        self.assertNotIn("less than 0.00001m^2", result.stdout)

    def test_an_export_whose_reader_reports_a_failure_fails(self):
        # A model whose zone file was changed to hold one surface: the
        # model's reader reports it and reads on; no export says it is
        # complete.
        self.assert_ok(self.import_room())
        geo = self.read("zones/Room.geo").splitlines()
        start = geo.index("# no of vert & list of associated vert")
        one_surface = (geo[:2] + ["       4       1   0.000    # vertices, surfaces, rotation angle"]
                       + geo[3:4] + geo[4:8] + [geo[start], "   4   1   2   3   4,",
                                                "# unused index", " 0",
                                                "# surfaces indentation (m)", " 0.00"]
                       + [line for line in geo if line.startswith("  3 0 0 0")]
                       + geo[geo.index("# surface attributes follow: "):][:3]
                       + ["  1, Surf-1        OPAQ  UNKN  UNKNOWN      UNKNOWN"]
                       + geo[-2:])
        with open(self.path("zones/Room.geo"), "w") as f:
            f.write("\n".join(one_surface) + "\n")
        for out in ("dxf", "viewer", "thf", "vrml"):
            with self.subTest(output=out):
                result = self.run_morphel("-if", "halv", "-in", "cfg/plan.cfg", "-of", out,
                                          "-out", "back.out")
                self.assertIn(" the # of surfaces value (1) < allowable minimum 3!", result.stdout)
                self.assertEqual((result.returncode, result.stderr), (1, "morphel aborted.\n"),
                                 result.stdout)
                self.assertEqual(result.stdout.splitlines()[-1], "morphel_error corrupt_input_file")
                self.assertNotIn("End of conversion", result.stdout)
                self.assertFalse(os.path.exists(self.path("back.out")))

    @unittest.skipUnless(os.path.isdir(MODEL3), "no fixture model")
    def test_upgrade_keeps_the_values_a_zones_file_holds(self):
        # The office holds a Y of -5000 m, which its tagged file holds; the
        # drawing adds a face to it, and it is written again in its own form,
        # which holds the value whole.
        shutil.copytree(MODEL3, self.path("model3"))
        office = self.path("model3/zones/office.geo")
        with open(office) as f:
            text = f.read()
        text = text.replace("*vertex,0.00000,0.00000,0.00000  #   1",
                            "*vertex,0.00000,-5000.00000,0.00000  #   1")
        with open(office, "w") as f:
            f.write(text)
        doc = ezdxf.new("R12")
        doc.layers.new("office")
        doc.modelspace().add_3dface([(0, 0, 3500), (1000, 0, 3500), (1000, 1000, 3500),
                                     (0, 1000, 3500)], dxfattribs={"layer": "office"})
        doc.saveas(self.path("plan.dxf"))
        result = self.run_morphel("-if", "dxf", "-in", "plan", "-of", "halv", "-u", "upgrade",
                                  "-out", "model3/cfg/model3.cfg")
        self.assert_ok(result)
        vertices, surfaces, _ = read_geometry(office)
        self.assertEqual(vertices[0], (0.0, -5000.0, 0.0))
        self.assertEqual(len(surfaces), 8)
        self.assertEqual(sorted(os.listdir(self.path("model3/zones"))),
                         ["corridor.geo", "office.geo", "office.obs", "store.geo"])

    def registration_model(self):
        os.makedirs(self.path("m"))
        head = ("* CONFIGURATION4.0\n# registration\n*date Mon Jan  1 00:00:00 2024\n"
                "*root reg\n*zonpth  ./                       # path to zones\n"
                "*indx    0 # Registration only\n"
                " 50.000    0.000   # Latitude & Longitude diff\n"
                "      1    0.200   # Site exposure & ground refl\n"
                "* DATABASES\n*year  2024 # assessment year\n* PROJ LOG\nreg.log\n"
                "* Building\nold title\n")
        with open(self.path("m/reg.cfg"), "w") as f:
            f.write(head)
        return head

    def test_upgrade_keeps_the_head_and_adds_the_zones(self):
        self.registration_model()
        model_drawing("R12", self.path("plan.dxf"))
        result = self.run_morphel("-if", "dxf", "-in", "plan", "-of", "halv", "-u", "upgrade",
                                  "-out", "m/reg.cfg")
        self.assert_ok(result)
        cfg = self.read("m/reg.cfg").splitlines()
        building = cfg.index("* Building")
        # The model, made a zones-only model first, keeps its title.
        self.assertEqual(cfg[building + 1:building + 4],
                         ["old title", "      2" + " " * 41 + "# number of zones",
                          "*zon   1   # reference for Office_1    "])
        self.assertTrue(os.path.exists(self.path("m/Hall.geo")))
        self.assertEqual(sorted(n for n in os.listdir(self.path("m")) if "upgrade" in n), [])

    @unittest.skipUnless(os.path.isdir(MODEL3), "no fixture model")
    def test_upgrade_of_a_model_with_zones_keeps_its_zones_and_files(self):
        shutil.copytree(MODEL3, self.path("model3"))
        office = self.read("model3/zones/office.geo")
        old_cnn = self.read("model3/cfg/model3.cnn").splitlines()
        model_drawing("R12", self.path("plan.dxf"))
        result = self.run_morphel("-if", "dxf", "-in", "plan", "-of", "halv", "-u", "upgrade",
                                  "-out", "model3/cfg/model3.cfg")
        self.assert_ok(result)
        cfg = self.read("model3/cfg/model3.cfg").splitlines()
        self.assertIn("      5  # number of zones", cfg)
        self.assertIn("*geo ../zones/office.geo  # geometry", cfg)
        self.assertIn("*zon   4   # reference for Office_1    ", cfg)
        # The zones the drawing added nothing to keep their files and the
        # connections of their surfaces.
        self.assertEqual(self.read("model3/zones/office.geo"), office)
        cnn = self.read("model3/cfg/model3.cnn").splitlines()
        self.assertEqual(cnn[3:3 + 19], [line[:20] for line in old_cnn[3:3 + 19]])
        self.assertTrue(os.path.exists(self.path("model3/zones/Hall.geo")))

    def files_under(self, folder):
        """Every file under the folder, by its path there, with its bytes."""
        found = {}
        for top, _, names in os.walk(self.path(folder)):
            for name in names:
                with open(os.path.join(top, name), "rb") as f:
                    found[os.path.relpath(os.path.join(top, name), self.path(folder))] = f.read()
        return found

    def test_upgrade_by_the_drawing_a_model_was_made_from_adds_nothing(self):
        os.makedirs(self.path("m/cfg"))
        os.makedirs(self.path("m/zones"))
        room_drawing(self.path("m/plan.dxf"), second_room=True)
        self.assert_ok(self.run_morphel("-if", "dxf", "-in", "m/plan.dxf", "-of", "halv",
                                        "-out", "m/cfg/plan.cfg"))
        before = self.files_under("m")
        self.assertIn("zones/Hall.geo", before)
        result = self.run_morphel("-if", "dxf", "-in", "m/plan.dxf", "-of", "halv", "-u",
                                  "upgrade", "-out", "m/cfg/plan.cfg")
        self.assertEqual((result.returncode, result.stderr), (1, "morphel aborted.\n"),
                         result.stdout)
        self.assertIn("12 face(s) the drawing m/plan.dxf gives the model's zones are surfaces "
                      "they hold already: they are passed over.", " ".join(result.stdout.split()))
        self.assertEqual(result.stdout.splitlines()[-2:], [
            "The drawing m/plan.dxf adds nothing to the model m/cfg/plan.cfg: nothing was "
            "changed.", "morphel_error nothing_to_add"])
        self.assertEqual(self.files_under("m"), before)

        # A drawing of a zone the model does not have yet adds it, and the
        # zones the model had keep their files.
        doc = ezdxf.new("R12")
        doc.layers.new("Store")
        for face in box_faces(0, 4000, 0, 2000, 2000, 2700):
            doc.modelspace().add_3dface(face, dxfattribs={"layer": "Store"})
        doc.saveas(self.path("store.dxf"))
        result = self.run_morphel("-if", "dxf", "-in", "store.dxf", "-of", "halv", "-u",
                                  "upgrade", "-out", "m/cfg/plan.cfg")
        self.assert_ok(result)
        after = self.files_under("m")
        for zone in ("Room", "Hall"):
            self.assertEqual(after["zones/%s.geo" % zone], before["zones/%s.geo" % zone], zone)
        cfg = self.read("m/cfg/plan.cfg").splitlines()
        self.assertIn("      3  # no of zones", cfg)
        self.assertIn("*zon   3   # reference for Store       ", cfg)
        self.assertIn(b"       8       6   0.000    # vertices, surfaces", after["zones/Store.geo"])
        self.assertIn(b"     18   # number of connections", after["cfg/plan.cnn"])

    def test_failed_upgrade_keeps_the_configuration(self):
        self.registration_model()
        with open(self.path("m/reg.cfg")) as f:
            before = f.read()
        with open(self.path("plan.dxf"), "w") as f:
            f.write("0\nSECTION\n2\nENTITIES\n0\n3DFACE\n8\n")
        result = self.run_morphel("-if", "dxf", "-in", "plan", "-of", "halv", "-u", "upgrade",
                                  "-out", "m/reg.cfg")
        self.assertEqual(result.returncode, 1, result.stdout)
        self.assertEqual(result.stdout.splitlines()[-2:],
                         ["readgc ABNORMAL END OF INPUT FILE", "morphel_error corrupt_input_file"])
        after = self.read("m/reg.cfg")
        # The drawing's zones never reach the file, and the promotion to a
        # zones-only model on the way is undone with the run.
        self.assertNotIn("# no of zones", after)
        self.assertIn("* Building", after)
        self.assertEqual(after, before)
        self.assertEqual(sorted(n for n in os.listdir(self.path("m")) if "upgrade" in n), [])
        self.assertTrue(before)


if __name__ == "__main__":
    unittest.main()
