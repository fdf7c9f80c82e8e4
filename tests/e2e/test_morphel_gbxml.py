"""The real morphel imports gbXML files into models (-if gbxml -of halv):
small files written here and, when their folder is there (HALV_GBXML_SAMPLES,
or shared/data/gbxml beside the project), the real exports of design tools.
Each model has a zone per space whose surfaces add up to the space's area,
partitions linked from both sides, roofs facing up, openings that are the
children of the surfaces they are set in, an ideal control loop for each
conditioned space, and converts to DXF (read back with ezdxf) and VRML; a
file that cannot become a model ends with a token line, "morphel aborted."
and status 1, and leaves no model behind."""

import glob
import math
import os
import re
import shutil
import subprocess
import unittest
import xml.etree.ElementTree as ET
from concurrent.futures import ThreadPoolExecutor

from e2e_files import StagedHomeTest, read_geometry, shared_data_folder

ROADS = "gbxml>halv halv>dxf halv>vrml"

MORPHEL = os.environ.get("MORPHEL", "")
SOURCE = os.environ.get("HALV_SOURCE_DIR", "")
FIXTURES = os.path.join(SOURCE, "tests", "fixtures", "gbxml")
COMPLETE = ["Processing of silent file complete.", "Exiting from project manager"]
UNITS = {"Feet": 0.3048, "Inches": 0.0254}


SAMPLES = shared_data_folder(SOURCE, "HALV_GBXML_SAMPLES", "gbxml", "*.xml")


def area_vector(points):
    """Twice the area of a polygon, along its normal."""
    a = [0.0, 0.0, 0.0]
    for i, p in enumerate(points):
        q = points[(i + 1) % len(points)]
        a[0] += (p[1] - q[1]) * (p[2] + q[2])
        a[1] += (p[2] - q[2]) * (p[0] + q[0])
        a[2] += (p[0] - q[0]) * (p[1] + q[1])
    return a


def area(points):
    return 0.5 * math.sqrt(sum(c * c for c in area_vector(points)))


def planar(points):
    """Every point within 5 cm of the plane through the first."""
    n = area_vector(points)
    length = math.sqrt(sum(c * c for c in n))
    if length == 0:
        return False
    a = points[0]
    return all(abs(sum((p[k] - a[k]) * n[k] for k in range(3))) / length <= 0.05 for p in points)


def dot(a, b):
    return sum(x * y for x, y in zip(a, b))


def seen(points, normal):
    """The points seen along the axis the normal is nearest, and that axis."""
    axis = max(range(3), key=lambda k: (abs(normal[k]), k))
    keep = [k for k in range(3) if k != axis]
    return [(p[keep[0]], p[keep[1]]) for p in points], axis, keep


def holds(outline, q):
    """Even-odd rule, so a hole walked round through a slit is left out."""
    inside = False
    for (ax, ay), (bx, by) in zip(outline, outline[-1:] + outline[:-1]):
        if (ay > q[1]) != (by > q[1]) and q[0] < ax + (q[1] - ay) * (bx - ax) / (by - ay):
            inside = not inside
    return inside


def inner_points(points):
    """Points inside a polygon: the middle part of the widest stretch of three
    lines across it."""
    normal = area_vector(points)
    outline, axis, (u, v) = seen(points, normal)
    low, high = min(q[1] for q in outline), max(q[1] for q in outline)
    found = []
    for fraction, along in ((0.5123, 0.4731), (0.3377, 0.2913), (0.6811, 0.7127)):
        y = low + fraction * (high - low)
        xs = sorted(ax + (y - ay) * (bx - ax) / (by - ay)
                    for (ax, ay), (bx, by) in zip(outline, outline[-1:] + outline[:-1])
                    if (ay > y) != (by > y))
        stretches = [(xs[k + 1] - xs[k], xs[k]) for k in range(0, len(xs) - 1, 2)]
        if not stretches or max(stretches)[0] < 1e-3:
            continue
        width, start = max(stretches)
        p = [0.0, 0.0, 0.0]
        p[u], p[v] = start + along * width, y
        c = points[0]
        p[axis] = c[axis] - (normal[u] * (p[u] - c[u]) + normal[v] * (p[v] - c[v])) / normal[axis]
        found.append(p)
    return found


