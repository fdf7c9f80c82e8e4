"""End-to-end runs of morphel's upgrade (-u upgrade): drawings made here
with ezdxf added to a rich model (the bundled example with a long head,
zone side files, an obstruction file, a flow and a plant network, a
control file and side-file lines) and to the bundled example itself. After
each upgrade every file the model had reads back as it was, with the new
surfaces and zones added; what would lose or double anything is refused
with every file as it was."""

import os
import re
import shutil
import unittest

from e2e_files import RunFolderTest, read_geometry
from test_morphel_drawings import drawing as raw_drawing, face
from test_morphel_dxf import box_faces, ezdxf
from test_morphel_networks import TAGGED
from test_morphel_plant import PLANT, plant_database

ROADS = "dxf>halv halv>dxf"

MORPHEL = os.environ.get("MORPHEL", "")
SOURCE = os.environ.get("HALV_SOURCE_DIR", "")
EXAMPLE = os.path.join(SOURCE, "examples", "model")
FIXTURES = os.path.join(SOURCE, "tests", "fixtures")
CFG = "m/cfg/example.cfg"

# A control file of one building loop that links the office to it.
CONTROL = """*CONTROL
*cdoc Controls of the example model
* Building
*zdoc The office is heated
   1                        # number of loops
*loop   1 heating
    1    0    0    0        # sensor
    1    0    0             # actuator
    1                       # day types
    1  365    1             # all year
    0    1   0.000   7.     # basic control
  2000.0 0.0 0.0 0.0 20.0 24.0 0.0
# Function:Zone links
 1,0,0
"""

# The lines of a head that runs past a hundred lines.
LONG_HEAD = "".join("# note %d on the model's history\n" % n for n in range(1, 121))


def rich_model(folder, building_line="* Building"):
    """The bundled example in folder with every kind of line and file."""
    shutil.copytree(EXAMPLE, folder)
    for sub in ("nets", "ctl", "dbs", "trnsys"):
        os.makedirs(os.path.join(folder, sub))

    def put(name, data, mode="w"):
        with open(os.path.join(folder, name), mode) as f:
            f.write(data)

    def fixture(kind, name, to):
        shutil.copy(os.path.join(FIXTURES, kind, name), os.path.join(folder, to))

    fixture("constructions", "zone_office.con", "zones/office.con")
    fixture("constructions", "zone_office.tmc", "zones/office.tmc")
    fixture("geometry", "viewfactor_office.vwf", "zones/office.vwf")
    fixture("geometry", "derived_office.obs", "zones/store.obs")
    fixture("sidefiles", "office.fmi", "nets/example.fmi")
    fixture("sidefiles", "office.agt", "nets/example.agt")
    fixture("sidefiles", "trnsysInput5.txt", "trnsys/trnsysInput3.txt")
    put("nets/example.net", TAGGED)
    put("nets/heat.pln", PLANT)
    put("dbs/plant.db", plant_database(), "wb")
    put("ctl/example.ctl", CONTROL)
    put("zones/office.shd", "# shading of the office\n")
    put("zones/office.htc", "# convection of the office\n")
    cfg = os.path.join(folder, "cfg", "example.cfg")
    with open(cfg) as f:
        text = f.read()
    for old, new in (
            ("*root example\n", "*root example\n" + LONG_HEAD),
            ("*indx    1 # Building only", "*indx    3 # Building and plant"),
            ("* DATABASES\n", "* DATABASES\n*pdb  ../dbs/plant.db\n"),
            ("* PROJ LOG\n", "*ctl  ../ctl/example.ctl\n* PROJ LOG\n"),
            ("* Building\n", building_line + "\n"),
            ("*con ../zones/office.con  # constructions\n",
             "*con ../zones/office.con  # constructions\n*tmc ../zones/office.tmc\n"
             "*ivf ../zones/office.vwf  # view factors\n*isi ../zones/office.shd\n"
             "*ihc ../zones/office.htc\n"),
            ("*con ../zones/store.con\n", "*con ../zones/store.con\n*obs ../zones/store.obs\n"),
            ("   0   # no fluid flow network\n",
             "   3   # fluid flow network\n../nets/example.net  # flow network\n"
             "office,corridor,store\n")):
        assert old in text, old
        text = text.replace(old, new)
    text += ("* Plant\n../nets/heat.pln\n* Boundary\nnone\n"
             "*FMI ../nets/example.fmi  # FMI specification file\n"
             "*agent ../nets/example.agt  # agent file\n")
    with open(cfg, "w") as f:
        f.write(text)


