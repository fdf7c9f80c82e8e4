#!/usr/bin/python3
"""Checks that the source folders keep their floors (docs/floors.txt).

    docs/check_floors.py [TREE [BUILD]]
        checks TREE (the repository by default), and with BUILD every header
        the compiler included in the objects built there; exits 1 naming
        each fault

Every include of a folder's .cpp and .h files (comments and strings aside),
found where the build finds it ("folder/name.h" and <folder/name.h> from
the tree's top, a relative "name.h", "./name.h" or "../folder/name.h" from
the including file's folder first), must name the folder itself or a folder
on a lower floor, and a folder that stands alone includes no other folder.
Exceptions: a file may include a hooks header of a folder on its own floor
when it defines one of the header's routines (the compiler then compares
the two), a folder may include the headers an `allow` line gives it (which,
and their .cpp files, include no header of the tree but each other), and
the free folders (tests, fuzz targets, benchmarks) include any.
With a build folder, what counts is what the compiler included: the
dependency file the build writes beside each object (`*.o.d`) names every
header the object's source took in, directly or through other headers, by
the path the compiler opened; its real path decides the folder. A header
reached so that no include line names it (a macro, a link to a folder,
another header that takes it in) is caught too, and the text scan only
names the file and the include line that leads to it.
Also a fault: a private header included from another folder, an include
that leaves the tree or names a header of the tree that the build would not
find by it, a folder with sources
that floors.txt does not place, a hook declared in a second header or by a
.cpp file of its own (its provider includes the hooks header), and a
row of the top CMakeLists.txt's link table (`halv_uses(folder uses...)`)
that differs from the folders the sources include.
"""

import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from source_scan import files_in, header_names, read, read_floors, scan  # noqa: E402

USES = re.compile(r"^\s*halv_uses\(\s*(\w+)((?:\s+\w+)*)\s*\)", re.M)


def source_folders(tree):
    """The top folders of the tree that hold .cpp or .h files, build folders
    (those with a CMakeCache.txt) and hidden ones aside."""
    found = []
    for name in sorted(os.listdir(tree)):
        top = os.path.join(tree, name)
        if (name.startswith(".") or not os.path.isdir(top)
                or os.path.exists(os.path.join(top, "CMakeCache.txt"))):
            continue
        if any(f.endswith((".cpp", ".h")) for _, _, files in os.walk(top) for f in files):
            found.append(name)
    return found


def depfile_paths(text):
    """The paths a make rule of a dependency file names after its colon, in
    order (a blank escaped with a backslash belongs to its path)."""
    rule = text.replace("\\\n", " ")
    colon = re.search(r":(?:\s|$)", rule)
    if not colon:
        return []
    words = re.findall(r"(?:\\.|[^\s\\])+", rule[colon.end():])
    return [re.sub(r"\\(.)", r"\1", w) for w in words]


def compiled_includes(tree, build):
    """For each source of the tree built in build: the headers of the tree
    its object took in, as paths relative to the tree by their real paths,
    from the dependency files beside the objects. A dependency file whose
    source is no longer in the tree is passed over."""
    top = os.path.realpath(tree)
    found = {}
    for root, dirs, names in os.walk(build):
        dirs.sort()
        for name in sorted(names):
            if not name.endswith(".o.d"):
                continue
            with open(os.path.join(root, name), encoding="utf-8", errors="replace") as f:
                paths = depfile_paths(f.read())
            if not paths:
                continue
            relative = []
            for path in paths:
                real = os.path.realpath(path if os.path.isabs(path) else os.path.join(build, path))
                if real.startswith(top + os.sep):
                    relative.append(os.path.relpath(real, top))
                else:
                    relative.append(None)
            source = relative[0]
            if source is None or not os.path.isfile(os.path.join(tree, source)):
                continue
            headers = found.setdefault(source, set())
            headers.update(p for p in relative[1:] if p and p.endswith(".h"))
    return found


