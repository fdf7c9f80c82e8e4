"""No run of the real morphel loses a file the user had: an output is written
beside the file it replaces and takes its place only whole, a pair of formats
that no converter joins is refused before any file is touched, and a failed
run removes only what it made. Failures are forced with a file size limit
(SIGXFSZ ignored) and with a folder an unprivileged user may not write."""

import os
import re
import resource
import shutil
import signal
import subprocess
import unittest

from e2e_files import RunFolderTest

ROADS = "dxf>click dxf>dxf dxf>halv dxf>THF dxf>viewer dxf>vrml dxf>xfig gbxml>dxf gbxml>halv gbxml>viewer halv>click halv>dxf halv>halv halv>THF halv>viewer halv>vrml halv>xfig ww>dxf ww>halv ww>viewer ww>xfig +common"

MORPHEL = os.environ.get("MORPHEL", "")
SOURCE = os.environ.get("HALV_SOURCE_DIR", "")
EXAMPLE = os.path.join(SOURCE, "examples", "model")
CFG = "model/cfg/example.cfg"
CONVERT = os.path.join(SOURCE, "tests", "fixtures", "convert")
GBXML = os.path.join(SOURCE, "examples", "gbxml", "two_rooms.xml")
EARLIER = b"an earlier result the user keeps\n" * 100  # 3300 bytes
NOBODY = 65534
CONVERSIONS = ("halv to dxf, viewer, vrml, THF; dxf to halv, viewer, click; ww to xfig; "
               "gbxml to halv.")


def limited_to(size, on_signal=signal.SIG_IGN):
    """A child set-up: files may not grow past size bytes, and a write
    beyond fails instead of ending the process (with SIG_DFL, as a shell's
    `ulimit -f` leaves it, morphel itself must see to that)."""
    def set_up():
        signal.signal(signal.SIGXFSZ, on_signal)
        resource.setrlimit(resource.RLIMIT_FSIZE, (size, size))
    return set_up


def unprivileged():
    os.setgid(NOBODY)
    os.setuid(NOBODY)