def drawing(path, layers):
    """A drawing of faces: layers maps a layer to its faces (lists of
    corners in millimetres); a layer may have none."""
    doc = ezdxf.new("R12")
    msp = doc.modelspace()
    for layer, faces in layers.items():
        if layer not in ("0", "1"):
            doc.layers.new(layer)
        for face in faces:
            msp.add_3dface(face, dxfattribs={"layer": layer})
    doc.saveas(path)


def annex(x0=20000):
    """A closed box of a room far from the model's."""
    return box_faces(x0, 0, 0, 3000, 3000, 3000)


# A canopy over the corridor's south side, at its ceiling (3 m).
CANOPY = [(5000, -1000, 3000), (8000, -1000, 3000), (8000, 0, 3000), (5000, 0, 3000)]


# Boundary tags whose data items the geometry reader takes (of the others
# it keeps placeholders).
WITH_DATA = ("SIMILAR", "CONSTANT", "BASESIMP", "GROUND", "IDENT_CEN", "ANOTHER")


def surfaces_of(path):
    """Each surface of a tagged geometry file as its reader takes it: its
    corners and its attributes (name, position, parent, uses, construction,
    optics, boundary and, for a boundary that has them, its data)."""
    vertices, lists, attributes = read_geometry(path)
    taken = []
    for corners, a in zip(lists, attributes):
        a = a[:8] + (a[8:10] if a[7] in WITH_DATA else [])
        taken.append(([vertices[v - 1] for v in corners], a))
    return taken


def layer_names(path):
    """The layers of a DXF file's layer table, but the one ezdxf adds."""
    return sorted(layer.dxf.name for layer in ezdxf.readfile(path).layers
                  if layer.dxf.name != "Defpoints")


def gen_zone(path):
    """The vertices and vertex lists of a zone file in the older GEN form,
    as its reader takes them (comment lines and trailing comments passed
    over)."""
    with open(path) as f:
        data = [line.split("#")[0].replace(",", " ").split() for line in f
                if not line.startswith("#")]
    nv, ns = int(data[1][0]), int(data[1][1])
    vertices = [tuple(float(w) for w in words[:3]) for words in data[2:2 + nv]]
    lists = [[int(w) for w in words[1:1 + int(words[0])]] for words in data[2 + nv:2 + nv + ns]]
    return data[0][0], vertices, lists


def obstruction_drawing(path, layer, origin):
    """An insert of the unit block OBSTRUCTION on the layer, 1 x 2 x 3 m at
    origin (mm)."""
    doc = ezdxf.new("R12")
    doc.layers.new(layer)
    block = doc.blocks.new("OBSTRUCTION")
    block.add_3dface([(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0)])
    doc.modelspace().add_blockref("OBSTRUCTION", origin, dxfattribs={
        "layer": layer, "xscale": 1000, "yscale": 2000, "zscale": 3000})
    doc.saveas(path)