def faults(tree, floors, scanned=None, compiled=None):
    """The faults of the tree against the floors, as (text, folder, included
    folder or None), in the order of the files. scanned holds the scans of
    files already scanned ({path: scan}); it gets those of the others.
    compiled holds, for the sources built, every header of the tree the
    compiler took in (see compiled_includes)."""
    scanned = {} if scanned is None else scanned
    compiled = compiled or {}

    def scan_of(path):
        if path not in scanned:
            scanned[path] = scan(path, tree)
        return scanned[path]

    found = []
    present = source_folders(tree)
    placed = set(floors.folders)
    for folder in present:
        if folder not in placed and folder not in floors.free:
            found.append(("%s/: a folder of sources that docs/floors.txt places on no floor"
                          % folder, folder, None))

    hook_names = {}
    for header in floors.hook_headers:
        if os.path.isfile(os.path.join(tree, header)):
            hook_names[header] = set(header_names(scan_of(header), False))

    def floor_fault(path, folder, included):
        """Why the file path of folder may not include the header, or None."""
        other, floor = included.split("/")[0], floors.floor_of[folder]
        if included in floors.allowed.get(folder, ()):
            return None
        if folder in floors.alone:
            return "%s/ includes no other folder" % folder
        if other in floors.free:
            return "%s/ stands on no floor; only it may include the others" % other
        if other not in placed:
            if other not in present:
                return None  # a header from outside the tree
            return "%s/ stands on no floor of docs/floors.txt" % other
        if floors.floor_of[other] > floor:
            return ("%s/ stands on floor %d, %s/ on floor %d above it"
                    % (folder, floor, other, floors.floor_of[other]))
        if included in floors.private:
            return ("%s is private to %s/; other folders include its interface headers"
                    % (included, other))
        if floors.floor_of[other] < floor:
            return None
        if (included in hook_names and path.endswith(".cpp") and
                hook_names[included] & {n.split("::")[-1] for n, _, local
                                        in scan_of(path)[0] if not local}):
            return None  # the provider of a hook of its own floor
        return ("%s/ and %s/ both stand on floor %d; only a file that defines a "
                "hook includes its neighbour's hooks header" % (folder, other, floor))

    top = os.path.realpath(tree)

    def real(included):
        return os.path.relpath(os.path.realpath(os.path.join(tree, included)), top)

    def route(path, header):
        """The include line of path that leads to header (by its real path)
        through the headers the text scan finds, and the header that line
        names, or None."""
        seen, queue = {path}, [(path, None, None)]
        while queue:
            at, line, first = queue.pop(0)
            for number, included in scan_of(at)[2]:
                if not os.path.isfile(os.path.join(tree, included)) or real(included) in seen:
                    continue
                seen.add(real(included))
                start = (number, included) if first is None else (line, first)
                if real(included) == header:
                    return start
                queue.append((real(included), start[0], start[1]))
        return None

    includes = {}
    for folder in present:
        if folder not in placed:
            continue
        includes[folder] = set()
        for path in files_in(tree, folder):
            in_file = []
            named = set()
            for line, included in scan_of(path)[2]:
                other = included.split("/")[0]
                if other == folder:
                    continue
                includes[folder].add(other)
                named.add(included)
                why = floor_fault(path, folder, included)
                if why:
                    in_file.append((line, included, why, other))
            # what the compiler took in that no include line of the file names
            for included in sorted(compiled.get(path, ())):
                other = included.split("/")[0]
                if other == folder or included in named:
                    continue
                why = floor_fault(path, folder, included)
                if not why:
                    continue
                way = route(path, included)
                if way is None:
                    in_file.append((1, included, "the compiler took it in, by no include line "
                                    "the text shows: " + why, other))
                elif way[1] == included:
                    in_file.append((way[0], included, why, other))
                else:
                    in_file.append((way[0], included, "through %s: %s" % (way[1], why), other))
            for line, written, why in scan_of(path).include_faults:
                in_file.append((line, written, why, None))
            for line, included, why, other in sorted(in_file, key=lambda f: f[0]):
                found.append(("%s:%d: includes %s: %s" % (path, line, included, why),
                              folder, other))

    # the headers a folder is allowed, and their sources, include only each other
    for folder, headers in sorted(floors.allowed.items()):
        for header in sorted(headers):
            for path in (header, header[:-2] + ".cpp"):
                if not os.path.isfile(os.path.join(tree, path)):
                    continue
                for line, included in scan_of(path)[2]:
                    if included not in headers:
                        found.append(("%s:%d: includes %s: %s/ may include %s, which includes "
                                      "no header but %s" % (path, line, included, folder, header,
                                                            " ".join(sorted(headers))),
                                      header.split("/")[0], included.split("/")[0]))

    # each hook declared once: in its hooks header and no other header
    for folder in present:
        if folder not in placed:
            continue
        for path in files_in(tree, folder):
            if not path.endswith(".h") or path in hook_names:
                continue
            names = set(header_names(scan_of(path), True))
            for header, hooks in hook_names.items():
                for name in sorted(names & hooks):
                    found.append(("%s: declares %s, a hook that %s declares"
                                  % (path, name, header), folder, None))

    # a hook's provider includes its header, which the compiler then compares
    # with the definition: a .cpp that declares a hook itself is not compared
    for folder in present:
        if folder not in placed:
            continue
        for path in files_in(tree, folder):
            if not path.endswith(".cpp"):
                continue
            declared = {name for name, _, local in scan_of(path)[1] if not local}
            for header, hooks in hook_names.items():
                for name in sorted(declared & hooks):
                    found.append(("%s: declares %s, a hook that %s declares: include the header "
                                  "instead" % (path, name, header), folder, None))

    # the link table of the top CMakeLists.txt names the folders each uses
    if os.path.isfile(os.path.join(tree, "CMakeLists.txt")):
        rows = {m.group(1): set(m.group(2).split())
                for m in USES.finditer(read(tree, "CMakeLists.txt"))}
        for folder in present:
            if folder not in placed or folder in floors.alone:
                continue
            uses = includes.get(folder, set())
            if folder not in rows:
                found.append(("CMakeLists.txt: no halv_uses(%s ...) row" % folder, folder, None))
            elif rows[folder] != uses:
                found.append(("CMakeLists.txt: halv_uses(%s) but its sources include %s"
                              % (" ".join([folder] + floors.ordered(rows[folder])),
                                 " ".join(floors.ordered(uses)) or "no other folder"),
                              folder, None))
    return found


def main():
    tree = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(HERE))
    floors = read_floors(os.path.join(tree, "docs", "floors.txt"))
    compiled = None
    if len(sys.argv) > 2:
        compiled = compiled_includes(tree, os.path.abspath(sys.argv[2]))
        if not compiled:
            print("check_floors: %s holds no dependency file of a source of the tree: build it "
                  "first" % sys.argv[2])
            return 1
    found = faults(tree, floors, compiled=compiled)
    for text, _, _ in found:
        print(text)
    if found:
        print("check_floors: %d fault(s) against docs/floors.txt" % len(found))
        return 1
    print("check_floors: every folder keeps its floor")
    return 0


if __name__ == "__main__":
    sys.exit(main())
