"""The installation as a user makes it: `cmake --install` of this build into
a prefix in a temporary HOME (what `make install PREFIX=...` runs), the
README's line that writes a .halvrc naming that installation, then the
README's conversion lines as written, with the installation's bin folder on
the PATH."""

import glob
import os
import shutil
import subprocess
import tempfile
import unittest

SOURCE = os.environ.get("HALV_SOURCE_DIR", "")
BUILD = os.environ.get("HALV_BUILD_DIR", "")
README = os.path.join(SOURCE, "README.md")
MORPHEL_BUILT = os.path.exists(os.path.join(BUILD, "morphel"))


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
        return subprocess.run(["bash", "-e", "-c", script], cwd=cwd, env=env,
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

    def test_readme_conversions_run_against_an_installation_in_another_folder(self):
        self.install(self.prefix)
        for program in ("morphel", "ventora"):
            self.assertTrue(os.access(os.path.join(self.prefix, "bin", program), os.X_OK))
        with open(os.path.join(self.prefix, "default")) as f:
            defaults = f.read()
        self.assertIn("\n*prm %s/databases/material.db\n" % self.prefix, defaults)
        self.assertNotIn("/opt/halvetra", defaults)

        env = dict(os.environ, HOME=self.home, USER="guest",
                   PATH=os.path.join(self.prefix, "bin") + os.pathsep + os.environ["PATH"])
        # The README's line for an installation under $HOME/halvetra.
        halvrc = [line for block in readme_blocks("## Installing") for line in block
                  if line.startswith("printf '*HALVRC") and '"$HOME/halvetra"' in line]
        self.assertEqual(len(halvrc), 1, halvrc)
        made = self.shell(halvrc[0], self.top, env)
        self.assertEqual(made.returncode, 0, made.stderr)
        with open(os.path.join(self.home, ".halvrc")) as f:
            self.assertEqual(f.read(), "*HALVRC\n*db_defaults,Standard defaults,%s/default\n"
                                       "*end\n" % self.prefix)

        # The conversion lines run in a folder that holds the examples, as
        # the clone's folder does.
        shutil.copytree(os.path.join(SOURCE, "examples"), os.path.join(self.top, "examples"))
        script = "\n".join(line for block in readme_blocks("## morphel: model conversions")
                           for line in block)
        self.assertIn("morphel -if gbxml", script)
        done = self.shell(script, self.top, env)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        self.assertNotIn("morphel aborted.", done.stderr)
        self.assertNotIn("not found", done.stdout)  # every database was there
        self.assertIn("Processing of silent file complete.", done.stdout)
        self.assertEqual(done.stdout.count(" End of conversion."), 3)
        tried = os.path.join(self.home, "halvetra-try")
        for made in ("example.dxf", "example.wrl", "example.html", "plan/cfg/plan.cfg",
                     "plan/zones/OFFICE.geo"):
            self.assertTrue(os.path.getsize(os.path.join(tried, made)) > 0, made)
        self.assertEqual(len(glob.glob(os.path.join(tried, "office", "cfg", "*.cfg"))), 1)
        with open(os.path.join(tried, "plan", "cfg", "plan.cfg")) as f:
            self.assertIn("*mat  %s/databases/material.db\n" % self.prefix, f.read())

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


if __name__ == "__main__":
    unittest.main()
