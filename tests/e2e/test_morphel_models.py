"""End-to-end conversions of the bundled example model by the real morphel:
DXF (read back with ezdxf), viewer, THF and VRML with its HTML page."""

import os
import re
import shutil
import subprocess
import tempfile
import unittest

from e2e_files import read_geometry, run_program, short_stage

ROADS = "halv>dxf halv>thf halv>viewer halv>vrml"

MORPHEL = os.environ.get("MORPHEL", "")
STAGE = short_stage()
SOURCE = os.environ.get("HALV_SOURCE_DIR", "")
EXAMPLE = os.path.join(SOURCE, "examples", "model")
CFG = "model/cfg/example.cfg"

@unittest.skipUnless(MORPHEL and os.path.exists(MORPHEL), "morphel is not built")
class MorphelModels(unittest.TestCase):
    def setUp(self):
        self.home = tempfile.mkdtemp(prefix="mh")
        self.work = tempfile.mkdtemp(prefix="mw")
        with open(os.path.join(self.home, ".halvrc"), "w") as f:
            f.write("*HALVRC\n*db_defaults,Standard defaults,%s/default\n*end\n" % STAGE)
        shutil.copytree(EXAMPLE, os.path.join(self.work, "model"))

    def tearDown(self):
        shutil.rmtree(self.home, ignore_errors=True)
        shutil.rmtree(self.work, ignore_errors=True)

    def morphel(self, *args):
        env = dict(os.environ, HOME=self.home, USER="guest")
        return run_program(self, [MORPHEL, *args], cwd=self.work, env=env,
                           capture_output=True, text=True, timeout=120)

    def convert(self, out_format, out_name, *extra):
        result = self.morphel("-if", "halv", "-in", CFG, "-of", out_format, "-out", out_name,
                              *extra)
        self.assertEqual((result.returncode, result.stderr), (0, ""), result.stdout)
        self.assertEqual(result.stdout.splitlines()[-1], " End of conversion.")
        return self.read(out_name)

    def read(self, name):
        with open(os.path.join(self.work, name)) as f:
            return f.read()

    def read_dxf(self, name):
        script = (
            "import ezdxf, sys\n"
            "doc = ezdxf.readfile(sys.argv[1])\n"
            "print('LAYERS', *sorted(l.dxf.name for l in doc.layers))\n"
            "print('BLOCKS', len(doc.modelspace().query('INSERT')))\n"
            "for p in doc.modelspace().query('POLYLINE'):\n"
            "    print('POLY', p.dxf.layer, *(' '.join('%.1f' % c for c in v.dxf.location)\n"
            "                                 for v in p.vertices), sep='|')\n")
        result = subprocess.run(["/usr/bin/python3", "-c", script, os.path.join(self.work, name)],
                                capture_output=True, text=True, timeout=60)
        self.assertEqual(result.returncode, 0, result.stderr)
        return result.stdout.splitlines()

    def test_dxf_with_and_without_obstructions(self):
        for extra, blocks in (((), 0), (("-obs",), 1)):
            with self.subTest(extra=extra):
                self.convert("dxf", "ex.dxf", *extra)
                lines = self.read_dxf("ex.dxf")
                layers = set(lines[0].split()[1:])
                self.assertTrue({"0", "1", "OFFICE", "CORRIDOR", "STORE", "OBS_OFFICE"} <= layers)
                self.assertEqual(lines[1], "BLOCKS %d" % blocks)
                polys = [line.split("|") for line in lines if line.startswith("POLY")]
                # One polyline per surface, in zone and surface order, in millimetres.
                expected = []
                for zone in ("office", "corridor", "store"):
                    v, surfaces, _ = read_geometry(
                        os.path.join(self.work, "model", "zones", zone + ".geo"))
                    for s in surfaces:
                        expected.append([zone.upper()] + [
                            " ".join("%.1f" % (c * 1000) for c in v[i - 1]) for i in s])
                self.assertEqual([p[1:] for p in polys], expected)

    def test_viewer_and_thf(self):
        gen = self.convert("viewer", "ex.gen").splitlines()
        self.assertEqual([l for l in gen if l.startswith("GEN ")],
                         ["GEN OFFICE      ", "GEN CORRIDOR    ", "GEN STORE       "])
        self.assertEqual(gen[1].split(), ["12", "7"])
        thf = self.convert("thf", "ex.thf")
        self.assertTrue(thf.strip())

    def test_vrml_world_and_page(self):
        world = self.convert("vrml", "ex.wrl")
        page = self.read("example.html")
        self.assertTrue(world.startswith("#VRML V2.0 utf8\n \n# VRML materials derived from "
                                         "Halvetra constructions...\n"))
        # Every construction of the installed database becomes an appearance,
        # and every one that a surface uses is defined before it is used.
        defined = set(re.findall(r"appearance DEF (\w+) Appearance", world))
        used = set(re.findall(r"appearance USE (\w+)", world))
        self.assertIn("Solid_extern_wall", defined)
        self.assertIn("Glass_dbl_glz", defined)
        self.assertTrue(used and used <= defined, used - defined)
        for value in re.findall(r"(?:diffuseColor|specularColor|transparency)((?: +-?[\d.]+)+)",
                                world):
            for number in value.split():
                self.assertTrue(0.0 <= float(number) <= 1.0, value)
        self.assertEqual(world.count("IndexedFaceSet {"), 19 + 6)
        # No face set claims to be convex; every surface is solid, so that a
        # viewer draws one of its two faces at a time, and so are the
        # obstruction's faces but its first.
        self.assertEqual(world.count("\n        convex FALSE\n"), 19 + 6)
        self.assertEqual(world.count("\n        solid TRUE\n"), 19 + 5)
        self.assertEqual(world.count("{"), world.count("}"))
        self.assertEqual(world.count("["), world.count("]"))
        self.assertIn("        coord DEF COORD_office Coordinate { point [\n"
                      "   0.00000   0.00000   0.00000,\n"
                      "   5.00000   0.00000   0.00000,\n", world)
        self.assertIn("# zone office      obstructions start here....", world)
        self.assertIn('  url [ "example.html#shed" ]', world)
        # One table on the page per surface, each the target of its anchor.
        anchors = re.findall(r'url \[ "example\.html#(\w+:\w+)" \]', world)
        self.assertEqual(len(anchors), 19)
        self.assertEqual(re.findall(r'<a name="([^"]+)">About ', page), anchors)
        self.assertTrue(page.startswith("<html>\n<head>\n<title>example%s</title>\n" % (" " * 25)))
        self.assertIn("  2    2.000 180.   0. window       DC_6 VERT dbl_glz       EXTERIOR",
                      page)

    def test_failed_conversion_reports_and_exits_1(self):
        result = self.morphel("-if", "halv", "-in", "model/cfg/none.cfg", "-of", "vrml",
                              "-out", "ex.wrl")
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stdout.splitlines()[-1], "morphel_error unknown_input_file")
        self.assertEqual(result.stderr, "morphel aborted.\n")

    def test_vrml_without_its_databases_fails(self):
        # A defaults file whose databases do not exist: the world cannot get
        # its appearances, so the run fails instead of ending normally.
        defaults = os.path.join(self.home, "default")
        with open(os.path.join(STAGE, "default")) as f:
            text = f.read()
        with open(defaults, "w") as f:
            f.write(text.replace(STAGE + "/databases/material.db", self.home + "/none.db"))
        with open(os.path.join(self.home, ".halvrc"), "w") as f:
            f.write("*HALVRC\n*db_defaults,Standard defaults,%s\n*end\n" % defaults)
        result = self.morphel("-if", "halv", "-in", CFG, "-of", "vrml", "-out", "ex.wrl")
        self.assertEqual(result.returncode, 1, result.stdout)
        self.assertEqual(result.stdout.splitlines()[-1], "morphel_error vrml_databases_not_loaded")
        self.assertEqual(result.stderr, "morphel aborted.\n")

    def test_value_out_of_range_in_a_zone_file_fails_the_export(self):
        # The office's shading list names a surface 999, or its obstruction
        # file a grid of 999 divisions or a block origin it cannot convert:
        # the reader reports the value as not allowable or as no number, so
        # no export claims to be complete.
        office = os.path.join(self.work, "model", "zones", "office.geo")
        with open(office) as f:
            geometry = f.read()
        with open(os.path.join(self.work, CFG)) as f:
            cfg = f.read()
        self.assertIn("*shad_calc,none  # no temporal shading requested\n", geometry)
        self.assertIn("*geo ../zones/office.geo  # geometry\n", cfg)
        cases = {
            "shading list": ("zones/office.geo", geometry.replace(
                "*shad_calc,none  # no temporal shading requested\n",
                "*shad_calc,list  3 # list of surfs\n  1999  2  3\n"),
                "FAILURE: in ../zones/office.geo: 1999 2 3\n"
                " the lstsfcalc value (1999) > allowable maximum 120!\n"),
            "obstruction grid": ("zones/office.obs",
                                 "# obstructions of the office\n 0. 0.\n 0\n20 999\n",
                                 "FAILURE: in ../zones/office.obs: 20 999\n"
                                 " the surf shd grid Z value (999) > allowable maximum 120!\n"),
            "obstruction block": ("zones/office.obs",
                                  "# obstructions of the office\n 0. 0.\n 1\n"
                                  "********* 0 0 1 1 1 0\n20 20\n",
                                  "Failed in ../zones/office.obs: conversion of obs X org value"
                                  " in *********\n"),
        }
        for case, (name, text, report) in cases.items():
            shutil.rmtree(os.path.join(self.work, "model"))
            shutil.copytree(EXAMPLE, os.path.join(self.work, "model"))
            with open(os.path.join(self.work, "model", name), "w") as f:
                f.write(text)
            if name.endswith(".obs"):
                with open(os.path.join(self.work, CFG), "w") as f:
                    f.write(cfg.replace("*geo ../zones/office.geo  # geometry\n",
                                        "*geo ../zones/office.geo  # geometry\n"
                                        "*obs ../zones/office.obs\n"))
            for out in ("dxf", "viewer", "thf", "vrml"):
                with self.subTest(case=case, output=out):
                    result = self.morphel("-if", "halv", "-in", CFG, "-of", out, "-out",
                                          "ex.out", "-obs")
                    self.assertIn(report, result.stdout)
                    self.assertEqual((result.returncode, result.stderr),
                                     (1, "morphel aborted.\n"))
                    self.assertEqual(result.stdout.splitlines()[-1],
                                     "morphel_error corrupt_input_file")
                    self.assertEqual(os.listdir(self.work), ["model"])

    def test_zone_that_cannot_be_read_fails_every_export(self):
        # A zone file that is missing or broken leaves no output that looks
        # complete: the run fails and writes nothing.
        store = os.path.join(self.work, "model", "zones", "store.geo")
        with open(store) as f:
            text = f.read()
        broken = {"missing": None,
                  "broken edges": text.replace("*edges,4,", "*edges,4,1,x,", 1)}
        for case, content in broken.items():
            if os.path.exists(store):
                os.remove(store)
            if content is not None:
                with open(store, "w") as f:
                    f.write(content)
            for out, files in (("dxf", ["ex.out"]), ("viewer", ["ex.out"]),
                               ("thf", ["ex.out"]), ("vrml", ["ex.out", "example.html"])):
                with self.subTest(case=case, output=out):
                    result = self.morphel("-if", "halv", "-in", CFG, "-of", out, "-out", "ex.out")
                    self.assertEqual(result.returncode, 1, result.stdout)
                    self.assertEqual(result.stdout.splitlines()[-1],
                                     "morphel_error corrupt_zone_file")
                    self.assertEqual(result.stderr, "morphel aborted.\n")
                    for name in files:
                        self.assertFalse(os.path.exists(os.path.join(self.work, name)), name)


if __name__ == "__main__":
    unittest.main()
