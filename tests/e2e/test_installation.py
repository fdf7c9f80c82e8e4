"""The installation as a user makes it, following the README: its
installing lines with `make install PREFIX=...` done by `cmake --install` of
this build (what that make target runs), then every command of the
conversion sections as written, in a copy of the examples, with the
installation's bin folder on the PATH."""

import glob
import os
import re
import shutil
import subprocess
import tempfile
import unittest

from e2e_files import DATABASE_NAME_WIDTH, longest_staged_part, run_program, write_defaults

ROADS = "dxf>click dxf>halv dxf>viewer gbxml>halv halv>dxf halv>THF halv>viewer halv>vrml help ventora ww>xfig"

SOURCE = os.environ.get("HALV_SOURCE_DIR", "")
BUILD = os.environ.get("HALV_BUILD_DIR", "")
README = os.path.join(SOURCE, "README.md")
MORPHEL_BUILT = os.path.exists(os.path.join(BUILD, "morphel"))
# The README sections whose command blocks a user runs one after the other.
ROAD_SECTIONS = ("## The conversions", "## A model to DXF, GEN or THF",
                 "## A model to a VRML world and its page",
                 "## A drawing to a model, GEN or click data", "## A gbXML file to a model",
                 "## Recorded drawing commands to xfig", "## ventora: wind pressure coefficients")


def readme_blocks(heading):
    """The code blocks (indented lines) of the README's section heading."""
    blocks, block, inside = [], [], False
    with open(README) as f:
        for line in f:
            if line.startswith("## ") or line.startswith("### "):
                inside = line.strip() == heading
            if inside and line.startswith("    "):
                block.append(line[4:].rstrip("\n"))
            elif block:
                blocks.append(block)
                block = []
    if block:
        blocks.append(block)
    return blocks


