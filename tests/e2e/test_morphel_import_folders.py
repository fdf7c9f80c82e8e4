"""The real morphel's imports into a folder that already holds files of the
user's: a gbXML import replaces none of them unless the user answers yes to
replacing it, and an import that fails (gbXML, or DXF with and without
`-u upgrade`) leaves every folder and file it found byte for byte, and no
folder or file of its own."""

import os
import re
import shutil
import unittest

from e2e_files import StagedHomeTest

MORPHEL = os.environ.get("MORPHEL", "")
SOURCE = os.environ.get("HALV_SOURCE_DIR", "")
GBXML = os.path.join(SOURCE, "examples", "gbxml", "two_rooms.xml")
MODEL3 = os.path.join(SOURCE, "tests", "fixtures", "config", "model3")
QUESTION = "Overwrite file? [Y]es [N]o ?"
# The files of the model the two rooms become that the user may have put
# there before (the transparent constructions file is read when it is there,
# and a configuration there refuses the import at once).
USERS_FILES = ["zones/Room_A.geo", "zones/Room_A.opr", "zones/Room_A.con", "zones/Room_B.geo",
               "zones/Room_B.con", "zones/Room_B.opr", "doc/Rooms_door.log",
               "ctl/Rooms_door.ctl", "cfg/Rooms_door.cnn"]
SCRATCH = re.compile(r"\.[A-Za-z0-9]{6}$")
REGISTRATION = ("* CONFIGURATION4.0\n# registration only, written by hand\n"
                "*date Mon Jan  1 00:00:00 2024\n*root reg\n"
                "*zonpth  ./                       # path to zones\n"
                "*indx    0 # Registration only\n"
                " 50.000    0.000   # Latitude & Longitude diff\n"
                "      1    0.200   # Site exposure & ground refl\n"
                "* DATABASES\n*year  2024 # assessment year\n* PROJ LOG\nreg.log\n"
                "* Building\nold title\n")


def box_faces(x0, dx, dy, dz):
    """The six faces of a box standing on the ground at x0, outward."""
    x1 = x0 + dx
    return [
        [(x0, 0, 0), (x0, dy, 0), (x1, dy, 0), (x1, 0, 0)],
        [(x0, 0, dz), (x1, 0, dz), (x1, dy, dz), (x0, dy, dz)],
        [(x0, 0, 0), (x1, 0, 0), (x1, 0, dz), (x0, 0, dz)],
        [(x1, 0, 0), (x1, dy, 0), (x1, dy, dz), (x1, 0, dz)],
        [(x1, dy, 0), (x0, dy, 0), (x0, dy, dz), (x1, dy, dz)],
        [(x0, dy, 0), (x0, 0, 0), (x0, 0, dz), (x0, dy, dz)],
    ]


def drawing(rooms):
    """An R12 drawing text: a layer per room and a box of 3DFACEs on each,
    side by side, in millimetres."""
    g = ["0", "SECTION", "2", "TABLES", "0", "TABLE", "2", "LAYER", "70", str(len(rooms))]
    for name in rooms:
        g += ["0", "LAYER", "2", name, "70", "0", "62", "7", "6", "CONTINUOUS"]
    g += ["0", "ENDTAB", "0", "ENDSEC", "0", "SECTION", "2", "ENTITIES"]
    for n, name in enumerate(rooms):
        for face in box_faces(4000 * n, 4000, 3000, 2700):
            g += ["0", "3DFACE", "8", name]
            for k, corner in enumerate(face):
                for axis, value in enumerate(corner):
                    g += [str(10 * (axis + 1) + k), "%.1f" % value]
    g += ["0", "ENDSEC", "0", "EOF"]
    return "\n".join(g) + "\n"