@unittest.skipUnless(MORPHEL and os.path.exists(MORPHEL), "morphel is not built")
class MorphelReplace(RunFolderTest):
    prefix = "rp"
    earlier = EARLIER

    def setUp(self):
        super().setUp()
        shutil.copytree(EXAMPLE, self.path("model"))
        for name in ("model.dxf", "drawing.wwc"):
            shutil.copy(os.path.join(CONVERT, name), self.run_dir)
        shutil.copy(GBXML, self.run_dir)

    def tree(self):
        """Every file of the run's folder with its bytes."""
        return {name: data for name, (kind, data) in self.entries().items() if kind == "file"}

    def test_pairs_without_a_converter_are_refused_before_any_file_is_touched(self):
        inputs = {"gbxml": "two_rooms.xml", "halv": CFG, "dxf": "model.dxf", "ww": "drawing.wwc"}
        pairs = [("gbxml", "dxf"), ("gbxml", "viewer"), ("halv", "xfig"), ("halv", "click"),
                 ("halv", "halv"), ("dxf", "dxf"), ("dxf", "vrml"), ("dxf", "xfig"),
                 ("dxf", "THF"), ("ww", "dxf"), ("ww", "halv"), ("ww", "viewer")]
        self.put("keep.out")
        before = self.tree()
        for source, target in pairs:
            with self.subTest(pair=(source, target)):
                result = self.morphel("-if", source, "-in", inputs[source], "-of", target,
                                      "-out", "keep.out")
                self.assert_failed(result, "morphel_error unsupported_conversion")
                self.assertEqual(result.stdout.splitlines()[-2],
                                 "No conversion from %s to %s; the conversions are: %s"
                                 % (source, target, CONVERSIONS))
                self.assertEqual(self.tree(), before)

    def test_outputs_that_cannot_be_written_whole_leave_the_earlier_files(self):
        runs = [
            (["-if", "halv", "-in", CFG, "-of", "dxf"], ["ex.out"]),
            (["-if", "halv", "-in", CFG, "-of", "viewer"], ["ex.out"]),
            (["-if", "halv", "-in", CFG, "-of", "THF"], ["ex.out"]),
            (["-if", "halv", "-in", CFG, "-of", "vrml"], ["ex.out", "example.html"]),
            (["-if", "ww", "-in", "drawing.wwc", "-of", "xfig"], ["ex.out"]),
            (["-if", "dxf", "-in", "model.dxf", "-of", "viewer"], ["ex.out", "model.dxf.lay"]),
            (["-if", "dxf", "-in", "model.dxf", "-of", "click"], ["ex.out"]),
        ]
        for args, earlier in runs:
            for name in earlier:
                self.put(name)
            before = self.tree()
            with self.subTest(road=args[1] + " to " + args[5]):
                result = self.morphel(*args, "-out", "ex.out", set_up=limited_to(512))
                self.assert_failed(result, "morphel_error output_not_written")
                self.assertEqual(self.tree(), before)
                # The line that names the file gives the system's reason.
                self.assertRegex(result.stdout, r'\nError writing "NEW" file :[\w./]+ '
                                                r'\(File too large\)\nmorphel_error')
        # Under a shell's size limit the run is not ended by the signal.
        result = self.morphel(*runs[0][0], "-out", "ex.out",
                              set_up=limited_to(512, signal.SIG_DFL))
        self.assert_failed(result, "morphel_error output_not_written")
        self.assertEqual(self.tree(), before)

    def test_the_vrml_page_goes_in_the_folder_of_the_world(self):
        self.put("example.html")
        os.makedirs(self.path("out"))
        result = self.morphel("-if", "halv", "-in", CFG, "-of", "vrml", "-out", "out/world.wrl")
        self.assertEqual((result.returncode, result.stderr), (0, ""), result.stdout[-3000:])
        self.assertEqual(self.read("example.html"), EARLIER)
        world = self.read("out/world.wrl").decode()
        page = self.read("out/example.html").decode()
        # Every surface's anchor leads to its table on the page beside it.
        anchors = re.findall(r'url \[ "example\.html#(\w+:\w+)" \]', world)
        self.assertEqual(len(anchors), 19)
        self.assertEqual(re.findall(r'<a name="([^"]+)">About ', page), anchors)

    def test_a_failed_run_removes_only_the_files_it_made(self):
        # The drawing becomes a model in a folder where its connections file
        # was already: the zone files it made go, the connections file stays.
        self.put("new/cfg/plan.cnn")
        os.makedirs(self.path("new/zones"))
        before = self.tree()
        result = self.morphel("-if", "dxf", "-in", "model.dxf", "-of", "halv",
                              "-out", "new/cfg/plan.cfg", set_up=limited_to(512))
        self.assert_failed(result, "morphel_error model_not_made")
        self.assertIn('\nError writing "NEW" file :new/cfg/../zones/OFFICE.geo\n', result.stdout)
        self.assertEqual(self.tree(), before)

    def test_an_import_that_cannot_write_its_model_leaves_the_files_there(self):
        # A model folder with earlier zone files at the paths the import
        # writes, each larger than the limit lets a file grow: told to
        # replace them, the import cannot, and each stays as it was, and
        # nothing the failed run made is left.
        made = self.morphel("-if", "gbxml", "-in", "two_rooms.xml", "-of", "halv", "-out", "m")
        self.assertEqual(made.returncode, 0, made.stdout[-3000:])
        limit = 1024
        written = self.tree()
        shutil.rmtree(self.path("m"))
        earlier = [name for name, data in written.items()
                   if name.startswith("m/zones/") and len(data) > limit]
        self.assertTrue(any(name.endswith(".opr") for name in earlier), earlier)
        for name in earlier:
            self.put(name)
        before = self.tree()
        result = self.morphel("-if", "gbxml", "-in", "two_rooms.xml", "-of", "halv", "-out", "m",
                              input="b\n" + "y\n" * 20, set_up=limited_to(limit))
        self.assert_failed(result, "morphel_error model_not_made")
        self.assertEqual(self.tree(), before)

    @unittest.skipUnless(os.geteuid() == 0, "needs to run as another user")
    def test_a_folder_the_user_may_not_write_keeps_its_file(self):
        self.skip_unless_others_reach()
        self.put("out/ex.dxf")
        for folder in (self.work, self.run_dir, self.home):
            os.chmod(folder, 0o777)
        os.chmod(self.path("out"), 0o555)
        before = self.tree()
        result = self.morphel("-if", "halv", "-in", CFG, "-of", "dxf", "-out", "out/ex.dxf",
                              set_up=unprivileged)
        self.assertEqual(result.returncode, 1, result.stdout[-3000:])
        self.assertEqual(result.stdout.splitlines()[-2:],
                         ['Error opening "NEW" file :out/ex.dxf (Permission denied)',
                          "morphel_error unknown_output_file"])
        self.assertEqual(result.stderr, "morphel aborted.\n")
        self.assertEqual(self.tree(), before)

    def test_a_read_only_file_system_is_named_as_the_reason(self):
        # A small file system of the test's own, mounted read-only, holding
        # the user's earlier output.
        mount = self.path("ro")
        os.makedirs(mount)
        made = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=64k,mode=755", "tmpfs", mount],
                              capture_output=True, text=True)
        if made.returncode != 0:
            self.skipTest("cannot mount a file system here: " + made.stderr.strip())
        self.addCleanup(subprocess.run, ["umount", "-l", mount], capture_output=True)
        self.put("ro/ex.dxf")
        ro = subprocess.run(["mount", "-o", "remount,ro", mount], capture_output=True, text=True)
        self.assertEqual(ro.returncode, 0, ro.stderr)
        before = self.tree()
        result = self.morphel("-if", "halv", "-in", CFG, "-of", "dxf", "-out", "ro/ex.dxf")
        self.assert_failed(result, "morphel_error unknown_output_file")
        self.assertEqual(result.stdout.splitlines()[-2],
                         'Error opening "NEW" file :ro/ex.dxf (Read-only file system)')
        # The gbXML import names the folder it could not make, and why.
        result = self.morphel("-if", "gbxml", "-in", "two_rooms.xml", "-of", "halv",
                              "-out", "ro/rooms")
        self.assert_failed(result, "morphel_error model_not_made")
        self.assertIn("\nThe folder ro/rooms of the new model could not be made (Read-only file "
                      "system).\n", result.stdout)
        self.assertNotIn("Error (", result.stdout)
        self.assertEqual(self.tree(), before)


if __name__ == "__main__":
    unittest.main()
