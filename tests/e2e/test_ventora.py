"""End-to-end runs of ventora: an ENVBUILD in a fresh folder, the real binary,
and standard output, qlx.cpdb and MSG.ERR compared byte for byte; the files
it replaces keep their links, owner and mode, as morphel's do."""

import os
import pwd
import resource
import signal
import stat
import struct
import tempfile
import unittest
from fractions import Fraction

from e2e_files import run_program

ROADS = "ventora"

VENTORA = os.environ.get("VENTORA", "")


# --- single-precision arithmetic, every operation rounded to a 32-bit float ---

def _bits(x):
    return struct.unpack("<I", struct.pack("<f", x))[0]


def _from_bits(b):
    return struct.unpack("<f", struct.pack("<I", b))[0]


def _nearest_float(value):
    """The 32-bit float nearest to an exact rational value, ties to even."""
    guess = struct.unpack("<f", struct.pack("<f", float(value)))[0]
    candidates = [guess]
    if guess != 0.0:
        b = _bits(guess)
        candidates += [_from_bits(b - 1), _from_bits(b + 1)]
    return min(candidates, key=lambda c: (abs(Fraction(c) - value), _bits(c) & 1))


class F(float):
    """A single-precision value: literals from their decimal text, results of
    + - * / rounded once to single precision."""

    def __new__(cls, value):
        if isinstance(value, str):
            return float.__new__(cls, _nearest_float(Fraction(value)))
        return float.__new__(cls, _nearest_float(Fraction(float(value))))

    def __add__(self, o): return F(float(self) + float(o))
    def __radd__(self, o): return F(float(o) + float(self))
    def __sub__(self, o): return F(float(self) - float(o))
    def __rsub__(self, o): return F(float(o) - float(self))
    def __mul__(self, o): return F(float(self) * float(o))
    def __rmul__(self, o): return F(float(o) * float(self))
    def __truediv__(self, o): return F(float(self) / float(o))
    def __neg__(self): return F(-float(self))


def ipow(x, n):
    result = F(1)
    while True:
        if n & 1:
            result = result * x
        n >>= 1
        if n == 0:
            return result
        x = x * x


def desc(coefficients, x):
    total = F(0)
    n = len(coefficients)
    for k, c in enumerate(coefficients):
        total = total + F(c) * ipow(x, n - 1 - k)
    return total


def asc(coefficients, x):
    total = F(0)
    for k, c in enumerate(coefficients):
        total = total + F(c) * ipow(x, k)
    return total


def lininterp(x, x1, x2, y1, y2):
    return ((y2 - y1) * x - y2 * x1 + y1 * x2) / (x2 - x1)


def f_field(value, w, d):
    """Fw.d: rounded to nearest from the stored value, ties to even."""
    text = format(float(value), ".%df" % d)
    if text.startswith("-") and float(text) == 0.0 and float(value) == 0.0:
        text = text[1:]
    return text.rjust(w) if len(text) <= w else "*" * w


def whole_field(value, w, d):
    """A number of qlx.cpdb: Fw.d, or the value whole after a blank where
    the field is too narrow."""
    text = f_field(value, w, d)
    return text if "*" not in text else " " + format(float(value), ".%df" % d)


# --- the coefficient models in the reference configuration (VeEXP 0.22,
# PAD 0, RbH 1, aspect ratios 1), where every correction but the wind angle,
# the windward density row and the leeward height scale is exactly 1 ---

WWPAD_CONSTANTS = ["0.979603", "0.995399", "1.00378", "0.994355", "0.966038"]
WWANGLE_CLASS1 = {  # position class 1, angle classes of the 16 directions
    1: ["0", "-3.04662", "3.04662", "0.268462"],
    3: ["-0.3609305", "-2.257598", "2.628672", "0.2053037"],
    6: ["-2.137862", "1.626909", "0.5710299", "-0.1056369"],
    8: ["-3.937909", "5.56195", "-1.51338", "-0.4206225"],
}
LWANGLE_CLASS1 = [
    ["0", "9.325952", "-16.031002", "6.08061", "2.162909"],
    ["0", "2.526807", "-5.145221", "3.28289", "1.400238"],
    ["0", "0.200855", "-1.520047", "1.734472", "1.275364"],
    ["0", "0.861888", "-1.966841", "1.561282", "0.923007"],
    ["0", "4.145989e-16", "-0.107692", "0.107692", "0.975846"],
]
LW_MAGNITUDES = [F(90), F(110), F(130), F(160), F(180)]
ROOF_ANGLE_ROWS = {
    3: ["1", "-0.0227273", "0.000252525", "-1.99646e-18"],
    8: ["5.09091", "-0.0681818", "0.000252525", "1.49782e-16"],
}


