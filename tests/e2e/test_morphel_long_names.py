"""Long names: an installation at a long path is found whole (defaults
file, databases, help texts); a database name too long for the model's
configuration is refused with its message and token, leaving nothing; an
installation prefix whose names would not fit is refused by the install
step; a run that cannot find its installation says where it looked, and
neither import makes a model without it."""

import os
import shutil
import subprocess
import tempfile
import unittest

from e2e_files import StagedHomeTest, folded, write_defaults

ROADS = "dxf>halv gbxml>halv halv>dxf halv>vrml +dialogue"

MORPHEL = os.environ.get("MORPHEL", "")
STAGE = os.environ.get("HALV_STAGE_DIR", "")
SOURCE = os.environ.get("HALV_SOURCE_DIR", "")
BUILD = os.environ.get("HALV_BUILD_DIR", "")
# the installation folder built into morphel
BUILT_IN = os.environ.get("HALV_BUILT_IN_FOLDER", "/opt/halvetra")
EXAMPLES = os.path.join(SOURCE, "examples")
# The field a model's configuration keeps of a database name.
DATABASE_FIELD = 144


@unittest.skipUnless(MORPHEL and os.path.isfile(os.path.join(STAGE, "default"))
                     and os.path.isdir(EXAMPLES), "morphel, its staged installation or the "
                     "examples are missing")
