"""End-to-end imports by the real morphel of drawings written here as other
programs write them: without a TABLES section, with layer names alike in
their first 12 characters, with 3DFACE corners in descending order, with
faces in blocks placed by their inserts, with many annotation blocks, with
lines only; and the model made from a drawing read back."""

import collections
import math
import os
import shutil
import tempfile
import unittest

from test_morphel_dxf import box_faces
from e2e_files import run_program, short_stage

ROADS = "dxf>click dxf>halv dxf>viewer halv>dxf halv>thf halv>viewer"

try:
    import ezdxf
except ImportError:  # pragma: no cover
    ezdxf = None

MORPHEL = os.environ.get("MORPHEL", "")
STAGE = short_stage()


def groups(*pairs):
    """Group codes and values as a drawing holds them, one per line."""
    return "".join("%3d\n%s\n" % (code, value) for code, value in pairs)


def face(layer, corners, descending=False):
    """A 3DFACE; its corner codes 10..13 in order, or 13..10."""
    order = range(len(corners))
    pairs = [(0, "3DFACE"), (8, layer)]
    for k in (reversed(order) if descending else order):
        x, y, z = corners[k]
        pairs += [(10 + k, x), (20 + k, y), (30 + k, z)]
    return groups(*pairs)


def drawing(entities, layers=None, blocks=""):
    """A drawing of the entities; with a layer table when layers are given,
    and a BLOCKS section holding the blocks when they are."""
    text = ""
    if layers is not None:
        text += groups((0, "SECTION"), (2, "TABLES"), (0, "TABLE"), (2, "LAYER"),
                       (70, len(layers)))
        for name in layers:
            text += groups((0, "LAYER"), (2, name), (70, 0), (62, 7), (6, "CONTINUOUS"))
        text += groups((0, "ENDTAB"), (0, "ENDSEC"))
    if blocks:
        text += groups((0, "SECTION"), (2, "BLOCKS")) + blocks + groups((0, "ENDSEC"))
    return text + groups((0, "SECTION"), (2, "ENTITIES")) + entities + groups(
        (0, "ENDSEC"), (0, "EOF"))


def polyline(layer, corners, flags, *extra):
    """A POLYLINE through the corners, its head's flags (group 70) and the
    extra groups (a thickness) after them."""
    text = groups((0, "POLYLINE"), (8, layer), (66, 1), (10, 0), (20, 0), (30, 0), (70, flags),
                  *extra)
    for x, y, z in corners:
        text += groups((0, "VERTEX"), (8, layer), (10, x), (20, y), (30, z))
    return text + groups((0, "SEQEND"), (8, layer))


def block(name, body, base=(0, 0, 0)):
    """A block definition of the entities in body, with its base point."""
    return groups((0, "BLOCK"), (8, "0"), (2, name), (70, 0), (10, base[0]), (20, base[1]),
                  (30, base[2])) + body + groups((0, "ENDBLK"), (8, "0"))


def insert(layer, name, point, *extra):
    """An INSERT of block name at the point, with extra groups (scales 41 to
    43, rotation 50)."""
    return groups((0, "INSERT"), (8, layer), (2, name), (10, point[0]), (20, point[1]),
                  (30, point[2]), *extra)


def viewer_polygons(path):
    """The polygons of a viewer file in their order: header and points."""
    with open(path) as f:
        lines = f.read().splitlines()
    polygons = []
    i = 0
    while i < len(lines):
        if lines[i].startswith("PLA"):
            n = int(lines[i + 1])
            points = [tuple(float(w) for w in line.split()) for line in lines[i + 2:i + 2 + n]]
            polygons.append((lines[i], points))
            i += 2 + n
        else:
            i += 1
    return polygons


def newell(points):
    """The normal of a polygon, as long as twice its area (Newell's sum)."""
    n = [0.0, 0.0, 0.0]
    for (x1, y1, z1), (x2, y2, z2) in zip(points, points[1:] + points[:1]):
        n[0] += (y1 - y2) * (z1 + z2)
        n[1] += (z1 - z2) * (x1 + x2)
        n[2] += (x1 - x2) * (y1 + y2)
    return n


def area(points):
    return 0.5 * math.sqrt(sum(c * c for c in newell(points)))


def metres(corners):
    return [tuple(c / 1000 for c in p) for p in corners]


def read_zone(path):
    """Vertices, surfaces (as vertex lists) and surface types of a zone file
    that the import writes."""
    with open(path) as f:
        lines = f.read().splitlines()
    nv, ns = (int(w) for w in lines[2].split()[:2])
    vertices = [tuple(float(w) for w in line.split()) for line in lines[4:4 + nv]]
    surfaces = []
    for line in lines[5 + nv:5 + nv + ns]:
        words = line.replace(",", " ").split()
        surfaces.append([int(w) for w in words[1:1 + int(words[0])]])
    types = [line.split()[2] for line in lines if line[:3].strip().isdigit() and ", Surf-" in line]
    return vertices, surfaces, types