def angles():
    out = []
    for k in range(16):
        a = F(k) * F("22.5")
        out.append(a - F(360) if a >= 180 else a)
    return out


def windward(zh, xl, angle):
    zh2 = zh * zh
    c0 = F("2.89756") * zh2 - F("2.381082") * (zh2 * zh) - F("0.774649") * zh + F("0.745543")
    row = max(int((zh - F("0.65")) * F(10) + F(2)), 1)
    c2 = F(WWPAD_CONSTANTS[row - 1])
    assert int((zh - F("0.6")) * F(5) + F(2)) <= 1
    a = max(int((F(abs(angle)) - F(5)) / F(10) + F(2)), 1)
    position = F(1) - xl if angle < 0 else xl
    c6 = desc(WWANGLE_CLASS1[a], position)
    return c0 * F(1) * c2 * F(1) * F(1) * F(1) * c6


def leeward(zh, xl, angle):
    zh2 = zh * zh
    c0 = F("0.542317") * zh2 - F("0.079239") * (zh2 * zh) - F("0.496769") * zh - F("0.331533")
    position = F(1) - xl if angle < 0 else xl
    u = F(abs(angle))
    sets = [desc(row, position) for row in LWANGLE_CLASS1]
    if u in LW_MAGNITUDES:
        c6 = sets[LW_MAGNITUDES.index(u)]
    else:
        k = max(i for i, b in enumerate(LW_MAGNITUDES) if b < u)
        c6 = lininterp(u, LW_MAGNITUDES[k], LW_MAGNITUDES[k + 1], sets[k], sets[k + 1])
    scale = F("0.86") if zh < F("0.2") else F("0.83") if zh < F("0.4") else F("0.73")
    c6 = c6 * scale
    return c0 * F(1) * F(1) * F(1) * F(1) * F(1) * c6


def flat_roof_mid_length(y, angle):
    y2 = y * y
    c0 = (F("-0.784174") - F("1.26264") * y + F("9.58738") * y2 - F("13.2731") * (y2 * y)
          + F("5.56465") * (y2 * y2))
    if angle == 0:
        ca = F(1)
    else:
        row = min(int(F(5) * y + F(1)), 5) + (5 if abs(angle) > 90 else 0)
        ca = asc(ROOF_ANGLE_ROWS[row], F(abs(angle)))
    return c0 * (F(1) * ca) * F(1) * F(1) * F(1) * F(1) * F(1)


def data_lines(values, name):
    fields = [" " + whole_field(v, 6, 3) for v in values]
    return "".join(fields[:10]) + "  \n" + "".join(fields[10:]) + " " + name.ljust(40) + "\n"


def ratio_table(rbh, far, sar):
    indent = " " * 10
    text = indent + "RbH" + " " * 6 + f_field(rbh, 3, 1) + "\n"
    for label, values in (("FAR", far), ("SAR", sar)):
        text += "\n" + indent + "     ".join(label + str(i) for i in range(1, 7)) + "\n"
        text += indent + "     ".join(f_field(v, 5, 2) for v in values) + "\n"
    return text


CLOSING = "  \nPressure coefficients successfully calculated\n  \n"
UNIT_RATIOS = ratio_table(1.0, [1.0] * 6, [1.0] * 6)
ELEMENT_QUESTION = " Do you want to assign to the element the CP value   of the upper /lower limit ? "
CONTINUE_QUESTION = " do you want to continue? (N/Y) "


