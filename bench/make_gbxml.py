#!/usr/bin/python3
"""Writes a gbXML building for the import benchmark, in metres.

Two storeys of square rooms on a grid (37 spaces by default: 4 x 5 rooms
below, 17 of them above), every wall split into panels along its length.
Neighbouring rooms share their partition panels (one surface with both
spaces), the storeys share their floors; outside panels, every other one
with a window, face the outside, the ground floor lies on the ground and
the rooms with none above have a roof. Each space also carries the closed
shell of its room and a space boundary per surface, as design tools write
them; the import reads the surfaces and passes over the rest. The default
size is about that of a two-storey school exported by a design tool
(2 MB, 600 surfaces, 100 windows); with --spaces 1 --panels 2 the building
is one room of about 30 kB.

    make_gbxml.py FILE [--spaces N] [--panels P]
"""

import argparse

ROWS, COLUMNS = 4, 5
SIZE, HEIGHT = 6.0, 3.0     # m, room side and storey height


def point(x, y, z):
    return ("<CartesianPoint><Coordinate>%.6f</Coordinate><Coordinate>%.6f</Coordinate>"
            "<Coordinate>%.6f</Coordinate></CartesianPoint>" % (x, y, z))


def loop(points):
    return "<PolyLoop>" + "".join(point(*p) for p in points) + "</PolyLoop>"


def along(p, q, f):
    """The point a fraction f of the way from p to q (plan co-ordinates)."""
    return (p[0] + (q[0] - p[0]) * f, p[1] + (q[1] - p[1]) * f)


def rectangle(azimuth, tilt, origin, width, height):
    return ("<RectangularGeometry><Azimuth>%.6f</Azimuth>%s<Tilt>%.6f</Tilt>"
            "<Height>%.6f</Height><Width>%.6f</Width></RectangularGeometry>"
            % (azimuth, point(*origin), tilt, height, width))


