"""Runs that meet other runs and signals: a run that makes a model holds it,
so that a second run into the same model is refused at once and changes
nothing; every signal that ends a process ends a run as a failure does,
with exactly one token line that reaches the caller even when standard
output is a pipe nobody reads; a FIFO input is read to its writer's end,
and a signal ends a run waiting for its writer. Each run is held at a known
step (a FIFO it must read, a question it must have answered) while the test
acts; every FIFO and pipe is the test's own."""

import fcntl
import os
import resource
import select
import shutil
import signal
import subprocess
import unittest

from e2e_files import RunFolderTest, start_program

ROADS = "dxf>halv dxf>viewer gbxml>halv +common"

MORPHEL = os.environ.get("MORPHEL", "")
SOURCE = os.environ.get("HALV_SOURCE_DIR", "")
DXF = os.path.join(SOURCE, "tests", "fixtures", "convert", "model.dxf")
GBXML = os.path.join(SOURCE, "examples", "gbxml", "two_rooms.xml")
WAIT = 60  # seconds a step may take before the test fails
HELD_IMPORT = ("-if", "dxf", "-in", "held.dxf", "-of", "halv", "-out", "new/cfg/plan.cfg")
GBXML_IMPORT = ("-if", "gbxml", "-in", "two_rooms.xml", "-of", "halv", "-out", "m")
INTERRUPTED = "morphel_error interrupted"


def no_core_files():
    """A child set-up: a signal that dumps core leaves no core file."""
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))