def faces_into(polygons, k):
    """Whether polygon k of a shell faces into it: most rays from just in front
    of it, slanted three ways, cross the other polygons an odd number of
    times. None when they do not tell."""
    normal = area_vector(polygons[k])
    length = math.sqrt(dot(normal, normal))
    if length == 0:
        return None
    n = [c / length for c in normal]
    votes = 0
    for p in inner_points(polygons[k]):
        start = [p[i] + 1e-4 * n[i] for i in range(3)]
        for skew in ((0.0123, 0.0217, 0.0311), (-0.0271, 0.0133, -0.0191), (0.0312, -0.0244, 0.0157)):
            d = [n[i] + skew[i] for i in range(3)]
            crossed = 0
            for t, other in enumerate(polygons):
                m = area_vector(other)
                square = dot(m, d)
                if t == k or abs(square) < 1e-12:
                    continue
                along = dot(m, [other[0][i] - start[i] for i in range(3)]) / square
                if along <= 1e-9:
                    continue
                outline, _, keep = seen(other, m)
                hit = [start[i] + along * d[i] for i in range(3)]
                crossed += holds(outline, (hit[keep[0]], hit[keep[1]]))
            votes += 1 if crossed % 2 else -1
    return None if votes == 0 else votes > 0


def volume_about(polygons, centre):
    """The volume the polygons enclose as they are wound, taken about a point
    (which matters only where they leave a gap)."""
    v = 0.0
    for p in polygons:
        q = [[a[i] - centre[i] for i in range(3)] for a in p]
        for i in range(1, len(q) - 1):
            b, c = q[i], q[i + 1]
            v += dot(q[0], [b[1] * c[2] - b[2] * c[1], b[2] * c[0] - b[0] * c[2],
                            b[0] * c[1] - b[1] * c[0]]) / 6.0
    return v


def local(element):
    return element.tag.rsplit("}", 1)[-1]


def children(element, name):
    return [c for c in element if local(c) == name]


def polygon(planar_geometry, scale):
    return [tuple(float(c.text) * scale for c in children(point, "Coordinate"))[:3]
            for loop in children(planar_geometry, "PolyLoop")
            for point in children(loop, "CartesianPoint")]


def import_trace(stdout):
    """What the import's trace tells of the model's surfaces: each zone's
    gbXML surface types in surface order, and each opening (zone, surface)
    with the surface it is set in; an opening that took the place of a
    surface it filled whole is no opening."""
    types, parents, zone, far, last = {}, {}, None, None, []
    for line in stdout.splitlines():
        words = line.split()
        numbers = [int(w) for w in words if re.fullmatch(r"-?\d+", w)]
        if "xml surf edges ary" in line:
            zone = numbers[0]
            types[zone] = []
        elif words[:1] == ["surf"] and zone is not None:
            types[zone].append(line[line.index("surf ") + 5:][30:48].strip())
        elif "Adj setting up" in line:
            far = numbers[2]
        elif "setting opening next type & name" in line:
            z, s, o = numbers[-3:]
            parents[(z, o)] = (z, s)
            last = [(z, o)]
        elif "opening in THIS & OTHER is" in line:
            z, s, o, f, u = numbers[-5:]
            parents[(f, u)] = (f, far)
            last.append((f, u))
        elif "fills the whole of surface" in line:
            for opening in last:
                parents.pop(opening, None)
    return types, parents


class Expected:
    """What a gbXML file asks of its model: the spaces in file order, which
    are conditioned, and each space's area of surfaces (openings included in
    their parents), unless a surface of the space is not flat."""

    def __init__(self, path):
        root = ET.parse(path).getroot()
        scale = UNITS.get(root.get("lengthUnit", ""), 1.0)
        spaces = [e for e in root.iter() if local(e) == "Space"]
        self.spaces = [s.get("id") for s in spaces]
        self.conditioned = [s.get("conditionType", "").startswith("HeatedAndCooled")
                            for s in spaces]
        self.area = {s: 0.0 for s in self.spaces}
        self.flat = {s: True for s in self.spaces}
        self.polygons = {s: [] for s in self.spaces}
        for surface in (e for e in root.iter() if local(e) == "Surface"):
            geometry = children(surface, "PlanarGeometry")
            if surface.get("surfaceType", "").startswith("Shade") or not geometry:
                continue
            points = polygon(geometry[0], scale)
            flat = planar(points) and all(
                planar(polygon(g, scale)) for o in children(surface, "Opening")
                for g in children(o, "PlanarGeometry"))
            adjacent = []
            for a in children(surface, "AdjacentSpaceId"):
                if a.get("spaceIdRef") in self.area and a.get("spaceIdRef") not in adjacent:
                    adjacent.append(a.get("spaceIdRef"))
            for space in adjacent:
                self.area[space] += area(points)
                self.polygons[space].append(points)
                self.flat[space] = self.flat[space] and flat


