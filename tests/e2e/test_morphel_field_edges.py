"""Numbers at and past the edges of their fields, in the files morphel writes
for outside readers: the VRML world (read by tovrmlx3d) and its page (read
by xmllint) of a model whose co-ordinates and areas fill or pass their
fields, and the viewer file and click data of drawings that do. A reader of
words finds every number apart from the one before it; the viewer file,
read by columns, holds a value that fills its field, and refuses one too
wide for it, naming it, the earlier file left as it was."""

import os
import re
import shutil
import subprocess
import unittest

from e2e_files import RunFolderTest

ROADS = "halv>vrml dxf>viewer dxf>click"

MORPHEL = os.environ.get("MORPHEL", "")

# Zones as boxes: origin and sizes (m), floor and roof of the first, then
# four walls. Each puts numbers at a field's edge: the hall's heights and
# -Y fill their F10.5 fields (not the first of their line) and its floor
# area fills F9.3; the field's X is too wide for F10.5 and its area for
# F9.3; the tower's X fills its field at the line's start; the room's
# numbers lie just inside their fields.
ZONES = {
    "hall": ((0.0, -1500.0, 1500.0), (120.0, 100.0, 3.0)),
    "field": ((-1000.5, 0.0, 0.0), (400.0, 300.0, 3.0)),
    "tower": ((9989.5, -999.5, 989.5), (10.0, 10.0, 10.0)),
    "room": ((0.0, 0.0, 0.0), (99.5, 100.0, 3.0)),
}
SURFACES = [("floor", "FLOR", "grnd_floor", (1, 4, 3, 2)),
            ("roof", "CEIL", "flat_roof", (5, 6, 7, 8)),
            ("wall_s", "VERT", "extern_wall", (1, 2, 6, 5)),
            ("wall_e", "VERT", "extern_wall", (2, 3, 7, 6)),
            ("wall_n", "VERT", "extern_wall", (3, 4, 8, 7)),
            ("wall_w", "VERT", "extern_wall", (4, 1, 5, 8))]


def corners(origin, size):
    (x, y, z), (dx, dy, dz) = origin, size
    return [(x, y, z), (x + dx, y, z), (x + dx, y + dy, z), (x, y + dy, z),
            (x, y, z + dz), (x + dx, y, z + dz), (x + dx, y + dy, z + dz), (x, y + dy, z + dz)]


def geometry_file(name, origin, size):
    lines = ["*Geometry 1.1,GEN,%s # tag version, format, zone name" % name,
             "*date Sat Feb  1 10:00:00 2025", "a box"]
    lines += ["*vertex,%.5f,%.5f,%.5f" % v for v in corners(origin, size)]
    lines += ["*edges,4," + ",".join(map(str, s[3])) for s in SURFACES]
    lines += ["*surf,%s,%s,-,-,-,%s,OPAQUE,EXTERIOR,000,000" % s[:3] for s in SURFACES]
    lines += ["*insol,3,0,0,0", "*shad_calc,none", "*insol_calc,none", "*base_list,1,1,0.00 0"]
    return "\n".join(lines) + "\n"


def configuration():
    head = ["* CONFIGURATION4.0", "# numbers at the edges of their fields",
            "*date Sat Feb  1 10:00:00 2025  # latest file modification ", "*root edges",
            "*zonpth  ../zones                  # path to zones",
            "*indx    1 # Building only",
            " 52.000    0.500   # Latitude & Longitude (diff from time meridian)",
            "      1   0.200   # Site exposure & ground reflectivity", "* DATABASES",
            "* PROJ LOG", "edges.log", "* Building", "zones at the edges of their fields",
            "%7d  # number of zones" % len(ZONES)]
    for k, name in enumerate(ZONES, 1):
        head += ["*zon %3d   # reference for %s" % (k, name),
                 "*geo ../zones/%s.geo  # geometry" % name, "*zend "]
    head += ["*cnn edges.cnn  # surface connections file", "   0   # no fluid flow network"]
    connections = ["*connections for edges", "*Date Sat Feb  1 10:00:00 2025",
                   "%7d  # number of connections" % (len(ZONES) * len(SURFACES))]
    connections += ["%4d%4d   0   0   0" % (z, s) for z in range(1, len(ZONES) + 1)
                    for s in range(1, len(SURFACES) + 1)]
    return "\n".join(head) + "\n", "\n".join(connections) + "\n"