def header(bdx, bdy, bdz, islope, phi, pad, sbh, veexp, rbh, far1, far2, sar1, sar2, set_lines):
    lines = [
        "# Pressure Coefficient sets via VENTORA",
        "# ",
        "# Building dimensions",
        "# Building length=" + whole_field(bdx, 6, 2),
        "#  Building width=" + whole_field(bdy, 6, 2),
        "#  Building hight=" + whole_field(bdz, 6, 2),
        "# Roof type=" + str(islope).rjust(2) + "   NOTE: 0=flat roof  1=single slope roof  2=gable roof",
        "# Roof tilt angle=" + str(phi).rjust(2),
        "# ",
        "# Other parameters required by VENTORA",
        "# Plan area density=" + whole_field(pad, 5, 1),
        "# Surrounding building hight=" + whole_field(sbh, 6, 2),
        "# Terrain roughness=" + whole_field(veexp, 6, 2),
        "# ",
        "# Parameters calculated by VENTORA",
        "# Relative building hight=" + whole_field(rbh, 6, 2),
        "# Front aspect ratios",
        "#  Long facade and roof=" + whole_field(far1, 6, 2),
        "#          short facade=" + whole_field(far2, 6, 2),
        "# Side aspect ratios",
        "#  Long facade and roof=" + whole_field(sar1, 6, 2),
        "#          Short facade=" + whole_field(sar2, 6, 2),
        "# ",
        "# ",
        str(len(set_lines)).rjust(3) + "  # Number of sets",
    ] + set_lines + ["# ", "# "]
    return "".join(line + "\n" for line in lines)


CUBE = "0 10 10 10 10 0.22 0 0\n"


class VentoraFolder(unittest.TestCase):
    """Runs of ventora in a fresh folder of their own."""

    def setUp(self):
        self.assertTrue(VENTORA and os.access(VENTORA, os.X_OK), "VENTORA names the built program")
        self.folder = tempfile.TemporaryDirectory()
        self.home = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)
        self.addCleanup(self.home.cleanup)

    def path(self, name):
        return os.path.join(self.folder.name, name)

    def write(self, name, text):
        with open(self.path(name), "w", encoding="ascii") as f:
            f.write(text)

    def read(self, name):
        with open(self.path(name), encoding="ascii") as f:
            return f.read()

    def run_ventora(self, envbuild=None, answers="", args=()):
        if envbuild is not None:
            self.write("ENVBUILD", envbuild)
        env = dict(os.environ, HOME=self.home.name)
        done = run_program(self, [VENTORA, *args], cwd=self.folder.name, env=env,
                           input=answers.encode(), capture_output=True, timeout=60)
        return done.returncode, done.stdout.decode("ascii")

    def files(self):
        return sorted(os.listdir(self.folder.name))


