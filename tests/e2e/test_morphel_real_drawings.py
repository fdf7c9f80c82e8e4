"""The real morphel on real drawings written by other programs, when their
folder is there (HALV_REAL_DRAWINGS, or shared/data/dxf beside the project):
each converts to a model that converts back to DXF, or is refused with a
message that names the limit it meets. The drawings are read where they
are; only a working copy of each is made in a temporary folder."""

import glob
import os
import re
import shutil
import unittest
from concurrent.futures import ThreadPoolExecutor

from e2e_files import StagedHomeTest, shared_data_folder

ROADS = "dxf>halv halv>dxf"

MORPHEL = os.environ.get("MORPHEL", "")
SOURCE = os.environ.get("HALV_SOURCE_DIR", "")
FOLDER = shared_data_folder(SOURCE, "HALV_REAL_DRAWINGS", "dxf", "*.dxf")
# What a refusal names: a store's limit with the layer or entity that met
# it, or a drawing that holds no zone; then the token line.
REFUSAL = re.compile(r"The drawing \S+ (has more than \d+ [a-z ]+ \(.+\)|gives no zones)\.$")
TOKENS = ("morphel_error model_too_large", "dxf2v_error no_zones")


@unittest.skipUnless(MORPHEL and os.path.exists(MORPHEL), "morphel is not built")
@unittest.skipUnless(FOLDER, "no folder of real drawings")
class MorphelRealDrawings(StagedHomeTest):
    prefix = "rd"

    def morphel(self, cwd, *args):
        return self.run_morphel_in(cwd, *args, errors="replace")

    def convert(self, drawing):
        """Imports one drawing and, when it gave a model, exports that model
        as DXF; returns what a test needs to judge both runs."""
        name = os.path.splitext(os.path.basename(drawing))[0]
        cfg = os.path.join(self.work, name, "cfg")
        os.makedirs(cfg)
        os.makedirs(os.path.join(self.work, name, "zones"))
        shutil.copy(drawing, os.path.join(cfg, "in.dxf"))
        made = self.morphel(cfg, "-if", "dxf", "-in", "in.dxf", "-of", "halv", "-out", "m.cfg")
        back = None
        if made.returncode == 0:
            back = self.morphel(cfg, "-if", "halv", "-in", "m.cfg", "-of", "dxf", "-out",
                                "back.dxf")
        return name, cfg, made, back

    def test_every_drawing_gives_a_model_or_names_its_limit(self):
        drawings = sorted(glob.glob(os.path.join(FOLDER, "*.dxf")))
        with ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
            runs = list(pool.map(self.convert, drawings))
        for name, cfg, made, back in runs:
            with self.subTest(drawing=name):
                lines = made.stdout.splitlines()
                if made.returncode == 0:
                    self.assertEqual((made.stderr, lines[-1]), ("", " End of conversion."))
                    with open(os.path.join(cfg, "m.cfg")) as f:
                        zones = [line for line in f if line.startswith("*zon ")]
                    self.assertTrue(zones)
                    self.assertEqual((back.returncode, back.stderr), (0, ""), back.stdout)
                    with open(os.path.join(cfg, "back.dxf")) as f:
                        text = f.read()
                    self.assertTrue(text.endswith("  0\nEOF\n"))
                    # One polyline per surface of the model.
                    with open(os.path.join(cfg, "m.cnn")) as f:
                        surfaces = int(f.read().splitlines()[2].split()[0])
                    self.assertEqual(text.count("\nPOLYLINE\n"), surfaces)
                else:
                    self.assertEqual((made.returncode, made.stderr), (1, "morphel aborted.\n"),
                                     made.stdout)
                    # The message may be wrapped at 100 columns.
                    self.assertTrue(REFUSAL.search(" ".join(lines[-3:-1])), "\n".join(lines[-3:]))
                    self.assertIn(lines[-1], TOKENS)
                    self.assertFalse(os.path.exists(os.path.join(cfg, "m.cfg")))


if __name__ == "__main__":
    unittest.main()
