#!/usr/bin/python3
"""Writes a large R12 DXF drawing for the import benchmark, in millimetres.

The building part stays within what a model holds: 82 zone layers, each a box
whose four walls are split into 3 x 3 panels, plus floor and ceiling, all as
3DFACE entities (38 surfaces and 48 vertices a zone, 3116 surfaces in all).
The rest of the file, up to the size asked for, is the annotation a drawing
carries on layer 0: thin lines, circles, points and texts, which the import
reads and passes over.

    make_drawing.py FILE [MEGABYTES]   (default 10)
"""

import sys

ZONES = 82
COLUMNS, ROWS = 3, 3          # wall panels across and up
# millimetres, the import's default drawing unit
WIDTH, DEPTH, HEIGHT = 9000.0, 6000.0, 3000.0
SPACING = 12000.0


def group(code, value):
    return "%3d\n%s\n" % (code, value)


def face(layer, corners):
    text = group(0, "3DFACE") + group(8, layer)
    for k, (x, y, z) in enumerate(corners):
        text += group(10 + k, "%.4f" % x) + group(20 + k, "%.4f" % y) + group(30 + k, "%.4f" % z)
    return text


def zone_faces(z):
    layer = "ZONE_%02d" % z
    ox, oy = ((z - 1) % 10) * SPACING, ((z - 1) // 10) * SPACING
    corners = [(ox, oy), (ox + WIDTH, oy), (ox + WIDTH, oy + DEPTH), (ox, oy + DEPTH)]
    out = []
    for side in range(4):
        (ax, ay), (bx, by) = corners[side], corners[(side + 1) % 4]
        for i in range(COLUMNS):
            x0, y0 = ax + (bx - ax) * i / COLUMNS, ay + (by - ay) * i / COLUMNS
            x1, y1 = ax + (bx - ax) * (i + 1) / COLUMNS, ay + (by - ay) * (i + 1) / COLUMNS
            for j in range(ROWS):
                h0, h1 = HEIGHT * j / ROWS, HEIGHT * (j + 1) / ROWS
                out.append(face(layer, [(x0, y0, h0), (x1, y1, h0), (x1, y1, h1), (x0, y0, h1)]))
    out.append(face(layer, [(x, y, HEIGHT) for x, y in corners]))          # ceiling
    out.append(face(layer, [(x, y, 0.0) for x, y in reversed(corners)]))   # floor
    return "".join(out)


def annotation(k):
    x, y = (k % 400) * 250.0, (k // 400 % 400) * 250.0
    kind = k % 4
    if kind == 0:
        return (group(0, "LINE") + group(8, "0") + group(10, "%.4f" % x) + group(20, "%.4f" % y)
                + group(30, "0.0") + group(11, "%.4f" % (x + 200.0)) + group(21, "%.4f" % y)
                + group(31, "0.0"))
    if kind == 1:
        return (group(0, "CIRCLE") + group(8, "0") + group(10, "%.4f" % x) + group(20, "%.4f" % y)
                + group(30, "0.0") + group(40, "50.0"))
    if kind == 2:
        return (group(0, "POINT") + group(8, "0") + group(10, "%.4f" % x) + group(20, "%.4f" % y)
                + group(30, "0.0"))
    return (group(0, "TEXT") + group(8, "0") + group(10, "%.4f" % x) + group(20, "%.4f" % y)
            + group(30, "0.0") + group(40, "100.0") + group(1, "note %d" % k))


def write_drawing(path, megabytes=10.0):
    target = int(megabytes * 1024 * 1024)
    with open(path, "w") as f:
        f.write(group(0, "SECTION") + group(2, "HEADER") + group(9, "$ACADVER")
                + group(1, "AC1009") + group(0, "ENDSEC"))
        f.write(group(0, "SECTION") + group(2, "TABLES") + group(0, "TABLE") + group(2, "LAYER")
                + group(70, ZONES + 1))
        for name in ["0"] + ["ZONE_%02d" % z for z in range(1, ZONES + 1)]:
            f.write(group(0, "LAYER") + group(2, name) + group(70, 0) + group(62, 7)
                    + group(6, "CONTINUOUS"))
        f.write(group(0, "ENDTAB") + group(0, "ENDSEC"))
        f.write(group(0, "SECTION") + group(2, "ENTITIES"))
        size = f.tell()
        for z in range(1, ZONES + 1):
            text = zone_faces(z)
            f.write(text)
            size += len(text)
        tail = group(0, "ENDSEC") + group(0, "EOF")
        k = 0
        while size + len(tail) < target:
            text = annotation(k)
            f.write(text)
            size += len(text)
            k += 1
        f.write(tail)


if __name__ == "__main__":
    if len(sys.argv) not in (2, 3):
        sys.exit("usage: make_drawing.py FILE [MEGABYTES]")
    write_drawing(sys.argv[1], float(sys.argv[2]) if len(sys.argv) == 3 else 10.0)