class Model:
    """A model as the import wrote it: its zones' surfaces, the connections
    and the control file."""

    def __init__(self, cfg):
        folder = os.path.dirname(cfg)
        with open(cfg) as f:
            lines = [line.split("#")[0].split() for line in f]
        self.geometry = [os.path.join(folder, w[1]) for w in lines if w[:1] == ["*geo"]]
        self.control = [os.path.join(folder, w[1]) for w in lines if w[:1] == ["*ctl"]]
        self.zones = []
        for path in self.geometry:
            vertices, surfaces, attributes = read_geometry(path)
            self.zones.append([([vertices[v - 1] for v in s], a)
                               for s, a in zip(surfaces, attributes)])

    def zone_area(self, z):
        return sum(area(points) for points, _ in self.zones[z])


def space_file(faces, location=""):
    """A gbXML file of one space "room" of building "box" bounded by the faces
    (name, surface type, points)."""
    surfaces = "".join(
        '<Surface id="%s" surfaceType="%s"><AdjacentSpaceId spaceIdRef="room"/><PlanarGeometry>'
        '<PolyLoop>%s</PolyLoop></PlanarGeometry></Surface>\n'
        % (name, kind, "".join("<CartesianPoint>%s</CartesianPoint>" % "".join(
            "<Coordinate>%r</Coordinate>" % c for c in p) for p in points))
        for name, kind, points in faces)
    return ('<gbXML lengthUnit="Meters"><Campus id="c"><Location>%s</Location>'
            '<Building id="box" buildingType="Office"><Space id="room"/></Building>\n%s'
            '</Campus></gbXML>\n' % (location, surfaces))


def box_file(origin=(0.0, 0.0, 0.0), size=(4.0, 3.0, 3.0), wall_type="ExteriorWall", location=""):
    """A gbXML file of one space, a box of the size at the origin whose
    surfaces face out; its east wall of the type given."""
    (x, y, z), (l, w, h) = origin, size
    X, Y, Z = x + l, y + w, z + h
    return space_file(
        [("floor", "SlabOnGrade", [(x, y, z), (x, Y, z), (X, Y, z), (X, y, z)]),
         ("roof", "Roof", [(x, y, Z), (X, y, Z), (X, Y, Z), (x, Y, Z)]),
         ("south", "ExteriorWall", [(x, y, z), (X, y, z), (X, y, Z), (x, y, Z)]),
         ("east", wall_type, [(X, y, z), (X, Y, z), (X, Y, Z), (X, y, Z)]),
         ("north", "ExteriorWall", [(X, Y, z), (x, Y, z), (x, Y, Z), (X, Y, Z)]),
         ("west", "ExteriorWall", [(x, Y, z), (x, y, z), (x, y, Z), (x, Y, Z)])], location)


def unpaired_edges(surfaces):
    """The edges of a zone's surfaces (vertex lists) that no other surface
    runs the other way."""
    edges = [(s[k], s[(k + 1) % len(s)]) for s in surfaces for k in range(len(s))]
    return sorted(e for e in edges if edges.count((e[1], e[0])) != edges.count(e))


