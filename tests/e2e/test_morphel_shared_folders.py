"""Files replaced where users share a folder or a disk: a file written in
place keeps its old content in the run's kept folder beside it
(.halvetra-kept.XXXXXX/NAME) and has its space reserved first, a put-back or last copy goes only into the file the run
left or found, links planted in a folder others may write are not followed, an ACL
and extended attributes stay, and a file with other names is written in
place whoever runs. Users and groups are taken by number, full disks are a
tmpfs mounted in the test's folder, and runs are held at a question or at
a full FIFO."""

import fcntl
import os
import pwd
import select
import shutil
import signal
import stat
import subprocess
import unittest

from test_morphel_replace import NOBODY as RUNNER  # runs morphel, a member of GROUP
from test_morphel_targets import CFG, EXPORT, GROUP, TargetRuns
from test_morphel_targets import as_nobody_in_group as as_runner

ROADS = "gbxml>halv halv>dxf halv>vrml +common"

MORPHEL = os.environ.get("MORPHEL", "")
SOURCE = os.environ.get("HALV_SOURCE_DIR", "")
GBXML = os.path.join(SOURCE, "examples", "gbxml", "two_rooms.xml")
IMPORT = ("-if", "gbxml", "-in", "two_rooms.xml", "-of", "halv", "-out")
OTHER = RUNNER - 1  # another member of GROUP, whose files the runner writes
EARLIER = b"an earlier zone file of the other member's\n"
PRIVATE = b"the runner's own private notes\n"
ZONES = "u/cfg/../zones/"
QUESTION = "\nOverwrite file? [Y]es [N]o ?"
ROOT = os.geteuid() == 0


def user_name(uid):
    try:
        return pwd.getpwuid(uid).pw_name
    except KeyError:
        return "user %d" % uid


def not_put_back(name, why, kept):
    return ("%s could not be put back (%s): its earlier content is in %s%s/%s."
            % (ZONES + name, why, ZONES, kept, name))


class SharedFolderRuns(TargetRuns):
    """Runs of morphel by the runner, a member of GROUP, in group folders
    of the test's own, with another member's files, small disks and runs
    held at a question."""

    prefix = "sh"
    runs_as_other_users = True

    def setUp(self):
        super().setUp()
        shutil.copy(GBXML, self.run_dir)
        for folder in (self.work, self.run_dir, self.home):
            os.chmod(folder, 0o777)
        self.mounted = []

    def tearDown(self):
        # The runs go first, then the disks they wrote, then the folder.
        self.stop_children()
        for folder in self.mounted:
            subprocess.run(["umount", folder], capture_output=True)
        super().tearDown()

    def small_disk(self, name, size):
        """A tmpfs of size bytes mounted at the run's folder name, unmounted
        when the test ends."""
        folder = self.path(name)
        os.makedirs(folder)
        mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=%d,mode=0777" % size,
                                  "tmpfs", folder], capture_output=True)
        if mounted.returncode != 0:
            self.skipTest("cannot mount a tmpfs: " + mounted.stderr.decode(errors="replace"))
        self.mounted.append(folder)
        return folder

    def group_folder(self, name):
        """A folder the members of GROUP share (setgid, group-writable)."""
        folder = self.path(name)
        os.makedirs(folder, exist_ok=True)
        os.chown(folder, 0, GROUP)
        os.chmod(folder, 0o2775)
        return folder

    def others_file(self, name, data=EARLIER, mode=0o664):
        """A file of the other member's in a group folder."""
        self.put(name, data)
        os.chown(self.path(name), OTHER, GROUP)
        os.chmod(self.path(name), mode)

    def private_file(self):
        """The runner's private file, in a folder nobody else may enter."""
        folder = self.path("private")
        os.makedirs(folder)
        os.chown(folder, RUNNER, RUNNER)
        os.chmod(folder, 0o700)
        self.put("private/notes", PRIVATE)
        os.chown(self.path("private/notes"), RUNNER, RUNNER)
        os.chmod(self.path("private/notes"), 0o600)
        return self.path("private/notes")

    def user_model(self, zone_files):
        """The group's model folder u/, with the other member's zone files
        of the two rooms at the names the import writes."""
        self.group_folder("u")
        self.group_folder("u/zones")
        for name, data in zone_files.items():
            self.others_file("u/zones/" + name, data)

    def import_held_at(self, question, answers):
        """The gbXML import run by the runner, which is answered answers and
        then waits at the question about the zone file named question."""
        child = self.start(*IMPORT, "u", stdin=subprocess.PIPE, preexec_fn=as_runner)
        child.stdin.write(answers)
        child.stdin.flush()
        shown = ""
        while ZONES + question + QUESTION not in shown:
            ready, _, _ = select.select([child.stdout], [], [], 60)
            self.assertTrue(ready, shown[-3000:])
            data = os.read(child.stdout.fileno(), 65536).decode(errors="replace")
            self.assertTrue(data, shown[-3000:])
            shown += data
        return child, shown

    def ended(self, child, shown, number):
        """The output lines of a run ended by the signal, and its token."""
        child.send_signal(number)
        out, err = child.communicate(timeout=60)
        lines = (shown + out).splitlines()
        self.assertEqual(child.returncode, -number if number == signal.SIGKILL else 128 + number,
                         lines[-20:])
        if number != signal.SIGKILL:
            self.assertEqual(lines[-1], "morphel_error interrupted")
            self.assertEqual(err, "morphel aborted.\n")
        return lines

    def kept_folder(self, folder="u/zones"):
        """The name of the one kept folder of a run in the folder."""
        kept = [name for name in os.listdir(self.path(folder))
                if name.startswith(".halvetra-kept.")]
        self.assertEqual(len(kept), 1, kept)
        return kept[0]

    def assert_kept(self, name, data):
        """The kept copy of the zone file name holds data and may be read,
        not written, by whoever could read the file (its group and mode)."""
        copy = "u/zones/%s/%s" % (self.kept_folder(), name)
        st = os.stat(self.path(copy))
        self.assertEqual((st.st_gid, stat.S_IMODE(st.st_mode)), (GROUP, 0o444))
        self.assertEqual(self.read(copy), data)


