"""Models far from their origin, as drawings in site co-ordinates and gbXML
files located on their site give them: a room of 10 x 10 x 3 m at 1 200 m
and at 12 000 m from the origin, drawn in metres (imported with -metre) or
written as a gbXML file, and exported to every format. No file holds a
number written as asterisks: the VRML world (read by tovrmlx3d) and the DXF
drawing (read by ezdxf) hold every co-ordinate, wider than its usual field
where it needs; the viewer and THF files, whose fields are columns, hold the
room when it fits them and are refused otherwise, naming the value, with
morphel_error model_too_large, the earlier file left as it was."""

import math
import os
import re
import shutil
import subprocess
import unittest

from e2e_files import RunFolderTest

ROADS = "dxf>halv dxf>viewer gbxml>halv halv>dxf halv>THF halv>viewer halv>vrml"

try:
    import ezdxf
except ImportError:  # pragma: no cover
    ezdxf = None

MORPHEL = os.environ.get("MORPHEL", "")
ASTERISKS = re.compile(r"\*{3,}")
SIZE = (10.0, 10.0, 3.0)


def corners(origin):
    """The eight corners of the room whose lowest corner is at origin."""
    (x, y, z), (dx, dy, dz) = origin, SIZE
    return {(a, b, c) for a in (x, x + dx) for b in (y, y + dy) for c in (z, z + dz)}


def box_faces(origin):
    """The room's six faces, outward, as lists of corners."""
    (x0, y0, z0), (dx, dy, dz) = origin, SIZE
    x1, y1, z1 = x0 + dx, y0 + dy, z0 + dz
    return [[(x0, y0, z0), (x0, y1, z0), (x1, y1, z0), (x1, y0, z0)],
            [(x0, y0, z1), (x1, y0, z1), (x1, y1, z1), (x0, y1, z1)],
            [(x0, y0, z0), (x1, y0, z0), (x1, y0, z1), (x0, y0, z1)],
            [(x1, y0, z0), (x1, y1, z0), (x1, y1, z1), (x1, y0, z1)],
            [(x1, y1, z0), (x0, y1, z0), (x0, y1, z1), (x1, y1, z1)],
            [(x0, y1, z0), (x0, y0, z0), (x0, y0, z1), (x0, y1, z1)]]


def gbxml_room(origin):
    """A gbXML file of the room as one space, in metres."""
    kinds = ["SlabOnGrade", "Roof"] + ["ExteriorWall"] * 4
    surfaces = "".join(
        '<Surface id="s%d" surfaceType="%s"><AdjacentSpaceId spaceIdRef="room"/><PlanarGeometry>'
        '<PolyLoop>%s</PolyLoop></PlanarGeometry></Surface>\n'
        % (k, kind, "".join("<CartesianPoint>%s</CartesianPoint>" % "".join(
            "<Coordinate>%r</Coordinate>" % c for c in p) for p in face))
        for k, (kind, face) in enumerate(zip(kinds, box_faces(origin))))
    return ('<gbXML lengthUnit="Meters"><Campus id="c"><Location></Location>'
            '<Building id="far" buildingType="Office"><Space id="room"/></Building>\n%s'
            '</Campus></gbXML>\n' % surfaces)


def fits_f94(points):
    """Whether every co-ordinate is written in F9.4."""
    return all(-999.99995 < c < 9999.99995 for p in points for c in p)


def columns(line, width, count):
    return tuple(float(line[k * width:(k + 1) * width]) for k in range(count))


def gen_points(text):
    """The zone's vertices of a viewer (GEN) file, read by their columns."""
    lines = text.splitlines()
    vertices = int(lines[1][:7])
    return {columns(line, 9, 3) for line in lines[2:2 + vertices]}


def thf_points(text):
    lines = text.splitlines()
    vertices = int(lines[0][4:6])
    return {columns(line, 9, 3) for line in lines[1:1 + vertices]}


def assert_near(test, got, want, tolerance):
    """Every point of want is in got and the other way round."""
    for a, b in ((want, got), (got, want)):
        for p in a:
            test.assertTrue(any(all(abs(p[i] - q[i]) <= tolerance for i in range(3)) for q in b),
                            "%s not in %s" % (p, sorted(b)))


