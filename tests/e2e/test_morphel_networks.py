"""End-to-end conversions by the real morphel of the bundled example model
when it names a network: a tagged flow network with contaminants, a graphic
network, and an electrical network."""

import os
import shutil
import subprocess
import tempfile
import unittest

from e2e_files import run_program, short_stage

ROADS = "halv>dxf halv>vrml +networks"

MORPHEL = os.environ.get("MORPHEL", "")
STAGE = short_stage()
SOURCE = os.environ.get("HALV_SOURCE_DIR", "")
EXAMPLE = os.path.join(SOURCE, "examples", "model")
CFG = "model/cfg/example.cfg"

TAGGED = """*Flow_network 1.0
*Date,Sat Feb  1 10:00:00 2025
*Doc,Air flow between the three rooms and the outside
*Domain,Flow,2  # domain for this network
*windpressure,1.000  # wind speed reduction
*node,office,1,0,office,-
2.500,2.000,1.500,20.0000,0.0000,60.0000
*node,corridor,1,0,corridor,-
6.000,2.000,1.500,office      ,0.0000,30.0000
*node,store,1,0,store,-
8.500,2.000,1.500,18.0000,0.0000,20.0000
*node,south,1,3,office,-
2.500,-1.000,1.500,10.0000,0.6000,180.0000
*cmp,door,office,-,130,5,0
0,5.000,2.000,1.000,Specific air flow door
1.0,0.9,2.1,1.0,0.65
*cmp,crack,-,-,120,3,0
0,2.500,0.000,1.500,Specific air flow crack
1.0,0.002,3.0
*cnn,office,  1.000,corridor,  1.000,door
*cnn,corridor,  1.000,store,  1.000,door
*cnn,south,  0.000,office,  0.000,crack
*End_network
"""

CONTAMINANTS = """# carbon dioxide in the three rooms
../nets/example.net
SECTION_1
1 1
SECTION_2
CO2
400 400 400 400 400 400 400 400 400 400 400 400
400 400 400 400 400 400 400 400 400 400 400 400
0
SECTION_3
SECTION_4
CO2 at the nodes
office 1 450.0
corridor 2 430.0
store 3 420.0
SECTION_5
0
SECTION_6
0
SECTION_7
office 1 0
corridor 2 0
store 3 0
"""

ATTRIBUTE = "flow,%s,-,-,%s,0,999,user,%s\n"


def icon(index, name, attributes, z):
    lines = "*Icon,%d,%s,flow_icon,0\n*Attribute,%d\n" % (index, name, len(attributes))
    lines += "".join(ATTRIBUTE % a for a in attributes)
    return lines + "*End_attribute\n*Where,1.0,1.0,%s\n*End_icon\n" % z


GRAPHIC = (
    "*Graphical_network 1.2\n*Domain,Flow,2\n*End_header\n*Nb_icons,3\n"
    + icon(1, "office", [("intg", "0", "type"), ("intg", "1", "fluid"),
                         ("text", "20.0", "temperature"), ("real", "60.0", "volume")], "1.5")
    + icon(2, "door", [("intg", "130", "type"), ("real", "1.0", "fluid"), ("real", "0.9", "w"),
                       ("real", "2.1", "h"), ("real", "1.0", "ref"), ("real", "0.65", "cd")],
           "1.0")
    + icon(3, "corridor", [("intg", "0", "type"), ("intg", "1", "fluid"),
                           ("text", "office", "temperature"), ("real", "30.0", "volume")], "1.5")
    + "*Nb_connections,2\n*Conn,office,1,door,2\n1,1\n*Conn,door,2,corridor,3\n2,1\n"
    "*End_connections\n*End_network\n")


