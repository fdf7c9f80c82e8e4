"""What the end-to-end tests share: a working folder with a HOME whose
.halvrc names the staged installation, the shared folders of real files
from other programs, and the model's tagged zone geometry files."""

import atexit
import glob
import os
import shutil
import subprocess
import tempfile
import unittest


_short_stage = None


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
        with open(os.path.join(stage, "default")) as f:
            text = f.read()
        with open(os.path.join(folder, "default"), "w") as f:
            f.write(text.replace(stage, folder))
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
        with open(os.path.join(self.home, ".halvrc"), "w") as f:
            f.write("*HALVRC\n*db_defaults,Standard defaults,%s/default\n*end\n"
                    % short_stage())

    def tearDown(self):
        shutil.rmtree(self.work, ignore_errors=True)

    def run_morphel_in(self, cwd, *args, env_changes=None, **options):
        """Runs the morphel under test (MORPHEL of the environment) in cwd
        with this test's HOME, its output captured as text; env_changes
        adds to the environment, options go to subprocess.run (a time-out
        of 120 s unless given)."""
        env = dict(os.environ, HOME=self.home, USER="guest")
        env.update(env_changes or {})
        options.setdefault("timeout", 120)
        return subprocess.run([os.environ.get("MORPHEL", ""), *args], cwd=cwd, env=env,
                              capture_output=True, text=True, **options)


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
