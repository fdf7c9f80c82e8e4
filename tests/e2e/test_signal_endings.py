"""How a run ended by a signal ends where nothing can be said: ventora,
sent SIGPIPE while it replaces a file, leaves no scratch file and no kept
folder; and morphel, whose standard output and error are one pipe nobody
reads, ends with the signal's status alone, whatever step it waited at,
its last lines too. Runs are held at a rename or second name of their own
(held_renames.py) or at a write the full pipe cannot take."""

import os
import shutil
import signal
import subprocess
import unittest

from e2e_files import start_program, wait_until
from member_runs import WAIT, Hold, build_library
from test_morphel_members import ENVBUILD
from test_morphel_replace import NOBODY as RUNNER
from test_morphel_shared_folders import GBXML, IMPORT, OTHER, SharedFolderRuns
from test_morphel_targets import EXPORT, GROUP
from test_morphel_targets import as_nobody_in_group as as_runner

ROADS = "gbxml>halv halv>dxf ventora +common"

MORPHEL = os.environ.get("MORPHEL", "")
VENTORA = os.environ.get("VENTORA", "")
ROOT = os.geteuid() == 0
EARLIER = b"the qlx.cpdb of an earlier run\n"


def waits_in_pipe_write(pid):
    """True when the process waits in a write to a full pipe (the kernel's
    pipe_write, or anon_pipe_write)."""
    try:
        with open("/proc/%d/wchan" % pid) as f:
            return f.read().strip().endswith("pipe_write")
    except OSError:
        return False


@unittest.skipUnless(MORPHEL and os.path.exists(MORPHEL), "morphel is not built")
@unittest.skipUnless(VENTORA and os.path.exists(VENTORA), "ventora is not built")
@unittest.skipUnless(ROOT, "needs to run as other users and own their files")
class SignalEndings(SharedFolderRuns):
    prefix = "se"

    def test_sigpipe_sent_to_ventora_while_it_replaces_a_file_leaves_nothing_of_it(self):
        # Held at the rename that puts the new qlx.cpdb in place, or at the
        # naming of the kept copy of a file it writes in place (the other
        # member's), ventora is sent SIGPIPE; let go, it ends by that
        # signal with the file in its place and nothing of its own beside.
        os.makedirs(self.path("lib"))
        library = build_library(self, self.path("lib"))
        for case, owner, calls, old in (("renamed", RUNNER, "rename", "qlx.cpdb.*"),
                                        ("written in place", OTHER, "link", "*")):
            with self.subTest(case=case):
                folder = self.path(case.replace(" ", "_"))
                os.makedirs(folder)
                os.chown(folder, 0, GROUP)
                os.chmod(folder, 0o2775)
                shutil.copy(ENVBUILD, folder)
                with open(os.path.join(folder, "qlx.cpdb"), "wb") as f:
                    f.write(EARLIER)
                os.chown(os.path.join(folder, "qlx.cpdb"), owner, GROUP)
                os.chmod(os.path.join(folder, "qlx.cpdb"), 0o664)
                hold_folder = os.path.join(folder, "hold")
                os.makedirs(hold_folder)
                os.chmod(hold_folder, 0o777)
                hold = Hold(hold_folder, library, calls, "qlx.cpdb", old, refuse=())
                child = start_program(self, [VENTORA, "-batch"], cwd=folder,
                                      env=dict(self.env(), **hold.env), stdin=subprocess.DEVNULL,
                                      stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                      preexec_fn=as_runner)
                self.children.append(child)
                hold.reached(self)
                child.send_signal(signal.SIGPIPE)
                hold.release()
                child.communicate(timeout=WAIT)
                self.assertEqual(child.returncode, -signal.SIGPIPE)
                with open(os.path.join(folder, "qlx.cpdb"), "rb") as f:
                    self.assertTrue(f.read().startswith(b"# Pressure Coefficient sets"))
                self.assertEqual(sorted(os.listdir(folder)), ["ENVBUILD", "hold", "qlx.cpdb"])

    def full_pipe(self):
        """A pipe filled to the brim, which nobody reads while the run goes."""
        reader, writer = os.pipe()
        os.set_blocking(writer, False)
        try:
            while True:
                os.write(writer, b"x" * 4096)
        except BlockingIOError:
            pass
        os.set_blocking(writer, True)
        self.addCleanup(os.close, reader)
        return writer

    def test_a_signal_where_no_line_can_be_shown_ends_a_run_by_its_status_alone(self):
        # Standard output and error are one full pipe. The export has put
        # its drawing in place and waits to show its lines; the import
        # waits to ask its question. Either, ended by SIGTERM, ends as a
        # failed run with the signal's status, and leaves nothing.
        shutil.copy(GBXML, self.run_dir)
        for args, made in (((*EXPORT, "out.dxf"), "out.dxf"), ((*IMPORT, "m"), "m")):
            with self.subTest(args=" ".join(args)):
                writer = self.full_pipe()
                child = start_program(self, [MORPHEL, *args], cwd=self.run_dir, env=self.env(),
                                      stdin=subprocess.PIPE, stdout=writer, stderr=writer)
                os.close(writer)
                self.children.append(child)
                wait_until(lambda: os.path.exists(self.path(made)) and
                           waits_in_pipe_write(child.pid), "the run waiting to write its lines")
                child.send_signal(signal.SIGTERM)
                child.wait(timeout=WAIT)
                child.stdin.close()
                self.assertEqual(child.returncode, 128 + signal.SIGTERM)
                self.assertFalse(os.path.exists(self.path(made)))


if __name__ == "__main__":
    unittest.main()