@unittest.skipUnless(MORPHEL and os.path.exists(MORPHEL), "morphel is not built")
@unittest.skipUnless(ROOT, "needs to run as other users, mount a small disk and own files")
class SharedFolders(SharedFolderRuns):

    def test_a_put_back_never_follows_a_link_swapped_in_during_the_run(self):
        # The other member's zone file is written in place; while the run
        # waits at a question, that member puts a link to the runner's
        # private file in its place. The run ends: the link is not written
        # through, the put-back is named, and the old content stays kept.
        self.user_model({"Room_A.geo": EARLIER, "Room_A.con": EARLIER})
        notes = self.private_file()
        child, shown = self.import_held_at("Room_A.con", "b\ny\n")
        os.rename(self.path("u/zones/Room_A.geo"), self.path("u/zones/Room_A.away"))
        os.symlink(notes, self.path("u/zones/Room_A.geo"))
        os.lchown(self.path("u/zones/Room_A.geo"), OTHER, GROUP)
        lines = self.ended(child, shown, signal.SIGTERM)
        self.assertEqual(lines[-2], not_put_back("Room_A.geo",
                                                 "it is no longer the file this run left there",
                                                 self.kept_folder()))
        self.assertEqual(self.read("private/notes"), PRIVATE)
        self.assertEqual(os.readlink(self.path("u/zones/Room_A.geo")), notes)
        self.assert_kept("Room_A.geo", EARLIER)

    def test_a_last_copy_never_follows_a_link_swapped_in_during_the_run(self):
        # The page of a VRML world is the other member's, so it is written
        # in place. The run opens the page, then the world: a FIFO of one
        # page of room that the test reads only once the swap is made, so
        # the run is held writing the world. Meanwhile that member puts a
        # link to the runner's private file in the page's place: the page
        # is not copied through it.
        notes = self.private_file()
        self.group_folder("out")
        self.others_file("out/example.html")
        os.mkfifo(self.path("out/world.wrl"), 0o666)
        os.chmod(self.path("out/world.wrl"), 0o666)
        world = os.open(self.path("out/world.wrl"), os.O_RDONLY | os.O_NONBLOCK)
        try:
            fcntl.fcntl(world, fcntl.F_SETPIPE_SZ, 4096)
            child = self.start("-if", "halv", "-in", CFG, "-of", "vrml", "-out",
                               "out/world.wrl", preexec_fn=as_runner)
            # The world's first bytes: the page is open, and the rest of the
            # world (18 KB) cannot pass a full FIFO until it is read.
            ready, _, _ = select.select([world], [], [], 60)
            self.assertTrue(ready, "the world never came")
            received = os.read(world, 15)
            os.rename(self.path("out/example.html"), self.path("out/example.away"))
            os.symlink(notes, self.path("out/example.html"))
            os.lchown(self.path("out/example.html"), OTHER, GROUP)
            os.set_blocking(world, True)
            while data := os.read(world, 65536):
                received += data
        finally:
            os.close(world)
        self.assertTrue(received.startswith(b"#VRML V2.0 utf8"))
        out, err = child.communicate(timeout=60)
        self.assertEqual((child.returncode, err), (1, "morphel aborted.\n"), out[-3000:])
        self.assertEqual(out.splitlines()[-3:], [
            "out/example.html is no longer the file this run set out to replace: it is left as "
            "it is.", 'Error writing "NEW" file :out/example.html',
            "morphel_error output_not_written"])
        self.assertEqual(self.read("private/notes"), PRIVATE)
        self.assertEqual(self.read("out/example.away"), EARLIER)
        self.assertEqual(sorted(os.listdir(self.path("out"))),
                         ["example.away", "example.html", "world.wrl"])

    def test_a_put_back_that_finds_the_disk_full_leaves_each_file_whole(self):
        # Two large zone files of the other member's are written in place
        # on a small disk; while the run waits, the disk fills. The run ends:
        # neither put-back fits, so each file keeps the run's whole content,
        # each is named, and the old content of each is kept readable.
        reference = self.morphel(*IMPORT, "reference", input="b\n")
        self.assertEqual(reference.returncode, 0, reference.stdout[-3000:])
        self.small_disk("u", 2 * 1024 * 1024)
        large = {name: (b"# %s of the other member's\n" % name.encode()) * 7000
                 for name in ("Room_A.geo", "Room_A.con")}
        self.user_model(dict(large, **{"Room_B.geo": EARLIER}))
        child, shown = self.import_held_at("Room_B.geo", "b\ny\ny\n")
        try:
            with open(self.path("u/filler"), "wb") as filler:
                while True:
                    filler.write(b"\0" * 65536)
                    filler.flush()
        except OSError:
            pass
        lines = self.ended(child, shown, signal.SIGTERM)
        kept = self.kept_folder()
        self.assertEqual(lines[-3:-1], [not_put_back("Room_A.con", "No space left on device", kept),
                                        not_put_back("Room_A.geo", "No space left on device", kept)])

        def without_date(data):
            return [line for line in data.splitlines() if not line.startswith(b"*date")]
        for name, data in large.items():
            with self.subTest(name=name):
                self.assert_kept(name, data)
                self.assertEqual(without_date(self.read("u/zones/" + name)),
                                 without_date(self.read("reference/zones/" + name)))

    def test_an_in_place_write_that_cannot_have_its_space_leaves_the_file(self):
        # The other member's drawing of one page, on a disk with room for
        # the new drawing beside it and one page more: too little to hold
        # the old drawing's copy and both drawings at once. The run fails
        # before the file is touched, and leaves nothing of its own.
        drawing = self.drawing()
        disk = self.small_disk("disk", 4 * 1024 * 1024)
        self.group_folder("disk/shared")
        self.others_file("disk/shared/F.dxf")
        page = os.statvfs(disk).f_frsize
        pages = -(-len(drawing) // page)
        free = os.statvfs(disk).f_bavail * page
        with open(self.path("disk/filler"), "wb") as filler:
            filler.write(b"\0" * (free - (2 * pages - 2) * page))
        result = self.morphel(*EXPORT, "disk/shared/F.dxf", set_up=as_runner)
        self.assert_failed(result, "morphel_error output_not_written")
        self.assertEqual(self.read("disk/shared/F.dxf"), EARLIER)
        self.assertEqual(os.listdir(self.path("disk/shared")), ["F.dxf"])

    def test_a_killed_import_leaves_the_old_content_under_its_kept_name(self):
        # SIGKILL while the run holds a zone file written in place: its old
        # content is in the run's kept folder beside it, under the name the
        # README gives, readable by whoever could read the file.
        self.user_model({"Room_A.geo": EARLIER, "Room_A.con": EARLIER})
        child, shown = self.import_held_at("Room_A.con", "b\ny\n")
        self.ended(child, shown, signal.SIGKILL)
        self.assert_kept("Room_A.geo", EARLIER)
        self.assertIn(b"*Geometry", self.read("u/zones/Room_A.geo"))
        self.assertEqual(sorted(os.listdir(self.path("u/zones"))),
                         [self.kept_folder(), "Room_A.con", "Room_A.geo"])

    def test_links_planted_in_a_sticky_folder_are_not_followed(self):
        # Another user's links in a folder anyone may write to, to a file
        # only root may read and to a device: root's run refuses them; its
        # own link there is followed.
        drawing = self.drawing()
        os.makedirs(self.path("secret"))
        os.chmod(self.path("secret"), 0o700)
        self.put("secret/file", PRIVATE)
        os.mknod(self.path("device"), stat.S_IFCHR | 0o666, os.makedev(1, 3))
        os.makedirs(self.path("open"))
        os.chmod(self.path("open"), 0o1777)
        for name, to in (("out.dxf", "../secret/file"), ("dev.dxf", "../device")):
            with self.subTest(link=name):
                os.symlink(to, self.path("open/" + name))
                os.lchown(self.path("open/" + name), RUNNER, RUNNER)
                result = self.morphel(*EXPORT, "open/" + name)
                self.assert_failed(result, "morphel_error unknown_output_file")
                self.assertEqual(result.stdout.splitlines()[-3:-1], [
                    "The link open/%s, owned by %s, lies in a folder others may write to: it "
                    "is not followed." % (name, user_name(RUNNER)),
                    'Error opening "NEW" file :open/%s (Permission denied)' % name])
                self.assertEqual(os.readlink(self.path("open/" + name)), to)
        self.assertEqual(self.read("secret/file"), PRIVATE)
        self.assertTrue(stat.S_ISCHR(os.lstat(self.path("device")).st_mode))
        os.lchown(self.path("open/out.dxf"), 0, 0)
        result = self.morphel(*EXPORT, "open/out.dxf")
        self.assertEqual(result.returncode, 0, result.stdout[-3000:])
        self.assertEqual(self.read("secret/file"), drawing)

    def test_a_file_with_an_acl_keeps_it_and_its_attributes(self):
        # user::rw- user:OTHER:rw- group::r-- mask::rw- other::--- (ls shows
        # 0660): the group still only reads once the file is replaced.
        drawing = self.drawing()
        self.put("shared.dxf", EARLIER)
        os.chown(self.path("shared.dxf"), RUNNER, GROUP)
        entries = [(0x01, 6, -1), (0x02, 6, OTHER), (0x04, 4, -1), (0x10, 6, -1), (0x20, 0, -1)]
        acl = (2).to_bytes(4, "little") + b"".join(
            tag.to_bytes(2, "little") + perm.to_bytes(2, "little") + (uid & 0xffffffff).to_bytes(
                4, "little") for tag, perm, uid in entries)
        try:
            os.setxattr(self.path("shared.dxf"), "system.posix_acl_access", acl)
            os.setxattr(self.path("shared.dxf"), "user.origin", b"cad")
        except OSError as e:
            self.skipTest("no ACLs or user attributes here: %s" % e)
        held = os.getxattr(self.path("shared.dxf"), "system.posix_acl_access")
        result = self.morphel(*EXPORT, "shared.dxf")
        self.assertEqual(result.returncode, 0, result.stdout[-3000:])
        self.assertEqual(self.read("shared.dxf"), drawing)
        st = os.stat(self.path("shared.dxf"))
        self.assertEqual((st.st_uid, st.st_gid, stat.S_IMODE(st.st_mode)), (RUNNER, GROUP, 0o660))
        self.assertEqual(os.getxattr(self.path("shared.dxf"), "system.posix_acl_access"), held)
        self.assertEqual(os.getxattr(self.path("shared.dxf"), "user.origin"), b"cad")

    def test_a_file_with_other_names_shares_the_new_content_whoever_runs(self):
        # Root may give a new file the owner, a group member may not: both
        # write the file itself, so its other name shows the new drawing.
        drawing = self.drawing()
        self.group_folder("shared")
        for who, set_up in (("root", None), ("a group member", as_runner)):
            with self.subTest(runner=who):
                for name in os.listdir(self.path("shared")):
                    os.remove(self.path("shared/" + name))
                self.others_file("shared/F.dxf")
                os.link(self.path("shared/F.dxf"), self.path("shared/other.dxf"))
                inode = os.stat(self.path("shared/F.dxf")).st_ino
                result = self.morphel(*EXPORT, "shared/F.dxf", set_up=set_up)
                self.assertEqual(result.returncode, 0, result.stdout[-3000:])
                self.assertEqual(self.read("shared/F.dxf"), drawing)
                self.assertEqual(self.read("shared/other.dxf"), drawing)
                st = os.stat(self.path("shared/F.dxf"))
                self.assertEqual((st.st_ino, st.st_uid, st.st_gid, stat.S_IMODE(st.st_mode)),
                                 (inode, OTHER, GROUP, 0o664))
                self.assertEqual(sorted(os.listdir(self.path("shared"))), ["F.dxf", "other.dxf"])


if __name__ == "__main__":
    unittest.main()
