"""The VRML world of an imported model as a VRML viewer draws it: view3dscene
on a virtual X server takes a picture of a room from outside. Inside the
outline of the room's south window the picture shows the window's colour,
its glass over the green sky seen through the north window behind it, where
a wall filled over its window would show its own grey; round the window the
wall is grey. The viewer's converter tovrmlx3d reads the world without a
warning. Skipped when view3dscene, tovrmlx3d, Xvfb or ImageMagick's convert
is not installed."""

import os
import shutil
import subprocess
import unittest

from e2e_files import StagedHomeTest

ROADS = "gbxml>halv halv>vrml"

MORPHEL = os.environ.get("MORPHEL", "")
SOURCE = os.environ.get("HALV_SOURCE_DIR", "")
FIXTURE = os.path.join(SOURCE, "tests", "fixtures", "gbxml", "see_through_room.xml")
TOOLS = [shutil.which(t) for t in ("view3dscene", "tovrmlx3d", "Xvfb", "convert")]

SIZE = 200                     # the picture is SIZE x SIZE pixels
EYE = (2.0, 1.5, 6.0)          # in the world's axes: model x, model z, -model y
FOCAL = SIZE / 2 / 0.41421356  # the viewer's 45 degree field of view


def pixel(x, z, depth):
    """Where a point of model x and z lies in the picture, seen at a depth of
    `depth` metres in front of the eye."""
    return (round(SIZE / 2 + FOCAL * (x - EYE[0]) / depth),
            round(SIZE / 2 - FOCAL * (z - EYE[1]) / depth))


def screenshot(world, picture, home):
    """view3dscene's picture of the world on an X server of its own, which
    tells the display it took on a pipe: the number, then a newline, which
    must be read before the pipe is closed."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp",
                               "-screen", "0", "640x480x24"],
                              pass_fds=(write_end,), stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    os.close(write_end)
    try:
        told = b""
        while not told.endswith(b"\n"):
            chunk = os.read(read_end, 64)
            if not chunk:
                break
            told += chunk
        os.close(read_end)
        display = told.decode().strip()
        env = dict(os.environ, DISPLAY=":" + display, HOME=home)
        return subprocess.run(["view3dscene", world, "--hide-extras", "--no-sound",
                               "--geometry", "%dx%d" % (SIZE, SIZE),
                               "--screenshot", "0", picture],
                              env=env, capture_output=True, text=True, timeout=60)
    finally:
        server.terminate()
        server.wait(timeout=10)


def read_pixels(picture):
    """The picture's pixels as rows of (r, g, b), by way of a binary PPM
    ("P6", width and height, 255, then the pixels)."""
    ppm = subprocess.run(["convert", picture, "-depth", "8", "ppm:-"], capture_output=True,
                         check=True, timeout=30).stdout
    magic, size, maximum, data = ppm.split(b"\n", 3)
    assert (magic, maximum) == (b"P6", b"255"), (magic, maximum)
    width, height = (int(w) for w in size.split())
    return [[tuple(data[3 * (row * width + col):3 * (row * width + col) + 3])
             for col in range(width)] for row in range(height)]


@unittest.skipUnless(MORPHEL and os.path.exists(MORPHEL), "morphel is not built")
@unittest.skipUnless(all(TOOLS), "view3dscene, tovrmlx3d, Xvfb or convert is not installed")
class MorphelRender(StagedHomeTest):
    prefix = "rn"

    def morphel(self, cwd, *args):
        run = self.run_morphel_in(cwd, *args, errors="replace", stdin=subprocess.DEVNULL)
        self.assertEqual((run.returncode, run.stderr), (0, ""), run.stdout[-2000:])
        return run

    def test_the_window_shows_its_colour_inside_its_outline(self):
        # A copy in the working folder: its name does not depend on where the
        # clone lies.
        shutil.copy(FIXTURE, self.work)
        self.morphel(self.work, "-if", "gbxml", "-in", os.path.basename(FIXTURE), "-of", "halv",
                     "-out", "model")
        cfg = os.path.join(self.work, "model", "cfg")
        self.morphel(cfg, "-if", "halv", "-in", "see-through.cfg", "-of", "vrml", "-out", "room.wrl")
        # The viewer's own reader takes the world without a word.
        read = subprocess.run(["tovrmlx3d", os.path.join(cfg, "room.wrl")], capture_output=True,
                              text=True, timeout=60, env=dict(os.environ, HOME=self.home))
        self.assertEqual((read.returncode, read.stderr), (0, ""))
        # The world as written, seen from the south with a green sky behind.
        view = os.path.join(cfg, "view.wrl")
        with open(view, "w") as f:
            f.write("#VRML V2.0 utf8\n"
                    "Viewpoint { position %g %g %g }\n"
                    "Background { skyColor [ 0 1 0 ] }\n"
                    'Inline { url "room.wrl" }\n' % EYE)
        picture = os.path.join(self.work, "room.png")
        shot = screenshot(view, picture, self.home)
        self.assertEqual(shot.returncode, 0, shot.stdout + shot.stderr)
        pixels = read_pixels(picture)
        self.assertEqual((len(pixels), len(pixels[0])), (SIZE, SIZE))

        def at(x, z):
            col, row = pixel(x, z, EYE[2])
            return pixels[row][col]

        # Inside the south window's outline (1 to 3 m along, 1 to 2 m up),
        # where the north window lies behind it: the sky through the glass.
        for x, z in ((2.0, 1.5), (1.8, 1.3), (2.2, 1.7)):
            r, g, b = at(x, z)
            self.assertGreater(g - max(r, b), 100, "window at %s, %s: %s" % (x, z, (r, g, b)))
        # The wall round the window: grey, nothing of the sky.
        for x, z in ((0.5, 1.5), (3.5, 1.5), (2.0, 0.5), (2.0, 2.5)):
            colour = at(x, z)
            self.assertLess(max(colour) - min(colour), 30, "wall at %s, %s: %s" % (x, z, colour))


if __name__ == "__main__":
    unittest.main()
