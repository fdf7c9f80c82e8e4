"""What another member of a shared folder can do to a run, tried as they
would: names planted beside a file, renames and hard links onto what the
run keeps, a file renamed onto a name the run puts back, a run killed while
it keeps a copy, the kept copy's reader, default ACLs, the model lock, the
session log in a HOME others may write, files rewritten in place and FIFOs,
and what a killed import leaves. The users are numbers (the runner and
another member of GROUP, and a reader outside it); their runs and acts
are forked children; each race is held at a known step: a question the run
waits at, a process stopped where /proc shows its copy half made, or a
system call the test holds the run at (ptrace)."""

import contextlib
import ctypes
import fcntl
import os
import platform
import pwd
import select
import shutil
import signal
import stat
import subprocess
import threading
import unittest

from e2e_files import run_program
from test_morphel_replace import NOBODY as RUNNER
from test_morphel_shared_folders import (EARLIER, GBXML, IMPORT, OTHER, QUESTION, ZONES,
                                         SharedFolderRuns)
from test_morphel_targets import EXPORT, GROUP
from test_morphel_targets import as_nobody_in_group as as_runner

ROADS = "gbxml>halv halv>dxf dxf>halv ventora +common"

MORPHEL = os.environ.get("MORPHEL", "")
VENTORA = os.environ.get("VENTORA", "")
SOURCE = os.environ.get("HALV_SOURCE_DIR", "")
ENVBUILD = os.path.join(SOURCE, "examples", "ventora", "ENVBUILD")
READER = RUNNER - 2  # a user outside GROUP, who may read the folders
THEIRS = b"the other member's own file\n"
MINE = b"the runner's own zone file\n"
ROOT = os.geteuid() == 0
KEPT = "halvetra-kept"
WAIT = 60


def as_user(uid, groups=()):
    """A child set-up: uid with its own group of the same number and groups."""
    def set_up():
        os.setgroups(list(groups))
        os.setgid(uid)
        os.setuid(uid)
    return set_up


def as_other():
    as_user(OTHER, [GROUP])()


def in_child(set_up, act):
    """Runs act() in a forked child after set_up (as another user): the
    text of what it raised ("" when it went through), and the bytes it
    returned."""
    reader, writer = os.pipe()
    pid = os.fork()
    if pid == 0:
        os.close(reader)
        said = b"-"
        try:
            set_up()
            said = b"+" + (act() or b"")
        except Exception as e:  # noqa: BLE001 - the child reports whatever stopped it
            said = b"-" + repr(e).encode()
        os.write(writer, said)
        os._exit(0)
    os.close(writer)
    said = b""
    while data := os.read(reader, 65536):
        said += data
    os.close(reader)
    os.waitpid(pid, 0)
    return ("", said[1:]) if said.startswith(b"+") else (said[1:].decode() or "failed", None)


def acted(set_up, act):
    return in_child(set_up, act)[0]


@contextlib.contextmanager
def held_in_child(set_up, take):
    """A forked child that, after set_up (as another user), holds what
    take() gives (an open file it has locked, say) while the with block
    runs; the block does not run when the child could not take it."""
    ready_r, ready_w = os.pipe()
    done_r, done_w = os.pipe()
    pid = os.fork()
    if pid == 0:
        os.close(ready_r)
        os.close(done_w)
        kept = []
        said = b"+"
        try:
            set_up()
            kept.append(take())
        except Exception as e:  # noqa: BLE001 - the child reports whatever stopped it
            said = b"-" + repr(e).encode()
        os.write(ready_w, said)
        os.read(done_r, 1)
        os._exit(0)
    os.close(ready_w)
    os.close(done_r)
    try:
        said = os.read(ready_r, 65536)
        if not said.startswith(b"+"):
            raise AssertionError("the child could not take what it holds: " +
                                 (said[1:].decode() or "it ended"))
        yield
    finally:
        try:
            os.write(done_w, b"x")
        except BrokenPipeError:
            pass
        os.close(done_w)
        os.close(ready_r)
        os.waitpid(pid, 0)


def read_as(set_up, path):
    """The bytes of path as the user of set_up reads them, or None when the
    user may not."""
    def read():
        with open(path, "rb") as f:
            return f.read()
    return in_child(set_up, read)[1]


def kept_entries(top):
    """Every name under top whose path holds the kept name, with its kind."""
    found = []
    for folder, folders, names in os.walk(top):
        for name in folders + names:
            path = os.path.join(folder, name)
            if KEPT in path:
                found.append(path)
    return found


