"""The CI entry (.ci/run) in a small tree of its own, whose steps are
stand-ins: it runs every step, whatever became of the ones before, shows
one line per step with its status and time, and fails when any step
failed."""

import os
import re
import shutil
import subprocess
import tempfile
import unittest

SOURCE = os.environ.get("HALV_SOURCE_DIR",
                        os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SCRIPT = os.path.join(SOURCE, ".ci", "run")
STEPS = ["make deps", "make test", "make quick-test", ".ci/package-install",
         "tests/break_fast_paths", "make fuzz-build", ".ci/check-format"]
# A stand-in for each program a step runs: it notes its call, and fails
# with status 3 when its call is named in FAIL.
STAND_IN = """#!%s
call="$(basename "$0") $*"
echo "$call" >>"$CALLS"
case " $FAIL " in *" ${call%%%% *}${1:+:$1} "*) exit 3 ;; esac
exit 0
"""


class CiRun(unittest.TestCase):
    def setUp(self):
        self.tree = tempfile.mkdtemp(prefix="ci-run-")
        self.addCleanup(shutil.rmtree, self.tree)
        self.tools = os.path.join(self.tree, "tools")
        for folder in (".ci", "tests", "tools"):
            os.makedirs(os.path.join(self.tree, folder))
        shutil.copy(SCRIPT, os.path.join(self.tree, ".ci"))
        # make quick-test runs under the long TMPDIR the real script gives
        shutil.copy(os.path.join(SOURCE, "tests", "with_long_tmpdir"),
                    os.path.join(self.tree, "tests"))
        # the tools the scripts need, without ninja
        for tool in ("bash", "env", "dirname", "nproc", "basename", "mktemp", "tr", "rm", "ls",
                     "head"):
            os.symlink(shutil.which(tool), os.path.join(self.tools, tool))
        for stand_in in ("tools/make", ".ci/package-install", ".ci/check-format",
                         "tests/break_fast_paths"):
            path = os.path.join(self.tree, stand_in)
            with open(path, "w") as f:
                f.write(STAND_IN % shutil.which("bash"))
            os.chmod(path, 0o755)

    def run_ci(self, fail):
        calls = os.path.join(self.tree, "calls")
        env = dict(os.environ, PATH=self.tools, CALLS=calls, FAIL=fail, JOBS="2")
        done = subprocess.run([os.path.join(self.tree, ".ci", "run")], env=env,
                              capture_output=True, text=True, timeout=60)
        with open(calls) as f:
            return done, f.read().splitlines()

    def summary(self, out):
        lines = out.split("== The steps:\n", 1)[1].splitlines()
        return [re.match(r"(ok|FAILED) +(.+?) +\d+ min \d\d s( \(status \d+\))?$", line).groups()
                for line in lines]

    def test_every_step_runs_and_a_failed_one_fails_the_run(self):
        done, calls = self.run_ci("make:quick-test break_fast_paths:-j")
        self.assertEqual(done.returncode, 1, done.stdout + done.stderr)
        self.assertEqual(calls, ["make deps", "make test JOBS=2", "make quick-test JOBS=2",
                                 "package-install ", "break_fast_paths -j 2",
                                 "make fuzz-build JOBS=2", "check-format "])
        failed = {"make quick-test", "tests/break_fast_paths"}
        self.assertEqual(self.summary(done.stdout),
                         [("FAILED" if name in failed else "ok", name,
                           " (status 3)" if name in failed else None) for name in STEPS])

    def test_a_run_whose_steps_pass_passes(self):
        done, calls = self.run_ci("")
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        self.assertEqual(len(calls), len(STEPS))
        self.assertEqual(self.summary(done.stdout), [("ok", name, None) for name in STEPS])


if __name__ == "__main__":
    unittest.main()
