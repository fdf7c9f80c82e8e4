"""Where an output lands when its name is not a plain file of the user's:
links stay links and the file they lead to is written, a FIFO or the
process's own output is written as it is, a replaced file keeps its owner,
group and mode, and a run ended by a signal ends as a failed run does. Every
link, FIFO and owner is made inside the test's own folder."""

import fcntl
import os
import select
import shutil
import signal
import stat
import subprocess
import unittest

from e2e_files import (RunFolderTest, can_see_system_calls, reads_standard_input, start_program,
                       wait_until, waits_for_fifo_partner)
from test_morphel_replace import NOBODY, limited_to

ROADS = "dxf>halv gbxml>halv halv>dxf +common"

MORPHEL = os.environ.get("MORPHEL", "")
SOURCE = os.environ.get("HALV_SOURCE_DIR", "")
EXAMPLE = os.path.join(SOURCE, "examples", "model")
CFG = "model/cfg/example.cfg"
DXF = os.path.join(SOURCE, "tests", "fixtures", "convert", "model.dxf")
GBXML = os.path.join(SOURCE, "examples", "gbxml", "two_rooms.xml")
EARLIER = b"an earlier result the user keeps\n"
EXPORT = ("-if", "halv", "-in", CFG, "-of", "dxf", "-out")
IMPORT = ("-if", "dxf", "-in", "model.dxf", "-of", "halv", "-out", "new/cfg/plan.cfg")
GROUP = 100


def as_nobody_in_group():
    """A child set-up: an unprivileged user who is a member of GROUP."""
    os.setgroups([GROUP])
    os.setgid(NOBODY)
    os.setuid(NOBODY)


class TargetRuns(RunFolderTest):
    """Runs of morphel in a folder with the example model and a drawing, some
    of them in the background."""

    prefix = "tg"
    earlier = EARLIER

    def setUp(self):
        super().setUp()
        shutil.copytree(EXAMPLE, self.path("model"))
        shutil.copy(DXF, self.run_dir)
        os.makedirs(self.path("new/cfg"))
        os.makedirs(self.path("new/zones"))
        self.children = []

    def tearDown(self):
        self.stop_children()
        super().tearDown()

    def stop_children(self):
        """Ends the runs that are still running in the background."""
        for child in self.children:
            if child.poll() is None:
                child.kill()
                child.wait()

    def start(self, *args, **options):
        """morphel running in the background, its output captured."""
        options.setdefault("stdin", subprocess.DEVNULL)
        child = start_program(self, [MORPHEL, *args], cwd=self.run_dir, env=self.env(), text=True,
                              errors="replace", stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, **options)
        self.children.append(child)
        return child

    def zone_files_fit(self):
        """A size limit that every zone file of the drawing's import fits and
        its configuration does not: the configuration names the staged
        installation, whose folder's name grows with TMPDIR's. Measured on
        an import of the drawing in a folder of its own."""
        measure = os.path.join(self.work, "measure")
        for folder in ("new/cfg", "new/zones"):
            os.makedirs(os.path.join(measure, folder))
        shutil.copy(DXF, measure)
        made = self.run_morphel_in(measure, *IMPORT, stdin=subprocess.DEVNULL)
        self.assertEqual(made.returncode, 0, made.stdout[-3000:])
        zones = os.path.join(measure, "new", "zones")
        limit = 1 + max(os.path.getsize(os.path.join(zones, name)) for name in os.listdir(zones))
        self.assertGreater(os.path.getsize(os.path.join(measure, "new", "cfg", "plan.cfg")), limit)
        shutil.rmtree(measure)
        return limit

    def drawing(self):
        """The drawing the export writes to a plain file of its own."""
        result = self.morphel(*EXPORT, "plain.dxf")
        self.assertEqual(result.returncode, 0, result.stdout[-3000:])
        data = self.read("plain.dxf")
        os.remove(self.path("plain.dxf"))
        return data