class VentoraRun(VentoraFolder):
    def test_missing_envbuild(self):
        status, out = self.run_ventora()
        self.assertEqual((status, out), (1, " The input file ENVBUILD has to be created.\n"))
        self.assertEqual(self.files(), [])
        status, out = self.run_ventora(args=["-batch"])
        self.assertEqual((status, out), (1, ""))
        self.assertEqual(self.read("MSG.ERR"), "           2\n")

    def test_reference_configuration_coefficients(self):
        envbuild = (CUBE + "1\n1\n 1     500     500Window south\n"
                    "3\n1\n 2     250     300Door north\n"
                    "5\n1\n 3     500     500Roof vent\n")
        status, out = self.run_ventora(envbuild)
        self.assertEqual((status, out), (0, UNIT_RATIOS + CLOSING))
        dirs = angles()

        def wall(zh, xl):
            return [windward(zh, xl, a) if -90 < a < 90 else leeward(zh, xl, a) for a in dirs]

        expected = header(10, 10, 10, 0, 0, 0, 10, F("0.22"), 1, 1, 1, 1, 1, [
            "# Set  -1 is located at facade  1 with XL=  5.0 and ZH=  5.0",
            "# Set  -2 is located at facade  3 with XL=  2.5 and ZH=  3.0",
            "# Set  -3 is located at the roof with XL=  5.0 and YL=  5.0",
        ])
        expected += data_lines(wall(F(5) / F(10), F(5) / F(10)), "Window south")
        expected += data_lines(wall(F("3.00") / F(10), F("2.50") / F(10)), "Door north")
        expected += data_lines([flat_roof_mid_length(F("0.5"), a) for a in dirs], "Roof vent")
        self.assertEqual(self.read("qlx.cpdb"), expected)
        self.assertEqual(self.files(), ["ENVBUILD", "qlx.cpdb"])

    def test_continue_question_x_then_y(self):
        envbuild = "0 10 10 10 10 0.42 0 0\n5\n1\n 1     500     500\n"
        status, out = self.run_ventora(envbuild, "x\ny\n")
        self.assertEqual(status, 0)
        self.assertEqual(out, " VeEXP out of confidence range (.10-.40)\n" + CONTINUE_QUESTION * 2
                         + UNIT_RATIOS + CLOSING)
        self.assertIn("# Terrain roughness=  0.42\n", self.read("qlx.cpdb"))

    def test_continue_question_no(self):
        status, out = self.run_ventora("0 10 10 10 10 0.42 0 0\n5\n1\n 1     500     500\n", "N\n")
        self.assertEqual(status, 1)
        self.assertEqual(out, " VeEXP out of confidence range (.10-.40)\n" + CONTINUE_QUESTION
                         + " VeEXP out of  confidence range (.10-.40)\n")
        self.assertEqual(self.files(), ["ENVBUILD"])

    def test_refused_element_and_implied_decimals(self):
        # VeEXP 0.3: the wall height must lie within 0.1 to 0.9 of Bdz 10.
        envbuild = ("0 10 10 10 10 0.30 0 0\n1\n2\n"
                    " 1    1000     500Corner\n"
                    " 2     500     950High window\n")
        status, out = self.run_ventora(envbuild, "n\n")
        self.assertEqual(status, 0)
        self.assertEqual(out, UNIT_RATIOS + " ZH out of range (.1-.9) for ielm=           2\n"
                         + ELEMENT_QUESTION + CLOSING)
        lines = self.read("qlx.cpdb").split("\n")
        self.assertEqual(lines[25], "# Set  -1 is located at facade  1 with XL= 10.0 and ZH=  5.0")
        self.assertEqual(lines[26], "# Set  -2 is located at facade  1 with XL=  5.0 and ZH=  9.5")
        self.assertNotIn("*", lines[29] + lines[30])
        # The refused element's marker, written whole.
        self.assertEqual(lines[31], "  99999.000" * 10 + "  ")
        self.assertEqual(lines[32], "  99999.000" * 6 + " " + "High window".ljust(40))

    def test_floor_set_in_batch_mode(self):
        status, out = self.run_ventora(CUBE + "6\n1\n 1      50      50Floor grille\n", args=["-batch"])
        self.assertEqual((status, out), (1, CLOSING))
        self.assertEqual(self.read("MSG.ERR"), "           2\n")
        expected = header(10, 10, 10, 0, 0, 0, 10, F("0.22"), 1, 1, 1, 1, 1, [
            "# Set  -1 is located at the roof with XL=  5.0 and YL=  5.0"])
        expected += data_lines([F(999)] * 16, "Floor grille")
        self.assertEqual(self.read("qlx.cpdb"), expected)

    def test_batch_success_writes_outcome_zero(self):
        status, out = self.run_ventora(CUBE + "5\n1\n 1     500     500\n", args=["-batch"])
        self.assertEqual((status, out), (0, CLOSING))
        self.assertEqual(self.read("MSG.ERR"), "           0\n")

    def test_failed_runs_keep_the_earlier_file(self):
        cases = [
            (CUBE + "1\n1\n51     500     500\n", "",
             " Element number out of range (1-50) for ielm=          51\n"),
            ("0 10 10 10 10 0.3 0 0\n1\n2\n 1     500     500\n 3     500     500\n", "y\n",
             UNIT_RATIOS + " ZH out of range (.1-.9) for ielm=           2\n" + ELEMENT_QUESTION
             + " iface out of range (1-6)\n"),
            (CUBE + "1\n1\n 1    1001     500\n", "", UNIT_RATIOS
             + " XL out of range (0.0-1.0) for ielm=           1\n"),
            (CUBE + "1\n3\n 1     500     500\n", "", " The  file ENVBUILD is not complete\n"),
        ]
        for envbuild, answers, messages in cases:
            with self.subTest(envbuild=envbuild):
                self.write("qlx.cpdb", "earlier sets\n")
                status, out = self.run_ventora(envbuild, answers)
                self.assertEqual((status, out), (1, messages))
                self.assertEqual(self.read("qlx.cpdb"), "earlier sets\n")
                self.assertEqual(self.files(), ["ENVBUILD", "qlx.cpdb"])

    def test_end_of_input_at_a_question(self):
        status, out = self.run_ventora("0 10 10 10 10 0.42 0 0\n", "")
        self.assertEqual(status, 1)
        self.assertEqual(out, " VeEXP out of confidence range (.10-.40)\n" + CONTINUE_QUESTION
                         + "\n End of input while waiting for an answer\n")

    def test_unknown_argument(self):
        status, out = self.run_ventora(CUBE, args=["-bacth"])
        self.assertEqual((status, out), (1, " Usage: ventora [-batch]\n"))


