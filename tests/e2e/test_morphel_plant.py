"""End-to-end runs of morphel on models with a plant network: the plant
network description, its binary plant component database (written here in
its fixed-record layout) and a TRNSYS component's data file are read with
the model, and the model converts to DXF; a plant network that cannot be
read fails the conversion."""

import os
import shutil
import struct
import tempfile
import unittest

from test_morphel_dxf import ezdxf
from e2e_files import run_program, short_stage

ROADS = "halv>dxf +networks"

MORPHEL = os.environ.get("MORPHEL", "")
STAGE = short_stage()
SOURCE = os.environ.get("HALV_SOURCE_DIR", "")
EXAMPLE = os.path.join(SOURCE, "examples", "model")
FIXTURES = os.path.join(SOURCE, "tests", "fixtures")

RECORD = 80

# A heating loop: boiler and pump from the database, a TRNSYS tank.
PLANT = """* Plant
plant network of the example model
Heating loop of the example model
  3  2
boiler  1
  0
  2
 12.5 4180.0
pump  2
  0
  1
 5.0
tank  85
  0
  0
  3
pump 1 3 boiler 1 1.0
tank 1 3 pump 1 1.0
boiler 1 3 tank 2 1.0
  1
tank 1 0 2 0
  0
"""


def text(value, length):
    return value.encode("ascii").ljust(length, b" ")[:length]


def words(*values):
    return struct.pack("<%di" % len(values), *values).ljust(RECORD, b"\0")


def plant_database():
    """Records of 20 four-byte words: the marker, the entry count, the entry
    index, then each entry's start record, description and parameter names."""
    entries = {1: (310, 2, ["Component total mass (kg)", "Heat capacity (J/kgK)"]),
               2: (240, 1, ["Component total mass (kg)"]),
               85: (850, 0, [])}
    records = [text(" PLANT COMPONENT DATABASE", RECORD), words(85, 0)] + [b""] * 23
    start = {}
    for number, (code, nodes, names) in sorted(entries.items()):
        start[number] = len(records) + 1
        records.append(words(0, code, 0, 0, 0, 0, nodes, 1, len(names)))
        records.append(words())
        records.append(text("entry %d" % number, RECORD))
        records += [words()] * 3
        records += [text(name, 68) + words()[:12] for name in names]
    index = [start.get(k, start[1]) for k in range(1, 461)]
    for r in range(23):
        records[2 + r] = words(*index[20 * r:20 * r + 20])
    return b"".join(records)


@unittest.skipUnless(MORPHEL and os.path.exists(MORPHEL), "morphel is not built")
class MorphelPlant(unittest.TestCase):
    def setUp(self):
        self.home = tempfile.mkdtemp(prefix="ph")
        self.work = tempfile.mkdtemp(prefix="pw")
        with open(os.path.join(self.home, ".halvrc"), "w") as f:
            f.write("*HALVRC\n*db_defaults,Standard defaults,%s/default\n*end\n" % STAGE)
        model = self.path("model")
        shutil.copytree(EXAMPLE, model)
        for folder in ("nets", "dbs", "trnsys"):
            os.makedirs(os.path.join(model, folder))
        with open(self.path("model", "dbs", "plant.db"), "wb") as f:
            f.write(plant_database())
        shutil.copy(os.path.join(FIXTURES, "sidefiles", "trnsysInput5.txt"),
                    self.path("model", "trnsys", "trnsysInput3.txt"))
        self.write_plant(PLANT)
        cfg = self.path("model", "cfg", "example.cfg")
        with open(cfg) as f:
            config = f.read()
        config = config.replace("*indx    1 # Building only", "*indx    3 # Building and plant")
        config = config.replace("* DATABASES\n", "* DATABASES\n*pdb  ../dbs/plant.db\n")
        config += "* Plant\n../nets/heat.pln\n* Boundary\nnone\n"
        with open(cfg, "w") as f:
            f.write(config)

    def tearDown(self):
        shutil.rmtree(self.home, ignore_errors=True)
        shutil.rmtree(self.work, ignore_errors=True)

    def path(self, *names):
        return os.path.join(self.work, *names)

    def write_plant(self, plant):
        with open(self.path("model", "nets", "heat.pln"), "w") as f:
            f.write(plant)

    def convert(self, *options):
        env = dict(os.environ, HOME=self.home, USER="guest")
        return run_program(self, [MORPHEL, *options, "-if", "halv", "-in",
                                  "model/cfg/example.cfg", "-of", "dxf", "-out", "ex.dxf"],
                           cwd=self.work, env=env, capture_output=True, text=True, timeout=120)

    def test_model_with_a_plant_network_converts_to_dxf(self):
        result = self.convert("-v")
        self.assertEqual((result.returncode, result.stderr), (0, ""), result.stdout)
        self.assertIn("Reading plant network description...", result.stdout)
        self.assertIn(" The plant network contains  3 components from ../dbs/plant.db",
                      result.stdout)
        self.assertIn("Plant network file successfully scanned.", result.stdout)
        self.assertEqual(result.stdout.splitlines()[-1], " End of conversion.")
        self.assertTrue(os.path.getsize(self.path("ex.dxf")) > 0)
        if ezdxf is not None:
            drawing = ezdxf.readfile(self.path("ex.dxf"))
            self.assertTrue(len(drawing.modelspace()) > 0)
        # Without -v the plant is read silently.
        result = self.convert()
        self.assertEqual(result.returncode, 0, result.stdout)
        self.assertNotIn("successfully scanned", result.stdout)

    def test_plant_network_that_cannot_be_read_fails_the_conversion(self):
        cases = {
            "ratio": (PLANT.replace("pump 1 3 boiler 1 1.0", "pump 1 3 boiler 1 2.0"),
                      " Circuit mass div ratio out of range."),
            "parameters": (PLANT.replace("  2\n 12.5 4180.0", "  3\n 12.5 4180.0 1"),
                           "Invalid no of parameters for component  1 found  3 expecting  2"),
            "containment": (PLANT.replace("tank 1 0 2 0", "tank 1 0 3 0"),
                       " Building/plant connection error."),
        }
        for name, (plant, shown) in cases.items():
            with self.subTest(name):
                self.write_plant(plant)
                result = self.convert()
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn(shown, result.stdout)
                self.assertIn("Plant network scanned, but with problems!", result.stdout)
                self.assertEqual(result.stdout.splitlines()[-1], "morphel_error corrupt_input_file")
                self.assertEqual(result.stderr, "morphel aborted.\n")
        os.remove(self.path("model", "trnsys", "trnsysInput3.txt"))
        self.write_plant(PLANT)
        result = self.convert()
        self.assertEqual(result.returncode, 1, result.stdout)
        self.assertIn("TRNSYS input file error: ../trnsys/trnsysInput3.txt", result.stdout)
        self.assertEqual(result.stdout.splitlines()[-1], "morphel_error corrupt_input_file")


if __name__ == "__main__":
    unittest.main()