@unittest.skipUnless(MORPHEL and os.path.exists(MORPHEL), "morphel is not built")
class MorphelTargets(TargetRuns):

    def test_links_at_an_output_stay_and_the_file_they_lead_to_is_written(self):
        drawing = self.drawing()
        os.makedirs(self.path("drawings"))
        self.put("drawings/kept.dxf")
        links = {"to_file.dxf": "drawings/kept.dxf",         # a file there
                 "to_link.dxf": "to_file.dxf",               # a link to that link
                 "to_nothing.dxf": "drawings/made.dxf"}      # nothing there yet
        for link, to in links.items():
            os.symlink(to, self.path(link))
        for link, target in (("to_file.dxf", "drawings/kept.dxf"),
                             ("to_link.dxf", "drawings/kept.dxf"),
                             ("to_nothing.dxf", "drawings/made.dxf")):
            with self.subTest(link=link):
                self.put("drawings/kept.dxf")
                result = self.morphel(*EXPORT, link)
                self.assertEqual(result.returncode, 0, result.stdout[-3000:])
                self.assertEqual(os.readlink(self.path(link)), links[link])
                self.assertEqual(self.read(target), drawing)
        self.assertEqual(sorted(os.listdir(self.path("drawings"))), ["kept.dxf", "made.dxf"])

    def test_a_link_to_the_runs_own_output_writes_the_drawing_there(self):
        # As /dev/stdout is: a link to the stream the run's output goes to
        # (a FIFO of the test's own, read here); the drawing joins it.
        drawing = self.drawing().decode()
        os.mkfifo(self.path("output.fifo"))
        os.symlink("output.fifo", self.path("out.dxf"))
        reader = os.open(self.path("output.fifo"), os.O_RDONLY | os.O_NONBLOCK)
        writer = os.open(self.path("output.fifo"), os.O_WRONLY)
        os.set_blocking(reader, True)
        try:
            child = start_program(self, [MORPHEL, *EXPORT, "out.dxf"], cwd=self.run_dir,
                                  env=self.env(), stdin=subprocess.DEVNULL, stdout=writer,
                                  stderr=subprocess.PIPE)
            os.close(writer)
            writer = -1
            data = b""
            while chunk := os.read(reader, 65536):
                data += chunk
            err = child.communicate(timeout=60)[1]
        finally:
            os.close(reader)
            if writer >= 0:
                os.close(writer)
        output = data.decode()
        self.assertEqual((child.returncode, err), (0, b""), output[-3000:])
        self.assertEqual(os.readlink(self.path("out.dxf")), "output.fifo")
        self.assertIn(drawing, output)
        self.assertTrue(output.startswith("Starting morphel"), output[:300])
        self.assertTrue(output.endswith(" End of conversion.\n"), output[-300:])

    def test_a_fifo_is_written_once_its_reader_comes(self):
        drawing = self.drawing()
        os.mkfifo(self.path("pipe.dxf"))
        child = self.start(*EXPORT, "pipe.dxf")
        wait_until(lambda: waits_for_fifo_partner(child.pid) or child.poll() is not None,
                   "the run's open of the FIFO")
        self.assertIsNone(child.poll(), "the run did not wait for a reader")
        with open(self.path("pipe.dxf"), "rb") as reader:
            received = reader.read()
        out, err = child.communicate(timeout=60)
        self.assertEqual((child.returncode, err), (0, ""), out[-3000:])
        self.assertEqual(received, drawing)
        self.assertTrue(stat.S_ISFIFO(os.lstat(self.path("pipe.dxf")).st_mode))

    def test_a_fifo_whose_reader_goes_away_is_a_failed_write(self):
        os.mkfifo(self.path("pipe.dxf"))
        # The reader holds a pipe of one page, takes one byte and goes: the
        # rest of the drawing has no reader.
        reader = os.open(self.path("pipe.dxf"), os.O_RDONLY | os.O_NONBLOCK)
        try:
            fcntl.fcntl(reader, fcntl.F_SETPIPE_SZ, 4096)
            child = self.start(*EXPORT, "pipe.dxf")
            ready, _, _ = select.select([reader], [], [], 60)
            self.assertTrue(ready)
            os.read(reader, 1)
        finally:
            os.close(reader)
        out, err = child.communicate(timeout=60)
        self.assertEqual(child.returncode, 1, out[-3000:])
        self.assertIn('Error writing "NEW" file :pipe.dxf', out)
        self.assertEqual(out.splitlines()[-1], "morphel_error output_not_written")
        self.assertEqual(err, "morphel aborted.\n")

    def test_a_dangling_link_stays_when_the_import_fails_later(self):
        # The zone files fit the size limit, the configuration does not: the
        # zone file made through the link goes again, the link stays.
        os.makedirs(self.path("elsewhere"))
        os.symlink("../../elsewhere/OFFICE.geo", self.path("new/zones/OFFICE.geo"))
        limit = self.zone_files_fit()
        before = self.entries()
        result = self.morphel(*IMPORT, set_up=limited_to(limit))
        self.assertEqual(result.returncode, 1, result.stdout[-3000:])
        self.assertEqual(result.stdout.splitlines()[-1], "morphel_error model_not_made")
        self.assertEqual(self.entries(), before)

    @unittest.skipUnless(os.geteuid() == 0, "needs to give files to another owner")
    def test_a_replaced_file_keeps_its_owner_group_and_mode(self):
        drawing = self.drawing()
        self.put("shared.dxf")
        os.chown(self.path("shared.dxf"), NOBODY, GROUP)
        os.chmod(self.path("shared.dxf"), 0o640)
        result = self.morphel(*EXPORT, "shared.dxf")
        self.assertEqual(result.returncode, 0, result.stdout[-3000:])
        st = os.stat(self.path("shared.dxf"))
        self.assertEqual((st.st_uid, st.st_gid, stat.S_IMODE(st.st_mode)), (NOBODY, GROUP, 0o640))
        self.assertEqual(self.read("shared.dxf"), drawing)

    @unittest.skipUnless(os.geteuid() == 0, "needs to run as another user")
    def test_a_file_whose_owner_the_user_cannot_give_is_written_in_place(self):
        # A member of the file's group may write it but not give a new file
        # its owner: the file itself is written, and keeps owner and mode.
        self.skip_unless_others_reach()
        drawing = self.drawing()
        self.put("shared.dxf")
        os.chown(self.path("shared.dxf"), 0, GROUP)
        os.chmod(self.path("shared.dxf"), 0o664)
        for folder in (self.work, self.run_dir, self.home):
            os.chmod(folder, 0o777)
        inode = os.stat(self.path("shared.dxf")).st_ino
        result = self.morphel(*EXPORT, "shared.dxf", set_up=as_nobody_in_group)
        self.assertEqual(result.returncode, 0, result.stdout[-3000:])
        st = os.stat(self.path("shared.dxf"))
        self.assertEqual((st.st_uid, st.st_gid, stat.S_IMODE(st.st_mode), st.st_ino),
                         (0, GROUP, 0o664, inode))
        self.assertEqual(self.read("shared.dxf"), drawing)
        self.assertEqual(sorted(os.listdir(self.run_dir)), ["model", "model.dxf", "new",
                                                            "shared.dxf"])

    @unittest.skipUnless(os.geteuid() == 0, "needs to run as another user")
    def test_an_import_writes_a_group_members_zone_file_in_place_and_puts_it_back(self):
        # A failed import puts the user's zone file back into itself; one
        # that succeeds leaves the new zone in it: owner, group and mode stay.
        self.skip_unless_others_reach()
        self.put("new/zones/OFFICE.geo")
        os.chown(self.path("new/zones/OFFICE.geo"), 0, GROUP)
        os.chmod(self.path("new/zones/OFFICE.geo"), 0o664)
        for folder in (self.work, self.run_dir, self.home, self.path("new"),
                       self.path("new/cfg"), self.path("new/zones")):
            os.chmod(folder, 0o777)
        owner = lambda: tuple(getattr(os.stat(self.path("new/zones/OFFICE.geo")), field)
                              for field in ("st_uid", "st_gid", "st_mode", "st_ino"))
        kept = owner()
        limit = self.zone_files_fit()
        before = self.entries()
        failed = self.morphel(*IMPORT, set_up=lambda: (as_nobody_in_group(), limited_to(limit)()))
        self.assertEqual(failed.returncode, 1, failed.stdout[-3000:])
        self.assertEqual(self.entries(), before)
        self.assertEqual(owner(), kept)
        made = self.morphel(*IMPORT, set_up=as_nobody_in_group)
        self.assertEqual(made.returncode, 0, made.stdout[-3000:])
        self.assertEqual(owner(), kept)
        self.assertIn(b"GEN OFFICE", self.read("new/zones/OFFICE.geo"))
        self.assertEqual(sorted(os.listdir(self.path("new/zones"))),
                         ["OFFICE.geo", "STORE_A.geo", "STORE_A.obs"])

    def assert_interrupted(self, child, number, shown=""):
        out, err = child.communicate(timeout=60)
        out = shown + out
        self.assertEqual(child.returncode, 128 + number, out[-3000:])
        self.assertEqual(out.splitlines()[-1], "morphel_error interrupted")
        self.assertEqual(err, "morphel aborted.\n")

    def test_a_signal_ends_an_import_waiting_on_a_fifo_as_a_failure(self):
        # The import has written two zone files and waits for the reader of
        # the third: what it made and was writing goes, the FIFO stays.
        os.mkfifo(self.path("new/zones/STORE_A.obs"))
        before = self.entries()
        for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            with self.subTest(signal=number.name):
                child = self.start(*IMPORT)
                wait_until(lambda: waits_for_fifo_partner(child.pid) or child.poll() is not None,
                           "the run's open of the FIFO")
                self.assertTrue(os.path.exists(self.path("new/zones/STORE_A.geo")))
                child.send_signal(number)
                self.assert_interrupted(child, number)
                self.assertEqual(self.entries(), before)

    @unittest.skipUnless(can_see_system_calls(), "needs to see the system call a process waits in")
    def test_a_signal_ends_an_import_waiting_for_an_answer_as_a_failure(self):
        # The gbXML import asks how the zones are used once it has made the
        # model's folders and first files: none of them is left.
        shutil.copy(GBXML, self.run_dir)
        before = self.entries()
        child = self.start("-if", "gbxml", "-in", "two_rooms.xml", "-of", "halv", "-out", "m",
                           stdin=subprocess.PIPE)
        shown = ""
        while "Define zone use" not in shown:
            ready, _, _ = select.select([child.stdout], [], [], 60)
            self.assertTrue(ready, shown[-3000:])
            data = os.read(child.stdout.fileno(), 65536).decode(errors="replace")
            self.assertTrue(data, shown[-3000:])
            shown += data
        self.assertTrue(os.path.isdir(self.path("m/zones")))
        wait_until(lambda: reads_standard_input(child.pid) or child.poll() is not None,
                   "the run's read of its answer")
        child.send_signal(signal.SIGTERM)
        self.assert_interrupted(child, signal.SIGTERM, shown)
        self.assertEqual(self.entries(), before)


if __name__ == "__main__":
    unittest.main()
