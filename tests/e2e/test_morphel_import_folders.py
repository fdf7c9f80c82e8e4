"""The real morphel's imports into a folder that already holds files of the
user's: a gbXML import replaces none of them unless the user answers yes to
replacing it, and an import that fails (gbXML, or DXF with and without
`-u upgrade`) leaves every folder and file it found byte for byte, and no
folder or file of its own."""

import os
import re
import shutil
import tempfile
import unittest

from e2e_files import RunFolderTest
from test_morphel_drawings import drawing, face
from test_morphel_dxf import box_faces

ROADS = "dxf>click dxf>halv dxf>viewer gbxml>halv"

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
NOBODY = 65534
REGISTRATION = ("* CONFIGURATION4.0\n# registration only, written by hand\n"
                "*date Mon Jan  1 00:00:00 2024\n*root reg\n"
                "*zonpth  ./                       # path to zones\n"
                "*indx    0 # Registration only\n"
                " 50.000    0.000   # Latitude & Longitude diff\n"
                "      1    0.200   # Site exposure & ground refl\n"
                "* DATABASES\n*year  2024 # assessment year\n* PROJ LOG\nreg.log\n"
                "* Building\nold title\n")


def rooms_drawing(rooms):
    """A drawing with a layer per room and a box of 3DFACEs on each, side by
    side, in millimetres."""
    return drawing("".join(face(name, corners) for n, name in enumerate(rooms)
                           for corners in box_faces(4000 * n, 0, 0, 4000, 3000, 2700)), rooms)


def unprivileged():
    os.setgid(NOBODY)
    os.setuid(NOBODY)


