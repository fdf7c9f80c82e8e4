"""The layout check of CI (.ci/check-format) on small trees of its own: it
checks whole files, and fails when it cannot check."""

import os
import shutil
import subprocess
import tempfile
import unittest

SOURCE = os.environ.get("HALV_SOURCE_DIR",
                        os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SCRIPT = os.path.join(SOURCE, ".ci", "check-format")
LAID_OUT = "int twice(int x) { return 2 * x; }\n"
OFF_LAYOUT = "int  twice( int x ){return 2*x;}\n"


class CheckFormat(unittest.TestCase):
    def setUp(self):
        self.tree = tempfile.mkdtemp(prefix="check-format-")
        self.addCleanup(shutil.rmtree, self.tree)
        os.makedirs(os.path.join(self.tree, ".ci"))
        shutil.copy(SCRIPT, os.path.join(self.tree, ".ci"))
        shutil.copy(os.path.join(SOURCE, ".clang-format"), self.tree)

    def write(self, name, text):
        path = os.path.join(self.tree, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)

    def git(self, *args):
        subprocess.run(["git", "-C", self.tree, "-c", "user.name=t", "-c", "user.email=t@t",
                        *args], check=True, capture_output=True)

    def check(self, path=None):
        env = dict(os.environ)
        if path is not None:
            env["PATH"] = path
        return subprocess.run(["bash", os.path.join(self.tree, ".ci", "check-format")],
                              capture_output=True, text=True, env=env)

    def tools(self):
        """A folder for PATH of the tools the script needs, without
        clang-format."""
        tools = os.path.join(self.tree, "tools")
        os.makedirs(tools)
        for tool in ("bash", "git", "dirname", "find", "sort"):
            found = shutil.which(tool)
            if found:
                os.symlink(found, os.path.join(tools, tool))
        return tools

    def test_without_clang_format_it_fails(self):
        tools = self.tools()
        self.write("a.cpp", LAID_OUT)
        result = self.check(tools)
        self.assertEqual(result.returncode, 1)
        self.assertIn("clang-format is missing, so no file was checked", result.stderr)

    def test_another_major_version_of_clang_format_is_refused(self):
        # One that lays out files as this tree's does, but says it is 16.
        tools = self.tools()
        with open(os.path.join(tools, "clang-format"), "w") as f:
            f.write("#!%s\n[ \"$1\" = --version ] && echo 'clang-format version 16.0.6'\n"
                    "exit 0\n" % shutil.which("bash"))
        os.chmod(os.path.join(tools, "clang-format"), 0o755)
        self.write("a.cpp", LAID_OUT)
        result = self.check(tools)
        self.assertEqual(result.returncode, 1, result.stdout)
        self.assertIn("the layout is checked with clang-format 14, and `clang-format --version` "
                      'gives "clang-format version 16.0.6", so no file was checked: install '
                      "clang-format-14", result.stderr)

    @unittest.skipUnless(shutil.which("clang-format") and shutil.which("git"),
                         "needs clang-format and git")
    def test_whole_files_are_checked(self):
        # An untouched line off the layout fails as much as a changed one;
        # files git does not know are not looked at.
        for committed, expected in ((LAID_OUT, 0), (OFF_LAYOUT, 1)):
            with self.subTest(committed=committed):
                self.write("x/a.cpp", committed)
                self.write("x/b.h", "#pragma once\n")
                self.write("stray.cpp", OFF_LAYOUT)
                self.git("init", "-q")
                self.git("add", ".ci", ".clang-format", "x")
                self.git("commit", "-qm", "tree")
                result = self.check()
                self.assertEqual(result.returncode, expected, result.stdout + result.stderr)
                if expected:
                    self.assertIn("x/a.cpp", result.stderr)
                else:
                    self.assertIn("all 2 C++ files are laid out", result.stdout)
                shutil.rmtree(os.path.join(self.tree, ".git"))

    @unittest.skipUnless(shutil.which("clang-format"), "needs clang-format")
    def test_outside_git_the_tree_but_its_builds(self):
        self.write("x/a.cpp", LAID_OUT)
        self.write("build-quick/made.cpp", OFF_LAYOUT)
        result = self.check()
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.write("x/b.cpp", OFF_LAYOUT)
        result = self.check()
        self.assertEqual(result.returncode, 1)
        self.assertIn("x/b.cpp", result.stderr)

    def test_no_file_to_check_fails(self):
        result = self.check()
        if shutil.which("clang-format") is None:
            self.skipTest("needs clang-format")
        self.assertEqual(result.returncode, 1)
        self.assertIn("no C++ file found to check", result.stderr)


if __name__ == "__main__":
    unittest.main()