@unittest.skipUnless(BUILD and MORPHEL_BUILT, "morphel is not built")
class Installation(unittest.TestCase):
    def setUp(self):
        self.top = tempfile.mkdtemp(prefix="inst")
        self.home = os.path.join(self.top, "home")
        os.makedirs(self.home)
        self.prefix = os.path.join(self.home, "halvetra")

    def tearDown(self):
        shutil.rmtree(self.top, ignore_errors=True)

    def shell(self, script, cwd, env):
        return run_program(self, ["bash", "-e", "-c", script], cwd=cwd, env=env,
                           stdin=subprocess.DEVNULL, capture_output=True, text=True,
                           timeout=300)

    def install(self, prefix, destdir=None):
        env = dict(os.environ)
        env.pop("DESTDIR", None)
        if destdir:
            env["DESTDIR"] = destdir
        done = subprocess.run(["cmake", "--install", BUILD, "--prefix", prefix], env=env,
                              capture_output=True, text=True, timeout=300)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        return done.stdout + done.stderr

    def test_readme_conversions_run_against_an_installation_in_another_folder(self):
        # The README's installing block, with `make install` done by this
        # build's own install step into the same PREFIX.
        stage = os.path.join(BUILD, "stage")
        if (os.path.isfile(os.path.join(stage, "default")) and
                len(self.prefix) + longest_staged_part(stage) > DATABASE_NAME_WIDTH):
            self.skipTest("the installation folder %s in the test's folder is too long for its"
                          " database names (TMPDIR is long)" % self.prefix)
        blocks = [block for block in readme_blocks("### Installing")
                  if any(line.startswith("make install PREFIX=$PREFIX") for line in block)]
        self.assertEqual(len(blocks), 1, blocks)
        installing = []
        for line in blocks[0]:
            if line.startswith("make install"):
                line = 'cmake --install "%s" --prefix "$PREFIX" >/dev/null' % BUILD
            installing.append(line)
        self.assertTrue(any(line.startswith("printf '*HALVRC") for line in installing))

        # Every block of the conversion sections, in the order of the README.
        conversions = []
        for heading in ROAD_SECTIONS:
            blocks = readme_blocks(heading)
            self.assertTrue(blocks, heading)
            conversions.extend(line for block in blocks for line in block)
        script = "\n".join(installing + conversions)
        for road in ("-of dxf", "-of viewer", "-of THF", "-of vrml", "-if dxf", "-of click",
                     "-if gbxml", "-if ww", "ventora -batch"):
            self.assertIn(road, script)

        # PATH as a user's shell has it; the README's lines put the
        # installation in front.
        env = dict(os.environ, HOME=self.home, USER="guest")
        shutil.copytree(os.path.join(SOURCE, "examples"), os.path.join(self.top, "examples"))
        done = self.shell(script, self.top, env)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        self.assertNotIn("morphel aborted.", done.stderr)
        self.assertNotIn("not found", done.stdout)  # every database was there
        self.assertIn("Processing of silent file complete.", done.stdout)
        self.assertIn("Pressure coefficients successfully calculated", done.stdout)

        for program in ("morphel", "ventora"):
            self.assertTrue(os.access(os.path.join(self.prefix, "bin", program), os.X_OK))
        with open(os.path.join(self.prefix, "default")) as f:
            defaults = f.read()
        self.assertIn("\n*prm %s/databases/material.db\n" % self.prefix, defaults)
        self.assertNotIn("/opt/halvetra", defaults)
        with open(os.path.join(self.home, ".halvrc")) as f:
            self.assertEqual(f.read(), "*HALVRC\n*db_defaults,Standard defaults,%s/default\n"
                                       "*end\n" % self.prefix)

        tried = os.path.join(self.home, "halvetra-try")
        for made in ("example.dxf", "example_obs.dxf", "example.gen", "example.thf",
                     "example.wrl", "example.html", "worlds/office.wrl", "worlds/example.html",
                     "plan/cfg/plan.cfg", "plan/zones/OFFICE.geo", "plan.gen", "plan.click",
                     "office/cfg/Rooms_door.cfg", "rooms.dxf", "plan.fig",
                     "ventora/qlx.cpdb"):
            self.assertTrue(os.path.getsize(os.path.join(tried, made)) > 0, made)
        with open(os.path.join(tried, "plan", "cfg", "plan.cfg")) as f:
            self.assertIn("*mat  %s/databases/material.db\n" % self.prefix, f.read())
        with open(os.path.join(tried, "ventora", "MSG.ERR")) as f:
            self.assertEqual(f.read().strip(), "0")

    @unittest.skipUnless(os.path.isfile(os.path.join(BUILD, "stage", "default")),
                         "no staged installation")
    def test_the_demo_runs_from_a_clone_at_any_path(self):
        # A build folder of links to this build's programs with a copy of its
        # staged installation that names itself, as the build of a clone at
        # that path stages it: at a short path, and at one whose database
        # names would pass the 144 characters a model keeps of one. The
        # short folder of links the demo makes for that one is in TMPDIR
        # while the names made through it fit, else in /tmp.
        tmpdir = os.path.join(self.top, "t")
        os.makedirs(tmpdir)
        env = dict(os.environ, TMPDIR=tmpdir)
        # The demo's folder, tmpdir/halvdemo.XXXXXX, and the longest name
        # the staged defaults file gives under it.
        fits = len(tmpdir) + 16 + longest_staged_part(os.path.join(BUILD, "stage"))
        short_parent = tmpdir if fits <= DATABASE_NAME_WIDTH else "/tmp"
        for length in (max(40, len(self.top) + 2), max(150, len(self.top) + 40)):
            with self.subTest(length=length):
                top = os.path.join(self.top, "c" * (length - len(self.top) - 1))
                linked = len(top) > 101
                build = os.path.join(top, "build-demo")
                os.makedirs(os.path.join(build, "windcp"))
                os.symlink(os.path.join(BUILD, "morphel"), os.path.join(build, "morphel"))
                os.symlink(os.path.join(BUILD, "windcp", "ventora"),
                           os.path.join(build, "windcp", "ventora"))
                stage = os.path.join(build, "stage")
                shutil.copytree(os.path.join(BUILD, "stage"), stage, symlinks=True)
                write_defaults(os.path.join(stage, "default"), stage)
                done = run_program(self, ["bash", os.path.join(SOURCE, "examples", "demo.sh"),
                                          build],
                                   stdin=subprocess.DEVNULL, capture_output=True, text=True,
                                   env=env, timeout=300)
                through = os.path.join(build, "demo", "stage")
                if os.path.islink(through):
                    self.addCleanup(shutil.rmtree, os.readlink(through), True)
                self.assertEqual(done.returncode, 0, done.stdout[-3000:] + done.stderr)
                self.assertIn("== The gbXML model:", done.stdout)
                self.assertEqual(os.path.islink(through), linked, done.stdout[:300])
                if linked:
                    self.assertEqual(os.path.dirname(os.readlink(through)), short_parent)
                cfg = glob.glob(os.path.join(build, "demo", "morphel", "rooms", "cfg", "*.cfg"))
                with open(cfg[0]) as f:
                    named = [line.split(None, 1)[1].strip() for line in f
                             if line.startswith("*mat ")]
                self.assertEqual(len(named), 1)
                self.assertTrue(os.path.isfile(named[0]), named)
                self.assertEqual(os.path.dirname(os.path.dirname(named[0])),
                                 os.readlink(through) if linked else stage)

    def test_packaging_root_keeps_the_names_of_the_prefix(self):
        root = os.path.join(self.top, "package")
        self.install("/opt/halvetra", destdir=root)
        installed = os.path.join(root, "opt", "halvetra")
        self.assertTrue(os.access(os.path.join(installed, "bin", "morphel"), os.X_OK))
        with open(os.path.join(SOURCE, "install", "default")) as f:
            source_defaults = f.read()
        with open(os.path.join(installed, "default")) as f:
            self.assertEqual(f.read(), source_defaults)
        for name in os.listdir(os.path.join(SOURCE, "install", "databases")):
            self.assertTrue(os.path.exists(os.path.join(installed, "databases", name)), name)

    def test_a_system_prefix_holds_the_installation_in_a_folder_of_its_own(self):
        # A packager's prefix: the programs in /usr/bin, the installation's
        # files in /usr/share/halvetra, laid out inside as in a prefix of its
        # own. Where this build's morphel was built for another prefix, the
        # install says so.
        root = os.path.join(self.top, "package")
        said = self.install("/usr", destdir=root)
        usr = os.path.join(root, "usr")
        self.assertEqual(sorted(os.listdir(usr)), ["bin", "share"])
        self.assertEqual(sorted(os.listdir(os.path.join(usr, "bin"))), ["morphel", "ventora"])
        self.assertEqual(os.listdir(os.path.join(usr, "share")), ["halvetra"])
        folder = os.path.join(usr, "share", "halvetra")
        self.assertEqual(sorted(os.listdir(folder)), sorted(os.listdir(os.path.join(SOURCE,
                                                                                   "install"))))
        with open(os.path.join(folder, "default")) as f:
            defaults = f.read()
        self.assertIn("\n*prm /usr/share/halvetra/databases/material.db\n", defaults)
        self.assertNotIn("/opt/halvetra", defaults)
        with open(os.path.join(BUILD, "CMakeCache.txt")) as f:
            built_for = re.search(r"^CMAKE_INSTALL_PREFIX:PATH=(.*)$", f.read(), re.M).group(1)
        if built_for != "/usr":
            self.assertIn("and this one goes to /usr/share/halvetra: name "
                          "/usr/share/halvetra/default in ~/.halvrc", " ".join(said.split()))


if __name__ == "__main__":
    unittest.main()