def groups(*pairs):
    return "".join("%3d\n%s\n" % (code, value) for code, value in pairs)


def face_drawing(corner, colour=7):
    """A 3DFACE on layer Room in metres whose second corner is given."""
    pairs = [(0, "SECTION"), (2, "ENTITIES"), (0, "3DFACE"), (8, "Room"), (62, colour)]
    for k, (x, y, z) in enumerate([(0, 0, 0), corner, (1, 1, 0)]):
        pairs += [(10 + k, x), (20 + k, y), (30 + k, z)]
    return groups(*pairs, (0, "ENDSEC"), (0, "EOF"))


@unittest.skipUnless(MORPHEL and os.path.exists(MORPHEL), "morphel is not built")
class MorphelFieldEdges(RunFolderTest):
    prefix = "edges"

    def write_model(self):
        cfg, cnn = configuration()
        self.put("model/cfg/edges.cfg", cfg)
        self.put("model/cfg/edges.cnn", cnn)
        for name, (origin, size) in ZONES.items():
            self.put("model/zones/%s.geo" % name, geometry_file(name, origin, size))

    def world_and_page(self):
        self.write_model()
        run = self.morphel("-if", "halv", "-in", "model/cfg/edges.cfg", "-of", "vrml",
                           "-out", "edges.wrl")
        self.assertEqual((run.returncode, run.stderr), (0, ""), run.stdout[-2000:])
        return self.read("edges.wrl").decode(), self.read("edges.html").decode()

    @unittest.skipUnless(shutil.which("tovrmlx3d"), "tovrmlx3d is not installed")
    def test_world_co_ordinates_at_their_fields_edges(self):
        world, _ = self.world_and_page()
        # Each point line of the world's layout: X, Z and -Y in F10.5, a
        # number that fills its field apart from the one before it.
        self.assertIn("\n   0.00000 1500.00000 1500.00000,\n", world)
        self.assertIn("\n -1000.50000   0.00000   0.00000,\n", world)
        self.assertIn("\n9989.50000 989.50000 999.50000,\n", world)
        read = subprocess.run(["tovrmlx3d", self.path("edges.wrl")], capture_output=True,
                              text=True, timeout=60, env=dict(os.environ, HOME=self.home))
        self.assertEqual((read.returncode, read.stderr), (0, ""))
        found = dict(re.findall(r"DEF COORD_(\w+) Coordinate \{\s*point \[([^\]]*)\]",
                                read.stdout))
        self.assertEqual(set(found), set(ZONES))
        for name, (origin, size) in ZONES.items():
            numbers = [float(w) for w in found[name].replace(",", " ").split()]
            points = [tuple(numbers[k:k + 3]) for k in range(0, len(numbers), 3)]
            self.assertEqual(points, [(x, z, -y) for x, y, z in corners(origin, size)], name)

    @unittest.skipUnless(shutil.which("xmllint"), "xmllint is not installed")
    def test_page_areas_at_their_fields_edges(self):
        _, page = self.world_and_page()
        read = subprocess.run(["xmllint", "--html", "--xpath", "//pre/text()",
                               self.path("edges.html")], capture_output=True, text=True,
                              timeout=60)
        self.assertEqual((read.returncode, read.stderr), (0, ""))
        rows = [line for line in read.stdout.splitlines() if re.match(r"^ *\d+ ", line)]
        self.assertEqual(len(rows), len(ZONES) * len(SURFACES))
        floors = {name: rows[k * len(SURFACES)] for k, name in enumerate(ZONES)}
        # The floor's area fills F9.3 in the hall, passes it in the field.
        self.assertEqual(floors["hall"], "  1 12000.000   0. -90. floor        OPAQ FLOR "
                                         "grnd_floor    EXTERIOR     ")
        self.assertEqual(floors["field"], "  1 120000.000   0. -90. floor        OPAQ FLOR "
                                          "grnd_floor    EXTERIOR     ")
        self.assertEqual(floors["room"], "  1 9950.000   0. -90. floor        OPAQ FLOR "
                                         "grnd_floor    EXTERIOR     ")
        for row in rows:
            words = row.split()
            self.assertEqual(len(words), 9, row)
            [float(w) for w in words[:4]]  # number, area, azimuth, elevation

    def viewer(self, drawing, earlier=b"earlier\n"):
        self.put("face.dxf", drawing)
        self.put("face.view", earlier)
        before = sorted(os.listdir(self.run_dir))
        run = self.morphel("-if", "dxf", "-in", "face.dxf", "-metre", "-of", "viewer", "-out",
                           "face.view")
        return run, before

    def test_viewer_points_fill_their_columns_or_are_refused(self):
        run, _ = self.viewer(face_drawing((9999999, -999999.5, 0)))
        self.assertEqual((run.returncode, run.stderr), (0, ""), run.stdout[-2000:])
        points = [l for l in self.read("face.view").decode().splitlines()
                  if re.fullmatch(r"[ \d.-]{36}", l)]
        self.assertEqual(points[1], "9999999.0000-999999.5000      0.0000")
        self.assertEqual([tuple(float(p[k:k + 12]) for k in (0, 12, 24)) for p in points],
                         [(0, 0, 0), (9999999, -999999.5, 0), (1, 1, 0)])
        cases = [
            ("Y of 10**7 m", face_drawing((0, 10000000, 0)), "model_too_large",
             r"the Y co-ordinate 10000000\.0000 of a point on layer Room does not fit its field"
             r" F12\.4 in the viewer file \(limits -999999\.9999 and 9999999\.9999\)\."),
            ("Z of -10**6 m", face_drawing((0, 0, -1000000)), "model_too_large",
             r"the Z co-ordinate -1000000\.0000 of a point on layer Room does not fit"),
            ("X of 1e39", face_drawing((1e39, 0, 0)), "corrupt_input_file",
             r"the X co-ordinate of a vertex on layer Room is not a finite number\."),
        ]
        for case, drawing, token, message in cases:
            with self.subTest(case=case):
                run, before = self.viewer(drawing)
                self.assert_failed(run, "morphel_error " + token)
                self.assertRegex(" ".join(run.stdout.splitlines()[-4:-1]),
                                 "The drawing face.dxf cannot be imported: " + message)
                self.assertEqual(self.read("face.view"), b"earlier\n")
                self.assertEqual(sorted(os.listdir(self.run_dir)), before)

    def test_click_numbers_are_words(self):
        self.put("face.dxf", groups((0, "SECTION"), (2, "ENTITIES"), (0, "LINE"), (8, "Room"),
                                    (10, -999999.5), (20, 9999999), (30, 0), (11, 1e8),
                                    (21, -1e7), (31, 0), (0, "ENDSEC"), (0, "EOF")))
        run = self.morphel("-if", "dxf", "-in", "face.dxf", "-metre", "-of", "click", "-out",
                           "face.clk")
        self.assertEqual((run.returncode, run.stderr), (0, ""), run.stdout[-2000:])
        lines = self.read("face.clk").decode().splitlines()
        self.assertEqual(lines[:2], ["*coord -999999.5000 9999999.0000      0.0000 #    1",
                                     "*coord 100000000.0000 -10000000.0000      0.0000 #    2"])
        bounds = lines[lines.index("*startline  # from 2D line") + 2]
        self.assertEqual([float(w) for w in bounds.split()[1:]],
                         [-999999.5, -1e7, 0, 1e8, 9999999, 0])


if __name__ == "__main__":
    unittest.main()