def kept_files(top):
    return [p for p in kept_entries(top) if stat.S_ISREG(os.lstat(p).st_mode)]


def owner_of(uid):
    try:
        return pwd.getpwuid(uid).pw_name
    except KeyError:
        return "user %d" % uid


def acl_of(path):
    try:
        return os.getxattr(path, "system.posix_acl_access", follow_symlinks=False)
    except OSError:
        return None


class SyscallHold:
    """A run held by ptrace at the entry of its first rename (rename,
    renameat or renameat2, x86-64) whose new name ends in a given name."""

    SEIZE, INTERRUPT, SYSCALL, GETREGS, DETACH = 0x4206, 0x4207, 24, 12, 17
    TRACESYSGOOD = 1
    ENTRY = 2**64 - 38  # -ENOSYS: what the result register holds as a call enters
    RENAMES = {82: 13, 264: 7, 316: 7}  # system call: the register holding its new name
    ORIG_RAX, RAX = 15, 10  # indices of user_regs_struct

    def __init__(self, pid):
        self.pid = pid
        self.libc = ctypes.CDLL(None, use_errno=True)
        self.libc.ptrace.argtypes = [ctypes.c_long, ctypes.c_long, ctypes.c_void_p,
                                     ctypes.c_void_p]
        self.libc.ptrace.restype = ctypes.c_long
        if self.libc.ptrace(self.SEIZE, pid, None, ctypes.c_void_p(self.TRACESYSGOOD)) != 0:
            raise OSError(ctypes.get_errno(), "cannot trace the run")
        self.libc.ptrace(self.INTERRUPT, pid, None, None)
        os.waitpid(pid, 0)

    def text_at(self, address):
        with open("/proc/%d/mem" % self.pid, "rb") as mem:
            mem.seek(address)
            return mem.read(4096).split(b"\0")[0].decode(errors="replace")

    def until_rename_to(self, name):
        """Lets the run go on, one system call at a time, until it enters a
        rename to name; it stays stopped there."""
        regs = (ctypes.c_ulonglong * 27)()
        handed = 0  # a signal the run met, handed on as it goes on
        while True:
            self.libc.ptrace(self.SYSCALL, self.pid, None, ctypes.c_void_p(handed))
            handed = 0
            _, status = os.waitpid(self.pid, 0)
            if not os.WIFSTOPPED(status):
                raise AssertionError("the run ended before its rename to " + name)
            if os.WSTOPSIG(status) != signal.SIGTRAP | 0x80:
                if os.WSTOPSIG(status) != signal.SIGTRAP:
                    handed = os.WSTOPSIG(status)
                continue
            self.libc.ptrace(self.GETREGS, self.pid, None, ctypes.byref(regs))
            call = regs[self.ORIG_RAX]
            if (regs[self.RAX] == self.ENTRY and call in self.RENAMES and
                    self.text_at(regs[self.RENAMES[call]]).endswith(name)):
                return

    def release(self):
        self.libc.ptrace(self.DETACH, self.pid, None, None)