@unittest.skipUnless(MORPHEL and os.path.exists(MORPHEL), "morphel is not built")
@unittest.skipUnless(ezdxf, "ezdxf is not installed")
class MorphelUpgrade(RunFolderTest):
    prefix = "up"

    def files(self, folder="m"):
        found = {}
        for top, _, names in os.walk(self.path(folder)):
            for name in names:
                path = os.path.join(top, name)
                with open(path, "rb") as f:
                    found[os.path.relpath(path, self.path(folder))] = f.read()
        return found

    def text(self, name):
        with open(self.path(name)) as f:
            return f.read()

    def upgrade(self, dxf, *options, cfg=CFG):
        return self.morphel(*options, "-if", "dxf", "-in", dxf, "-of", "halv", "-u", "upgrade",
                            "-out", cfg)

    def assert_ok(self, result):
        self.assertEqual((result.returncode, result.stderr), (0, ""), result.stdout[-3000:])
        self.assertEqual(result.stdout.splitlines()[-1], " End of conversion.")

    def assert_refused(self, result, token, before, lines=()):
        """The run failed with the token, its lines said, every file as it was."""
        self.assert_failed(result, token)
        said = " ".join(result.stdout.split())
        for line in lines:
            self.assertIn(" ".join(line.split()), said)
        self.assertEqual(self.files(), before)

    def exported_layers(self, cfg=CFG):
        """The layers of the model exported to DXF, which reads it whole."""
        result = self.morphel("-if", "halv", "-in", cfg, "-of", "dxf", "-out", "back.dxf")
        self.assert_ok(result)
        return layer_names(self.path("back.dxf"))

    def test_a_new_zone_keeps_every_line_and_file_of_the_model(self):
        for spelling in ("* Building", "* BUILDING", "*building"):
            with self.subTest(building_line=spelling):
                shutil.rmtree(self.path("m"), ignore_errors=True)
                rich_model(self.path("m"), spelling)
                before = self.files()
                drawing(self.path("annex.dxf"), {"ANNEX": annex()})
                self.assert_ok(self.upgrade("annex.dxf"))
                after = self.files()
                # Every file the model had is as it was, but for the
                # configuration, its connections and the control file's
                # zone links; the annex has a geometry file of its own.
                self.assertEqual(sorted(after), sorted(list(before) + ["zones/ANNEX.geo"]))
                for name, data in before.items():
                    if name not in ("cfg/example.cfg", "cfg/example.cnn", "ctl/example.ctl"):
                        self.assertEqual(after[name], data, name)
                old = before["cfg/example.cfg"].decode().splitlines()
                new = after["cfg/example.cfg"].decode().splitlines()
                count = old.index("      3  # number of zones")
                last_zend = max(i for i, line in enumerate(old) if line.startswith("*zend"))
                nodes = old.index("office,corridor,store")
                self.assertEqual(new, old[:count] + ["      4  # number of zones"]
                                 + old[count + 1:last_zend + 1]
                                 + ["*zon   4   # reference for ANNEX       ",
                                    "*opr UNKNOWN  # schedules",
                                    "*geo ../zones/ANNEX.geo  # geometry",
                                    "*con UNKNOWN  # construction", "*zend "]
                                 + old[last_zend + 1:nodes] + ["office,corridor,store,0"]
                                 + old[nodes + 1:])
                self.assertTrue(after["ctl/example.ctl"].decode().endswith("\n 1,0,0,0\n"))
                cnn = after["cfg/example.cnn"].decode().splitlines()
                self.assertEqual(cnn[0], "*connections for example")
                self.assertEqual(cnn[2], "     25  # number of connections")
                self.assertEqual(cnn[3:22], before["cfg/example.cnn"].decode().splitlines()[3:22])
                self.assertEqual(cnn[22:], ["   4%4d  -1   0   0" % s for s in range(1, 7)])
                # The model reads back whole, its networks and plant with it.
                self.assertIn("ANNEX", self.exported_layers())

    def test_surfaces_added_to_a_zone_in_its_own_form(self):
        # The corridor's tagged file takes a canopy drawn on a layer of
        # another case than the export's, and a window inside its south
        # wall (an opening, as a new model takes it).
        rich_model(self.path("m"))
        corridor = surfaces_of(self.path("m/zones/corridor.geo"))
        before = self.files()
        window = [(5500, 0, 1000), (6500, 0, 1000), (6500, 0, 2000), (5500, 0, 2000)]
        drawing(self.path("add.dxf"), {"Corridor": [CANOPY], "TRN_CORRIDOR": [window]})
        self.assert_ok(self.upgrade("add.dxf"))
        after = self.files()
        changed = {name for name in before if after[name] != before[name]}
        self.assertEqual(changed, {"zones/corridor.geo", "cfg/example.cnn"})
        got = surfaces_of(self.path("m/zones/corridor.geo"))
        self.assertEqual(got[:6], corridor)
        self.assertEqual(got[6], ([(5.0, -1.0, 3.0), (8.0, -1.0, 3.0), (8.0, 0.0, 3.0),
                                   (5.0, 0.0, 3.0)],
                                  ["Top-7", "CEIL", "-", "-", "-", "UNKNOWN", "OPAQUE", "UNKNOWN"]))
        self.assertEqual(got[7][1], ["Wall-8", "VERT", "-", "-", "-", "UNKNOWN", "TRAN", "UNKNOWN"])
        text = after["zones/corridor.geo"].decode()
        for kept in ("the corridor between office and store\n", "*insol,3,0,0,0",
                     "*base_list,1,6,     8.00 0", "*shad_calc,none", "*insol_calc,none"):
            self.assertIn(kept, text)
        cnn = after["cfg/example.cnn"].decode().splitlines()
        self.assertEqual(cnn[3:22], before["cfg/example.cnn"].decode().splitlines()[3:22])
        self.assertEqual(cnn[22:], ["   2   7  -1   0   0", "   2   8  -1   0   0"])
        self.assertIn("CORRIDOR", self.exported_layers())

    def test_blocks_added_where_a_zone_keeps_them(self):
        # The store keeps its blocks in an obstruction file, the office in
        # its tagged geometry file: each takes the drawing's block there.
        rich_model(self.path("m"))
        before = self.files()
        office = surfaces_of(self.path("m/zones/office.geo"))
        for layer, origin in (("OBS_STORE", (12000, 0, 0)), ("OBS_OFFICE", (-5000, 1000, 0))):
            obstruction_drawing(self.path("obs.dxf"), layer, origin)
            self.assert_ok(self.upgrade("obs.dxf"))
        after = self.files()
        changed = {name for name in before if after[name] != before[name]}
        self.assertEqual(changed, {"zones/store.obs", "zones/office.geo"})
        old = before["zones/store.obs"].decode().splitlines()
        new = after["zones/store.obs"].decode().splitlines()
        self.assertEqual(new[:2] + new[3:8] + new[9:], old[:2] + old[3:])
        self.assertEqual(new[2], "5  # blocks")
        self.assertEqual(new[8].split()[:8],
                         ["12.0000", "0.0000", "0.0000", "1.0000", "2.0000", "3.0000", "0.0000",
                          "dxf05"])
        self.assertEqual(surfaces_of(self.path("m/zones/office.geo")), office)
        blocks = [line for line in after["zones/office.geo"].decode().splitlines()
                  if line.startswith("*obs")]
        self.assertEqual(len(blocks), 2)
        self.assertTrue(blocks[0].startswith("*obs,1.5000,-6.0000,0.0000,4.0000,2.0000,2.5000"))
        self.assertTrue(blocks[1].startswith("*obs,-5.0000,1.0000,0.0000,1.0000,2.0000,3.0000"))
        self.exported_layers()

    def test_surfaces_a_zone_file_cannot_take_are_refused(self):
        # The office's constructions, view factors, shading and convection
        # files hold an entry per surface, which a drawing cannot give.
        rich_model(self.path("m"))
        before = self.files()
        roof = [(0, -1000, 3000), (5000, -1000, 3000), (5000, 0, 3000), (0, 0, 3000)]
        drawing(self.path("add.dxf"), {"OFFICE": [roof], "ANNEX": annex()})
        result = self.upgrade("add.dxf")
        self.assert_refused(result, "morphel_error files_not_upgraded", before, [
            "Zone office cannot take the 1 surface(s) the drawing add.dxf gives it: its "
            "constructions file ../zones/office.con holds an entry for each of its surfaces, "
            "which the drawing cannot give.",
            "its view factor file ../zones/office.vwf", "its transparent constructions file",
            "its shading and insolation file ../zones/office.shd",
            "its convection coefficient file ../zones/office.htc",
            "An upgrade adds only what the model's files can take whole: nothing was changed."])
        self.assertNotIn("End of conversion", result.stdout)

    def test_new_zones_the_compliance_data_cannot_take_are_refused(self):
        shutil.copytree(EXAMPLE, self.path("m"))
        os.makedirs(self.path("m/doc"))
        shutil.copy(os.path.join(FIXTURES, "sidefiles", "office.ncm"),
                    self.path("m/doc/example.ncm"))
        cfg = self.text(CFG).replace("* PROJ LOG\n", "*ncm ../doc/example.ncm\n* PROJ LOG\n")
        self.put(CFG, cfg)
        before = self.files()
        drawing(self.path("annex.dxf"), {"ANNEX": annex()})
        self.assert_refused(self.upgrade("annex.dxf"), "morphel_error files_not_upgraded",
                            before, [
                                "The model cannot take the 1 new zone(s) of the drawing "
                                "annex.dxf: its compliance data file ../doc/example.ncm holds "
                                "the data of each of its zones, which the drawing cannot give."])

    def export(self, cfg=CFG, out="ex.dxf"):
        self.assert_ok(self.morphel("-if", "halv", "-in", cfg, "-of", "dxf", "-out", out))

    def edit(self, dxf, layers, moved=None):
        """Adds faces to a drawing on the layers given, and moves each
        polyline of the layer `moved` names by its (dx, dy, dz) (mm)."""
        doc = ezdxf.readfile(self.path(dxf))
        msp = doc.modelspace()
        for layer, faces in layers.items():
            if layer not in doc.layers:
                doc.layers.new(layer)
            for corners in faces:
                msp.add_3dface(corners, dxfattribs={"layer": layer})
        if moved:
            layer, shift = moved
            for polyline in msp.query("POLYLINE[layer=='%s']" % layer):
                for vertex in polyline.vertices:
                    x, y, z = vertex.dxf.location
                    vertex.dxf.location = (x + shift[0], y + shift[1], z + shift[2])
        doc.saveas(self.path(dxf))

    def test_the_bundled_example_through_its_own_drawing(self):
        shutil.copytree(EXAMPLE, self.path("m"))
        before = self.files()
        self.export()
        # Its own drawing gives the model nothing: each zone is met on its
        # layer and each surface passed over.
        result = self.upgrade("ex.dxf")
        self.assert_refused(result, "morphel_error nothing_to_add", before, [
            "19 face(s) the drawing ex.dxf gives the model's zones are surfaces they hold "
            "already: they are passed over.",
            "The drawing ex.dxf adds nothing to the model m/cfg/example.cfg: nothing was "
            "changed."])
        # Edited, it adds only what was drawn.
        self.edit("ex.dxf", {"CORRIDOR": [CANOPY], "ANNEX": annex()})
        self.assert_ok(self.upgrade("ex.dxf"))
        after = self.files()
        self.assertEqual(sorted(after), sorted(list(before) + ["zones/ANNEX.geo"]))
        for name in ("zones/office.geo", "zones/store.geo"):
            self.assertEqual(after[name], before[name], name)
        self.assertEqual(len(surfaces_of(self.path("m/zones/corridor.geo"))), 7)
        cfg = after["cfg/example.cfg"].decode()
        self.assertEqual(cfg.count("*zon "), 4)
        self.assertEqual(self.exported_layers(),
                         ["0", "1", "ANNEX", "CORRIDOR", "OBS_OFFICE", "OFFICE", "STORE"])

    def test_faces_over_a_zone_are_refused(self):
        shutil.copytree(EXAMPLE, self.path("m"))
        before = self.files()
        # The store moved by 1 mm, or the store's south wall redrawn with one
        # corner 200 mm along it, beside the store's own surfaces.
        south = [(7000, 0, 0), (10000, 0, 0), (10200, 0, 3000), (7000, 0, 3000)]
        for edit, finding in (
                ({"moved": ("STORE", (1, 1, 1))},
                 "Zone store gets from the drawing ex.dxf faces that close on themselves beside "
                 "its own surfaces: the zone drawn again, or moved."),
                ({"layers": {"STORE": [south]}},
                 "Zone store holds a surface (s_south) that a face the drawing ex.dxf gives it "
                 "overlaps.")):
            with self.subTest(finding=finding):
                self.export()
                self.edit("ex.dxf", edit.get("layers", {}), edit.get("moved"))
                result = self.upgrade("ex.dxf")
                self.assert_refused(result, "morphel_error zone_already_drawn", before, [
                    finding, "An upgrade adds only the zones and surfaces a model does not "
                    "have: nothing was changed.", "To bring in an edited drawing of the model, "
                    "import it as a new model (without -u)."])

    def test_a_zone_of_many_surfaces_through_its_own_drawing(self):
        # 70 faces: more than the store of a zone holds twice over.
        deck = [[(1000 * k, 0, 0), (1000 * k + 1000, 0, 0), (1000 * k + 1000, 1000, 0),
                 (1000 * k, 1000, 0)] for k in range(70)]
        os.makedirs(self.path("m/cfg"))
        os.makedirs(self.path("m/zones"))
        drawing(self.path("deck.dxf"), {"Deck": deck})
        self.assert_ok(self.morphel("-if", "dxf", "-in", "deck.dxf", "-of", "halv", "-out",
                                    "m/cfg/deck.cfg"))
        before = self.files()
        result = self.upgrade("deck.dxf", cfg="m/cfg/deck.cfg")
        self.assert_refused(result, "morphel_error nothing_to_add", before, [
            "70 face(s) the drawing deck.dxf gives the model's zones are surfaces they hold "
            "already: they are passed over."])

    def test_zones_are_met_by_the_names_the_import_gives(self):
        # Layers alike in their first 12 characters make numbered zones,
        # which the same layers meet again; a face on layer 0 of a drawing
        # without a layer table goes to its zone First. The zone files stay
        # in the older form the import wrote them in.
        os.makedirs(self.path("m/cfg"))
        os.makedirs(self.path("m/zones"))
        a = box_faces(0, 0, 0, 3000, 3000, 3000)
        b = box_faces(5000, 0, 0, 3000, 3000, 3000)
        extra_b = [(5000, -1000, 3000), (8000, -1000, 3000), (8000, 0, 3000), (5000, 0, 3000)]
        self.put("plan.dxf", raw_drawing(
            "".join(face("LONGLAYERNAME_A", c) for c in a)
            + "".join(face("LONGLAYERNAME_B", c) for c in b), ["LONGLAYERNAME_A",
                                                             "LONGLAYERNAME_B"]))
        self.assert_ok(self.morphel("-if", "dxf", "-in", "plan.dxf", "-of", "halv", "-out",
                                    "m/cfg/plan.cfg"))
        before = gen_zone(self.path("m/zones/LONGLAYERNA2.geo"))
        self.put("more.dxf", raw_drawing(
            "".join(face("LONGLAYERNAME_A", c) for c in a)
            + "".join(face("LONGLAYERNAME_B", c) for c in b) + face("LONGLAYERNAME_B", extra_b),
            ["LONGLAYERNAME_A", "LONGLAYERNAME_B"]))
        self.assert_ok(self.upgrade("more.dxf", cfg="m/cfg/plan.cfg"))
        form, vertices, lists = gen_zone(self.path("m/zones/LONGLAYERNA2.geo"))
        self.assertEqual((form, vertices[:8], lists[:6]), before)
        self.assertEqual((vertices[8:], lists[6:]),
                         ([(5.0, -1.0, 3.0), (8.0, -1.0, 3.0)], [[9, 10, 6, 5]]))
        self.assertEqual(len(gen_zone(self.path("m/zones/LONGLAYERNAM.geo"))[2]), 6)

        os.makedirs(self.path("f/cfg"))
        os.makedirs(self.path("f/zones"))
        self.put("first.dxf", raw_drawing("".join(face("0", c) for c in a)))
        self.assert_ok(self.morphel("-if", "dxf", "-in", "first.dxf", "-of", "halv", "-out",
                                    "f/cfg/first.cfg"))
        self.put("first.dxf", raw_drawing("".join(face("0", c) for c in a) + face("0", extra_b)))
        self.assert_ok(self.upgrade("first.dxf", cfg="f/cfg/first.cfg"))
        self.assertEqual(sorted(os.listdir(self.path("f/zones"))), ["First.geo"])
        self.assertEqual(len(gen_zone(self.path("f/zones/First.geo"))[2]), 7)

    def test_an_upgrade_that_adds_nothing_is_refused(self):
        # A face on the block layer of a drawing with named layers is left
        # out, and so is a layer without faces.
        shutil.copytree(EXAMPLE, self.path("m"))
        before = self.files()
        drawing(self.path("none.dxf"), {"Hall": [], "0": [CANOPY]})
        self.assert_refused(self.upgrade("none.dxf"), "morphel_error nothing_to_add", before,
                            ["The drawing none.dxf adds nothing to the model "
                             "m/cfg/example.cfg: nothing was changed."])

    def test_the_scale_warning_measures_what_the_drawing_gives(self):
        # A room drawn in metres, upgraded without -metre: 3 mm across,
        # however large the model's own zones are.
        shutil.copytree(EXAMPLE, self.path("m"))
        drawing(self.path("metres.dxf"), {"ANNEX": box_faces(20, 0, 0, 3, 3, 3)})
        result = self.upgrade("metres.dxf")
        self.assert_ok(result)
        self.assertIn(" Warning: the model from metres.dxf is 0.003 m across with the drawing "
                      "read in millimetres; if it is drawn in metres, -metre reads it in metres; "
                      "if in other units, rescale it in the CAD program into millimetres or "
                      "metres and import it again.", result.stdout)

    def test_a_new_model_is_not_made_in_a_models_folders(self):
        shutil.copytree(EXAMPLE, self.path("m"))
        drawing(self.path("new.dxf"), {"ANNEX": annex()})
        before = self.files()
        for out in ("m/cfg/example.cfg", "m/cfg/other.cfg"):
            with self.subTest(out=out):
                result = self.morphel("-if", "dxf", "-in", "new.dxf", "-of", "halv", "-out", out)
                self.assert_refused(result, "morphel_error model_exists", before, [
                    "A model configuration exists already (m/cfg/example.cfg): the new model is "
                    "not made there, and the existing one is left as it is."])

    def test_an_export_is_not_written_over_a_file_the_model_names(self):
        rich_model(self.path("m"))
        before = self.files()
        for out, what in (("m/zones/office.geo", "geometry file of zone office ../zones/office.geo"),
                          ("m/cfg/../zones/store.obs",
                           "obstruction file of zone store ../zones/store.obs"),
                          ("m/cfg/example.cnn", "connections file example.cnn"),
                          ("m/nets/example.net", "flow network file ../nets/example.net"),
                          ("m/ctl/example.ctl", "control file ../ctl/example.ctl")):
            with self.subTest(out=out):
                result = self.morphel("-if", "halv", "-in", CFG, "-of", "dxf", "-out", out)
                self.assert_refused(result, "morphel_error output_is_input", before, [
                    "The output file %s is the model's %s: give the export a name of its own. "
                    "Nothing was written." % (out, what)])

    def test_zones_differing_in_case_through_dxf_and_back(self):
        os.makedirs(self.path("m/cfg"))
        os.makedirs(self.path("m/zones"))
        self.put("halls.dxf", raw_drawing(
            "".join(face("hall", c) for c in box_faces(0, 0, 0, 3000, 3000, 3000))
            + "".join(face("HALL", c) for c in box_faces(5000, 0, 0, 3000, 3000, 3000)),
            ["hall", "HALL"]))
        self.assert_ok(self.morphel("-if", "dxf", "-in", "halls.dxf", "-of", "halv", "-out",
                                    "m/cfg/halls.cfg"))
        self.assertEqual(sorted(os.listdir(self.path("m/zones"))), ["HALL.geo", "hall.geo"])
        self.export("m/cfg/halls.cfg")
        doc = ezdxf.readfile(self.path("ex.dxf"))
        self.assertEqual(layer_names(self.path("ex.dxf")), ["0", "1", "HALL", "HALL2"])
        self.assertEqual(self.text("ex.dxf").count("LAYER\n  2\nHALL\n"), 1)
        polylines = {}
        for p in doc.modelspace().query("POLYLINE"):
            polylines[p.dxf.layer] = polylines.get(p.dxf.layer, 0) + 1
        self.assertEqual(polylines, {"HALL": 6, "HALL2": 6})
        # As a new model, each comes back as a zone of its own; into the
        # model, each meets its own zone again.
        os.makedirs(self.path("n/cfg"))
        os.makedirs(self.path("n/zones"))
        self.assert_ok(self.morphel("-if", "dxf", "-in", "ex.dxf", "-of", "halv", "-out",
                                    "n/cfg/back.cfg"))
        self.assertEqual(sorted(os.listdir(self.path("n/zones"))), ["HALL.geo", "HALL2.geo"])
        before = self.files()
        self.assert_refused(self.upgrade("ex.dxf", cfg="m/cfg/halls.cfg"),
                            "morphel_error nothing_to_add", before,
                            ["12 face(s) the drawing ex.dxf gives the model's zones are surfaces "
                             "they hold already"])


if __name__ == "__main__":
    unittest.main()
