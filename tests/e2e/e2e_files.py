"""What the end-to-end tests share: the runs of the programs under test,
each on a road its file declares; a working folder with a HOME whose
.halvrc names the staged installation; the shared folders of real files
from other programs; and the model's tagged zone geometry files.

Each test file declares the roads it runs in one line near its top, which
the build reads for the file's CTest labels (tests/e2e/roads.cmake):

    ROADS = "dxf>halv halv>dxf +common"

A road of morphel is its -if and -of formats as given, "in>out" ("none"
for a format not given, as in "none>none" for a run without arguments);
"help" is a run that asks for the help text, "ventora" any run of ventora.
A pair the test means morphel to refuse is declared as any other. A word
"+folder" gives the file the label of a folder its roads do not run but
its tests are about. Every run goes through run_program or start_program,
which fail a run whose road its file does not declare."""

import atexit
import glob
import os
import re
import shlex
import shutil
import stat
import subprocess
import sys
import tempfile
import time
import unittest


# morphel's options in the order it tests them: the first whose text an
# argument begins with acts, and one that takes a value takes the next
# argument, whatever it is; a format is read in 24 characters.
MORPHEL_OPTIONS = ("-help", "--help", "-v", "-mm", "-metre", "-obs", "-chop", "-keep", "-in",
                   "-out", "-u", "-if", "-of")
TAKES_VALUE = ("-in", "-out", "-u", "-if", "-of")
FORMAT_WIDTH = 24


def road_of(command):
    """The road the command (program and arguments) runs; None when its
    program is neither morphel nor ventora."""
    program = os.path.basename(command[0])
    if program == "ventora":
        return "ventora"
    if program != "morphel":
        return None
    formats = {"-if": "", "-of": ""}
    words = iter(command[1:])
    for word in words:
        option = next((o for o in MORPHEL_OPTIONS if word.startswith(o)), None)
        if option in ("-help", "--help"):
            return "help"
        if option in TAKES_VALUE:
            value = next(words, "")
            if option in formats:
                formats[option] = value[:FORMAT_WIDTH].strip()
    return "%s>%s" % (formats["-if"] or "none", formats["-of"] or "none")


# Words of a shell line after which the next word is a command.
SHELL_KEYWORDS = ("if", "then", "else", "elif", "do", "while", "until", "!", "{", "time",
                  "exec")
ASSIGNMENT = re.compile(r"[A-Za-z_][A-Za-z0-9_]*=")


def script_commands(script):
    """The commands of morphel and ventora in a shell script: the words of
    each, from the program up to the next operator of its line. Only the
    lines that name one of them are read as words."""
    commands = []
    for line in script.splitlines():
        if "morphel" not in line and "ventora" not in line:
            continue
        lexer = shlex.shlex(line, posix=True, punctuation_chars=True)
        lexer.whitespace_split = True
        at_command = True  # the next word names a program
        words = None  # the words of a command of morphel or ventora being read
        for word in lexer:
            if all(c in lexer.punctuation_chars for c in word):
                at_command, words = True, None
            elif not at_command:
                if words is not None:
                    words.append(word)
            elif word not in SHELL_KEYWORDS and not ASSIGNMENT.match(word):
                at_command = False
                if road_of([word]) is not None:
                    words = [word]
                    commands.append(words)
    return commands


def shell_script(command):
    """The text of the script a bash command runs: the word after -c, or
    the file its first other word names; None for another program."""
    if os.path.basename(command[0]) != "bash":
        return None
    words = command[1:]
    if "-c" in words:
        return words[words.index("-c") + 1]
    with open(next(w for w in words if not w.startswith("-"))) as f:
        return f.read()


def declared_roads(module_name):
    """The file of the module and the roads its ROADS line declares."""
    module = sys.modules[module_name]
    file_name = os.path.basename(module.__file__)
    line = getattr(module, "ROADS", None)
    if line is None:
        raise AssertionError('%s declares no roads: add a line ROADS = "..." near its top'
                             % file_name)
    return file_name, {word for word in line.split() if not word.startswith("+")}


