"""What the tests of runs beside other members share: the output of a run
read up to a text it shows, messages compared with their wrapping folded,
and a library the tests build and preload into a run (LD_PRELOAD) to stand
for a file system that refuses to exchange two names (RENAME_EXCHANGE),
or to rename only while the new name is free (RENAME_NOREPLACE), and to
hold the run at one rename or second name of its own: the run is held at
the first call of the family named whose new name ends in the name given
and whose old name is the one given (or begins so, with a "*"), until the
test lets it go. No existing program is changed: the library answers for
the C library's rename, renameat, renameat2, link and linkat."""

import errno
import os
import select
import shutil
import subprocess

from e2e_files import wait_until

WAIT = 60


def folded(text):
    """The text with its line breaks and runs of blanks as one blank, so
    that a message wrapped at any width compares whole."""
    return " ".join(text.split())


def read_until(test, child, text, shown=""):
    """What the child (its output a text pipe) has shown, shown and on, up
    to and with text; it may not take longer than WAIT to show it."""
    while text not in shown:
        ready, _, _ = select.select([child.stdout], [], [], WAIT)
        test.assertTrue(ready, shown[-3000:])
        data = os.read(child.stdout.fileno(), 65536).decode(errors="replace")
        test.assertTrue(data, shown[-3000:])
        shown += data
    return shown

SOURCE = r"""
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <sys/syscall.h>
#include <unistd.h>

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE 1
#endif
#ifndef RENAME_EXCHANGE
#define RENAME_EXCHANGE 2
#endif

static const char* last(const char* path) {
  const char* slash = strrchr(path, '/');
  return slash ? slash + 1 : path;
}

static int wanted(const char* family, const char* from, const char* to) {
  const char* calls = getenv("HELD_CALLS");
  const char* name = getenv("HELD_NAME");
  const char* old = getenv("HELD_FROM");
  if (!calls || !name || !old || strcmp(calls, family) != 0 || strcmp(last(to), name) != 0)
    return 0;
  size_t n = strlen(old);
  if (n > 0 && old[n - 1] == '*') return strncmp(last(from), old, n - 1) == 0;
  return strcmp(last(from), old) == 0;
}

/* The run says it is held (its open of HELD_AT returns once the test
   opens the other end), then waits until the test opens HELD_UNTIL. */
static void hold(const char* family, const char* from, const char* to) {
  static int held;
  if (held || !wanted(family, from, to)) return;
  held = 1;
  int saved = errno;
  int fd = open(getenv("HELD_AT"), O_WRONLY);
  if (fd >= 0) close(fd);
  fd = open(getenv("HELD_UNTIL"), O_RDONLY);
  if (fd >= 0) close(fd);
  errno = saved;
}

int renameat2(int old_folder, const char* from, int new_folder, const char* to,
              unsigned int flags) {
  if (((flags & RENAME_EXCHANGE) && getenv("NO_EXCHANGE")) ||
      ((flags & RENAME_NOREPLACE) && getenv("NO_NOREPLACE"))) {
    errno = EINVAL;
    return -1;
  }
  hold("rename", from, to);
  return syscall(SYS_renameat2, old_folder, from, new_folder, to, flags);
}

int renameat(int old_folder, const char* from, int new_folder, const char* to) {
  return renameat2(old_folder, from, new_folder, to, 0);
}

int rename(const char* from, const char* to) {
  return renameat2(AT_FDCWD, from, AT_FDCWD, to, 0);
}

int linkat(int old_folder, const char* from, int new_folder, const char* to, int flags) {
  hold("link", from, to);
  return syscall(SYS_linkat, old_folder, from, new_folder, to, flags);
}

int link(const char* from, const char* to) { return linkat(AT_FDCWD, from, AT_FDCWD, to, 0); }
"""


def build_library(test, folder):
    """The library built in folder (skipping the test where no C compiler
    is at hand): its path."""
    compiler = shutil.which("cc") or shutil.which("gcc")
    if compiler is None:
        test.skipTest("no C compiler to build the rename library with")
    source = os.path.join(folder, "held_renames.c")
    library = os.path.join(folder, "held_renames.so")
    with open(source, "w") as f:
        f.write(SOURCE)
    built = subprocess.run([compiler, "-shared", "-fPIC", "-O1", "-o", library, source],
                           capture_output=True, text=True)
    if built.returncode != 0:
        test.skipTest("the rename library does not build here: " + built.stderr[-500:])
    os.chmod(folder, 0o755)
    os.chmod(library, 0o755)
    return library


class Hold:
    """The environment of a run held at one call (see the module's text),
    made in folder: two FIFOs the run and the test meet at."""

    def __init__(self, folder, library, calls, name, old, refuse=("NO_EXCHANGE",)):
        self.at = os.path.join(folder, "held_at")
        self.until = os.path.join(folder, "held_until")
        for fifo in (self.at, self.until):
            os.mkfifo(fifo, 0o666)
            os.chmod(fifo, 0o666)
        self.env = {"LD_PRELOAD": library, "HELD_CALLS": calls, "HELD_NAME": name,
                    "HELD_FROM": old, "HELD_AT": self.at, "HELD_UNTIL": self.until,
                    # A sanitized build lets the library come first.
                    "ASAN_OPTIONS": os.environ.get("ASAN_OPTIONS", "") +
                    ":verify_asan_link_order=0"}
        for word in refuse:
            self.env[word] = "1"

    def reached(self, test, seconds=60):
        """Returns once the run is held at the call (its open of the FIFO
        has come and gone)."""
        fd = os.open(self.at, os.O_RDONLY | os.O_NONBLOCK)
        try:
            ready, _, _ = select.select([fd], [], [], seconds)
        finally:
            os.close(fd)
        test.assertTrue(ready, "the run never came to its held call")

    def release(self):
        """Lets the held run go on, once it waits for it."""
        opened = []

        def let_go():
            try:
                opened.append(os.open(self.until, os.O_WRONLY | os.O_NONBLOCK))
            except OSError as e:
                if e.errno != errno.ENXIO:  # nobody at its other end yet
                    raise
            return bool(opened)
        wait_until(let_go, "the held run waiting to go on")
        os.close(opened[0])
