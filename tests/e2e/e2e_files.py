"""What the end-to-end tests share: a working folder with a HOME whose
.halvrc names the staged installation, the shared folders of real files
from other programs, and the model's tagged zone geometry files."""

import atexit
import glob
import os
import shutil
import stat
import subprocess
import tempfile
import unittest


_short_stage = None


def write_defaults(path, root):
    """Writes at path the staged installation's defaults file with its
    folder's name changed to root."""
    stage = os.environ.get("HALV_STAGE_DIR", "")
    with open(os.path.join(stage, "default")) as f:
        text = f.read()
    with open(path, "w") as f:
        f.write(text.replace(stage, root))


def short_stage():
    """The staged installation under a short path, made once per process: a
    folder in the temporary folder whose defaults file names it, with links
    to the staged databases, help texts and preferences. The staged copy's
    own names grow with the path of the clone; these do not, so the tests
    pass wherever the clone lies."""
    global _short_stage
    stage = os.environ.get("HALV_STAGE_DIR", "")
    if _short_stage is None and os.path.isfile(os.path.join(stage, "default")):
        folder = tempfile.mkdtemp(prefix="halvst")
        os.chmod(folder, 0o755)  # tests that run as another user read it too
        atexit.register(shutil.rmtree, folder, True)
        for name in os.listdir(stage):
            if name != "default":
                os.symlink(os.path.join(stage, name), os.path.join(folder, name))
        write_defaults(os.path.join(folder, "default"), folder)
        _short_stage = folder
    return _short_stage or stage


class StagedHomeTest(unittest.TestCase):
    """A test with a working folder (self.work) holding the HOME folder
    (self.home) whose preferences name the staged installation, and the
    runner of morphel in it."""

    prefix = "e2e"

    def setUp(self):
        self.work = tempfile.mkdtemp(prefix=self.prefix)
        self.home = os.path.join(self.work, "home")
        os.makedirs(self.home)
        self.name_defaults(short_stage() + "/default")

    def tearDown(self):
        shutil.rmtree(self.work, ignore_errors=True)

    def name_defaults(self, path):
        """HOME's .halvrc names the defaults file at path."""
        with open(os.path.join(self.home, ".halvrc"), "w") as f:
            f.write("*HALVRC\n*db_defaults,Standard defaults,%s\n*end\n" % path)

    def env(self):
        """The environment morphel runs in: this test's HOME and user."""
        return dict(os.environ, HOME=self.home, USER="guest")

    def run_morphel_in(self, cwd, *args, env_changes=None, **options):
        """Runs the morphel under test (MORPHEL of the environment) in cwd
        with this test's HOME, its output captured as text; env_changes
        adds to the environment, options go to subprocess.run (a time-out
        of 120 s unless given)."""
        env = self.env()
        env.update(env_changes or {})
        options.setdefault("timeout", 120)
        return subprocess.run([os.environ.get("MORPHEL", ""), *args], cwd=cwd, env=env,
                              capture_output=True, text=True, **options)


class RunFolderTest(StagedHomeTest):
    """A staged-home test whose runs of morphel go in the folder self.run_dir
    of the working folder, with the files of that folder at hand by their
    names in it."""

    earlier = b""  # what put writes when given no data

    def setUp(self):
        super().setUp()
        self.run_dir = os.path.join(self.work, "run")
        os.makedirs(self.run_dir)

    def path(self, name):
        return os.path.join(self.run_dir, name)

    def put(self, name, data=None):
        """Writes data (text or bytes; self.earlier when not given) to the
        file name, making its folders."""
        data = self.earlier if data is None else data
        os.makedirs(os.path.dirname(self.path(name)), exist_ok=True)
        with open(self.path(name), "w" if isinstance(data, str) else "wb") as f:
            f.write(data)

    def read(self, name):
        with open(self.path(name), "rb") as f:
            return f.read()

    def morphel(self, *args, set_up=None, **options):
        """morphel run in the run's folder, set_up called in the child before
        it starts, its output text with undecodable bytes replaced; its input
        is empty unless input or stdin is given."""
        if "input" not in options:
            options.setdefault("stdin", subprocess.DEVNULL)
        return self.run_morphel_in(self.run_dir, *args, errors="replace", preexec_fn=set_up,
                                   **options)

    def assert_failed(self, result, token):
        """The run failed with the token as its last line and said so."""
        self.assertEqual(result.returncode, 1, result.stdout[-3000:])
        self.assertEqual(result.stdout.splitlines()[-1], token, result.stdout[-3000:])
        self.assertEqual(result.stderr, "morphel aborted.\n")

    def entries(self):
        """Every entry of the run's folder: its kind, and the bytes of a
        plain file or where a link leads (a FIFO is never opened)."""
        found = {}
        for folder, folders, names in os.walk(self.run_dir):
            for name in folders + names:
                path = os.path.join(folder, name)
                mode = os.lstat(path).st_mode
                if stat.S_ISLNK(mode):
                    what = ("link", os.readlink(path))
                elif stat.S_ISREG(mode):
                    with open(path, "rb") as f:
                        what = ("file", f.read())
                else:
                    what = (stat.S_IFMT(mode), None)
                found[os.path.relpath(path, self.run_dir)] = what
        return found


def shared_data_folder(source, variable, kind, pattern):
    """The folder of real files of a kind: the one the environment variable
    names, or shared/data/<kind> beside the project or beside the folder of
    its worktrees; empty when none holds a file of the pattern."""
    candidates = [os.environ.get(variable, "")]
    if source:
        for up in ("..", os.path.join("..", "..")):
            candidates.append(os.path.join(source, up, "shared", "data", kind))
    for folder in candidates:
        if folder and glob.glob(os.path.join(folder, pattern)):
            return os.path.abspath(folder)
    return ""


def read_geometry(path):
    """Vertices, vertex lists and surface attribute fields (the words after
    "*surf") of a tagged geometry file."""
    vertices, surfaces, attributes = [], [], []
    with open(path) as f:
        for line in f:
            words = line.split("#")[0].strip().split(",")
            if words[0] == "*vertex":
                vertices.append(tuple(float(w) for w in words[1:4]))
            elif words[0] == "*edges":
                surfaces.append([int(w) for w in words[2:2 + int(words[1])]])
            elif words[0] == "*surf":
                attributes.append(words[1:])
    return vertices, surfaces, attributes