def zone_polygons(path):
    """The surfaces of a zone file as lists of corner points."""
    vertices, surfaces, _ = read_zone(path)
    return [[vertices[i - 1] for i in s] for s in surfaces]


@unittest.skipUnless(MORPHEL and os.path.exists(MORPHEL), "morphel is not built")
class MorphelDrawings(unittest.TestCase):
    def setUp(self):
        self.home = tempfile.mkdtemp(prefix="gh")
        self.work = tempfile.mkdtemp(prefix="gw")
        with open(os.path.join(self.home, ".halvrc"), "w") as f:
            f.write("*HALVRC\n*db_defaults,Standard defaults,%s/default\n*end\n" % STAGE)

    def tearDown(self):
        shutil.rmtree(self.home, ignore_errors=True)
        shutil.rmtree(self.work, ignore_errors=True)

    def path(self, *parts):
        return os.path.join(self.work, *parts)

    def fresh(self, name):
        """An empty model folder name with cfg and zones folders."""
        shutil.rmtree(self.path(name), ignore_errors=True)
        for folder in ("cfg", "zones"):
            os.makedirs(self.path(name, folder))
        return self.path(name)

    def morphel(self, cwd, *args):
        env = dict(os.environ, HOME=self.home, USER="guest")
        return run_program(self, [MORPHEL, *args], cwd=cwd, env=env, capture_output=True,
                           text=True, timeout=120)

    def import_drawing(self, text, name="plan", *options):
        """Writes the drawing into a fresh model folder and makes a model of
        it; returns the run and the model folder."""
        model = self.fresh(name)
        with open(os.path.join(model, "cfg", name + ".dxf"), "w") as f:
            f.write(text)
        return self.import_file(model, name, *options), model

    def import_file(self, model, name, *options):
        return self.morphel(os.path.join(model, "cfg"), "-if", "dxf", "-in", name + ".dxf",
                            "-of", "halv", "-out", name + ".cfg", *options)

    def assert_ok(self, result):
        self.assertEqual((result.returncode, result.stderr), (0, ""), result.stdout)
        self.assertEqual(result.stdout.splitlines()[-1], " End of conversion.")

    def config(self, model, name="plan"):
        with open(os.path.join(model, "cfg", name + ".cfg")) as f:
            return f.read().splitlines()

    def back_to_dxf(self, model, name="plan"):
        """Converts the model back to DXF; returns the run and the polylines
        (layer and corner points in millimetres) that ezdxf reads in it."""
        cfg = os.path.join(model, "cfg")
        result = self.morphel(cfg, "-if", "halv", "-in", name + ".cfg", "-of", "dxf", "-out",
                              "back.dxf")
        if result.returncode != 0:
            return result, []
        back = ezdxf.readfile(os.path.join(cfg, "back.dxf"))
        return result, [(p.dxf.layer, [tuple(v.dxf.location) for v in p.vertices])
                        for p in back.modelspace().query("POLYLINE")]

    def assert_same_polygons(self, got, want, tolerance=1e-4):
        self.assertEqual(len(got), len(want), got)
        for polygon in want:
            self.assertTrue(any(len(g) == len(polygon) and all(
                all(abs(a - b) < tolerance for a, b in zip(p, q)) for p, q in zip(g, polygon))
                for g in got), "%s not found in %s" % (polygon, got))

    @unittest.skipUnless(ezdxf is not None, "ezdxf is not available")
    def test_layers_without_a_table_and_alike_in_their_first_12_characters(self):
        # As energy simulation programs write their surface drawings: no
        # TABLES, the title on layer 1, one box per zone layer and a window
        # on the zone's transparent layer. The same drawing with a layer
        # table gives the same model.
        entities = groups((0, "TEXT"), (8, "1"), (10, 0.0), (20, 0.0), (40, 0.25),
                          (1, "Building"))
        for face_corners in box_faces(0, 0, 0, 4000, 3000, 2700):
            entities += face("PERIMETER_BOT_ZN_1", face_corners)
        window = [(1000, 0, 900), (3000, 0, 900), (3000, 0, 2000), (1000, 0, 2000)]
        entities += face("TRN_PERIMETER_BOT_ZN_1", window)
        for face_corners in box_faces(4000, 0, 0, 4000, 3000, 2700):
            entities += face("PERIMETER_BOT_ZN_2", face_corners)
        tables = [None, ["0", "PERIMETER_BOT_ZN_1", "TRN_PERIMETER_BOT_ZN_1",
                         "PERIMETER_BOT_ZN_2"]]
        for layers in tables:
            with self.subTest(table=layers is not None):
                result, model = self.import_drawing(drawing(entities, layers))
                self.assert_ok(result)
                cfg = self.config(model)
                self.assertIn("      2  # no of zones", cfg)
                self.assertIn("*zon   1   # reference for PERIMETER_BO", cfg)
                self.assertIn("*zon   2   # reference for PERIMETER_B2", cfg)
                _, first, types = read_zone(os.path.join(model, "zones", "PERIMETER_BO.geo"))
                self.assertEqual(types, ["OPAQ"] * 6 + ["TRAN"])
                self.assertEqual(len(read_zone(
                    os.path.join(model, "zones", "PERIMETER_B2.geo"))[1]), 6)
                result, polylines = self.back_to_dxf(model)
                self.assertEqual(result.returncode, 0, result.stdout)
                self.assertEqual(sorted({layer for layer, _ in polylines}),
                                 ["PERIMETER_B2", "PERIMETER_BO", "TRN_PERIMETER_BO"])
                self.assertEqual(len(polylines), 13)

    def test_face_corners_in_descending_order(self):
        # Corner codes 13, 12, 11, 10 (and 12, 11, 10 for a triangle) give
        # the same model as the codes in ascending order.
        corners = box_faces(0, 0, 0, 3000, 3000, 2500)
        triangle = [(0, 0, 2500), (3000, 0, 2500), (1500, 0, 4000)]
        files = []
        for descending in (False, True):
            entities = "".join(face("Room", c, descending) for c in corners + [triangle])
            result, model = self.import_drawing(drawing(entities), "d%d" % descending)
            self.assert_ok(result)
            with open(os.path.join(model, "zones", "Room.geo")) as f:
                files.append(f.read())
        self.assertEqual(files[1], files[0])
        vertices, surfaces, _ = read_zone(os.path.join(model, "zones", "Room.geo"))
        self.assertEqual([len(s) for s in surfaces], [4] * 6 + [3])
        self.assertEqual(vertices[surfaces[0][1] - 1], (0.0, 3.0, 0.0))

    @unittest.skipUnless(ezdxf is not None, "ezdxf is not available")
    def test_faces_of_blocks_reach_the_model_through_their_inserts(self):
        # A millimetre drawing: a panel block (base point 1000, 0, 0) with a
        # face on layer 0 and one on layer Glass, inserted turned and scaled
        # on Office, turned back on Store, and within a row block; a block
        # that is never inserted adds nothing.
        doc = ezdxf.new("R2000")
        for name in ("Office", "Store", "Glass"):
            doc.layers.new(name)
        panel = doc.blocks.new("PANEL", base_point=(1000, 0, 0))
        panel_faces = {
            "0": [(1000, 0, 0), (2000, 0, 0), (2000, 0, 500), (1000, 0, 500)],
            "Glass": [(1000, 0, 500), (2000, 0, 500), (2000, 0, 1000), (1000, 0, 1000)],
        }
        for layer, corners in panel_faces.items():
            panel.add_3dface(corners, dxfattribs={"layer": layer})
        row = doc.blocks.new("ROW")
        row.add_blockref("PANEL", (500, 0, 0), dxfattribs={"xscale": 2})
        unused = doc.blocks.new("UNUSED")
        unused.add_3dface([(90000, 0, 0), (91000, 0, 0), (91000, 1000, 0)],
                          dxfattribs={"layer": "Office"})
        msp = doc.modelspace()
        # Faces of their own, so that with the panels each zone has the three
        # surfaces a zone needs.
        own_faces = {"Office": [[(0, 0, 0), (4000, 0, 0), (4000, 4000, 0), (0, 4000, 0)],
                                [(0, 0, 0), (0, 0, 3000), (4000, 0, 3000), (4000, 0, 0)]],
                     "Store": [[(0, 30000, 0), (4000, 30000, 0), (4000, 34000, 0),
                                (0, 34000, 0)]]}
        for layer, faces in own_faces.items():
            for corners in faces:
                msp.add_3dface(corners, dxfattribs={"layer": layer})
        inserts = [("Office", "PANEL", (5000, 0, 0), (2, 2, 2), 90),
                   ("Store", "PANEL", (0, 10000, 0), (1, 1, 1), -90),
                   ("Store", "ROW", (0, 20000, 0), (1, 1, 1), 0)]
        for layer, name, point, scale, rotation in inserts:
            msp.add_blockref(name, point, dxfattribs={
                "layer": layer, "xscale": scale[0], "yscale": scale[1], "zscale": scale[2],
                "rotation": rotation})
        model = self.fresh("blocks")
        doc.saveas(os.path.join(model, "cfg", "blocks.dxf"))
        result = self.import_file(model, "blocks")
        self.assert_ok(result)

        def placed(corners, *placements):
            """Corners relative to the panel's base, placed by the inserts
            from the innermost to the outermost, in metres."""
            out = []
            for x, y, z in corners:
                x, y = x - 1000, y
                for (px, py, pz), (sx, sy, sz), rotation in placements:
                    x, y, z = x * sx, y * sy, z * sz
                    a = math.radians(rotation)
                    x, y = x * math.cos(a) - y * math.sin(a), x * math.sin(a) + y * math.cos(a)
                    x, y, z = x + px, y + py, z + pz
                out.append((x / 1000, y / 1000, z / 1000))
            return out

        in_row = ((500, 0, 0), (2, 1, 1), 0)
        want = {layer: [[(x / 1000, y / 1000, z / 1000) for x, y, z in corners]
                        for corners in faces] for layer, faces in own_faces.items()}
        want["Glass"] = []
        for layer, name, point, scale, rotation in inserts:
            chain = [in_row, (point, scale, rotation)] if name == "ROW" else [(point, scale,
                                                                              rotation)]
            want[layer].append(placed(panel_faces["0"], *chain))
            want["Glass"].append(placed(panel_faces["Glass"], *chain))
        cfg = self.config(model, "blocks")
        self.assertIn("      3  # no of zones", cfg)
        for zone, polygons in want.items():
            with self.subTest(zone=zone):
                self.assert_same_polygons(
                    zone_polygons(os.path.join(model, "zones", zone + ".geo")), polygons)
        result, polylines = self.back_to_dxf(model, "blocks")
        self.assertEqual(result.returncode, 0, result.stdout)
        self.assertEqual(len(polylines), 9)

    @unittest.skipUnless(ezdxf is not None, "ezdxf is not available")
    def test_many_annotation_blocks_do_not_fill_a_store(self):
        doc = ezdxf.new("R12")
        doc.layers.new("Room")
        doc.layers.new("Notes")
        msp = doc.modelspace()
        for k in range(600):
            note = doc.blocks.new("NOTE%03d" % k)
            note.add_text("note %d" % k, dxfattribs={"height": 100})
            note.add_circle((0, 0), 50)
        for k in range(0, 600, 60):
            msp.add_blockref("NOTE%03d" % k, (k * 10, 0), dxfattribs={"layer": "Notes"})
        for corners in box_faces(0, 0, 0, 3000, 3000, 2500):
            msp.add_3dface(corners, dxfattribs={"layer": "Room"})
        model = self.fresh("notes")
        doc.saveas(os.path.join(model, "cfg", "notes.dxf"))
        for output, name in (("halv", "notes.cfg"), ("viewer", "notes.vwr")):
            with self.subTest(output=output):
                result = self.morphel(os.path.join(model, "cfg"), "-if", "dxf", "-in",
                                      "notes.dxf", "-of", output, "-out", name)
                self.assert_ok(result)
        self.assertEqual([line for line in self.config(model, "notes")
                          if line.startswith("*zon ")],
                         ["*zon   1   # reference for Room        "])
        self.assertEqual(len(read_zone(os.path.join(model, "zones", "Room.geo"))[1]), 6)

    @unittest.skipUnless(ezdxf is not None, "ezdxf is not available")
    def test_upgrade_leaves_out_a_face_without_area_after_a_surface_passed_over(self):
        # The line face follows the zone's own last surface, which is passed
        # over when the line face starts: it is still the face taken back.
        room = "".join(face("Room", c) for c in box_faces(0, 0, 0, 4000, 3000, 2700))
        result, model = self.import_drawing(drawing(room, ["Room"]))
        self.assert_ok(result)
        geometry = os.path.join(model, "zones", "Room.geo")
        with open(geometry) as f:
            before = f.read()
        line = face("Room", [(0, 0, 0), (2000, 0, 0), (4000, 0, 0)])
        hall = "".join(face("Hall", c) for c in box_faces(5000, 0, 0, 3000, 3000, 2700))
        with open(os.path.join(model, "cfg", "more.dxf"), "w") as f:
            f.write(drawing(room + line + hall, ["Room", "Hall"]))
        result = self.morphel(os.path.join(model, "cfg"), "-if", "dxf", "-in", "more.dxf", "-of",
                              "halv", "-u", "upgrade", "-out", "plan.cfg")
        self.assert_ok(result)
        self.assertIn("Left out of the model: 1 face of more.dxf without area, its corners on "
                      "one line.", result.stdout)
        with open(geometry) as f:
            self.assertEqual(f.read(), before)

    def test_drawing_without_zones_makes_no_model(self):
        doc = ezdxf.new("R12")
        doc.layers.new("Walls")
        msp = doc.modelspace()
        for start, end in (((0, 0), (5000, 0)), ((5000, 0), (5000, 4000))):
            msp.add_line(start, end, dxfattribs={"layer": "Walls"})
        model = self.fresh("lines")
        doc.saveas(os.path.join(model, "cfg", "lines.dxf"))
        result = self.import_file(model, "lines")
        self.assertEqual(result.returncode, 1, result.stdout)
        self.assertEqual(result.stdout.splitlines()[-2:],
                         ["The drawing lines.dxf gives no zones.", "dxf2v_error no_zones"])
        self.assertEqual(result.stderr, "morphel aborted.\n")
        self.assertEqual(sorted(os.listdir(os.path.join(model, "cfg"))), ["lines.dxf"])
        self.assertEqual(os.listdir(os.path.join(model, "zones")), [])

    def test_model_from_a_drawing_reads_back_without_warnings(self):
        entities = "".join(face("Room", c) for c in box_faces(0, 0, 0, 4000, 3000, 2700))
        result, model = self.import_drawing(drawing(entities, ["0", "Room"]))
        self.assert_ok(result)
        cfg = self.config(model)
        databases = cfg[cfg.index("* DATABASES") + 1:cfg.index("* PROJ LOG")]
        self.assertEqual(databases, [
            "*mat  %s/databases/material.db" % STAGE,
            "*mlc  %s/databases/multicon.db" % STAGE,
            "*opt  %s/databases/optics.db" % STAGE,
            "*prs  %s/databases/pressc.db1" % STAGE,
            "*evn  %s/databases/profiles.db2.a" % STAGE,
            "*mould  %s/databases/mould.db1 # mould isopleths" % STAGE,
            "*clm  %s/climate/clm67" % STAGE,
            "*pdb  %s/databases/plantc.db1" % STAGE,
            "*year  2021 # assessment year"])
        for output in ("dxf", "viewer", "thf"):
            with self.subTest(output=output):
                result = self.morphel(os.path.join(model, "cfg"), "-if", "halv", "-in",
                                      "plan.cfg", "-of", output, "-out", "back." + output)
                self.assert_ok(result)
                self.assertNotRegex(result.stdout, r"(?i)warning|illegal|failure")

    def test_units_that_do_not_match_the_scale_are_named_once(self):
        def header(units, density=12):
            """A HEADER section declaring the units, then a surface density."""
            return groups((0, "SECTION"), (2, "HEADER"), (9, "$ACADVER"), (1, "AC1015"),
                          (9, "$INSUNITS"), (70, units), (9, "$SURFTAB1"), (70, density),
                          (0, "ENDSEC"))

        def box(size):
            return "".join(face("Room", c) for c in box_faces(0, 0, 0, size, size, size))

        def rescale(unit, to_mm, to_m):
            return ("no option reads %s: rescale the drawing in the CAD program into millimetres"
                    " (by %s) or metres (by %s) and import it again." % (unit, to_mm, to_m))

        def passed_over(variable, value):
            return (" Warning: the drawing plan.dxf gives %s the value %s, where a whole number is"
                    " read: the value is passed over." % (variable, value))

        metre_option = "-metre reads it in metres."
        mm_option = "-mm reads it in millimetres."
        # Without declared units the option reads a drawing in its units
        # only: one in inches or feet is rescaled.
        other_units = ("; if in other units, rescale it in the CAD program into millimetres or"
                       " metres and import it again.")
        undeclared_metre = "if it is drawn in metres, " + metre_option[:-1] + other_units
        undeclared_mm = "if it is drawn in millimetres, " + mm_option[:-1] + other_units
        # Drawing, options, output, the warning line (None: no warning).
        cases = [
            (header(6) + drawing(box(4), ["Room"]), [], "halv",
             " Warning: the drawing plan.dxf declares its units as metres ($INSUNITS 6) and is"
             " read in millimetres (the model is 0.004 m across); " + metre_option),
            (header(6) + drawing(box(4), ["Room"]), ["-metre"], "halv", None),
            (header(4) + drawing(box(4000), ["Room"]), ["-metre"], "halv",
             " Warning: the drawing plan.dxf declares its units as millimetres ($INSUNITS 4)"
             " and is read in metres (the model is 4000 m across); " + mm_option),
            # Inches and feet: no option reads them, under either.
            (header(1) + drawing(box(200), ["Room"]), [], "viewer",
             " Warning: the drawing plan.dxf declares its units as inches ($INSUNITS 1) and is"
             " read in millimetres; " + rescale("inches", "25.4", "0.0254")),
            (header(1) + drawing(box(200), ["Room"]), ["-metre"], "halv",
             " Warning: the drawing plan.dxf declares its units as inches ($INSUNITS 1) and is"
             " read in metres (the model is 200 m across); " + rescale("inches", "25.4", "0.0254")),
            (header(2) + drawing(box(20), ["Room"]), [], "halv",
             " Warning: the drawing plan.dxf declares its units as feet ($INSUNITS 2) and is"
             " read in millimetres (the model is 0.02 m across); "
             + rescale("feet", "304.8", "0.3048")),
            # A header value that is no whole number only advises: it is
            # passed over, and the drawing imported.
            (header("6.5") + drawing(box(4000), ["Room"]), [], "halv",
             passed_over("$INSUNITS", "6.5")),
            (header("abc") + drawing(box(4000), ["Room"]), [], "viewer",
             passed_over("$INSUNITS", "abc")),
            (header(4, density="1e3") + drawing(box(4000), ["Room"]), [], "halv",
             passed_over("$SURFTAB1", "1e3")),
            (header(0) + drawing(box(4000), ["Room"]), [], "halv", None),
            # No units declared: the size of what the drawing gives tells.
            (drawing(box(4), ["Room"]), [], "halv",
             " Warning: the model from plan.dxf is 0.004 m across with the drawing read in"
             " millimetres; " + undeclared_metre),
            (drawing(box(4), ["Room"]), [], "click",
             " Warning: the model from plan.dxf is 0.004 m across with the drawing read in"
             " millimetres; " + undeclared_metre),
            (drawing(box(20000), ["Room"]), ["-metre"], "click",
             " Warning: the model from plan.dxf is 20000 m across with the drawing read in"
             " metres; " + undeclared_mm),
            # Too small in metres, too large in millimetres: no option helps.
            (drawing(box(0.2), ["Room"]), ["-metre"], "halv",
             " Warning: the model from plan.dxf is 0.2 m across with the drawing read in"
             " metres; no option reads it larger: if it is drawn in other units, rescale it in"
             " the CAD program into metres and import it again."),
            (drawing(box(2e7), ["Room"]), [], "click",
             " Warning: the model from plan.dxf is 20000 m across with the drawing read in"
             " millimetres; no option reads it smaller: if it is drawn in other units, rescale"
             " it in the CAD program into millimetres and import it again."),
            (drawing(box(500), ["Room"]), [], "halv", None),
            (drawing(box(4000), ["Room"]), [], "halv", None),
        ]
        for case, (text, options, output, warning) in enumerate(cases):
            with self.subTest(case=case, options=options, output=output):
                model = self.fresh("plan")
                with open(os.path.join(model, "cfg", "plan.dxf"), "w") as f:
                    f.write(text)
                result = self.morphel(os.path.join(model, "cfg"), "-if", "dxf", "-in",
                                      "plan.dxf", "-of", output, "-out", "plan.out", *options)
                self.assertEqual((result.returncode, result.stderr), (0, ""), result.stdout)
                warnings = [line for line in result.stdout.splitlines() if "Warning" in line]
                self.assertEqual(warnings, [warning] if warning else [])
        # The scale stays as the options say: the box of 4 drawn in metres
        # and read as millimetres is 4 mm wide.
        result, model = self.import_drawing(header(6) + drawing(box(4), ["Room"]))
        self.assert_ok(result)
        vertices, _, _ = read_zone(os.path.join(model, "zones", "Room.geo"))
        self.assertEqual(max(v[0] for v in vertices), 0.004)

    def convert(self, model, output, name="plan", *options):
        """Converts the model's drawing to the output (viewer or click);
        returns the run and the path of the file written. The output is
        named from the model's folder, within its field whatever TMPDIR's
        length."""
        out = name + "." + output
        return (self.morphel(os.path.join(model, "cfg"), "-if", "dxf", "-in", name + ".dxf",
                             "-of", output, "-out", out, *options),
                os.path.join(model, "cfg", out))

    def test_closed_thick_polyline_room_has_four_walls_and_a_closed_shell(self):
        # A room as it is drawn: its outline one closed polyline (clockwise,
        # so that its walls face out) with the room's height as thickness,
        # floor and roof 3DFACEs. The closing side is a wall as the others
        # are, whatever other flags the polyline has (129: closed, with its
        # line type generated), and a last corner that repeats the first
        # adds none.
        outline = [(0, 0, 0), (0, 3000, 0), (4000, 3000, 0), (4000, 0, 0)]
        floor = [(0, 0, 0), (0, 3000, 0), (4000, 3000, 0), (4000, 0, 0)]
        roof = [(0, 0, 2700), (4000, 0, 2700), (4000, 3000, 2700), (0, 3000, 2700)]
        walls = [metres([a, (a[0], a[1], 2700), (b[0], b[1], 2700), b])
                 for a, b in zip(outline, outline[1:] + outline[:1])]
        for flags, corners in ((1, outline), (129, outline), (1, outline + outline[:1])):
            with self.subTest(flags=flags, corners=len(corners)):
                entities = (polyline("Room", corners, flags, (39, 2700)) + face("Room", floor)
                            + face("Room", roof))
                result, model = self.import_drawing(drawing(entities, ["0", "Room"]))
                self.assert_ok(result)
                path = os.path.join(model, "zones", "Room.geo")
                self.assert_same_polygons(zone_polygons(path),
                                          walls + [metres(floor), metres(roof)])
                # Closed: each edge of a surface is the edge of one other,
                # run the other way.
                _, surfaces, _ = read_zone(path)
                edges = collections.Counter(
                    (s[i], s[(i + 1) % len(s)]) for s in surfaces for i in range(len(s)))
                for (a, b), n in edges.items():
                    self.assertEqual((n, edges[(b, a)]), (1, 1), (a, b))
                result, viewer = self.convert(model, "viewer")
                self.assert_ok(result)
                self.assertEqual([h for h, _ in viewer_polygons(viewer)],
                                 ["PLA (2D extrud)"] * 4 + ["PLA (3DFACE)"] * 2)
                result, click = self.convert(model, "click")
                self.assert_ok(result)
                with open(click) as f:
                    self.assertEqual(f.read().count("# from genplin"), 1)

    def test_faces_without_area_are_left_out_and_counted(self):
        # CAD programs write a thickness of 0 for a thin entity: such an arc
        # is no face, such a closed polyline one face. A 3DFACE whose middle
        # corner is drawn twice and whose corners lie on a line, and the
        # sides of a box block inserted flat (scaled 0 along Z), have no
        # area: they are left out and counted.
        box = "".join(face("Room", c) for c in box_faces(0, 0, 0, 4000, 3000, 2700))
        arc = groups((0, "ARC"), (8, "Room"), (39, 0), (10, 2000), (20, 1500), (30, 0),
                     (40, 1000), (50, 0), (51, 90))
        outline = [(1000, 1000, 1000), (1000, 2000, 1000), (3000, 2000, 1000), (3000, 1000, 1000)]
        line_face = face("Room", [(0, 0, 0), (2000, 0, 0), (2000, 0, 0), (4000, 0, 0)])
        slab = block("SLAB", "".join(face("0", c) for c in box_faces(0, 0, 0, 1000, 1000, 1000)))
        entities = (box + arc + polyline("Room", outline, 1, (39, 0)) + line_face
                    + insert("Room", "SLAB", (1000, 1000, 500), (43, 0)))
        result, model = self.import_drawing(drawing(entities, ["0", "Room"], slab))
        self.assert_ok(result)
        lines = result.stdout.splitlines()
        self.assertIn(" LIN (ARC) skipped", lines)
        self.assertIn("Left out of the model: 5 faces of plan.dxf without area, their corners on"
                      " one line.", lines)
        polygons = zone_polygons(os.path.join(model, "zones", "Room.geo"))
        # The box, the polyline's face and the slab's top and bottom.
        self.assertEqual([len(p) for p in polygons], [4] * 6 + [4] + [4] * 2)
        self.assertGreater(min(area(p) for p in polygons), 0.5)
        for output in ("viewer", "dxf"):
            with self.subTest(output=output):
                result = self.morphel(os.path.join(model, "cfg"), "-if", "halv", "-in",
                                      "plan.cfg", "-of", output, "-out", "back." + output)
                self.assert_ok(result)
                self.assertNotIn("Area of zone surf", result.stdout)
        # The viewer file gets the polyline as one face, and no arc.
        result, viewer = self.convert(model, "viewer")
        self.assert_ok(result)
        headers = [h for h, _ in viewer_polygons(viewer)]
        self.assertEqual(headers.count("PLA (POLY)"), 1)
        self.assertFalse([h for h in headers if "ARC" in h or "extrud" in h], headers)

    def test_mirrored_blocks_face_out(self):
        # A box block drawn with its faces out, inserted mirrored on one
        # axis (41 -1), mirrored and from metres into millimetres (41
        # -2000), and mirrored twice (an insert with 42 -1 of a block that
        # holds it with 41 -1): each zone's faces face out of it, as those
        # of the plain insert.
        cube = block("CUBE", "".join(face("0", c) for c in box_faces(0, 0, 0, 2000, 1000, 3000)))
        unit = block("UNIT", "".join(face("0", c) for c in box_faces(0, 0, 0, 1, 1, 1)))
        flip = block("FLIP", insert("0", "CUBE", (0, 0, 0), (41, -1)))
        entities = (insert("Plain", "CUBE", (0, 0, 0))
                    + insert("Mirror", "CUBE", (10000, 0, 0), (41, -1))
                    + insert("Metres", "UNIT", (20000, 0, 0), (41, -2000), (42, 2000), (43, 2000))
                    + insert("Twice", "FLIP", (30000, 0, 0), (42, -1)))
        zones = ["Plain", "Mirror", "Metres", "Twice"]
        result, model = self.import_drawing(drawing(entities, ["0"] + zones, cube + unit + flip))
        self.assert_ok(result)
        for zone in zones:
            with self.subTest(zone=zone):
                polygons = zone_polygons(os.path.join(model, "zones", zone + ".geo"))
                self.assertEqual(len(polygons), 6)
                points = [p for polygon in polygons for p in polygon]
                centre = [sum(c) / len(points) for c in zip(*points)]
                for polygon in polygons:
                    middle = [sum(c) / len(polygon) for c in zip(*polygon)]
                    outward = sum(n * (m - c) for n, m, c in zip(newell(polygon), middle, centre))
                    self.assertGreater(outward, 0.0, polygon)

    def test_viewer_places_blocks_as_the_model_does(self):
        # A box block inserted turned by negative angles, mirrored, and
        # within another block that is itself turned: the viewer file holds
        # each face at the points, in the order, the model holds it.
        cube = block("CUBE", "".join(face("0", c) for c in box_faces(0, 0, 0, 2000, 1000, 3000)),
                     (500, 0, 0))
        outer = block("OUTER", insert("0", "CUBE", (1000, 0, 0), (41, 0.5), (50, -90)))
        entities = "".join(insert("Room", "CUBE", (10000 * k, 0, 0), (50, angle))
                           for k, angle in enumerate((-90, -45, -180, 90)))
        entities += insert("Room", "CUBE", (50000, 0, 0), (41, -1), (50, -30))
        entities += insert("Room", "OUTER", (60000, 0, 0), (50, 30))
        result, model = self.import_drawing(drawing(entities, ["0", "Room"], cube + outer))
        self.assert_ok(result)
        zone = zone_polygons(os.path.join(model, "zones", "Room.geo"))
        self.assertEqual(len(zone), 36)
        result, viewer = self.convert(model, "viewer")
        self.assert_ok(result)
        placed = viewer_polygons(viewer)
        self.assertEqual([h for h, _ in placed], ["PLA (3DFACE)  cube"] * 36)
        for got, want in zip([p for _, p in placed], zone):
            self.assertEqual(len(got), len(want))
            for p, q in zip(got, want):
                self.assertTrue(all(abs(a - b) < 1e-4 for a, b in zip(p, q)), (got, want))
        # An angle beyond the range of a real places a block nowhere: both
        # roads refuse the drawing, and leave no file of theirs.
        entities = insert("Room", "CUBE", (0, 0, 0), (50, "-3.5e38"))
        text = drawing(entities, ["0", "Room"], cube)
        for output in ("halv", "viewer"):
            with self.subTest(output=output):
                model = self.fresh("far")
                with open(os.path.join(model, "cfg", "plan.dxf"), "w") as f:
                    f.write(text)
                result, out = self.convert(model, output)
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertEqual(result.stdout.splitlines()[-1],
                                 "morphel_error corrupt_input_file")
                self.assertIn("is not a finite number", " ".join(result.stdout.split()))
                self.assertEqual(sorted(os.listdir(os.path.join(model, "cfg"))), ["plan.dxf"])

    def test_faces_on_layers_0_and_1_are_left_out_and_counted(self):
        # In a drawing with named layers, layers 0 and 1 hold the faces of
        # blocks: faces drawn on them, and those a block inserted on layer 0
        # places there, stay out of the model; the viewer file leaves out
        # those drawn there, and still places the block inserted after
        # them. A line says how many, and why.
        room = "".join(face("Room", c) for c in box_faces(0, 0, 0, 4000, 3000, 2700))
        stray = [face("0", [(0, 0, 3000), (1000, 0, 3000), (1000, 1000, 3000)]),
                 face("0", [(0, 0, 3500), (1000, 0, 3500), (1000, 1000, 3500)]),
                 face("1", [(0, 0, 4000), (1000, 0, 4000), (1000, 1000, 4000)])]
        panel = block("PANEL", face("0", [(0, 0, 0), (1000, 0, 0), (1000, 0, 1000)])
                      + face("0", [(0, 0, 0), (1000, 0, 1000), (0, 0, 1000)]))
        entities = room + "".join(stray) + insert("0", "PANEL", (0, 5000, 0))
        why = (" of plan.dxf on layers 0 and 1, as a drawing with named layers keeps layers 0"
               " and 1 for the faces of blocks, placed where a block is inserted; put them on ")
        result, model = self.import_drawing(drawing(entities, ["0", "1", "Room"], panel))
        self.assert_ok(result)
        self.assertIn("Left out of the model: 5 faces" + why + "a zone's layer to import them.",
                      " ".join(result.stdout.split()))
        self.assertEqual(len(zone_polygons(os.path.join(model, "zones", "Room.geo"))), 6)
        result, viewer = self.convert(model, "viewer")
        self.assert_ok(result)
        self.assertIn("Left out of the viewer file: 3 faces" + why + "another layer to import"
                      " them.", " ".join(result.stdout.split()))
        self.assertEqual(len(viewer_polygons(viewer)), 8)
        # Faces on layer 0 of a drawing without named layers make the zone
        # First, and nothing is said.
        result, _ = self.import_drawing(drawing(
            "".join(face("0", c) for c in box_faces(0, 0, 0, 4000, 3000, 2700))), "first")
        self.assert_ok(result)
        self.assertNotIn("Left out", result.stdout)


if __name__ == "__main__":
    unittest.main()