@unittest.skipUnless(MORPHEL and os.path.exists(MORPHEL), "morphel is not built")
class MorphelRuns(RunFolderTest):
    prefix = "rn"

    def setUp(self):
        super().setUp()
        shutil.copy(DXF, self.run_dir)
        shutil.copy(GBXML, self.run_dir)
        self.children = []
        self.closing = []

    def tearDown(self):
        for child in self.children:
            if child.poll() is None:
                child.kill()
                child.wait()
        for fd in self.closing:
            os.close(fd)
        super().tearDown()

    def start(self, *args, set_up=no_core_files, **options):
        """morphel running in the background in the run's folder; its
        output a pipe of bytes unless options name another."""
        options.setdefault("stdin", subprocess.DEVNULL)
        options.setdefault("stdout", subprocess.PIPE)
        options.setdefault("stderr", subprocess.PIPE)
        child = start_program(self, [MORPHEL, *args], cwd=self.run_dir, env=self.env(),
                              preexec_fn=set_up, **options)
        self.children.append(child)
        return child

    def read_until(self, child, text):
        """What the child shows up to and with text; it may not take longer
        than WAIT to show it."""
        shown = b""
        while text.encode() not in shown:
            ready, _, _ = select.select([child.stdout], [], [], WAIT)
            self.assertTrue(ready, "never shown: %r; shown: %r" % (text, shown[-3000:]))
            data = os.read(child.stdout.fileno(), 65536)
            self.assertTrue(data, "ended before %r: %r" % (text, shown[-3000:]))
            shown += data
        return shown.decode(errors="replace")

    def finish(self, child, shown="", answer=None):
        """The child's status, all it showed (shown and the rest) and its
        error channel, once it has ended; its input (a pipe) gets answer,
        then ends."""
        out, err = child.communicate(answer, timeout=WAIT)
        return child.returncode, shown + (out or b"").decode(errors="replace"), err.decode()

    def hold_at_input(self, *args):
        """A run whose drawing is the FIFO held.dxf: it has started and opened
        its input, and reads on only once the test writes it (the writer is
        returned)."""
        os.mkfifo(self.path("held.dxf"))
        child = self.start(*args)
        writer = os.open(self.path("held.dxf"), os.O_WRONLY)  # once the run reads it
        return child, writer

    def hold_at_question(self):
        """A gbXML import that has made its model's folders and first files
        and waits for the answer to its zone use question."""
        child = self.start(*GBXML_IMPORT, stdin=subprocess.PIPE)
        shown = self.read_until(child, "Define zone use")
        self.assertTrue(os.path.isdir(self.path("m/zones")), shown[-3000:])
        return child, shown

    def feed(self, child, writer):
        """Writes the drawing to the FIFO held.dxf through writer and ends
        it: the run reads it whole and ends well."""
        with open(DXF, "rb") as f:
            os.write(writer, f.read())
        os.close(writer)
        status, out, err = self.finish(child)
        self.assertEqual((status, err), (0, ""), out[-3000:])
        self.assertTrue(out.endswith(" End of conversion.\n"), out[-3000:])

    def assert_refused(self, result, model, folder):
        self.assert_failed(result, "morphel_error model_not_made")
        self.assertEqual(result.stdout.splitlines()[-2],
                         "Another run is writing the model %s (it holds the folder %s); "
                         "nothing was changed." % (model, folder))

    def test_a_second_run_into_a_model_being_made_is_refused_and_changes_nothing(self):
        # The first import holds its model from before it writes anything;
        # the others into the same model, by either road, refuse at once.
        for folder in ("new/cfg", "new/zones", "other/cfg", "other/zones"):
            os.makedirs(self.path(folder))
        first, writer = self.hold_at_input(*HELD_IMPORT)
        for args, model in ((("-if", "dxf", "-in", "model.dxf", "-of", "halv", "-out",
                              "new/cfg/plan.cfg"), "new/cfg/plan.cfg"),
                            (("-if", "dxf", "-in", "model.dxf", "-of", "halv", "-out",
                              "new/cfg/second.cfg"), "new/cfg/second.cfg"),
                            (("-if", "gbxml", "-in", "two_rooms.xml", "-of", "halv", "-out",
                              "new"), "new")):
            with self.subTest(second=model):
                self.assert_refused(self.morphel(*args), model, "new")
        # Nothing but the first run's lock file.
        self.assertEqual(sorted(os.listdir(self.path("new/zones"))), [".halvetra-lock"])
        # Another model is not held.
        elsewhere = self.morphel("-if", "dxf", "-in", "model.dxf", "-of", "halv", "-out",
                                 "other/cfg/plan.cfg")
        self.assertEqual(elsewhere.returncode, 0, elsewhere.stdout[-3000:])
        self.feed(first, writer)
        for model in ("new", "other"):
            self.assertEqual(sorted(os.listdir(self.path(model + "/cfg"))), ["plan.cfg", "plan.cnn"])
            self.assertEqual(sorted(os.listdir(self.path(model + "/zones"))),
                             ["OFFICE.geo", "STORE_A.geo", "STORE_A.obs"])

    def test_a_drawing_into_a_model_a_gbxml_import_is_making_is_refused(self):
        # The gbXML import has made m and its first files; a drawing into that
        # model (whose failure would have taken the import's files, or whose
        # files the import's would have taken) and a second gbXML import
        # into m refuse. The import then ends as it would alone.
        first, shown = self.hold_at_question()
        before = self.entries()
        for args, model in ((("-if", "dxf", "-in", "model.dxf", "-of", "halv", "-out",
                              "m/cfg/plan.cfg"), "m/cfg/plan.cfg"),
                            (GBXML_IMPORT, "m")):
            with self.subTest(second=model):
                self.assert_refused(self.morphel(*args), model, "m")
                self.assertEqual(self.entries(), before)
        # No answer: every zone is taken as empty.
        status, out, err = self.finish(first, shown, answer=b"")
        self.assertEqual((status, err), (0, ""), out[-3000:])
        self.assertIn("Processing of silent file complete.", out)
        self.assertFalse(os.path.exists(self.path("m/cfg/plan.cfg")))
        self.assertTrue([name for name in os.listdir(self.path("m/cfg")) if name.endswith(".cfg")])

    def test_every_signal_that_ends_a_process_ends_a_run_as_a_failure(self):
        # The import waits for its answer with its folders and first files
        # made: after the signal none of them is left.
        before = self.entries()
        for number in (signal.SIGQUIT, signal.SIGUSR1, signal.SIGUSR2, signal.SIGALRM,
                       signal.SIGXCPU, signal.SIGVTALRM, signal.SIGPROF, signal.SIGRTMIN):
            with self.subTest(signal=signal.Signals(number).name):
                child, shown = self.hold_at_question()
                child.send_signal(number)
                status, out, err = self.finish(child, shown)
                self.assertEqual(status, 128 + number, out[-3000:])
                self.assertEqual(out.splitlines()[-1], INTERRUPTED)
                self.assertEqual(out.count("morphel_error"), 1, out[-3000:])
                self.assertEqual(err, "morphel aborted.\n")
                self.assertEqual(self.entries(), before)

    def test_a_signal_the_caller_ignores_stays_ignored(self):
        def ignoring_usr1():
            no_core_files()
            signal.signal(signal.SIGUSR1, signal.SIG_IGN)
        child = self.start(*GBXML_IMPORT, stdin=subprocess.PIPE, set_up=ignoring_usr1)
        shown = self.read_until(child, "Define zone use")
        child.send_signal(signal.SIGUSR1)
        status, out, err = self.finish(child, shown, answer=b"")
        self.assertEqual((status, err), (0, ""), out[-3000:])

    def test_the_token_line_reaches_the_caller_when_standard_output_is_full(self):
        # Standard output is a pipe that nobody reads until the run has
        # ended, full before the run writes to it; the run is held at its
        # input. The argument "hold" is passed over with a line on the error
        # channel, which shows the run has started.
        reader, writer = os.pipe()
        self.closing.append(reader)
        fcntl.fcntl(writer, fcntl.F_SETPIPE_SZ, 4096)
        os.set_blocking(writer, False)
        held = b""
        try:
            while True:
                held += b"x" * os.write(writer, b"x" * 4096)
        except BlockingIOError:
            pass
        os.set_blocking(writer, True)
        os.mkfifo(self.path("held.dxf"))
        child = self.start("hold", "-if", "dxf", "-in", "held.dxf", "-of", "viewer", "-out",
                           "plan.gen", stdout=writer)
        os.close(writer)
        line = b""
        while not line.endswith(b"\n"):
            ready, _, _ = select.select([child.stderr], [], [], WAIT)
            self.assertTrue(ready, line)
            data = os.read(child.stderr.fileno(), 1)
            self.assertTrue(data, line)
            line += data
        self.assertEqual(line, b"morphel: unrecognised argument hold, passed over\n")
        child.send_signal(signal.SIGTERM)
        _, err = child.communicate(timeout=WAIT)
        shown = b""
        while data := os.read(reader, 65536):
            shown += data
        self.assertEqual(child.returncode, 128 + signal.SIGTERM, err)
        self.assertEqual(err.decode(), INTERRUPTED + "\nmorphel aborted.\n")
        self.assertEqual(shown, held)
        self.assertEqual(sorted(os.listdir(self.run_dir)), ["held.dxf", "model.dxf",
                                                            "two_rooms.xml"])

    def test_a_fifo_input_ends_with_its_writer_and_a_signal_ends_the_wait_for_one(self):
        # With no writer the run waits at its input, having shown what it
        # said so far; SIGTERM ends it there with one token line.
        os.mkfifo(self.path("held.dxf"))
        viewer = ("-if", "dxf", "-in", "held.dxf", "-of", "viewer", "-out", "plan.gen")
        child = self.start(*viewer)
        shown = self.read_until(child, "The viewer output file will be: plan.gen\n")
        child.send_signal(signal.SIGTERM)
        status, out, err = self.finish(child, shown)
        self.assertEqual(status, 128 + signal.SIGTERM, out[-3000:])
        self.assertEqual(out.splitlines()[-2:], ["The viewer output file will be: plan.gen",
                                                 INTERRUPTED])
        self.assertEqual(err, "morphel aborted.\n")
        self.assertFalse(os.path.exists(self.path("plan.gen")))
        # A writer that writes the drawing and goes ends the input.
        child = self.start(*viewer)
        self.feed(child, os.open(self.path("held.dxf"), os.O_WRONLY))
        self.assertIn(b"AutoCAD", self.read("plan.gen"))


if __name__ == "__main__":
    unittest.main()
