#!/usr/bin/python3
"""Writes the benchmark model: 82 zones in the tagged geometry form, holding
together as many surfaces as the connection store takes (3300).

Each zone is an upright prism on a regular polygon: one wall panel per polygon
side, a ceiling and a floor. Zones stand in columns of two storeys; the lower
zone's ceiling faces the upper zone's floor, the lower floor lies on the
ground, every other surface faces outside. The first panel of every zone is
glazed.

    make_model.py FOLDER   writes FOLDER/cfg/bench.cfg, bench.cnn and
                           FOLDER/zones/zNN.geo
"""

import math
import os
import sys

ZONES = 82
CONNECTIONS = 3300          # the connection store's size
STOREYS = 2
RADIUS = 5.0                # m, footprint circumradius
HEIGHT = 3.0                # m, storey height
SPACING = 12.0              # m, between column centres
COLUMNS_PER_ROW = 7
DATE = "Sat Feb  1 10:00:00 2025"


def panel_counts():
    """Surfaces per zone: the connection store shared out, equal within a column."""
    columns = ZONES // STOREYS
    base, extra = divmod(CONNECTIONS // STOREYS, columns)
    counts = []
    for c in range(columns):
        counts += [base + (1 if c < extra else 0)] * STOREYS
    return counts


def zone_name(z):
    return "z%02d" % z


def write_geometry(path, z, surfaces, column, storey):
    sides = surfaces - 2
    cx = (column % COLUMNS_PER_ROW) * SPACING
    cy = (column // COLUMNS_PER_ROW) * SPACING
    z0, z1 = storey * HEIGHT, (storey + 1) * HEIGHT
    ring = [(cx + RADIUS * math.cos(2 * math.pi * i / sides),
             cy + RADIUS * math.sin(2 * math.pi * i / sides)) for i in range(sides)]
    lines = ["*Geometry 1.1,GEN,%s # tag version, format, zone name" % zone_name(z),
             "*date %s  # latest file modification" % DATE,
             "zone %d, storey %d of column %d" % (z, storey + 1, column + 1)]
    vertex = 0
    for height in (z0, z1):
        for x, y in ring:
            vertex += 1
            lines.append("*vertex,%.5f,%.5f,%.5f  # %3d" % (x, y, height, vertex))
    lines.append("# edges of each surface, anticlockwise seen from outside")
    edges = []
    for i in range(1, sides + 1):
        j = i % sides + 1
        edges.append([i, j, sides + j, sides + i])
    edges.append([sides + i for i in range(1, sides + 1)])                 # ceiling
    edges.append([1] + [i for i in range(sides, 1, -1)])                  # floor
    for s, e in enumerate(edges, 1):
        lines.append("*edges,%d,%s  # %3d" % (len(e), ",".join(map(str, e)), s))
    lines.append("# surface attributes")
    upper, lower = z + 1, z - 1
    for s in range(1, sides + 1):
        construction = "dbl_glz,DC_6_12_6" if s == 1 else "extern_wall,OPAQUE"
        lines.append("*surf,w%02d,VERT,-,-,-,%s,EXTERIOR,000,000  # %3d" % (s, construction, s))
    if storey + 1 < STOREYS:
        ceiling = "flat_roof,OPAQUE,ANOTHER,%03d,%03d" % (upper, surfaces)
    else:
        ceiling = "flat_roof,OPAQUE,EXTERIOR,000,000"
    if storey == 0:
        floor = "grnd_floor,OPAQUE,GROUND,01,00"
    else:
        floor = "grnd_floor,OPAQUE,ANOTHER,%03d,%03d" % (lower, surfaces - 1)
    lines.append("*surf,ceiling,CEIL,-,-,-,%s  # %3d" % (ceiling, sides + 1))
    lines.append("*surf,floor,FLOR,-,-,-,%s  # %3d" % (floor, sides + 2))
    area = 0.5 * sides * RADIUS * RADIUS * math.sin(2 * math.pi / sides)
    lines += ["*insol,3,0,0,0  # default insolation distribution",
              "*shad_calc,none  # no temporal shading requested",
              "*insol_calc,none  # no insolation requested",
              "*base_list,1,%d,%9.2f 0  # zone base list" % (surfaces, area)]
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    # connection rows: zone, surface, boundary type, data 1, data 2
    rows = [(z, s, 0, 0, 0) for s in range(1, sides + 1)]
    rows.append((z, sides + 1, 3, upper, surfaces) if storey + 1 < STOREYS
                else (z, sides + 1, 0, 0, 0))
    rows.append((z, sides + 2, 4, 1, 0) if storey == 0
                else (z, sides + 2, 3, lower, surfaces - 1))
    return rows


def write_model(folder):
    """Writes the model under folder; returns the configuration file and all input files."""
    os.makedirs(os.path.join(folder, "cfg"), exist_ok=True)
    os.makedirs(os.path.join(folder, "zones"), exist_ok=True)
    counts = panel_counts()
    rows, geometry_files = [], []
    for z, surfaces in enumerate(counts, 1):
        path = os.path.join(folder, "zones", zone_name(z) + ".geo")
        rows += write_geometry(path, z, surfaces, (z - 1) // STOREYS, (z - 1) % STOREYS)
        geometry_files.append(path)
    cfg = os.path.join(folder, "cfg", "bench.cfg")
    cnn = os.path.join(folder, "cfg", "bench.cnn")
    with open(cnn, "w") as f:
        f.write("*connections for bench\n*Date %s\n%7d  # number of connections\n"
                % (DATE, len(rows)))
        for row in rows:
            f.write("%4d%4d%4d%4d%4d\n" % row)
    zone_lines = []
    for z in range(1, ZONES + 1):
        name = zone_name(z)
        zone_lines += ["*zon %3d   # reference for %-12s" % (z, name),
                       "*opr ../zones/%s.opr  # schedules" % name,
                       "*geo ../zones/%s.geo  # geometry" % name,
                       "*con ../zones/%s.con  # constructions" % name,
                       "*zend "]
    with open(cfg, "w") as f:
        f.write("\n".join([
            "* CONFIGURATION4.0",
            "# benchmark model: 82 zones, 3300 surfaces",
            "*date %s  # latest file modification " % DATE,
            "*root bench",
            "*zonpth  ../zones                  # path to zones",
            "*netpth  ../nets                   # path to networks",
            "*ctlpth  ../ctl                    # path to controls",
            "*imgpth  ../images                 # path to project images",
            "*docpth  ../doc                    # path to project documents",
            "*dbspth  ../dbs                    # path to local databases",
            "*indx    1 # Building only",
            " 52.000    0.500   # Latitude & Longitude (diff from time meridian)",
            "      1   0.200   # Site exposure & ground reflectivity",
            "* DATABASES",
            "# none named: the installation's standard databases are used",
            "* PROJ LOG",
            "bench.log",
            "* Ground",
            "*mgp 1",
            " 4.0 3.5 4.5 6.0 9.0 12.0 14.0 15.0 13.5 11.0 8.0 5.5",
            "*end",
            "* Building",
            "benchmark: 41 columns of two storeys",
            "%7d  # number of zones" % ZONES,
        ] + zone_lines + [
            "*cnn bench.cnn  # surface connections file",
            "   0   # no fluid flow network",
        ]) + "\n")
    return cfg, [cfg, cnn] + geometry_files


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: make_model.py FOLDER")
    write_model(sys.argv[1])