@unittest.skipUnless(MORPHEL and os.path.exists(MORPHEL), "morphel is not built")
@unittest.skipUnless(ROOT, "needs to run as other users and own their files")
class OtherMembers(SharedFolderRuns):
    prefix = "mb"

    def runner_file(self, name, data=MINE, mode=0o644):
        """A file of the runner's in a group folder."""
        self.put(name, data)
        os.chown(self.path(name), RUNNER, GROUP)
        os.chmod(self.path(name), mode)

    def answer(self, child, shown, answers, question):
        """Answers the run held at a question, and reads on until it waits
        at the question about the zone file named question."""
        child.stdin.write(answers)
        child.stdin.flush()
        while ZONES + question + QUESTION not in shown:
            ready, _, _ = select.select([child.stdout], [], [], WAIT)
            self.assertTrue(ready, shown[-3000:])
            data = os.read(child.stdout.fileno(), 65536).decode(errors="replace")
            self.assertTrue(data, shown[-3000:])
            shown += data
        return shown

    def answered(self, child):
        """The status and output of a gbXML import that is answered yes at
        every "Overwrite file?" and "all empty" at its zone use question."""
        shown = ""
        handled = 0
        while True:
            ready, _, _ = select.select([child.stdout], [], [], WAIT)
            self.assertTrue(ready, shown[-3000:])
            data = os.read(child.stdout.fileno(), 65536).decode(errors="replace")
            if not data:
                break
            shown += data
            while True:
                asked = [(at, reply) for at, reply in ((shown.find(QUESTION, handled), "y\n"),
                                                       (shown.find("Define zone use:", handled), "b\n"))
                         if at >= 0]
                if not asked:
                    break
                at, reply = min(asked)
                child.stdin.write(reply)
                child.stdin.flush()
                handled = at + 1
        child.wait(timeout=WAIT)
        return child.returncode, shown

    def failed_by_answer(self, child, shown):
        """The run answers no at its question and fails; its lines."""
        out, err = child.communicate("n\n", timeout=WAIT)
        lines = (shown + out).splitlines()
        self.assertEqual((child.returncode, err), (1, "morphel aborted.\n"), lines[-20:])
        self.assertEqual(lines[-1], "morphel_error model_not_made")
        return lines

    def test_01_names_planted_beside_a_file_block_no_run(self):
        # In a sticky folder the runner's files; beside each, the other
        # member has planted its kept name as a file, a link, a FIFO and a
        # folder, which the runner may not remove. The exports replace
        # them all (one written in place), and so does ventora.
        drawing = self.drawing()
        os.makedirs(self.path("open"))
        os.chmod(self.path("open"), 0o1777)
        plants = {"file": lambda p: open(p, "w").close(), "link": lambda p: os.symlink("F.dxf", p),
                  "fifo": os.mkfifo, "folder": os.mkdir}
        for kind, plant in plants.items():
            self.runner_file("open/%s.dxf" % kind, EARLIER)
            self.assertEqual(acted(as_other, lambda: plant(self.path("open/%s.dxf.%s" % (kind, KEPT)))), "")
        os.link(self.path("open/file.dxf"), self.path("open/file.link"))
        before = {p: os.lstat(p).st_ino for p in kept_entries(self.path("open"))}
        for kind in plants:
            with self.subTest(planted=kind):
                result = self.morphel(*EXPORT, "open/%s.dxf" % kind, set_up=as_runner)
                self.assertEqual(result.returncode, 0, result.stdout[-3000:])
                self.assertEqual(self.read("open/%s.dxf" % kind), drawing)
        self.assertEqual(self.read("open/file.link"), drawing)
        self.assertEqual({p: os.lstat(p).st_ino for p in kept_entries(self.path("open"))}, before)
        shutil.copy(ENVBUILD, self.path("open"))
        self.runner_file("open/qlx.cpdb", EARLIER)
        self.assertEqual(acted(as_other, lambda: open(self.path("open/qlx.cpdb." + KEPT), "w").close()), "")
        ventora = self.run_ventora("open", "-batch")
        self.assertEqual(ventora.returncode, 0, ventora.stdout[-3000:])
        self.assertTrue(self.read("open/qlx.cpdb").startswith(b"# Pressure Coefficient sets"))

    def run_ventora(self, folder, *args, set_up=as_runner):
        return self.run_program_in(VENTORA, folder, *args, set_up=set_up)

    def run_program_in(self, program, folder, *args, set_up=None):
        return run_program(self, [program, *args], cwd=self.path(folder), env=self.env(),
                           capture_output=True, text=True, stdin=subprocess.DEVNULL,
                           preexec_fn=set_up, timeout=120)

    def test_02_a_file_renamed_onto_a_kept_name_never_reaches_the_file(self):
        # The runner's zone file has a second name, so the import writes it
        # in place and keeps its content. While the run waits, the other
        # member, who may rename in the folder but not write the file,
        # renames a file of theirs onto every kept name they can reach;
        # the run fails: the zone file gets its own content back.
        self.user_model({"Room_A.con": EARLIER})
        self.runner_file("u/zones/Room_A.geo")
        os.link(self.path("u/zones/Room_A.geo"), self.path("u/zones/Room_A.other"))
        child, shown = self.import_held_at("Room_A.con", "b\ny\n")

        def rename_onto_kept_names():
            for n, target in enumerate(kept_entries(self.path("u"))):
                own = self.path("u/zones/theirs%d" % n)
                with open(own, "wb") as f:
                    f.write(THEIRS)
                try:
                    os.rename(own, target)
                except OSError:
                    os.remove(own)
        acted(as_other, rename_onto_kept_names)
        self.failed_by_answer(child, shown)
        self.assertEqual(self.read("u/zones/Room_A.geo"), MINE)
        self.assertEqual(self.read("u/zones/Room_A.other"), MINE)

    def test_03_a_hard_link_to_a_kept_copy_never_stands_for_another_files(self):
        # The import keeps the runner's Room_A.geo (a file the group may
        # write) and waits. The other member links every kept copy they
        # can reach to the kept name of the runner's Room_B.geo; told to
        # replace Room_B.geo, the run must keep it all the same, and put
        # it back when it fails.
        self.user_model({"Room_B.con": EARLIER})
        self.runner_file("u/zones/Room_A.geo", MINE, 0o664)
        self.runner_file("u/zones/Room_B.geo", b"the runner's Room_B\n")
        child, shown = self.import_held_at("Room_A.geo", "b\n")
        shown = self.answer(child, shown, "y\n", "Room_B.geo")

        def link_kept_copies():
            for target in kept_files(self.path("u")):
                try:
                    os.link(target, self.path("u/zones/Room_B.geo." + KEPT))
                except OSError:
                    pass
        acted(as_other, link_kept_copies)
        shown = self.answer(child, shown, "y\n", "Room_B.con")
        self.failed_by_answer(child, shown)
        self.assertEqual(self.read("u/zones/Room_B.geo"), b"the runner's Room_B\n")
        self.assertEqual(self.read("u/zones/Room_A.geo"), MINE)

    @unittest.skipUnless(platform.machine() == "x86_64", "holds the run at an x86-64 system call")
    def test_04_a_file_renamed_onto_the_name_as_it_is_put_back_is_never_lost(self):
        # The import has replaced the runner's Room_A.geo, keeping it. It
        # fails, and is held at its rename that puts Room_A.geo back; the
        # other member renames a file of theirs onto Room_A.geo just then.
        # Their file stays, and the line says Room_A.geo was not put back.
        self.user_model({"Room_A.con": EARLIER})
        self.runner_file("u/zones/Room_A.geo")
        child, shown = self.import_held_at("Room_A.con", "b\ny\n")
        try:
            hold = SyscallHold(child.pid)
        except OSError as e:
            self.skipTest("cannot trace a run here: %s" % e)
        child.stdin.write("n\n")
        child.stdin.flush()
        try:
            hold.until_rename_to("Room_A.geo")

            def rename_onto_the_name():
                with open(self.path("u/zones/theirs"), "wb") as f:
                    f.write(THEIRS)
                os.rename(self.path("u/zones/theirs"), self.path("u/zones/Room_A.geo"))
            self.assertEqual(acted(as_other, rename_onto_the_name), "")
        finally:
            hold.release()
        out, _ = child.communicate(timeout=WAIT)
        self.assertEqual(child.returncode, 1, out[-3000:])
        self.assertEqual(self.read("u/zones/Room_A.geo"), THEIRS)
        self.assertIn(ZONES + "Room_A.geo could not be put back (it is no longer the file this run "
                      "left there): its earlier content is in ", out)
        self.assertEqual([self.read(p) for p in kept_files(self.path("u"))], [MINE])

    @staticmethod
    def state_of(pid):
        with open("/proc/%d/stat" % pid) as f:
            return f.read().split(")")[-1].split()[0]

    def test_05_a_run_killed_while_it_keeps_a_copy_leaves_no_cut_copy(self):
        # The export writes a shared drawing with a second name in place,
        # keeping its large content first. The run is stopped, looked at
        # and let go on until /proc shows its copy half made; it is killed
        # there. Every kept copy left is whole, the drawing as it was, and
        # the next run replaces it.
        drawing = self.drawing()
        self.group_folder("shared")
        big = EARLIER * (32 * 1024 * 1024 // len(EARLIER))
        self.others_file("shared/F.dxf", big)
        os.link(self.path("shared/F.dxf"), self.path("shared/G.dxf"))
        child = self.start(*EXPORT, "shared/F.dxf")
        caught = False
        while not caught and child.poll() is None:
            os.kill(child.pid, signal.SIGSTOP)
            while self.state_of(child.pid) not in "TZ":
                pass
            try:
                fds = os.listdir("/proc/%d/fd" % child.pid)
            except OSError:
                fds = []  # it has ended
            for fd in fds:
                link = "/proc/%d/fd/%s" % (child.pid, fd)
                try:
                    caught = caught or (KEPT in os.readlink(link) and
                                        os.stat(link).st_size < len(big))
                except OSError:
                    pass
            os.kill(child.pid, signal.SIGKILL if caught else signal.SIGCONT)
        child.communicate(timeout=WAIT)
        self.assertTrue(caught, "the run was never seen making its copy")
        self.assertEqual(self.read("shared/F.dxf"), big)
        for copy in kept_files(self.path("shared")):
            self.assertEqual(self.read(copy), big, copy)
        result = self.morphel(*EXPORT, "shared/F.dxf")
        self.assertEqual(result.returncode, 0, result.stdout[-3000:])
        self.assertEqual(self.read("shared/G.dxf"), drawing)

    def test_06_the_owner_of_a_file_written_in_place_can_read_its_kept_copy(self):
        # The other member's zone file, of their own group, which the runner
        # may write only through an ACL entry: the run cannot give a copy
        # the file's owner. Killed while it keeps the copy, the owner reads
        # it; a reader the file kept out does not.
        if shutil.which("setfacl") is None:
            self.skipTest("setfacl (Debian's acl package) is not installed")
        self.user_model({"Room_A.con": EARLIER})
        self.put("u/zones/Room_A.geo", EARLIER)
        os.chown(self.path("u/zones/Room_A.geo"), OTHER, OTHER)
        os.chmod(self.path("u/zones/Room_A.geo"), 0o600)
        acl = subprocess.run(["setfacl", "-m", "u:%d:rw" % RUNNER, self.path("u/zones/Room_A.geo")],
                             capture_output=True, text=True)
        if acl.returncode != 0:
            self.skipTest("no ACLs here: " + acl.stderr)
        child, shown = self.import_held_at("Room_A.con", "b\ny\n")
        self.ended(child, shown, signal.SIGKILL)
        copies = kept_files(self.path("u"))
        self.assertTrue(copies, "no kept copy")
        for copy in copies:
            self.assertEqual(read_as(as_user(OTHER), copy), EARLIER, copy)
            self.assertIsNone(read_as(as_user(READER), copy), copy)

    def test_07_new_files_get_what_the_folder_gives_and_replaced_ones_no_more(self):
        # A folder whose default ACL names the other member and gives others
        # nothing: morphel's drawing, ventora's files and a gbXML import's
        # model files come out as a file made there with open(O_CREAT,
        # 0666); a replaced file without an ACL gains none of its entries,
        # and nor does a kept copy.
        if shutil.which("setfacl") is None:
            self.skipTest("setfacl (Debian's acl package) is not installed")
        os.makedirs(self.path("acl/u/zones"))
        self.put("acl/old.dxf", EARLIER)
        self.put("acl/u/zones/Room_A.geo", EARLIER)
        os.link(self.path("acl/u/zones/Room_A.geo"), self.path("acl/u/zones/Room_A.other"))
        self.put("acl/u/zones/Room_A.con", EARLIER)
        for folder in ("acl", "acl/u", "acl/u/zones"):
            made = subprocess.run(["setfacl", "-d", "-m", "u::rwx,g::rwx,o::---,u:%d:rw" % OTHER,
                                   self.path(folder)], capture_output=True, text=True)
            if made.returncode != 0:
                self.skipTest("no default ACLs here: " + made.stderr)
        shutil.copy(ENVBUILD, self.path("acl"))
        os.chmod(self.path("acl/ENVBUILD"), 0o644)
        subprocess.run(["setfacl", "-b", self.path("acl/ENVBUILD")], check=True)
        for args in ((*EXPORT, "acl/new.dxf"), (*EXPORT, "acl/old.dxf"),
                     ("-if", "gbxml", "-in", "two_rooms.xml", "-of", "halv", "-out", "acl/m")):
            result = self.morphel(*args)
            self.assertEqual(result.returncode, 0, result.stdout[-3000:])
        ventora = self.run_ventora("acl", "-batch", set_up=None)
        self.assertEqual(ventora.returncode, 0, ventora.stdout[-3000:])

        def born(folder):
            probe = os.path.join(folder, "probe")
            os.close(os.open(probe, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o666))
            found = (stat.S_IMODE(os.stat(probe).st_mode), acl_of(probe))
            os.remove(probe)
            return found
        new = [self.path("acl/" + name) for name in ("new.dxf", "qlx.cpdb", "MSG.ERR")]
        for folder, _, names in os.walk(self.path("acl/m")):
            new += [os.path.join(folder, name) for name in names]
        self.assertGreater(len(new), 10)
        for path in new:
            with self.subTest(new=os.path.relpath(path, self.run_dir)):
                self.assertEqual((stat.S_IMODE(os.stat(path).st_mode), acl_of(path)),
                                 born(os.path.dirname(path)))
                self.assertEqual(stat.S_IMODE(os.stat(path).st_mode) & 0o007, 0)
        self.assertEqual(acl_of(self.path("acl/old.dxf")), None)
        # A kept copy of a file without an ACL, left by a killed import.
        child, shown = self.import_held_at_in("acl/u", "Room_A.con", "b\ny\n")
        self.ended(child, shown, signal.SIGKILL)
        copies = kept_files(self.path("acl/u"))
        self.assertTrue(copies, "no kept copy")
        for copy in copies:
            self.assertEqual(acl_of(copy), None, copy)
            self.assertEqual(self.read(copy), EARLIER)

    def import_held_at_in(self, model, question, answers):
        """The gbXML import into model, run as root, which is answered
        answers and waits at the question about the zone file question."""
        child = self.start("-if", "gbxml", "-in", "two_rooms.xml", "-of", "halv", "-out", model,
                           stdin=subprocess.PIPE)
        child.stdin.write(answers)
        child.stdin.flush()
        shown = ""
        wanted = model + "/cfg/../zones/" + question + QUESTION
        while wanted not in shown:
            ready, _, _ = select.select([child.stdout], [], [], WAIT)
            self.assertTrue(ready, shown[-3000:])
            data = os.read(child.stdout.fileno(), 65536).decode(errors="replace")
            self.assertTrue(data, shown[-3000:])
            shown += data
        return child, shown

    def test_08_a_reader_of_the_model_folder_cannot_hold_its_lock(self):
        # A user who may only read the model's folder locks the folder and
        # every file in it they may open, and holds them: the import into
        # the model goes on all the same.
        os.makedirs(self.path("m"))
        os.chmod(self.path("m"), 0o755)

        def lock_folder():
            folder = os.open(self.path("m"), os.O_RDONLY | os.O_DIRECTORY)
            fcntl.flock(folder, fcntl.LOCK_EX | fcntl.LOCK_NB)
            return folder
        with held_in_child(as_user(READER), lock_folder):
            result = self.morphel(*IMPORT, "m")
        self.assertEqual(result.returncode, 0, result.stdout[-3000:])
        self.assertIn("Processing of silent file complete.", result.stdout)
        self.assertFalse(os.path.exists(self.path("m/.halvetra-lock")))

    def test_09_the_session_log_never_follows_a_link_planted_in_home(self):
        # HOME is a folder others may write; the other member has put a link
        # at the name of the run's session log, to the runner's own notes:
        # it is not followed, nor a link they put at ventora's input.
        notes = os.path.join(self.home, "notes")
        with open(notes, "wb") as f:
            f.write(MINE)
        os.chmod(self.home, 0o777)

        def plant_link():
            link = os.path.join(self.home, ".guest%d.log" % os.getpid())
            os.symlink(notes, link)
            os.lchown(link, OTHER, OTHER)
        result = self.morphel(*EXPORT, "out.dxf", set_up=plant_link)
        self.assertEqual(result.returncode, 0, result.stdout[-3000:])
        links = [name for name in os.listdir(self.home) if name.endswith(".log")]
        self.assertEqual(len(links), 1, links)
        self.assertTrue(os.path.islink(os.path.join(self.home, links[0])))
        with open(notes, "rb") as f:
            self.assertEqual(f.read(), MINE)
        self.assertIn("The link %s/%s, owned by " % (self.home, links[0]), result.stdout)
        # ventora's ENVBUILD in a group folder is no link of the other
        # member's either.
        self.group_folder("sets")
        shutil.copy(ENVBUILD, self.path("mine"))
        self.assertEqual(acted(as_other, lambda: os.symlink(self.path("mine"),
                                                            self.path("sets/ENVBUILD"))), "")
        ventora = self.run_ventora("sets", "-batch", set_up=None)
        self.assertEqual(ventora.stdout.splitlines()[:2], [
            " The link ENVBUILD, owned by %s, lies in a folder others may write to: it is not "
            "followed." % owner_of(OTHER), " Error when reading the file ENVBUILD"])
        self.assertEqual(self.read("sets/MSG.ERR"), b"           2\n")

    def test_10_a_file_changed_meanwhile_is_left_and_named_and_fifo_configurations_refused(self):
        # The import has replaced the runner's Room_A.geo (keeping it) and
        # made zone A's other files; while it waits, another program
        # rewrites Room_A.geo and Room_A.opr in place. The run fails: both
        # keep the other program's content, and the lines name them.
        self.user_model({"Room_B.geo": EARLIER})
        self.runner_file("u/zones/Room_A.geo")
        child, shown = self.import_held_at("Room_A.geo", "b\n")
        shown = self.answer(child, shown, "y\n", "Room_B.geo")
        self.assertTrue(os.path.exists(self.path("u/zones/Room_A.opr")), shown[-3000:])
        for name in ("Room_A.geo", "Room_A.opr"):
            with open(self.path("u/zones/" + name), "r+b") as f:
                f.truncate(0)
                f.write(b"another program's " + name.encode() + b"\n")
        lines = self.failed_by_answer(child, shown)
        for name in ("Room_A.geo", "Room_A.opr"):
            self.assertEqual(self.read("u/zones/" + name), b"another program's " + name.encode() + b"\n")
        self.assertIn(ZONES + "Room_A.opr was made by this run but was changed after it: it is left "
                      "as it is.", lines)
        self.assertTrue(any(line.startswith(ZONES + "Room_A.geo could not be put back (it was changed "
                                            "after this run wrote it)") for line in lines), lines[-9:])
        # A configuration given as a FIFO is refused at once; a gbXML file
        # from a FIFO is read once, as a drawing is.
        os.mkfifo(self.path("model/cfg/fifo.cfg"))
        os.mkfifo(self.path("new/cfg/plan.cfg"))
        for args, name, token in (
                (("-if", "halv", "-in", "model/cfg/fifo.cfg", "-of", "dxf", "-out", "x.dxf"),
                 "model/cfg/fifo.cfg", "morphel_error unknown_input_file"),
                (("-if", "dxf", "-in", "model.dxf", "-of", "halv", "-u", "upgrade", "-out",
                  "new/cfg/plan.cfg"), "new/cfg/plan.cfg", "morphel_error unknown_output_file")):
            with self.subTest(configuration=name):
                result = self.morphel(*args, timeout=30)
                self.assert_failed(result, token)
                self.assertEqual(result.stdout.splitlines()[-2], "The configuration %s must be a "
                                 "file: it is read more than once." % name)
        os.mkfifo(self.path("rooms.xml"))
        def write_rooms():
            with open(GBXML, "rb") as rooms, open(self.path("rooms.xml"), "wb") as fifo:
                fifo.write(rooms.read())
        writer = threading.Thread(target=write_rooms)
        writer.start()
        result = self.morphel("-if", "gbxml", "-in", "rooms.xml", "-of", "halv", "-out", "fifo_m",
                              timeout=30)
        writer.join()
        self.assertEqual(result.returncode, 0, result.stdout[-3000:])

    def test_11_a_killed_import_leaves_no_configuration_and_names_its_kept_copy(self):
        # Killed while it keeps the other member's zone file: no
        # configuration is left, so the next import into the folder is no
        # "model_exists"; it names the copy left and replaces the file, with
        # no word of a file that exists.
        self.user_model({"Room_A.geo": EARLIER, "Room_A.con": EARLIER})
        child, shown = self.import_held_at("Room_A.con", "b\ny\n")
        self.ended(child, shown, signal.SIGKILL)
        self.assertEqual([n for n in os.listdir(self.path("u/cfg")) if n.endswith(".cfg")], [])
        copies = kept_files(self.path("u"))
        self.assertEqual([self.read(copy) for copy in copies], [EARLIER])
        status, out = self.answered(self.start(*IMPORT, "u", stdin=subprocess.PIPE,
                                               preexec_fn=as_runner))
        self.assertEqual(status, 0, out[-3000:])
        self.assertIn("%s holds the earlier content of %sRoom_A.geo, kept by a run that did not "
                      "end: look at it, then remove it."
                      % ("u/cfg/../zones/" + os.path.relpath(copies[0], self.path("u/zones")), ZONES),
                      out)
        self.assertNotIn("File exists", out)
        self.assertEqual(self.read(os.path.relpath(copies[0], self.run_dir)), EARLIER)


if __name__ == "__main__":
    unittest.main()
