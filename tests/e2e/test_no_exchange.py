"""Where the file system refuses to exchange two names, placing a file and
putting one back lose nothing: what stands at the name is moved into the
run's kept folder first and looked at there, and the run's file then goes
to the free name only while it is free (RENAME_NOREPLACE, or a second name
where that is refused too), so that a member's file renamed onto the name
meanwhile stays. The refusing file system is a library preloaded into the
run (held_renames.py), which also holds the run at the step where a
member acts; the users are numbers (the runner and another member of
GROUP)."""

import os
import shutil
import subprocess
import unittest

from e2e_files import start_program
from member_runs import WAIT, Hold, build_library, folded, read_until
from test_morphel_members import ENVBUILD, MINE, THEIRS, acted, as_other, kept_files
from test_morphel_replace import NOBODY as RUNNER
from test_morphel_shared_folders import EARLIER, IMPORT, QUESTION, ZONES, SharedFolderRuns
from test_morphel_targets import EXPORT, GROUP
from test_morphel_targets import as_nobody_in_group as as_runner

ROADS = "gbxml>halv halv>dxf ventora +common"

MORPHEL = os.environ.get("MORPHEL", "")
VENTORA = os.environ.get("VENTORA", "")
ROOT = os.geteuid() == 0


@unittest.skipUnless(MORPHEL and os.path.exists(MORPHEL), "morphel is not built")
@unittest.skipUnless(VENTORA and os.path.exists(VENTORA), "ventora is not built")
@unittest.skipUnless(ROOT, "needs to run as other users and own their files")
class NoExchange(SharedFolderRuns):
    prefix = "nx"

    def setUp(self):
        super().setUp()
        os.makedirs(self.path("lib"))
        self.library = build_library(self, self.path("lib"))
        os.makedirs(self.path("hold"))
        os.chmod(self.path("hold"), 0o777)

    def runner_file(self, name, data):
        self.put(name, data)
        os.chown(self.path(name), RUNNER, GROUP)
        os.chmod(self.path(name), 0o664)

    def start_held(self, command, hold, cwd=None, stdin=subprocess.DEVNULL):
        """The command run by the runner with the library and hold's
        settings, its output captured as text."""
        child = start_program(self, command, cwd=cwd or self.run_dir, env=dict(self.env(),
                              **hold.env), text=True, errors="replace", stdin=stdin,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                              preexec_fn=as_runner)
        self.children.append(child)
        return child

    def rename_theirs_onto(self, name):
        """The other member renames a file of theirs onto name."""
        def rename():
            with open(self.path(name + ".theirs"), "wb") as f:
                f.write(THEIRS)
            os.rename(self.path(name + ".theirs"), self.path(name))
        self.assertEqual(acted(as_other, rename), "")

    def test_a_file_placed_without_an_exchange_never_replaces_a_members_file(self):
        # The runner's file is replaced while the run is held just before it
        # puts its new file at the name; the other member renames a file of
        # theirs onto that name then. Their file stays, the earlier one is
        # kept, and the run fails saying so.
        for program, refused, calls in (("morphel", ("NO_EXCHANGE",), "rename"),
                                        ("morphel", ("NO_EXCHANGE", "NO_NOREPLACE"), "link"),
                                        ("ventora", ("NO_EXCHANGE",), "rename")):
            with self.subTest(program=program, refused=refused):
                folder = "%s_%s" % (program, calls)
                self.group_folder(folder)
                name = "F.dxf" if program == "morphel" else "qlx.cpdb"
                self.runner_file(folder + "/" + name, EARLIER)
                shutil.rmtree(self.path("hold"))
                os.makedirs(self.path("hold"))
                hold = Hold(self.path("hold"), self.library, calls, name, name + ".*", refused)
                if program == "morphel":
                    child = self.start_held([MORPHEL, *EXPORT, folder + "/" + name], hold)
                else:
                    shutil.copy(ENVBUILD, self.path(folder))
                    child = self.start_held([VENTORA, "-batch"], hold, cwd=self.path(folder))
                hold.reached(self)
                self.rename_theirs_onto(folder + "/" + name)
                hold.release()
                out, _ = child.communicate(timeout=WAIT)
                self.assertEqual(child.returncode, 1, out[-3000:])
                self.assertEqual(self.read(folder + "/" + name), THEIRS)
                self.assertEqual([self.read(os.path.relpath(p, self.run_dir))
                                  for p in kept_files(self.path(folder))], [EARLIER])
                kept = os.path.relpath(kept_files(self.path(folder))[0], self.path(folder))
                shown = folder + "/" + name if program == "morphel" else name
                self.assertIn("%s was put there by another while this run replaced it: it is "
                              "left as it is, and its earlier content is in %s."
                              % (shown, os.path.join(os.path.dirname(shown), kept)),
                              folded(out))
                self.assertEqual([n for n in os.listdir(self.path(folder))
                                  if n.startswith(name + ".")], [])

    def test_a_file_put_back_without_an_exchange_never_replaces_a_members_file(self):
        # The import has replaced the runner's Room_A.geo, keeping it; told
        # no at its next question it fails, and is held as it puts
        # Room_A.geo back, while the other member renames a file of theirs
        # onto that name. Their file stays; the line names the kept copy.
        self.user_model({"Room_A.con": EARLIER})
        self.runner_file("u/zones/Room_A.geo", MINE)
        hold = Hold(self.path("hold"), self.library, "rename", "Room_A.geo", "Room_A.geo")
        child = self.start_held([MORPHEL, *IMPORT, "u"], hold, stdin=subprocess.PIPE)
        child.stdin.write("b\ny\n")
        child.stdin.flush()
        read_until(self, child, ZONES + "Room_A.con" + QUESTION)
        child.stdin.write("n\n")
        child.stdin.flush()
        hold.reached(self)
        self.rename_theirs_onto("u/zones/Room_A.geo")
        hold.release()
        out, _ = child.communicate(timeout=WAIT)
        self.assertEqual(child.returncode, 1, out[-3000:])
        self.assertEqual(self.read("u/zones/Room_A.geo"), THEIRS)
        copies = kept_files(self.path("u"))
        self.assertEqual([self.read(os.path.relpath(p, self.run_dir)) for p in copies], [MINE])
        self.assertIn("%sRoom_A.geo could not be put back (it is no longer the file this run left "
                      "there): its earlier content is in %s%s." % (
                          ZONES, ZONES, os.path.relpath(copies[0], self.path("u/zones"))),
                      folded(out))


if __name__ == "__main__":
    unittest.main()