@unittest.skipUnless(MORPHEL and os.path.exists(MORPHEL), "morphel is not built")
class ImportIntoTheUsersFolder(StagedHomeTest):
    prefix = "if"

    def setUp(self):
        super().setUp()
        self.run_dir = os.path.join(self.work, "run")
        os.makedirs(self.run_dir)
        shutil.copy(GBXML, self.run_dir)

    def path(self, name):
        return os.path.join(self.run_dir, name)

    def put(self, name, text):
        os.makedirs(os.path.dirname(self.path(name)) or self.run_dir, exist_ok=True)
        with open(self.path(name), "w") as f:
            f.write(text)

    def tree(self):
        """Every folder (None) and file (its bytes) of the run's folder."""
        found = {}
        for folder, folders, names in os.walk(self.run_dir):
            for name in folders:
                found[os.path.relpath(os.path.join(folder, name), self.run_dir)] = None
            for name in names:
                with open(os.path.join(folder, name), "rb") as f:
                    found[os.path.relpath(os.path.join(folder, name), self.run_dir)] = f.read()
        return found

    def morphel(self, *args, answers=""):
        return self.run_morphel_in(self.run_dir, *args, input=answers, errors="replace")

    def assert_failed_leaving(self, result, token, before):
        self.assertEqual(result.returncode, 1, result.stdout[-3000:])
        self.assertEqual(result.stdout.splitlines()[-1], token, result.stdout[-3000:])
        self.assertEqual(result.stderr, "morphel aborted.\n")
        self.assertEqual(self.tree(), before)

    def import_gbxml(self, answers):
        return self.morphel("-if", "gbxml", "-in", "two_rooms.xml", "-of", "halv", "-out", "u",
                            answers=answers)

    def test_a_gbxml_import_replaces_only_what_the_user_said_yes_to(self):
        for name in USERS_FILES:
            self.put("u/" + name, "the user's %s\n" % name)
        before = self.tree()
        # The first question is about the model log; the zone use question
        # follows it.
        def answers(*words):
            return "\n".join(words[:1] + ("b",) + words[1:]) + "\n" if words else ""

        # Every yes but the last given, the run ends at the next question:
        # the files replaced so far are put back.
        for yes in range(len(USERS_FILES)):
            with self.subTest(answered_yes=yes):
                result = self.import_gbxml(answers(*["y"] * yes))
                self.assert_failed_leaving(result, "morphel_error fatal_error", before)
        # A no to a zone's geometry leaves that file, and the zone cannot be
        # made.
        result = self.import_gbxml(answers("y", "n"))
        self.assertIn("u/cfg/../zones/Room_A.geo\nis left as it is: it is not replaced.",
                      result.stdout)
        self.assert_failed_leaving(result, "morphel_error model_not_made", before)

        # Each of the user's files is asked about once, and with every
        # answer yes the model replaces them, leaving no scratch file.
        result = self.import_gbxml(answers(*["y"] * len(USERS_FILES)))
        self.assertEqual((result.returncode, result.stderr), (0, ""), result.stdout[-3000:])
        lines = result.stdout.splitlines()
        asked = [lines[i - 1] for i, line in enumerate(lines) if line == QUESTION]
        self.assertEqual(sorted(os.path.normpath(name) for name in asked),
                         sorted("u/" + name for name in USERS_FILES))
        after = self.tree()
        for name in USERS_FILES:
            self.assertNotEqual(after["u/" + name], before["u/" + name], name)
        self.assertEqual([name for name in after if SCRATCH.search(name)], [])

    def test_a_gbxml_import_that_fails_in_a_folder_of_the_users(self):
        # Zone files but no configuration: the folders the import makes
        # beside them go with it.
        self.put("u/zones/Room_A.geo", "the user's geometry\n")
        self.put("u/zones/Room_A.opr", "the user's operations\n")
        before = self.tree()
        result = self.import_gbxml("")
        self.assertIn("u/cfg/../zones/Room_A.geo\n" + QUESTION, result.stdout)
        self.assert_failed_leaving(result, "morphel_error fatal_error", before)

    def dxf_import(self, output, *options):
        return self.morphel("-if", "dxf", "-in", "plan", "-of", "halv", *options, "-out", output)

    def dxf_failures(self):
        """Drawings that fail the import, each with its token line: one cut
        short, and one whose layer list, the last file the import writes,
        cannot be written (a folder has its name)."""
        whole = drawing(["Hall", "Office"])
        lines = whole.splitlines(keepends=True)
        return [("cut short", "".join(lines[:len(lines) * 2 // 3]), None,
                 "morphel_error corrupt_input_file"),
                ("layer list not written", whole, "plan.lay", "morphel_error unknown_output_file")]

    def run_dxf_failures(self, output, *options):
        for case, text, folder, token in self.dxf_failures():
            with self.subTest(case=case, options=options):
                self.put("plan.dxf", text)
                if folder:
                    os.makedirs(self.path(folder))
                before = self.tree()
                self.assert_failed_leaving(self.dxf_import(output, *options), token, before)
                if folder:
                    os.rmdir(self.path(folder))

    def test_a_failed_dxf_import_leaves_the_users_model(self):
        # The configuration and a zone's geometry are the user's; the other
        # zone and the connections would be new.
        self.put("m/cfg/plan.cfg", "the user's configuration\n")
        self.put("m/zones/Hall.geo", "the user's hall\n")
        self.run_dxf_failures("m/cfg/plan.cfg")
        # The same drawing whole makes the model.
        self.put("plan.dxf", drawing(["Hall", "Office"]))
        result = self.dxf_import("m/cfg/plan.cfg")
        self.assertEqual((result.returncode, result.stderr), (0, ""), result.stdout[-3000:])
        after = self.tree()
        self.assertIn("*geo ../zones/Office.geo  # geometry", after["m/cfg/plan.cfg"].decode())
        self.assertEqual([name for name in after if SCRATCH.search(name)], [])

    def test_a_failed_upgrade_leaves_the_configuration_byte_for_byte(self):
        # A model at registration stage (made a zones-only model on the
        # way) and a model with zones of its own.
        self.put("reg/reg.cfg", REGISTRATION)
        self.run_dxf_failures("reg/reg.cfg", "-u", "upgrade")
        shutil.copytree(MODEL3, self.path("model3"))
        self.run_dxf_failures("model3/cfg/model3.cfg", "-u", "upgrade")


if __name__ == "__main__":
    unittest.main()