class Building:
    def __init__(self, spaces, panels):
        self.panels = panels
        below = min(spaces, ROWS * COLUMNS)
        self.rooms = [(0, r, c) for r in range(ROWS) for c in range(COLUMNS)][:below]
        self.rooms += [(1, r, c) for r in range(ROWS) for c in range(COLUMNS)][:spaces - below]
        self.ids = {room: "sp-%d-Room_%d%02d" % (k + 1, room[0] + 1, k + 1)
                    for k, room in enumerate(self.rooms)}
        self.surfaces = []        # (id, type, spaces, points, opening points or None)
        self.boundaries = {room: [] for room in self.rooms}

    def add(self, kind, rooms, points, window=None):
        sid = "su-%d" % (len(self.surfaces) + 1)
        self.surfaces.append((sid, kind, rooms, points, window))
        for room in rooms:
            self.boundaries[room].append((sid, points))

    def wall(self, rooms, a, b, z0):
        """The panels of the wall from a to b (anticlockwise seen from the first room's outside)."""
        for k in range(self.panels):
            t0, t1 = k / self.panels, (k + 1) / self.panels
            p0, p1 = along(a, b, t0), along(a, b, t1)
            points = [(p0[0], p0[1], z0), (p1[0], p1[1], z0), (p1[0], p1[1], z0 + HEIGHT),
                      (p0[0], p0[1], z0 + HEIGHT)]
            window = None
            if len(rooms) == 1 and k % 2 == 1:
                w0, w1 = along(p0, p1, 0.2), along(p0, p1, 0.8)
                window = [(w0[0], w0[1], z0 + 0.9), (w1[0], w1[1], z0 + 0.9),
                          (w1[0], w1[1], z0 + 2.1), (w0[0], w0[1], z0 + 2.1)]
            kind = "InteriorWall" if len(rooms) == 2 else "ExteriorWall"
            self.add(kind, rooms, points, window)

    def build(self):
        have = set(self.rooms)
        for room in self.rooms:
            s, r, c = room
            x0, y0, z0 = c * SIZE, r * SIZE, s * HEIGHT
            x1, y1 = x0 + SIZE, y0 + SIZE
            # South and west walls belong to this room; north and east ones
            # only when no neighbour there shares them.
            sides = [((x0, y0), (x1, y0), (s, r - 1, c)), ((x1, y0), (x1, y1), (s, r, c + 1)),
                     ((x1, y1), (x0, y1), (s, r + 1, c)), ((x0, y1), (x0, y0), (s, r, c - 1))]
            for k, (a, b, other) in enumerate(sides):
                if other in have:
                    if k in (0, 3):
                        self.wall([room, other], a, b, z0)
                else:
                    self.wall([room], a, b, z0)
            floor = [(x0, y0, z0), (x0, y1, z0), (x1, y1, z0), (x1, y0, z0)]
            below = (s - 1, r, c)
            if s == 0:
                self.add("SlabOnGrade", [room], floor)
            elif below in have:
                self.add("InteriorFloor", [below, room], floor)
            else:
                self.add("ExposedFloor", [room], floor)
            if (s + 1, r, c) not in have:
                self.add("Roof", [room], [(x0, y0, z0 + HEIGHT), (x1, y0, z0 + HEIGHT),
                                          (x1, y1, z0 + HEIGHT), (x0, y1, z0 + HEIGHT)])

    def space(self, k, room):
        s, r, c = room
        loops = "".join(loop(points) for _, points in self.boundaries[room])
        bounds = "".join('<SpaceBoundary isSecondLevelBoundary="false" surfaceIdRef="%s">'
                         "<PlanarGeometry>%s</PlanarGeometry></SpaceBoundary>" % (sid, loop(points))
                         for sid, points in self.boundaries[room])
        return ('<Space id="%s" conditionType="HeatedAndCooled" buildingStoreyIdRef="stry-%d">'
                "<Name>Room %d%02d</Name><Area>%.6f</Area><Volume>%.6f</Volume>"
                "<ShellGeometry id=\"sh-%d\"><ClosedShell>%s</ClosedShell></ShellGeometry>%s"
                "</Space>" % (self.ids[room], s + 1, s + 1, k + 1, SIZE * SIZE,
                              SIZE * SIZE * HEIGHT, k + 1, loops, bounds))

    def surface(self, sid, kind, rooms, points, window):
        adjacent = "".join('<AdjacentSpaceId spaceIdRef="%s"/>' % self.ids[room] for room in rooms)
        (x0, y0, z0), (x1, y1, _), (_, _, z2) = points[0], points[1], points[2]
        width = ((x1 - x0) ** 2 + (y1 - y0) ** 2) ** 0.5 or SIZE
        tilt = 90.0 if z2 != z0 else (0.0 if kind == "Roof" else 180.0)
        text = ('<Surface id="%s" surfaceType="%s"><Name>%s</Name>%s%s'
                "<PlanarGeometry>%s</PlanarGeometry>"
                % (sid, kind, sid.upper(), adjacent,
                   rectangle(0.0, tilt, points[0], width, abs(z2 - z0) or SIZE), loop(points)))
        if window is not None:
            text += ('<Opening id="%s-op-1" openingType="FixedWindow"><Name>%s-W</Name>%s'
                     "<PlanarGeometry>%s</PlanarGeometry></Opening>"
                     % (sid, sid.upper(), rectangle(0.0, 90.0, window[0], 1.0, 1.2), loop(window)))
        return text + "<CADObjectId>Generated %s [%s]</CADObjectId></Surface>" % (kind, sid)

    def text(self):
        self.build()
        storeys = "".join('<BuildingStorey id="stry-%d"><Name>Storey %d</Name><Level>%.6f</Level>'
                          "</BuildingStorey>" % (s + 1, s + 1, s * HEIGHT) for s in range(2))
        return ('<?xml version="1.0" encoding="UTF-8"?>\n'
                '<gbXML temperatureUnit="C" lengthUnit="Meters" areaUnit="SquareMeters" '
                'volumeUnit="CubicMeters" useSIUnitsForResults="true" '
                'xmlns="http://www.gbxml.org/schema" version="0.37"><Campus id="cmps-1">'
                "<Location><Name>Benchmark site</Name><Latitude>55.9</Latitude>"
                "<Longitude>-3.2</Longitude></Location>"
                '<Building id="bench-1" buildingType="SchoolOrUniversity">' + storeys
                + "".join(self.space(k, room) for k, room in enumerate(self.rooms))
                + "</Building>"
                + "".join(self.surface(*s) for s in self.surfaces)
                + "</Campus></gbXML>\n")


def write_gbxml(path, spaces=37, panels=6):
    with open(path, "w") as f:
        f.write(Building(spaces, panels).text())


def main():
    parser = argparse.ArgumentParser(description="Writes a gbXML building for the benchmark.")
    parser.add_argument("file")
    parser.add_argument("--spaces", type=int, default=37, help="spaces, 1 to 40 (default 37)")
    parser.add_argument("--panels", type=int, default=6, help="panels per wall (default 6)")
    args = parser.parse_args()
    write_gbxml(args.file, max(1, min(args.spaces, 2 * ROWS * COLUMNS)), max(1, args.panels))


if __name__ == "__main__":
    main()
