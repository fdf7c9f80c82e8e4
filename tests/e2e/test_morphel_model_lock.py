"""The model lock is every writer's: the lock file a run makes is given the
folder's writers (its group and the writers its ACL names), so that a
colleague the folder is shared with through an ACL entry is held off while
the owner's run writes the model; and a lock name that is no plain file of
the runner's, of the folder's owner or of a writer of the folder (a link,
a FIFO, a folder, another user's file, held or not), or that the run may
not open for writing, is refused with a line that names its owner and what
to do, never passed over. The users are numbers (the runner and another
member of GROUP); runs are held at the import's question."""

import contextlib
import fcntl
import os
import shutil
import subprocess
import unittest

from member_runs import WAIT, folded, read_until
from test_morphel_members import acted, as_other, held_in_child
from test_morphel_replace import NOBODY as RUNNER
from test_morphel_shared_folders import IMPORT, OTHER, SharedFolderRuns
from test_morphel_targets import as_nobody_in_group as as_runner

ROADS = "gbxml>halv dxf>halv +common"

MORPHEL = os.environ.get("MORPHEL", "")
ROOT = os.geteuid() == 0
LOCK = "m/.halvetra-lock"


@unittest.skipUnless(MORPHEL and os.path.exists(MORPHEL), "morphel is not built")
@unittest.skipUnless(ROOT, "needs to run as other users and own their files")
class ModelLock(SharedFolderRuns):
    prefix = "lk"

    def model_folder(self, mode, acl=None):
        """m, the runner's, with the mode and the ACL entries given."""
        shutil.rmtree(self.path("m"), ignore_errors=True)
        os.makedirs(self.path("m"))
        os.chown(self.path("m"), RUNNER, RUNNER)
        os.chmod(self.path("m"), mode)
        if acl is not None:
            made = subprocess.run(["setfacl", "-m", acl, self.path("m")], capture_output=True,
                                  text=True)
            if made.returncode != 0:
                self.skipTest("no ACLs here: " + made.stderr)

    def held_import(self):
        """The runner's gbXML import into m, held at its zone use question
        with the model's lock taken."""
        child = self.start(*IMPORT, "m", stdin=subprocess.PIPE, preexec_fn=as_runner)
        read_until(self, child, "Define zone use")
        return child

    def test_a_colleague_named_in_the_folders_acl_takes_the_lock(self):
        # The owner shares m with the other member through an ACL entry (and
        # its default for the folders the import makes). While the owner's
        # import holds m, the colleague may open its lock file, and their
        # import into the model is refused at once.
        if shutil.which("setfacl") is None:
            self.skipTest("setfacl (Debian's acl package) is not installed")
        self.model_folder(0o755, "u:%d:rwx,d:u:%d:rwx" % (OTHER, OTHER))
        child = self.held_import()
        self.assertEqual(acted(as_other, lambda: os.close(os.open(self.path(LOCK), os.O_RDWR))),
                         "")
        before = self.entries()
        result = self.morphel("-if", "dxf", "-in", "model.dxf", "-of", "halv", "-out",
                              "m/cfg/plan.cfg", set_up=as_other)
        self.assert_failed(result, "morphel_error model_not_made")
        self.assertEqual(result.stdout.splitlines()[-2],
                         "Another run is writing the model m/cfg/plan.cfg (it holds the folder "
                         "m); nothing was changed.")
        self.assertEqual(self.entries(), before)
        out, err = child.communicate("b\n", timeout=WAIT)
        self.assertEqual((child.returncode, err), (0, ""), out[-3000:])
        self.assertFalse(os.path.lexists(self.path(LOCK)))

    def take_lock(self):
        """The lock file, opened and locked by whoever runs it."""
        fd = os.open(self.path(LOCK), os.O_RDWR)
        fcntl.lockf(fd, fcntl.LOCK_EX | fcntl.LOCK_NB)
        return fd

    def test_a_lock_name_no_writer_may_stand_for_is_refused(self):
        # In m, the runner's and anyone's to write (sticky), the other member
        # puts something at the lock's name. The import refuses at once,
        # with a line naming what is there and whose it is; nothing is made.
        def plain(mode):
            def put(path):
                with open(path, "w"):
                    pass
                os.chmod(path, mode)
            return put
        owner = "user %d" % OTHER
        writable = "is owned by %s, who may not write the folder" % owner
        for kind, acl, plant, held, what in (
                ("link", None, lambda p: os.symlink("../elsewhere", p), False,
                 "is a link owned by " + owner),
                ("FIFO", None, os.mkfifo, False, "is a FIFO owned by " + owner),
                ("folder", None, os.mkdir, False, "is a folder owned by " + owner),
                ("unwritable file", None, plain(0o444), False, writable),
                ("held file", None, plain(0o666), True, writable),
                ("named writer's file", "u:%d:rwx" % OTHER, plain(0o600), False,
                 "is owned by %s and cannot be opened for writing (Permission denied)" % owner)):
            with self.subTest(planted=kind):
                if acl is not None and shutil.which("setfacl") is None:
                    self.skipTest("setfacl (Debian's acl package) is not installed")
                self.model_folder(0o1777, acl)
                self.assertEqual(acted(as_other, lambda: plant(self.path(LOCK))), "")
                with (held_in_child(as_other, self.take_lock) if held
                      else contextlib.nullcontext()):
                    result = self.morphel(*IMPORT, "m", set_up=as_runner)
                self.assert_failed(result, "morphel_error model_not_made")
                self.assertIn("The model's lock file %s %s: the model cannot be locked. Remove it "
                              "(or have %s remove it), then run again." % (LOCK, what, owner),
                              folded(result.stdout))
                self.assertEqual(os.listdir(self.path("m")), [".halvetra-lock"])


if __name__ == "__main__":
    unittest.main()