@unittest.skipUnless(MORPHEL and os.path.exists(MORPHEL), "morphel is not built")
class ImportIntoTheUsersFolder(RunFolderTest):
    prefix = "if"

    def setUp(self):
        super().setUp()
        shutil.copy(GBXML, self.run_dir)

    def assert_failed_leaving(self, result, token, before):
        self.assert_failed(result, token)
        self.assertEqual(self.entries(), before)

    def import_gbxml(self, answers):
        return self.morphel("-if", "gbxml", "-in", "two_rooms.xml", "-of", "halv", "-out", "u",
                            input=answers)

    def test_a_gbxml_import_replaces_only_what_the_user_said_yes_to(self):
        for name in USERS_FILES:
            self.put("u/" + name, "the user's %s\n" % name)
        before = self.entries()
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
        after = self.entries()
        for name in USERS_FILES:
            self.assertNotEqual(after["u/" + name], before["u/" + name], name)
        self.assertEqual([name for name in after if SCRATCH.search(name)], [])

    def test_a_gbxml_import_that_fails_in_a_folder_of_the_users(self):
        # Zone files but no configuration: the folders the import makes
        # beside them go with it.
        self.put("u/zones/Room_A.geo", "the user's geometry\n")
        self.put("u/zones/Room_A.opr", "the user's operations\n")
        before = self.entries()
        result = self.import_gbxml("")
        # Without an answer the file is kept, and the run says so.
        self.assertIn("u/cfg/../zones/Room_A.geo\n" + QUESTION + "\n"
                      'No answer came to "Overwrite file?" before the end of input:\n'
                      "u/cfg/../zones/Room_A.geo\n"
                      "is kept as it is, and the run stops.\n"
                      "morphel_error fatal_error\n", result.stdout)
        self.assertNotIn("EOF detected", result.stdout)
        self.assert_failed_leaving(result, "morphel_error fatal_error", before)

    def dxf_import(self, output, *options):
        return self.morphel("-if", "dxf", "-in", "plan", "-of", "halv", *options, "-out", output)

    def dxf_failures(self):
        """Drawings that fail the import, each with its token line: one cut
        short, and one whose layer list, the last file the import writes,
        cannot be written (a folder has its name)."""
        whole = rooms_drawing(["Hall", "Office"])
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
                before = self.entries()
                self.assert_failed_leaving(self.dxf_import(output, *options), token, before)
                if folder:
                    os.rmdir(self.path(folder))

    def test_a_failed_dxf_import_leaves_the_users_model(self):
        # A zone's geometry and the connections are the user's; the other
        # zone and the configuration would be new.
        self.put("m/zones/Hall.geo", "the user's hall\n")
        self.put("m/cfg/plan.cnn", "the user's connections\n")
        self.run_dxf_failures("m/cfg/plan.cfg")
        # The same drawing whole makes the model.
        self.put("plan.dxf", rooms_drawing(["Hall", "Office"]))
        result = self.dxf_import("m/cfg/plan.cfg")
        self.assertEqual((result.returncode, result.stderr), (0, ""), result.stdout[-3000:])
        after = self.entries()
        self.assertIn("*geo ../zones/Office.geo  # geometry", after["m/cfg/plan.cfg"][1].decode())
        self.assertEqual([name for name in after if SCRATCH.search(name)], [])
        # Over that model a new import is refused before it reads the
        # drawing: the model stays as it is.
        for case, text, _, _ in self.dxf_failures():
            with self.subTest(case=case, model="there"):
                self.put("plan.dxf", text)
                self.assert_failed_leaving(self.dxf_import("m/cfg/plan.cfg"),
                                           "morphel_error model_exists", self.entries())

    def test_a_dxf_import_over_a_models_files_names_the_files_it_replaces(self):
        # Into empty folders nothing is replaced and nothing said. Over the
        # files of the model that made, without its configuration, with the
        # hall's zone file edited by the user, one line names every file
        # replaced; the office, left out of the second drawing (one face),
        # keeps its file and is not named.
        os.makedirs(self.path("m/cfg"))
        os.makedirs(self.path("m/zones"))
        self.put("plan.dxf", rooms_drawing(["Hall", "Office"]))
        result = self.dxf_import("m/cfg/plan.cfg")
        self.assertEqual((result.returncode, result.stderr), (0, ""), result.stdout[-3000:])
        self.assertNotIn("replaced", result.stdout)
        os.rename(self.path("m/cfg/plan.cfg"), self.path("m/plan.cfg.kept"))
        self.put("m/zones/Hall.geo", "the user's hall\n")
        office = self.read("m/zones/Office.geo")
        self.put("plan.dxf", drawing(
            "".join(face("Hall", corners) for corners in box_faces(0, 0, 0, 4000, 3000, 2700))
            + face("Office", box_faces(4000, 0, 0, 4000, 3000, 2700)[0]), ["Hall", "Office"]))
        result = self.dxf_import("m/cfg/plan.cfg")
        self.assertEqual((result.returncode, result.stderr), (0, ""), result.stdout[-3000:])
        replaced = ("The import replaced the earlier files m/cfg/../zones/Hall.geo and"
                    " m/cfg/plan.cnn.")
        lines = result.stdout.splitlines()
        self.assertEqual(lines[-2:], [replaced, " End of conversion."])
        self.assertEqual([line for line in lines if "replaced" in line], [replaced])
        self.assertNotEqual(self.read("m/zones/Hall.geo"), b"the user's hall\n")
        self.assertEqual(self.read("m/zones/Office.geo"), office)

    @unittest.skipUnless(os.geteuid() == 0, "needs to run as another user")
    def test_a_drawing_whose_folder_cannot_take_its_layer_list_is_refused_first(self):
        # The layer list goes beside the drawing, whatever -out says. In a
        # folder the user may not write, the drawing is refused before it
        # is read (it is cut short here) or anything is written, saying why
        # and what to do; click data, which has no layer list, is made.
        self.skip_unless_others_reach()
        self.put("drawings/plan.dxf", self.dxf_failures()[0][1])
        for folder in ("m/cfg", "m/zones"):
            os.makedirs(self.path(folder))
        for folder in (self.work, self.run_dir, self.home, self.path("m"), self.path("m/cfg"),
                       self.path("m/zones")):
            os.chmod(folder, 0o777)
        os.chmod(self.path("drawings"), 0o555)
        before = self.entries()
        for output, name in (("halv", "m/cfg/plan.cfg"), ("viewer", "m/plan.gen")):
            with self.subTest(output=output):
                result = self.morphel("-if", "dxf", "-in", "drawings/plan.dxf", "-of", output,
                                      "-out", name, set_up=unprivileged)
                self.assert_failed_leaving(result, "morphel_error unknown_output_file", before)
                lines = result.stdout.splitlines()
                self.assertEqual(" ".join(lines[-4:-2]),
                                 "The layer list drawings/plan.dxf.lay goes beside the drawing and"
                                 " cannot be written there (Permission denied): copy the drawing"
                                 " into a folder you may write and import it from there.")
                self.assertEqual(lines[-2], 'Error opening "NEW" file :drawings/plan.dxf.lay')
        self.put("drawings/plan.dxf", rooms_drawing(["Hall"]))
        result = self.morphel("-if", "dxf", "-in", "drawings/plan.dxf", "-of", "click",
                              "-out", "m/plan.click", set_up=unprivileged)
        self.assertEqual((result.returncode, result.stderr), (0, ""), result.stdout[-3000:])
        # Where the drawing's folder takes it, the list is there, not beside -out.
        result = self.morphel("-if", "dxf", "-in", "drawings/plan.dxf", "-of", "halv",
                              "-out", "m/cfg/plan.cfg")
        self.assertEqual((result.returncode, result.stderr), (0, ""), result.stdout[-3000:])
        self.assertTrue(os.path.isfile(self.path("drawings/plan.dxf.lay")))
        self.assertEqual(sorted(os.listdir(self.path("m/cfg"))), ["plan.cfg", "plan.cnn"])

    def test_a_failed_upgrade_leaves_the_configuration_byte_for_byte(self):
        # A model at registration stage (made a zones-only model on the
        # way) and a model with zones of its own.
        self.put("reg/reg.cfg", REGISTRATION)
        self.run_dxf_failures("reg/reg.cfg", "-u", "upgrade")
        shutil.copytree(MODEL3, self.path("model3"))
        self.run_dxf_failures("model3/cfg/model3.cfg", "-u", "upgrade")