NOBODY = 65534
ONE_SET = CUBE + "5\n1\n 1     500     500\n"


class VentoraReplacesFiles(VentoraFolder):
    """qlx.cpdb and MSG.ERR are written as morphel writes a file that
    replaces another."""

    def mode_and_owner(self, name):
        st = os.stat(self.path(name))
        return stat.S_IMODE(st.st_mode), st.st_uid

    def test_links_mode_owner_and_other_names_stay(self):
        # Links to files of the user's, one of them 0600, one with a second
        # name; as root, one belongs to another user.
        os.makedirs(self.path("sets"))
        for name in ("qlx.cpdb", "MSG.ERR"):
            self.write("sets/" + name, "earlier\n")
            os.chmod(self.path("sets/" + name), 0o600)
            os.symlink("sets/" + name, self.path(name))
        os.link(self.path("sets/MSG.ERR"), self.path("sets/outcome"))
        owner = NOBODY if os.geteuid() == 0 else os.geteuid()
        os.chown(self.path("sets/qlx.cpdb"), owner, -1)
        status, out = self.run_ventora(ONE_SET, args=["-batch"])
        self.assertEqual((status, out), (0, CLOSING))
        for name in ("qlx.cpdb", "MSG.ERR"):
            self.assertEqual(os.readlink(self.path(name)), "sets/" + name)
        self.assertTrue(self.read("qlx.cpdb").startswith("# Pressure Coefficient sets via VENTORA"))
        self.assertEqual(self.mode_and_owner("sets/qlx.cpdb"), (0o600, owner))
        self.assertEqual(self.read("sets/outcome"), "           0\n")
        self.assertEqual(self.mode_and_owner("sets/MSG.ERR")[0], 0o600)
        self.assertEqual(sorted(os.listdir(self.path("sets"))), ["MSG.ERR", "outcome", "qlx.cpdb"])

    def test_a_size_limit_leaves_the_earlier_file_and_no_scratch(self):
        # As a shell's `ulimit -f` leaves it: the signal of a write past the
        # limit at its default, which would end the process half-way.
        self.write("ENVBUILD", ONE_SET)
        self.write("qlx.cpdb", "earlier sets\n")

        def limited():
            signal.signal(signal.SIGXFSZ, signal.SIG_DFL)
            resource.setrlimit(resource.RLIMIT_FSIZE, (512, 512))
        done = run_program(self, [VENTORA], cwd=self.folder.name, capture_output=True, timeout=60,
                           env=dict(os.environ, HOME=self.home.name), preexec_fn=limited)
        self.assertEqual((done.returncode, done.stdout.decode()),
                         (1, UNIT_RATIOS + " Error when writing the file qlx.cpdb\n"))
        self.assertEqual(self.read("qlx.cpdb"), "earlier sets\n")
        self.assertEqual(self.files(), ["ENVBUILD", "qlx.cpdb"])

    @unittest.skipUnless(os.geteuid() == 0, "needs to give a link to another user")
    def test_a_link_planted_in_a_sticky_folder_is_not_followed(self):
        os.makedirs(self.path("private"))
        self.write("private/sets", "root's own\n")
        os.chmod(self.path("private"), 0o700)
        os.chmod(self.folder.name, 0o1777)
        os.symlink("private/sets", self.path("qlx.cpdb"))
        os.lchown(self.path("qlx.cpdb"), NOBODY, NOBODY)
        status, out = self.run_ventora(ONE_SET)
        self.assertEqual((status, out), (1, UNIT_RATIOS + (
            " The link qlx.cpdb, owned by %s, lies in a folder others may write to: it is not "
            "followed.\n Error when writing the file qlx.cpdb\n" % pwd.getpwuid(NOBODY).pw_name)))
        self.assertEqual(self.read("private/sets"), "root's own\n")
        self.assertEqual(os.readlink(self.path("qlx.cpdb")), "private/sets")


if __name__ == "__main__":
    unittest.main()
