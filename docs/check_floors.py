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
dependency file the build writes beside each object (`*.o.d`), or in a
Ninja build the dependency log that `ninja -t deps` lists, names every
header the object's source took in, directly or through other headers, by
the path the compiler opened; its real path decides the folder. Every
header of the folders (.h, .hpp, .inc ...) is also taken in alone by the
build's compiler, so that one no object of the build compiles (a test's or
a fuzz target's only) is held to its floor too. A header reached so that
no include line names it (a macro, a link to a folder, another header that
takes it in) is caught too, and the text scan only names the file and the
include line that leads to it.
Also a fault: a private header included from another folder, an include
that leaves the tree or names a header of the tree that the build would not
find by it, a folder with sources
that floors.txt does not place, a hook declared in a second header or by a
.cpp file of its own, a hook's provider that does not take in the hooks
header (by what the compiler took in, where the build shows it), and a
row of the top CMakeLists.txt's link table (`halv_uses(folder uses...)`)
that differs from the folders the sources include.
"""

import concurrent.futures
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from source_scan import (files_in, header_names, is_header, is_source, read,  # noqa: E402
                         read_floors, scan)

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
        if any(is_source(f) or is_header(f) for _, _, files in os.walk(top) for f in files):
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


def ninja_deps_paths(text):
    """The dependencies that `ninja -t deps` lists, one list of paths per
    output, in order (the source first, as the compiler named it): Ninja
    keeps them in its own log instead of the dependency files."""
    entries, current = [], None
    for line in text.splitlines():
        if not line.strip():
            current = None
        elif line[0] in " \t":
            if current is not None:
                current.append(line.strip())
        else:
            current = []
            entries.append(current)
    return [entry for entry in entries if entry]


def cache_values(build, pattern):
    """The values of the build folder's CMakeCache.txt whose names match
    the pattern, in the file's order."""
    values = []
    try:
        with open(os.path.join(build, "CMakeCache.txt"), encoding="utf-8",
                  errors="replace") as f:
            for line in f:
                name = line.split(":", 1)[0]
                if "=" in line and re.fullmatch(pattern, name):
                    values.append(line.split("=", 1)[1].strip())
    except OSError:
        pass
    return values


def cache_value(build, name):
    """A value of the build folder's CMakeCache.txt, or None."""
    values = cache_values(build, re.escape(name))
    return values[0] if values else None


def dependency_lists(build):
    """The dependencies of each object built in build, as lists of paths
    (the source first): from the dependency files beside the objects
    (`*.o.d`, as make builds write them) and, in a Ninja build, from
    `ninja -t deps`."""
    lists = []
    for root, dirs, names in os.walk(build):
        dirs.sort()
        for name in sorted(names):
            if name.endswith(".o.d"):
                with open(os.path.join(root, name), encoding="utf-8", errors="replace") as f:
                    lists.append([p if os.path.isabs(p) else os.path.join(build, p)
                                  for p in depfile_paths(f.read())])
    if os.path.isfile(os.path.join(build, "build.ninja")):
        ninja = cache_value(build, "CMAKE_MAKE_PROGRAM") or "ninja"
        try:
            done = subprocess.run([ninja, "-C", build, "-t", "deps"], capture_output=True,
                                  text=True, errors="replace")
        except OSError:
            done = None
        if done is not None and done.returncode == 0:
            lists.extend([p if os.path.isabs(p) else os.path.join(build, p) for p in entry]
                         for entry in ninja_deps_paths(done.stdout))
    return lists


def in_tree(tree, paths):
    """Each of the paths (absolute) as a path relative to the tree by its
    real path, or None for one outside the tree."""
    top = os.path.realpath(tree)
    relative = []
    for path in paths:
        real = os.path.realpath(path)
        relative.append(os.path.relpath(real, top) if real.startswith(top + os.sep) else None)
    return relative


def compiled_includes(tree, build):
    """For each source of the tree built in build: the headers of the tree
    its object took in, as paths relative to the tree by their real paths.
    A dependency whose source is no longer in the tree is passed over."""
    found = {}
    for paths in dependency_lists(build):
        relative = in_tree(tree, paths)
        source = relative[0]
        if source is None or not os.path.isfile(os.path.join(tree, source)):
            continue
        headers = found.setdefault(source, set())
        headers.update(p for p in relative[1:] if p and is_header(p))
    return found