@unittest.skipUnless(MORPHEL and os.path.exists(MORPHEL), "morphel is not built")
class MorphelNetworks(unittest.TestCase):
    def setUp(self):
        self.home = tempfile.mkdtemp(prefix="mh")
        self.work = tempfile.mkdtemp(prefix="mw")
        with open(os.path.join(self.home, ".halvrc"), "w") as f:
            f.write("*HALVRC\n*db_defaults,Standard defaults,%s/default\n*end\n" % STAGE)
        shutil.copytree(EXAMPLE, os.path.join(self.work, "model"))
        os.makedirs(os.path.join(self.work, "model", "nets"))

    def tearDown(self):
        shutil.rmtree(self.home, ignore_errors=True)
        shutil.rmtree(self.work, ignore_errors=True)

    def write(self, name, text):
        with open(os.path.join(self.work, name), "w") as f:
            f.write(text)

    def name_network(self, kind, name, links, keywords=""):
        """The example's configuration with a network of the kind and links."""
        path = os.path.join(self.work, CFG)
        with open(path) as f:
            text = f.read()
        text = text.replace("   0   # no fluid flow network",
                            "%d\n../nets/%s\n%s" % (kind, name, links))
        text = text.replace("* PROJ LOG", keywords + "* PROJ LOG")
        with open(path, "w") as f:
            f.write(text)

    def convert(self, out_format, out_name, *options):
        env = dict(os.environ, HOME=self.home, USER="guest")
        result = run_program(self, [MORPHEL, *options, "-if", "halv", "-in", CFG, "-of",
                                    out_format, "-out", out_name], cwd=self.work, env=env,
                             capture_output=True, text=True, timeout=120)
        self.assertEqual((result.returncode, result.stderr), (0, ""), result.stdout)
        self.assertEqual(result.stdout.splitlines()[-1], " End of conversion.")
        return result.stdout

    def read_dxf_layers(self, name):
        script = ("import ezdxf, sys\n"
                  "doc = ezdxf.readfile(sys.argv[1])\n"
                  "print(*sorted(l.dxf.name for l in doc.layers))\n")
        result = subprocess.run(["/usr/bin/python3", "-c", script, os.path.join(self.work, name)],
                                capture_output=True, text=True, timeout=60)
        self.assertEqual(result.returncode, 0, result.stderr)
        return set(result.stdout.split())

    def convert_both(self, nodes):
        """Both exports end well, and the report of the model (-v) shows the
        zones' flow nodes as the network's reader read them."""
        for out_format, out_name in (("dxf", "ex.dxf"), ("vrml", "ex.wrl")):
            said = self.convert(out_format, out_name, "-v")
            self.assertIn("Building zone/flow node association:\n"
                          " Zone >office corridor store\n Node >%s\n" % nodes, said)
        self.assertTrue({"OFFICE", "CORRIDOR", "STORE"} <= self.read_dxf_layers("ex.dxf"))
        with open(os.path.join(self.work, "ex.wrl")) as f:
            self.assertTrue(f.read().startswith("#VRML V2.0 utf8\n"))

    def test_tagged_flow_network_with_contaminants(self):
        self.write("model/nets/example.net", TAGGED)
        self.write("model/nets/example.ctm", CONTAMINANTS)
        self.name_network(3, "example.net", "office corridor store",
                          "*ctm ../nets/example.ctm\n")
        self.convert_both("office corridor store")

    def test_contaminants_past_their_store_are_reported_and_the_model_exported(self):
        # 31 source/sink models pass the 30 the store holds: the reader's
        # FAILURE report and its warning, the configuration reader's line,
        # and the exports, which carry no contaminants, are made.
        self.write("model/nets/example.net", TAGGED)
        self.write("model/nets/example.ctm", CONTAMINANTS.replace("SECTION_6\n0\n",
                                                                  "SECTION_6\n31\n"))
        self.name_network(3, "example.net", "office corridor store",
                          "*ctm ../nets/example.ctm\n")
        for out in ("dxf", "vrml"):
            with self.subTest(output=out):
                said = self.convert(out, "ex." + out)
                self.assertIn("\nFAILURE: in ../nets/example.ctm: 31\n"
                              " the   value (31) > allowable maximum 30!\n"
                              " Warning:  error reading contaminant file\n"
                              " \nProblem scanning contaminants file!\n", said)

    def test_graphic_network(self):
        self.write("model/nets/example.gnf", GRAPHIC)
        self.name_network(2, "example.gnf", "office corridor 0")
        self.convert_both("office corridor ---")

    def test_electrical_network_is_named_only(self):
        # The configuration names the network; its file is read by its own
        # operations, not with the model.
        shutil.copyfile(os.path.join(SOURCE, "tests", "fixtures", "networks", "office.enf"),
                        os.path.join(self.work, "model", "nets", "example.enf"))
        path = os.path.join(self.work, CFG)
        with open(path) as f:
            text = f.read()
        with open(path, "w") as f:
            f.write(text.replace("* PROJ LOG", "*pnt ../nets/example.enf\n* PROJ LOG"))
        self.convert("dxf", "ex.dxf")
        self.assertTrue({"OFFICE", "CORRIDOR", "STORE"} <= self.read_dxf_layers("ex.dxf"))

    def test_network_that_cannot_be_read_fails_the_run(self):
        self.write("model/nets/example.net", "*Flow_network 1.0\n*cnn,a,0,b,0,c\n")
        self.name_network(3, "example.net", "0 0 0")
        env = dict(os.environ, HOME=self.home, USER="guest")
        result = run_program(self, [MORPHEL, "-if", "halv", "-in", CFG, "-of", "dxf", "-out",
                                    "ex.dxf"], cwd=self.work, env=env, capture_output=True,
                             text=True, timeout=120)
        self.assertEqual(result.returncode, 1)
        self.assertIn("Problem scanning flow network file, aborting cfg scan!", result.stdout)
        self.assertEqual(result.stdout.splitlines()[-1], "morphel_error corrupt_input_file")

    def test_a_network_value_that_is_no_number_fails_the_run(self):
        # A node volume past the old F9.4 field, as an earlier writer left it
        # (asterisks), is no number: the model is not read as if the volume
        # were what the store held before. The same volume written whole reads.
        self.name_network(3, "example.net", "office corridor store")
        env = dict(os.environ, HOME=self.home, USER="guest")
        for volume, status in (("12345.0000", 0), ("*********", 1)):
            with self.subTest(volume=volume):
                self.write("model/nets/example.net",
                           TAGGED.replace("20.0000,0.0000,60.0000", "20.0000,%s,60.0000" % volume))
                result = run_program(self, [MORPHEL, "-if", "halv", "-in", CFG, "-of", "dxf",
                                            "-out", "ex.dxf"], cwd=self.work, env=env,
                                     capture_output=True, text=True, timeout=120)
                self.assertEqual(result.returncode, status, result.stdout)
                last = result.stdout.splitlines()[-1]
                if status == 0:
                    self.assertEqual(last, " End of conversion.")
                else:
                    self.assertIn("EMF3DREAD: conversion error in\n"
                                  "2.500,2.000,1.500,20.0000,*********,60.0000\n", result.stdout)
                    self.assertEqual(last, "morphel_error corrupt_input_file")


if __name__ == "__main__":
    unittest.main()