class Installations(StagedHomeTest):
    prefix = "names"

    def setUp(self):
        super().setUp()
        shutil.copytree(os.path.join(EXAMPLES, "model"), os.path.join(self.work, "model"))
        shutil.copy(os.path.join(EXAMPLES, "gbxml", "two_rooms.xml"), self.work)

    def install_at(self, length):
        """A copy of the staged installation in a folder of the working
        folder whose path is `length` characters long, named by HOME's
        .halvrc; returns the folder."""
        top = os.path.join(self.work, "i")
        if len(top) + len("/n/halvetra") > length:
            self.skipTest("the test's folder %s is too long for an installation of %d characters"
                          " (TMPDIR is long)" % (top, length))
        folder = top + "/" + "n" * (length - len(top) - len("/halvetra") - 1) + "/halvetra"
        self.assertEqual(len(folder), length)
        shutil.copytree(STAGE, folder, symlinks=True)
        write_defaults(os.path.join(folder, "default"), folder)
        self.name_defaults(folder + "/default")
        return folder

    def run_in(self, cwd, *args):
        return self.run_morphel_in(cwd, *args, stdin=subprocess.DEVNULL)

    def export_drawing(self):
        done = self.export()
        self.assertEqual(done.returncode, 0, done.stdout)
        os.makedirs(os.path.join(self.work, "plan", "cfg"))
        os.makedirs(os.path.join(self.work, "plan", "zones"))

    def import_drawing(self):
        return self.run_in(os.path.join(self.work, "plan", "cfg"), "-if", "dxf", "-in",
                           "../../example.dxf", "-of", "halv", "-out", "plan.cfg")

    def import_gbxml(self):
        return self.run_in(self.work, "-if", "gbxml", "-in", "two_rooms.xml", "-of", "halv",
                           "-out", "rooms")

    def assert_refused(self, done, name):
        lines = done.stdout.splitlines()
        self.assertEqual(done.returncode, 1, done.stdout)
        self.assertEqual(lines[-1], "morphel_error file_name_too_long")
        self.assertEqual(done.stderr.splitlines()[-1], "morphel aborted.")
        said = [i for i, line in enumerate(lines)
                if line.endswith("line is longer than %d characters:" % DATABASE_FIELD)]
        self.assertEqual(len(said), 1, done.stdout)
        advice = [i for i, line in enumerate(lines) if line.startswith("A model keeps ")]
        self.assertEqual(len(advice), 1, done.stdout)
        # The name whole, in lines that join back to it and end after a
        # folder's name, then what to do.
        shown = lines[said[0] + 1:advice[0]]
        self.assertEqual("".join(shown), name)
        self.assertTrue(all(line.endswith("/") for line in shown[:-1]), shown)
        self.assertEqual(" ".join(lines[advice[0]:-1]),
                         "A model keeps 144 characters of a database's name, and the "
                         "installation's folder is too long for its names: install to a shorter "
                         "PREFIX, or name in ~/.halvrc the short folder of links that make demo "
                         'names (halvdemo.XXXXXX in TMPDIR or /tmp; see the README section '
                         '"Installing").')

    def test_imports_help_texts_and_the_vrml_export_find_an_installation_at_a_long_path(self):
        # Past the 60 characters of the installation folder, the 72 of a
        # file name and the 96 of a help file name; its database names fit
        # the model's 144.
        folder = self.install_at(DATABASE_FIELD - len("/databases/cfclayers.db1.a"))
        done = self.run_in(self.work, "-if", "halv", "-in", "model/cfg/example.cfg", "-of", "vrml",
                           "-out", "example.wrl")
        self.assertEqual(done.returncode, 0, done.stdout)
        self.assertIn(" End of conversion.", done.stdout)
        self.assertTrue(os.path.getsize(os.path.join(self.work, "example.html")) > 0)

        done = self.import_gbxml()
        self.assertEqual(done.returncode, 0, done.stdout)
        self.assertNotIn("not found", done.stdout)
        self.assertNotIn("Could not find", done.stdout)  # help texts among them
        cfg = [name for name in os.listdir(os.path.join(self.work, "rooms", "cfg"))
               if name.endswith(".cfg")]
        self.assertEqual(len(cfg), 1)
        with open(os.path.join(self.work, "rooms", "cfg", cfg[0])) as f:
            text = f.read()
        self.assertIn("\n*mat %s/databases/material.db\n" % folder, text)
        self.assertIn("\n*cfcdb %s/databases/cfclayers.db1.a\n" % folder, text)

        self.export_drawing()
        done = self.import_drawing()
        self.assertEqual(done.returncode, 0, done.stdout)
        with open(os.path.join(self.work, "plan", "cfg", "plan.cfg")) as f:
            self.assertIn("\n*mat  %s/databases/material.db\n" % folder, f.read())

    def test_a_database_name_too_long_for_the_model_is_refused_and_nothing_is_left(self):
        folder = self.install_at(DATABASE_FIELD - len("/databases/material.db") + 1)
        material = folder + "/databases/material.db"
        self.assertEqual(len(material), DATABASE_FIELD + 1)

        self.assert_refused(self.import_gbxml(), material)
        self.assertFalse(os.path.exists(os.path.join(self.work, "rooms")))

        self.export_drawing()
        self.assert_refused(self.import_drawing(), material)
        for sub in ("cfg", "zones"):
            self.assertEqual(os.listdir(os.path.join(self.work, "plan", sub)), [], sub)

        # An export opens the databases by their whole names and writes none.
        done = self.run_in(self.work, "-if", "halv", "-in", "model/cfg/example.cfg", "-of", "vrml",
                           "-out", "example.wrl")
        self.assertEqual(done.returncode, 0, done.stdout)

    def assert_said_where_it_looked(self, done, said, token="morphel_error corrupt_input_file"):
        """The run failed with its token, and just before it the note on
        where it looked (said) and how to name another installation."""
        lines = done.stdout.splitlines()
        self.assertEqual(done.returncode, 1, done.stdout)
        self.assertEqual(lines.count(said[0]), 1, done.stdout)
        # A long name is shown whole over lines of its own.
        self.assertEqual(folded("\n".join(lines[lines.index(said[0]):])), folded("\n".join(said + [
            "To use another installation, name its defaults file in ~/.halvrc:",
            "*db_defaults,Standard defaults,<installation folder>/default",
            '(see the README section "Installing").', token])))
        self.assertEqual(lines[-1], token)

    def assert_no_model_without_installation(self, said):
        """Neither import makes a model: the drawing's leaves its folders
        empty, the gbXML file's makes none."""
        self.assert_said_where_it_looked(self.import_drawing(), said)
        for sub in ("cfg", "zones"):
            self.assertEqual(os.listdir(os.path.join(self.work, "plan", sub)), [], sub)
        self.assert_said_where_it_looked(self.import_gbxml(), said, "morphel_error model_not_made")
        self.assertFalse(os.path.exists(os.path.join(self.work, "rooms")))

    def export(self):
        return self.run_in(self.work, "-if", "halv", "-in", "model/cfg/example.cfg", "-of", "dxf",
                           "-out", "example.dxf")

    def test_a_run_that_cannot_find_its_installation_says_where_it_looked(self):
        halvrc = os.path.join(self.home, ".halvrc")
        self.export_drawing()
        defaults = os.path.join(self.work, "nowhere", "default")
        self.name_defaults(defaults)
        said = ["The installation's defaults file was not found:", defaults,
                "The preferences file that names it:", halvrc]
        # An export uses none of the databases: it warns of the compliance
        # database it cannot open, and converts.
        done = self.export()
        self.assertEqual(done.returncode, 0, done.stdout)
        self.assertIn(" Warning: Problem scanning the compliance database ", done.stdout)
        self.assertNotIn("The installation's defaults file was not found:", done.stdout)
        # The imports make no model that names databases nobody has.
        self.assert_no_model_without_installation(said)

        # The defaults file is there, the databases it names are not.
        moved = os.path.join(self.work, "moved")
        os.makedirs(moved)
        write_defaults(os.path.join(moved, "default"), os.path.join(self.work, "gone"))
        self.name_defaults(os.path.join(moved, "default"))
        self.assert_no_model_without_installation([
            "The installation's databases folder was not found:",
            os.path.join(self.work, "gone", "databases"),
            "It is named by the defaults file:", os.path.join(moved, "default"),
            "The preferences file that names it:", halvrc])

    @unittest.skipIf(os.path.exists(os.path.join(BUILT_IN, "default")) or
                     os.path.exists(os.path.join(BUILT_IN, "halvrc")),
                     "an installation is in " + BUILT_IN)
    def test_without_preferences_the_run_names_both_places_it_tried(self):
        self.export_drawing()
        os.remove(os.path.join(self.home, ".halvrc"))
        self.assert_no_model_without_installation([
            "The installation's defaults file was not found:", BUILT_IN + "/default",
            "No preferences file was found; the run looked for:",
            os.path.join(self.home, ".halvrc"), BUILT_IN + "/halvrc"])


@unittest.skipUnless(BUILD and os.path.isfile(os.path.join(BUILD, "cmake_install.cmake")),
                     "no build tree to install from")
class InstallPrefix(unittest.TestCase):
    def test_a_prefix_too_long_for_the_names_it_would_hold_is_refused(self):
        top = tempfile.mkdtemp(prefix="names")
        self.addCleanup(shutil.rmtree, top, True)
        prefix = os.path.join(top, "p" * (DATABASE_FIELD - len(top)))
        longest = prefix + "/databases/cfclayers.db1.a"
        env = dict(os.environ)
        env.pop("DESTDIR", None)
        done = subprocess.run(["cmake", "--install", BUILD, "--prefix", prefix], env=env,
                              capture_output=True, text=True, timeout=300)
        self.assertNotEqual(done.returncode, 0)
        said = " ".join((done.stdout + done.stderr).split())
        self.assertIn("would name %s (%d characters)" % (longest, len(longest)), said)
        self.assertFalse(os.path.exists(prefix))


if __name__ == "__main__":
    unittest.main()