def headers_alone(tree, paths, compiler, folders=()):
    """For each header of paths (relative to the tree): the headers of the
    tree the compiler takes in when it takes that header alone (preprocessed
    with the tree's top, then the folders, as the include folders; a header
    it cannot find counts as one outside the tree), and the headers it could
    not take in, with the compiler's first error about each."""
    options = ["-std=c++20", "-x", "c++", "-M", "-MG", "-I", tree]
    for folder in folders:
        options += ["-isystem", folder]

    def preprocess(path):
        done = subprocess.run([compiler] + options + [os.path.join(tree, path)],
                              capture_output=True, text=True, errors="replace")
        return path, done

    found, failed = {}, {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        for path, done in pool.map(preprocess, paths):
            if done.returncode != 0:
                errors = [line for line in done.stderr.splitlines() if "error" in line]
                failed[path] = (errors or done.stderr.strip().splitlines() or ["no output"])[0]
                continue
            taken = depfile_paths(done.stdout)[1:]
            relative = in_tree(tree, [p if os.path.isabs(p) else os.path.join(tree, p)
                                      for p in taken])
            found[path] = {p for p in relative if p and p != path and is_header(p) and
                           os.path.isfile(os.path.join(tree, p))}
    return found, failed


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
        if (included in hook_names and is_source(path) and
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
            for path in (header, os.path.splitext(header)[0] + ".cpp"):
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
            if not is_header(path) or path in hook_names:
                continue
            names = set(header_names(scan_of(path), True))
            for header, hooks in hook_names.items():
                for name in sorted(names & hooks):
                    found.append(("%s: declares %s, a hook that %s declares"
                                  % (path, name, header), folder, None))

    # a hook's provider includes its header, which the compiler then compares
    # with the definition: a .cpp that declares a hook itself (by a line of
    # its own, a macro or a declaration inside a routine) is not compared.
    # What the provider took in is what the compiler took in, where the
    # build shows it; otherwise what its include lines lead to.
    def takes_in(path, header):
        if path in compiled:
            return header in compiled[path]
        return any(included == header for _, included in scan_of(path)[2]) or \
            route(path, header) is not None

    for folder in present:
        if folder not in placed:
            continue
        for path in files_in(tree, folder):
            if not is_source(path):
                continue
            declared = {name for name, _, local in scan_of(path)[1] if not local}
            defined = {}
            for name, line, local in scan_of(path)[0]:
                if not local:
                    defined.setdefault(name.split("::")[-1], line)
            for header, hooks in hook_names.items():
                for name in sorted(declared & hooks):
                    found.append(("%s: declares %s, a hook that %s declares: include the header "
                                  "instead" % (path, name, header), folder, None))
                for name in sorted(set(defined) & hooks):
                    if not takes_in(path, header):
                        found.append(("%s:%d: defines %s, a hook that %s declares, without "
                                      "that header: include it, so that the compiler compares "
                                      "the definition with the declaration"
                                      % (path, defined[name], name, header), folder, None))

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


def built_faults(tree, floors, build):
    """The faults of the tree against the floors by what the compiler took in
    (see faults), with a fault for each header the compiler could not take
    in alone; None when the build holds no dependency of a source of the
    tree."""
    compiled = compiled_includes(tree, build)
    if not compiled:
        return None
    # every header of the folders, taken in alone: one that no object of
    # this build compiles (a test's or a fuzz target's only) is held to its
    # floor as much as the others, with the include folders of the libraries
    # the build found (pkg_check_modules' HALV_<name>_INCLUDE_DIRS)
    headers = [path for folder in source_folders(tree) if folder in floors.floor_of
               for path in files_in(tree, folder) if is_header(path)]
    folders = [f for value in cache_values(build, r"HALV_\w+_INCLUDE_DIRS")
               for f in value.split(";") if f]
    alone, failed = headers_alone(tree, headers,
                                  cache_value(build, "CMAKE_CXX_COMPILER") or "c++", folders)
    for header, taken in alone.items():
        compiled.setdefault(header, set()).update(taken)
    found = [("%s: the compiler cannot take it in alone: %s" % item, item[0].split("/")[0], None)
             for item in sorted(failed.items())]
    return found + faults(tree, floors, compiled=compiled)


def main():
    tree = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(HERE))
    floors = read_floors(os.path.join(tree, "docs", "floors.txt"))
    if len(sys.argv) > 2:
        found = built_faults(tree, floors, os.path.abspath(sys.argv[2]))
        if found is None:
            print("check_floors: %s holds no dependency of a source of the tree (no dependency "
                  "file beside an object, and in a Ninja build none that `ninja -t deps` "
                  "lists): build it first" % sys.argv[2])
            return 1
    else:
        found = faults(tree, floors)
    for text, _, _ in found:
        print(text)
    if found:
        print("check_floors: %d fault(s) against docs/floors.txt" % len(found))
        return 1
    print("check_floors: every folder keeps its floor")
    return 0


if __name__ == "__main__":
    sys.exit(main())