@unittest.skipUnless(MORPHEL and os.path.exists(MORPHEL), "morphel is not built")
@unittest.skipUnless(ezdxf is not None, "ezdxf is not available")
@unittest.skipUnless(shutil.which("tovrmlx3d"), "tovrmlx3d is not installed")
class MorphelFarModels(RunFolderTest):
    prefix = "far"

    def assert_no_asterisks(self, folder):
        for where, _, names in os.walk(folder):
            for name in names:
                with open(os.path.join(where, name), errors="replace") as f:
                    self.assertIsNone(ASTERISKS.search(f.read()), os.path.join(where, name))

    def import_drawing(self, origin):
        """The room drawn in metres on layer Room, made a model cfg/plan.cfg;
        its viewer file from the drawing is checked on the way."""
        doc = ezdxf.new("R12")
        doc.layers.new("Room")
        for face in box_faces(origin):
            doc.modelspace().add_3dface(face, dxfattribs={"layer": "Room"})
        doc.saveas(self.path("plan.dxf"))
        viewer = self.morphel("-if", "dxf", "-in", "plan", "-metre", "-of", "viewer", "-out",
                              "plan.view")
        self.assertEqual((viewer.returncode, viewer.stderr), (0, ""), viewer.stdout[-2000:])
        points = [l for l in self.read("plan.view").decode().splitlines()
                  if re.fullmatch(r"( *-?\d+\.\d{4}){3}", l)]
        self.assertEqual(len(points), 24)
        assert_near(self, {columns(l, 12, 3) for l in points}, corners(origin), 1e-4)
        for folder in ("cfg", "zones"):
            os.makedirs(self.path(folder))
        made = self.morphel("-if", "dxf", "-in", "plan", "-metre", "-of", "halv", "-out",
                            "cfg/plan.cfg")
        self.assertEqual((made.returncode, made.stderr), (0, ""), made.stdout[-2000:])
        self.imported = made
        return "cfg/plan.cfg"

    def import_gbxml(self, origin):
        self.put("far.xml", gbxml_room(origin))
        made = self.morphel("-if", "gbxml", "-in", "far.xml", "-of", "halv", "-out", "model",
                            input="b\n")
        self.assertEqual((made.returncode, made.stderr), (0, ""), made.stdout[-2000:])
        self.imported = made
        return "model/cfg/far.cfg"

    def export(self, cfg, out_format, out):
        return self.morphel("-if", "halv", "-in", cfg, "-of", out_format, "-out", out)

    def assert_exported(self, run):
        self.assertEqual((run.returncode, run.stderr), (0, ""), run.stdout[-2000:])
        self.assertEqual(run.stdout.splitlines()[-1], " End of conversion.")

    def assert_world(self, cfg, origin):
        self.assert_exported(self.export(cfg, "vrml", "far.wrl"))
        read = subprocess.run(["tovrmlx3d", self.path("far.wrl")], capture_output=True, text=True,
                              timeout=60, env=dict(os.environ, HOME=self.home))
        self.assertEqual((read.returncode, read.stderr), (0, ""))
        lists = re.findall(r"point \[([^\]]*)\]", read.stdout)
        self.assertTrue(lists, read.stdout[:2000])
        for points in lists:
            numbers = [float(w) for w in points.replace(",", " ").split()]
            triples = {tuple(numbers[k:k + 3]) for k in range(0, len(numbers), 3)}
            # The world's axes are the model's X, Z and -Y.
            assert_near(self, triples, {(x, z, -y) for x, y, z in corners(origin)}, 1e-4)

    def assert_drawing(self, cfg, origin):
        self.assert_exported(self.export(cfg, "dxf", "far.dxf"))
        doc = ezdxf.readfile(self.path("far.dxf"))
        points = {tuple(v.dxf.location) for p in doc.modelspace().query("POLYLINE")
                  for v in p.vertices}
        # The model holds single precision metres: 64 mm is well above its
        # step at 12 km written in millimetres.
        assert_near(self, points, {tuple(1000 * c for c in p) for p in corners(origin)}, 64)

    def assert_columns(self, cfg, origin, out_format, name, file, read_points):
        """The viewer or THF file holds the room when it fits, else the run
        is refused and the earlier file is kept."""
        self.put(name, b"earlier\n")
        before = set(os.listdir(self.run_dir))
        run = self.export(cfg, out_format, name)
        if fits_f94(corners(origin)):
            self.assert_exported(run)
            assert_near(self, read_points(self.read(name).decode()), corners(origin), 1e-4)
            return
        self.assert_failed(run, "morphel_error model_too_large")
        self.assertRegex(" ".join(run.stdout.splitlines()[-3:-1]),
                         r"^The model cannot be exported to %s: the [XYZ] co-ordinate -?\d+\.\d{4} "
                         r"of vertex \d+ of zone \S+ does not fit its field F9\.4 in the %s "
                         r"\(limits -999\.9999 and 9999\.9999\)\.$" % (re.escape(name), file))
        self.assertNotIn("End of conversion", run.stdout)
        self.assertEqual(self.read(name), b"earlier\n")
        self.assertEqual(set(os.listdir(self.run_dir)), before)

    def assert_exports(self, cfg, origin):
        self.assert_world(cfg, origin)
        self.assert_drawing(cfg, origin)
        self.assert_columns(cfg, origin, "viewer", "far.gen", "viewer file", gen_points)
        self.assert_columns(cfg, origin, "THF", "far.thf", "THF file", thf_points)
        self.assert_no_asterisks(self.run_dir)

    def each_origin(self, origins, make_model):
        for origin in origins:
            with self.subTest(origin=origin):
                shutil.rmtree(self.run_dir)
                os.makedirs(self.run_dir)
                self.assert_exports(make_model(origin), origin)

    def test_a_drawing_in_site_co_ordinates(self):
        # A room 1 200 m north fits every field of the model; 12 000 m east
        # it is beyond the viewer's and THF's columns.
        self.each_origin([(0.0, 1200.0, 0.0), (12000.0, 0.0, 0.0)], self.import_drawing)

    def test_a_gbxml_file_located_on_its_site(self):
        # South of the origin by 12 km the drawing's millimetres pass its
        # F10.1 field too.
        self.each_origin([(0.0, 1500.0, 0.0), (12000.0, 0.0, 0.0), (12000.0, -12000.0, 0.0)],
                         self.import_gbxml)

    def test_a_building_placed_too_far_for_the_store_is_warned_of(self):
        # Past 32 768 m along an axis the store's floats step by 3.9 mm, so
        # a vertex moves by up to 2 mm: both imports warn, once, naming the
        # farthest vertex and what to do. At 12 km a vertex moves by under
        # a millimetre and nothing is said.
        warning = (r" Warning: the building lies (\d+) m from the origin \(vertex \d+ of zone \S+ "
                   r"at ([-\d.]+), ([-\d.]+), ([-\d.]+) m\), where a model, which keeps its "
                   r"co-ordinates in single precision, moves a vertex by up to 2\.0 mm and its "
                   r"areas and volumes come out off\. Place the building near the origin in the "
                   r"program that wrote the file, and import it again\.")
        for origin, warned in (((40000.0, 1000.0, 0.0), True), ((12000.0, 500.0, 0.0), False)):
            for make_model in (self.import_drawing, self.import_gbxml):
                with self.subTest(origin=origin, road=make_model.__name__):
                    shutil.rmtree(self.run_dir)
                    os.makedirs(self.run_dir)
                    make_model(origin)
                    said = re.findall(warning, " ".join(self.imported.stdout.split()))
                    if not warned:
                        self.assertEqual(said, [])
                        self.assertNotIn("from the origin", self.imported.stdout)
                        continue
                    self.assertEqual(len(said), 1, self.imported.stdout[-3000:])
                    distance, x, y, z = (float(w) for w in said[0])
                    self.assertIn((x, y, z), corners(origin))
                    self.assertEqual(distance, round(math.sqrt(x * x + y * y + z * z)))


if __name__ == "__main__":
    unittest.main()