def check_roads(test, command):
    """Fails the test when the command runs a road that the test's file
    does not declare: morphel or ventora itself, or each of them in the
    bash script it runs."""
    script = shell_script(command)
    if script is not None:
        runs = script_commands(script)
    elif road_of(command) is not None:
        runs = [command]
    else:
        raise ValueError("%s is neither morphel, ventora nor bash" % command[0])
    file_name, roads = declared_roads(type(test).__module__)
    for run in runs:
        road = road_of(run)
        if road not in roads:
            shown = shlex.join([os.path.basename(run[0]), *run[1:]])
            raise AssertionError("The road %s (%s) is not declared in %s: add it to its ROADS "
                                 "line." % (road, shown, file_name))


def run_program(test, command, **options):
    """subprocess.run of the command for the test, once check_roads
    passes it."""
    check_roads(test, command)
    return subprocess.run(command, **options)


def start_program(test, command, **options):
    """subprocess.Popen of the command for the test, once check_roads
    passes it."""
    check_roads(test, command)
    return subprocess.Popen(command, **options)


# The numbers of the system calls a run is seen waiting in, by machine.
SYSCALLS = {"x86_64": {"read": 0, "select": 23, "pselect6": 270},
            "aarch64": {"read": 63, "pselect6": 72}}


def wait_until(test, what, seconds=60):
    """Returns once test() holds, a state of the run the caller can see (a
    file made, a process seen waiting): the test then acts at that step,
    never after a time it assumes enough."""
    deadline = time.monotonic() + seconds
    while not test():
        if time.monotonic() > deadline:
            raise AssertionError("never came: " + what)
        time.sleep(0.01)


def waits_for_fifo_partner(pid):
    """True when the process waits in the open of a FIFO for its other end."""
    try:
        with open("/proc/%d/wchan" % pid) as f:
            return f.read().strip() == "wait_for_partner"
    except OSError:
        return False


def syscall_waited_in(pid):
    """The name (of SYSCALLS) of the system call the process waits in, with
    its first argument, or (None, None)."""
    numbers = {n: name for name, n in SYSCALLS.get(os.uname().machine, {}).items()}
    try:
        with open("/proc/%d/syscall" % pid) as f:
            fields = f.read().split()
    except OSError:
        return None, None
    if len(fields) < 2 or not fields[0].isdigit() or int(fields[0]) not in numbers:
        return None, None
    return numbers[int(fields[0])], int(fields[1], 16)


def reads_standard_input(pid):
    """True when the process waits in a read of its standard input."""
    return syscall_waited_in(pid) == ("read", 0)


def can_see_system_calls():
    return os.uname().machine in SYSCALLS and os.path.exists("/proc/self/syscall")


def why_timed_waits_are_unseen():
    """None when this machine shows a process that waits in select: the
    positive control of a test that passes when a run is never seen in a
    timed wait. A process held in a select with no time-out, on a pipe this
    process keeps open, must be seen waiting there (by syscall_waited_in);
    otherwise the reason it cannot be seen."""
    if not can_see_system_calls():
        return "no /proc/<pid>/syscall, or no system call numbers for %s" % os.uname().machine
    program = ("import select, sys\nsys.stdout.write('ready\\n')\nsys.stdout.flush()\n"
               "select.select([sys.stdin], [], [])\n")
    reader, writer = os.pipe()
    control = subprocess.Popen(["/usr/bin/python3", "-c", program], stdin=reader,
                               stdout=subprocess.PIPE)
    os.close(reader)
    try:
        if control.stdout.readline() != b"ready\n":
            return "the control process that waits in select did not start"
        path = "/proc/%d/syscall" % control.pid
        try:
            with open(path) as f:
                f.read()
        except OSError as e:
            return "%s cannot be read: %s" % (path, e.strerror)
        # ready is written just before the select
        deadline = time.monotonic() + 10
        while syscall_waited_in(control.pid)[0] not in ("select", "pselect6"):
            if time.monotonic() > deadline:
                with open(path) as f:
                    return ("a process that waits in select is not seen there: %s reads %r"
                            % (path, f.read().strip()))
            time.sleep(0.01)
        return None
    finally:
        os.close(writer)
        control.wait()
        control.stdout.close()


_short_stage = None