if __name__ == "__main__":
    unittest.main()


@unittest.skipUnless(MORPHEL and os.path.exists(MORPHEL), "morphel is not built")
class ImportIntoSharedMemory(RunFolderTest):
    """/dev/shm is a file system like TMPDIR's (and may be TMPDIR): models
    are made there, their folders walked as anywhere."""

    prefix = "shm"

    def setUp(self):
        super().setUp()
        if not os.path.isdir("/dev/shm") or not os.access("/dev/shm", os.W_OK):
            self.skipTest("no /dev/shm to make a model in")
        self.run_dir = tempfile.mkdtemp(prefix="halv-", dir="/dev/shm")
        self.addCleanup(shutil.rmtree, self.run_dir, True)
        shutil.copy(GBXML, self.run_dir)

    def test_both_imports_make_their_models_in_a_folder_of_dev_shm(self):
        result = self.morphel("-if", "gbxml", "-in", "two_rooms.xml", "-of", "halv", "-out", "u")
        self.assertEqual((result.returncode, result.stderr), (0, ""), result.stdout[-3000:])
        self.assertTrue(os.path.isfile(self.path("u/cfg/Rooms_door.cfg")))
        os.makedirs(self.path("m/cfg"))
        os.makedirs(self.path("m/zones"))
        self.put("plan.dxf", rooms_drawing(["Hall", "Office"]))
        result = self.morphel("-if", "dxf", "-in", "plan.dxf", "-of", "halv", "-out",
                              "m/cfg/plan.cfg")
        self.assertEqual((result.returncode, result.stderr), (0, ""), result.stdout[-3000:])
        self.assertTrue(os.path.isfile(self.path("m/zones/Office.geo")))
        self.assertEqual([name for name in os.listdir(self.path("m")) if "lock" in name], [])