@unittest.skipUnless(MORPHEL and os.path.exists(MORPHEL), "morphel is not built")
class MorphelGbxml(StagedHomeTest):
    prefix = "gx"

    def morphel(self, cwd, *args, answers=None):
        return self.run_morphel_in(cwd, *args, errors="replace", input=answers,
                                   stdin=None if answers is not None else subprocess.DEVNULL)

    def folder(self, name):
        path = os.path.join(self.work, name)
        os.makedirs(path, exist_ok=True)
        return path

    def import_file(self, path, name, answers=None):
        """Imports the file into the model folder "model" of a working folder
        of its own; returns the run and that folder. A file of the clone is
        copied there first, so that its name does not depend on where the
        clone lies."""
        cwd = self.folder(name)
        if SOURCE and os.path.abspath(path).startswith(os.path.abspath(SOURCE) + os.sep):
            shutil.copy(path, cwd)
            path = os.path.basename(path)
        return self.morphel(cwd, "-if", "gbxml", "-in", path, "-of", "halv", "-out", "model",
                            answers=answers), cwd

    def import_box(self, name, **box):
        """Imports the box_file of the arguments given as import_file does,
        every zone taken as empty."""
        path = os.path.join(self.work, name + ".xml")
        with open(path, "w") as f:
            f.write(box_file(**box))
        return self.import_file(path, name, "b\n")

    def assert_model(self, name, expected, made, cwd):
        """The checks every imported model passes, expected what its file
        asks (an Expected); returns the model."""
        self.assertEqual((made.returncode, made.stderr), (0, ""), made.stdout[-3000:])
        self.assertEqual(made.stdout.splitlines()[-2:], COMPLETE)
        cfgs = glob.glob(os.path.join(cwd, "model", "cfg", "*.cfg"))
        self.assertEqual(len(cfgs), 1, cfgs)
        # The model log names the configuration where it is.
        logs = glob.glob(os.path.join(cwd, "model", "doc", "*.log"))
        self.assertEqual(len(logs), 1, logs)
        with open(logs[0]) as f:
            self.assertEqual(f.readline(),
                             "System configuration file: %s\n" % os.path.realpath(cfgs[0]))
        model = Model(cfgs[0])
        self.assertEqual(len(model.zones), len(expected.spaces))
        # Each space a zone whose surfaces, openings cut from their parents,
        # add up to the space's area.
        for z, space in enumerate(expected.spaces):
            if expected.flat[space]:
                self.assertAlmostEqual(model.zone_area(z), expected.area[space],
                                       delta=0.005 * expected.area[space] + 0.01,
                                       msg="%s space %s" % (name, space))
        # A partition in one zone is the partition of the other, linked back.
        for z, surfaces in enumerate(model.zones):
            for s, (_, attributes) in enumerate(surfaces):
                if attributes[6] != "ANOTHER":
                    continue
                far_zone, far_surface = int(attributes[7]), int(attributes[8])
                far = model.zones[far_zone - 1][far_surface - 1][1]
                self.assertEqual((far[6], int(far[7]), int(far[8])), ("ANOTHER", z + 1, s + 1),
                                 "%s zone %d surface %d" % (name, z + 1, s + 1))
        # One ideal loop for each conditioned space, each zone linked to its own.
        with open(model.control[0]) as f:
            control = f.read()
        loops = sum(expected.conditioned)
        if loops:
            self.assertIn("*zdoc basic ideal controls\n", control)
            self.assertRegex(control, r"\n +%d +# number of loops\n" % loops)
            self.assertEqual(len(re.findall(r"\n +999000\.000 0\.000 999000\.000 0\.000 18\.000 "
                                            r"24\.000 0\.000 ", control)), loops)
            links, n = [], 0
            for c in expected.conditioned:
                n += c
                links.append(n if c else 0)
            self.assertIn("# Function:Zone links\n %s\n" % ",".join(map(str, links)), control)
        else:
            self.assertNotIn("*building", control)
        return cfgs[0], model

    def assert_families_and_facing(self, name, made, model):
        """Roofs face up; only openings are children, none the child of an
        opening or the parent of its own parent; each opening is the child of
        the surface the file sets it in, unless that surface holds its twelve
        children already."""
        types, parents = import_trace(made.stdout)
        for z, surfaces in enumerate(model.zones, 1):
            names = [attributes[0] for _, attributes in surfaces]
            for s, (_, attributes) in enumerate(surfaces, 1):
                where = "%s zone %d surface %s" % (name, z, attributes[0])
                if types[z][s - 1].startswith("Roof"):
                    self.assertNotEqual(attributes[1], "FLOR", where)
                if attributes[2] != "-":
                    self.assertTrue((z, s) in parents, where + ": a surface of the file set in another")
                    p = names.index(attributes[2]) + 1
                    self.assertFalse((z, p) in parents, where + ": the child of an opening")
                    self.assertNotEqual(surfaces[p - 1][1][2], attributes[0],
                                        where + ": the parent of its own parent")
                if (z, s) in parents:
                    parent = names[parents[(z, s)][1] - 1]
                    children = sum(1 for _, a in surfaces if a[2] == parent)
                    if attributes[2] != "-" or children < 12:
                        self.assertEqual(attributes[2], parent, where)

    def assert_volumes(self, name, expected, model, left_open):
        """Each zone encloses the volume its space's surfaces in the file
        enclose, those turned to face out of it (within 2 %, both taken about
        the middle of the space's points), unless the file leaves the space
        open: its surfaces, facing out, leave a gap of more than 5 % of their
        area. left_open names the spaces the file leaves open."""
        found_open = set()
        for z, space in enumerate(expected.spaces):
            polygons = expected.polygons[space]
            outward = [p[::-1] if faces_into(polygons, k) else p for k, p in enumerate(polygons)]
            gap = [sum(area_vector(p)[i] for p in outward) / 2 for i in range(3)]
            if math.sqrt(dot(gap, gap)) > 0.05 * sum(area(p) for p in outward):
                found_open.add(space)
                continue
            points = [q for p in polygons for q in p]
            centre = [sum(q[i] for q in points) / len(points) for i in range(3)]
            written = volume_about([points for points, _ in model.zones[z]], centre)
            enclosed = volume_about(outward, centre)
            self.assertAlmostEqual(written, enclosed, delta=0.02 * enclosed,
                                   msg="%s space %s" % (name, space))
        self.assertEqual(found_open, left_open, name)

    def conversions(self, cfg):
        """Converts the model to DXF and VRML; the two runs, the number of
        polylines ezdxf finds in the drawing and the world's text."""
        folder, name = os.path.split(cfg)
        runs = [self.morphel(folder, "-if", "halv", "-in", name, "-of", out_format, "-out", out)
                for out_format, out in (("dxf", "back.dxf"), ("vrml", "back.wrl"))]
        script = ("import ezdxf, sys\n"
                  "doc = ezdxf.readfile(sys.argv[1])\n"
                  "print(len(doc.modelspace().query('POLYLINE')))\n")
        read = subprocess.run(["/usr/bin/python3", "-c", script, os.path.join(folder, "back.dxf")],
                              capture_output=True, text=True, timeout=120)
        world = ""
        if os.path.exists(os.path.join(folder, "back.wrl")):
            with open(os.path.join(folder, "back.wrl")) as f:
                world = f.read()
        return runs, read, world

    def assert_converts(self, model, conversions):
        """One polyline of the drawing and one face set of the world per
        surface."""
        runs, read, world = conversions
        surfaces = sum(len(z) for z in model.zones)
        for back in runs:
            self.assertEqual((back.returncode, back.stderr), (0, ""), back.stdout[-2000:])
            self.assertEqual(back.stdout.splitlines()[-1], " End of conversion.")
        self.assertEqual((read.returncode, read.stdout), (0, "%d\n" % surfaces), read.stderr)
        self.assertEqual(world.count("IndexedFaceSet {"), surfaces)
        self.assertEqual(world.count("{"), world.count("}"))

    def assert_refused(self, made, cwd, message):
        """A run that made no model: the message, the token line, the stop
        and no model folder."""
        lines = made.stdout.splitlines()
        self.assertEqual((made.returncode, made.stderr), (1, "morphel aborted.\n"), made.stdout[-2000:])
        self.assertTrue(lines[-1].startswith("morphel_error "), lines[-1])
        self.assertRegex(" ".join(lines), message)
        self.assertNotIn(COMPLETE[0], made.stdout)
        self.assertFalse(os.path.exists(os.path.join(cwd, "model")))
        return lines[-1]

    def test_small_files_become_models_that_convert(self):
        # Two spaces sharing a wall with a door, a window, roof and slab; a
        # room in feet with a window wound against its wall; a partition
        # with openings; a roof of two panels.
        for stem, answers in (("two_rooms_door", None), ("room_in_feet", "c\n"),
                              ("partition_openings", "b\n"), ("box_two_roof_panels", "f\n")):
            with self.subTest(file=stem):
                path = os.path.join(FIXTURES, stem + ".xml")
                made, cwd = self.import_file(path, stem, answers)
                cfg, model = self.assert_model(stem, Expected(path), made, cwd)
                self.assert_families_and_facing(stem, made, model)
                self.assert_converts(model, self.conversions(cfg))
                if answers is None:
                    self.assertIn("No answer to the zone use question: every zone is taken as empty.",
                                  made.stdout)

    def test_a_roof_split_along_the_walls_bounds_its_room(self):
        # A room 12 m long whose roof is two panels meeting at x = 2.1 m:
        # the walls below take the vertex where the panels meet into their
        # top edges, and every edge of the zone meets another.
        long_room = [
            ("floor", "SlabOnGrade", [(0, 0, 0), (0, 1, 0), (12, 1, 0), (12, 0, 0)]),
            ("roof_a", "Roof", [(0, 0, 1), (2.1, 0, 1), (2.1, 1, 1), (0, 1, 1)]),
            ("roof_b", "Roof", [(2.1, 0, 1), (12, 0, 1), (12, 1, 1), (2.1, 1, 1)]),
            ("south", "ExteriorWall", [(0, 0, 0), (12, 0, 0), (12, 0, 1), (0, 0, 1)]),
            ("east", "ExteriorWall", [(12, 0, 0), (12, 1, 0), (12, 1, 1), (12, 0, 1)]),
            ("north", "ExteriorWall", [(12, 1, 0), (0, 1, 0), (0, 1, 1), (12, 1, 1)]),
            ("west", "ExteriorWall", [(0, 1, 0), (0, 0, 0), (0, 0, 1), (0, 1, 1)])]
        path = os.path.join(self.work, "long_room.xml")
        with open(path, "w") as f:
            f.write(space_file(long_room))
        made, cwd = self.import_file(path, "long_room", "b\n")
        self.assertEqual((made.returncode, made.stderr), (0, ""), made.stdout[-3000:])
        vertices, surfaces, attributes = read_geometry(
            os.path.join(cwd, "model", "zones", "room_01.geo"))
        self.assertEqual(unpaired_edges(surfaces), [])
        walls = {a[0]: [vertices[v - 1] for v in s] for s, a in zip(surfaces, attributes)}
        for wall, meeting in (("south", (2.1, 0, 1)), ("north", (2.1, 1, 1))):
            self.assertTrue(any(all(abs(p[k] - meeting[k]) < 1e-4 for k in range(3))
                                for p in walls[wall]), "%s: %s" % (wall, walls[wall]))

    def test_the_current_folder_given_as_a_dot_takes_the_model(self):
        # "-out ." and "-out ./" are the folder the run is in, "./office" its
        # folder office: the model's folders are made there, and its files
        # in them, as with the folder's whole name.
        source = os.path.join(FIXTURES, "two_rooms_door.xml")
        for out, folder in ((".", ""), ("./", ""), ("./office", "office"), (".//office/", "office")):
            with self.subTest(out=out):
                cwd = self.folder("dot%d" % len(out))
                shutil.copy(source, cwd)
                made = self.morphel(cwd, "-if", "gbxml", "-in", "two_rooms_door.xml", "-of",
                                    "halv", "-out", out, answers="b\n")
                self.assertEqual((made.returncode, made.stderr), (0, ""), made.stdout[-3000:])
                self.assertEqual(made.stdout.splitlines()[-2:], COMPLETE)
                self.assertNotIn("Error", made.stdout)
                model = os.path.join(cwd, folder)
                cfgs = glob.glob(os.path.join(model, "cfg", "*.cfg"))
                self.assertEqual(len(cfgs), 1, os.listdir(model))
                with open(glob.glob(os.path.join(model, "doc", "*.log"))[0]) as f:
                    self.assertEqual(f.readline(),
                                     "System configuration file: %s\n" % os.path.realpath(cfgs[0]))
                self.assertEqual(len(Model(cfgs[0]).zones), 2)
                self.assertEqual(os.path.dirname(cfgs[0]), os.path.join(model, "cfg"))
                self.assertFalse(os.path.exists(os.path.join(os.path.dirname(cwd), "zones")))
                self.assert_converts(Model(cfgs[0]), self.conversions(cfgs[0]))

    def test_the_zone_use_answer_gives_each_zone_its_usage(self):
        path = os.path.join(FIXTURES, "two_rooms_door.xml")
        made, cwd = self.import_file(path, "offices", "c\n")
        self.assert_model("offices", Expected(path), made, cwd)
        with open(os.path.join(cwd, "model", "zones", "Room_B.opr")) as f:
            self.assertIn("cellular office", f.read().lower())
        # Zone by zone, one answer for each zone.
        made, cwd = self.import_file(path, "each", "a\nb\nj\n")
        self.assert_model("each", Expected(path), made, cwd)
        self.assertEqual(made.stdout.count("please specify its use."), 2)
        # Zone by zone with the answers running out: the run stops and the
        # model it had begun is removed.
        made, cwd = self.import_file(path, "short", "a\nb\n")
        self.assertEqual(made.returncode, 1)
        self.assertIn("EOF detected", made.stdout)
        self.assertFalse(os.path.exists(os.path.join(cwd, "model")))

    def test_files_that_make_no_model(self):
        cwd = self.folder("refused")
        spaces = "".join('<Space id="s%d"/>' % n for n in range(83))
        walls = "".join('<Surface id="w%d" surfaceType="ExteriorWall"><AdjacentSpaceId '
                        'spaceIdRef="s%d"/><PlanarGeometry><PolyLoop>%s</PolyLoop>'
                        '</PlanarGeometry></Surface>' % (n, n, "".join(
                            "<CartesianPoint><Coordinate>%d</Coordinate><Coordinate>0</Coordinate>"
                            "<Coordinate>%d</Coordinate></CartesianPoint>" % p
                            for p in ((n, 0), (n + 1, 0), (n + 1, 1), (n, 1))))
                        for n in range(83))
        cases = [
            ("many.xml", '<gbXML><Campus><Building id="b">%s</Building>%s</Campus></gbXML>'
             % (spaces, walls), "morphel_error model_too_large",
             r"gbXML import refused: the file has more than 82 spaces, and a model holds at most "
             r"82 zones\."),
            ("broken.xml", "<gbXML><Campus>", "morphel_error corrupt_input_file",
             r"gbXML file broken\.xml is not well-formed XML:"),
        ]
        for name, text, token, message in cases:
            with self.subTest(file=name):
                with open(os.path.join(cwd, name), "w") as f:
                    f.write(text)
                made = self.morphel(cwd, "-if", "gbxml", "-in", name, "-of", "halv", "-out", "model")
                self.assertEqual(self.assert_refused(made, cwd, message), token)

    def test_a_model_already_there_is_left_as_it_is(self):
        path = os.path.join(FIXTURES, "two_rooms_door.xml")
        made, cwd = self.import_file(path, "twice")
        cfg, _ = self.assert_model("twice", Expected(path), made, cwd)
        with open(cfg) as f:
            before = f.read()
        again, _ = self.import_file(path, "twice")
        self.assertEqual((again.returncode, again.stderr), (1, "morphel aborted.\n"))
        self.assertEqual(again.stdout.splitlines()[-1], "morphel_error model_exists")
        self.assertNotIn(COMPLETE[0], again.stdout)
        with open(cfg) as f:
            self.assertEqual(f.read(), before)

    def test_a_model_whose_files_cannot_be_written(self):
        # The model folder is there already, with a file where the zones
        # folder goes: the import names it and stops before any model file.
        cwd = self.folder("blocked")
        os.makedirs(os.path.join(cwd, "model"))
        with open(os.path.join(cwd, "model", "zones"), "w") as f:
            f.write("not a folder\n")
        made, _ = self.import_file(os.path.join(FIXTURES, "two_rooms_door.xml"), "blocked", "b\n")
        self.assertEqual((made.returncode, made.stderr), (1, "morphel aborted.\n"))
        self.assertEqual(made.stdout.splitlines()[-1], "morphel_error model_not_made")
        self.assertIn("\nThe folder model/zones of the new model could not be made (File exists).\n",
                      made.stdout)
        self.assertNotIn(COMPLETE[0], made.stdout)
        self.assertEqual(glob.glob(os.path.join(cwd, "model", "cfg", "*.cfg")), [])
        self.assertTrue(os.path.isfile(os.path.join(cwd, "model", "zones")))

    def test_values_that_do_not_fit_their_fields(self):
        # Each value the model's files would hold in a field too narrow for
        # it, or a site off the globe, refuses the file before a model is
        # left; an east wall of an unknown type (whose construction the
        # database lacks) changes nothing.
        geometry = r" does not fit its field F12\.5 in the zone geometry file \(limits -99999\.99999 and " \
                   r"999999\.99999\)\."
        cases = [
            ("far", dict(origin=(1e6, 0.0, 0.0), wall_type="Bogus"), "model_too_large",
             r"gbXML import refused: the X co-ordinate 1000000\.00000 of a vertex of space room" + geometry),
            ("far_known", dict(origin=(1e6, 0.0, 0.0)), "model_too_large",
             r"the X co-ordinate 1000000\.00000 of a vertex of space room" + geometry),
            ("south", dict(origin=(0.0, -100000.0, 0.0), wall_type="Bogus"), "model_too_large",
             r"the Y co-ordinate -100000\.00000 of a vertex of space room" + geometry),
            ("high", dict(origin=(0.0, 0.0, 999998.0)), "model_too_large",
             r"the Z co-ordinate 1000001\.00000 of a vertex of space room" + geometry),
            ("wide", dict(size=(1000.0, 1000.0, 3.0), wall_type="Bogus"), "model_too_large",
             r"gbXML import refused: the base area 1000000\.00 of space room does not fit its field "
             r"F9\.2 in the zone geometry file \(limits -99999\.99 and 999999\.99\)\."),
            ("latitude", dict(location="<Latitude>1000</Latitude>"), "corrupt_input_file",
             r"gbXML import refused: the site's Latitude 1000 lies outside -90 to 90 degrees\."),
            ("south_pole", dict(location="<Latitude>-90.5</Latitude>", wall_type="Bogus"),
             "corrupt_input_file", r"the site's Latitude -90\.5 lies outside -90 to 90 degrees\."),
            ("longitude", dict(location="<Longitude>1e9</Longitude>"), "corrupt_input_file",
             r"gbXML import refused: the site's Longitude 1e9 lies outside -180 to 180 degrees\."),
            ("west", dict(location="<Longitude>-180.5</Longitude>"), "corrupt_input_file",
             r"the site's Longitude -180\.5 lies outside -180 to 180 degrees\."),
        ]
        for name, box, token, message in cases:
            with self.subTest(file=name):
                made, cwd = self.import_box(name, **box)
                self.assertEqual(self.assert_refused(made, cwd, message), "morphel_error " + token)
        # Values at the edges of their fields and of the globe make a model
        # whose files hold them.
        edges = [("corner", dict(origin=(999995.0, -99999.0, 999996.0), wall_type="Bogus",
                                 location="<Latitude>-90</Latitude><Longitude>180</Longitude>"),
                  r"\*vertex,999999\.00000,-99996\.00000,999999\.00000 ", r"\n-90\.000 +0\.000 +# latitude"),
                 ("floor", dict(size=(999.0, 1000.0, 3.0), location="<Latitude>90</Latitude>"),
                  r"\*base_list,1,1,999000\.00 0 ", r"\n 90\.000 +0\.000 +# latitude")]
        for name, box, geometry, site in edges:
            with self.subTest(file=name):
                made, cwd = self.import_box(name, **box)
                self.assertEqual((made.returncode, made.stderr), (0, ""), made.stdout[-3000:])
                self.assertEqual(made.stdout.splitlines()[-2:], COMPLETE)
                with open(os.path.join(cwd, "model", "zones", "room_01.geo")) as f:
                    self.assertRegex(f.read(), geometry)
                with open(glob.glob(os.path.join(cwd, "model", "cfg", "*.cfg"))[0]) as f:
                    self.assertRegex(f.read(), site)

    @unittest.skipUnless(SAMPLES, "no folder of real gbXML exports")
    def test_every_real_export_becomes_a_model_or_names_its_limit(self):
        files = sorted(glob.glob(os.path.join(SAMPLES, "*.xml")))

        def run(path):
            name = os.path.splitext(os.path.basename(path))[0]
            made, cwd = self.import_file(path, name, "b\n")
            return name, path, made, cwd

        with ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
            runs = list(pool.map(run, files))
        models = []
        for name, path, made, cwd in runs:
            with self.subTest(file=name):
                if made.returncode == 0:
                    expected = Expected(path)
                    models.append((name,) + self.assert_model(name, expected, made, cwd))
                    self.assert_families_and_facing(name, made, models[-1][2])
                    if name == "revitmep2011_two_story_education":
                        # Two rooms the file gives no ceiling over part of
                        # their floor (92.7 and 52.1 m2).
                        self.assert_volumes(name, expected, models[-1][2],
                                            {"sp-104-Thyme_Rm", "sp-209-Corridor"})
                else:
                    token = self.assert_refused(made, cwd,
                                                r"gbXML import refused: .*(limit|at most \d+)")
                    self.assertEqual(token, "morphel_error model_too_large")
        self.assertTrue(models)
        with ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
            conversions = list(pool.map(lambda m: self.conversions(m[1]), models))
        for (name, _, model), converted in zip(models, conversions):
            with self.subTest(file=name):
                self.assert_converts(model, converted)

if __name__ == "__main__":
    unittest.main()