# A model keeps this many characters of a database's name.
DATABASE_NAME_WIDTH = 144


def folded(text):
    """The text with every line break and blank taken out: a message that
    names a file wraps where the length of the file's folder (the temporary
    folder, the clone) puts its breaks, and a break may take the place of a
    blank, so messages are compared folded."""
    return text.replace("\n", "").replace(" ", "")


def assert_says(test, output, message):
    """Fails the test unless the output holds the message, both folded."""
    test.assertIn(folded(message), folded(output), output[-3000:])


def write_defaults(path, root):
    """Writes at path the staged installation's defaults file with its
    folder's name changed to root."""
    stage = os.environ.get("HALV_STAGE_DIR", "")
    with open(os.path.join(stage, "default")) as f:
        text = f.read()
    with open(path, "w") as f:
        f.write(text.replace(stage, root))


def longest_staged_part(stage):
    """The longest part of a name of the staged defaults file after the
    staged folder's own name."""
    with open(os.path.join(stage, "default")) as f:
        return max((len(line.rstrip("\n")) - line.index(stage) - len(stage) for line in f
                    if line.startswith("*") and stage in line), default=0)


def short_stage_parent(stage, prefix):
    """Where the short installation is made: the temporary folder (TMPDIR)
    while the names made through it keep within the characters a model
    keeps of a database's name, else /tmp."""
    tmpdir = tempfile.gettempdir()
    folder = len(os.path.join(tmpdir, prefix)) + 8  # mkdtemp adds 8 characters
    return tmpdir if folder + longest_staged_part(stage) <= DATABASE_NAME_WIDTH else "/tmp"


def short_stage():
    """The staged installation under a short path, made once per process: a
    folder whose defaults file names it, with links to the staged databases,
    help texts and preferences. The staged copy's own names grow with the
    path of the clone; these do not, so the tests pass wherever the clone
    lies."""
    global _short_stage
    stage = os.environ.get("HALV_STAGE_DIR", "")
    if _short_stage is None and os.path.isfile(os.path.join(stage, "default")):
        folder = tempfile.mkdtemp(prefix="hs", dir=short_stage_parent(stage, "hs"))
        os.chmod(folder, 0o755)  # tests that run as another user read it too
        atexit.register(shutil.rmtree, folder, True)
        for name in os.listdir(stage):
            if name != "default":
                os.symlink(os.path.join(stage, name), os.path.join(folder, name))
        write_defaults(os.path.join(folder, "default"), folder)
        _short_stage = folder
    return _short_stage or stage


def folder_above_others_may_not_pass(folder):
    """The first folder above folder (the temporary folder, or one of its
    own parents) that users other than its owner may not pass through, or
    None: runs as another user cannot reach the folder then."""
    path = os.path.abspath(folder)
    while os.path.dirname(path) != path:
        path = os.path.dirname(path)
        if not os.stat(path).st_mode & stat.S_IXOTH:
            return path
    return None


class StagedHomeTest(unittest.TestCase):
    """A test with a working folder (self.work) holding the HOME folder
    (self.home) whose preferences name the staged installation, and the
    runner of morphel in it. A class whose tests run as other users sets
    runs_as_other_users: its tests skip where those users cannot reach the
    working folder."""

    prefix = "e2e"
    runs_as_other_users = False

    def setUp(self):
        self.work = tempfile.mkdtemp(prefix=self.prefix)
        # Removed after every later clean-up (which may unmount a file
        # system of the test's in it) and after tearDown.
        self.addCleanup(shutil.rmtree, self.work, True)
        self.home = os.path.join(self.work, "home")
        os.makedirs(self.home)
        self.name_defaults(short_stage() + "/default")
        if self.runs_as_other_users:
            self.skip_unless_others_reach()

    def skip_unless_others_reach(self):
        """Skips the test where users other than the runner cannot reach the
        working folder: the temporary folder (TMPDIR), or a folder above it,
        is its owner's alone."""
        closed = folder_above_others_may_not_pass(self.work)
        if closed is not None:
            self.skipTest("other users may not pass through %s, above the test's folder"
                          % closed)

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
        return run_program(self, [os.environ.get("MORPHEL", ""), *args], cwd=cwd, env=env,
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
