#!/usr/bin/python3
"""Writes the generated tables of docs/maintaining.md and docs/entry_points.md
from the sources.

    docs/make_maintaining.py           rewrites the tables in place
    docs/make_maintaining.py --check   changes nothing; exits 1 when a table
                                       differs from what the sources give

The tables stand between marker lines in their document:

    <!-- begin generated: NAME -->
    ...
    <!-- end generated: NAME -->

docs/maintaining.md holds "floors" (the floors of docs/floors.txt, and the
folders each folder includes) and "hooks" (each routine a hooks header
declares, and the file that defines it); docs/entry_points.md holds
"entry-points" (every routine whose name is all upper-case letters and
digits, the file that defines it and the header that declares it). Each
document holds each of its tables once and no other: a table missing,
given twice or in the wrong document is refused. The text outside the
markers is written by hand and left as it is.

The sources are read by the plain scan of docs/source_scan.py.
"""

import argparse
import difflib
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(HERE)
# Each document and the tables it holds.
DOCUMENTS = (("maintaining.md", ("floors", "hooks")), ("entry_points.md", ("entry-points",)))

sys.path.insert(0, HERE)

import check_floors  # noqa: E402
from source_scan import files_in, header_names, is_header, read_floors, scan  # noqa: E402

FLOOR_DATA = read_floors(os.path.join(HERE, "floors.txt"))
FOLDERS = FLOOR_DATA.folders
FLOOR_OF = FLOOR_DATA.floor_of

# Headers that declare routines a higher folder (or one on the same floor)
# defines.
HOOK_HEADERS = FLOOR_DATA.hook_headers

UPPER_NAME = re.compile(r"^[A-Z][A-Z0-9_]*[A-Z0-9]$")


def gather(tree):
    """What the scan found: definitions {name: [(file, line, local)]},
    declarations {name: [file]} of the headers, includes {folder: set}, and
    each file's scan {file: scan}."""
    definitions, declarations, includes, scanned = {}, {}, {}, {}
    for folder in FOLDERS:
        for path in files_in(tree, folder):
            scanned[path] = scan(path, tree)
            found, _, included = scanned[path]
            for name, line, local in found:
                definitions.setdefault(name.split("::")[-1], []).append((path, line, local, name))
            if is_header(path):
                # a header declares what it defines inline, too
                for name in header_names(scanned[path], True):
                    declarations.setdefault(name, [])
                    if path not in declarations[name]:
                        declarations[name].append(path)
            others = {included_path.split("/")[0] for _, included_path in included}
            includes.setdefault(folder, set()).update(others - {folder})
    return definitions, declarations, includes, scanned


def code(text):
    return "`%s`" % text


def files_of(entries):
    seen = []
    for path, _, _, _ in entries:
        if path not in seen:
            seen.append(path)
    return ", ".join(code(p) for p in seen)


def floors_table(tree, includes, scanned):
    lines = ["| Floor | Folder | Includes (found in its sources) |", "|---|---|---|"]
    for folder in FOLDERS:
        if not os.path.isdir(os.path.join(tree, folder)):
            continue
        found = FLOOR_DATA.ordered(includes.get(folder, set()))
        lines.append("| %d | %s | %s |" % (FLOOR_OF[folder], code(folder + "/"),
                                           ", ".join(code(f + "/") for f in found) or "-"))
    against = []
    for _, folder, other in check_floors.faults(tree, FLOOR_DATA, scanned):
        pair = other and "%s includes %s" % (code(folder + "/"), code(other + "/"))
        if pair and pair not in against:
            against.append(pair)
    lines.append("")
    lines.append("Includes against the floors: %s." % ("; ".join(against) or "none"))
    return lines


def hooks_table(definitions, scanned):
    lines = ["| Declared in | Routine | Defined in |", "|---|---|---|"]
    for header in HOOK_HEADERS:
        if header not in scanned:
            continue
        for name in header_names(scanned[header], False):
            providers = [d for d in definitions.get(name, []) if not d[2] and "::" not in d[3]
                         and d[0] != header]
            lines.append("| %s | %s | %s |" % (code(header), code(name),
                                               files_of(providers) or "not defined"))
    return lines


def entry_points_table(definitions, declarations):
    lines = ["| Routine | Defined in | Declared in |", "|---|---|---|"]
    for name in sorted(n for n in definitions if UPPER_NAME.match(n)):
        entries = definitions[name]
        headers = [h for h in declarations.get(name, [])]
        if not headers:
            headers_text = "inside the file" if all(e[2] for e in entries) else "-"
        else:
            headers_text = ", ".join(code(h) for h in headers)
        members = sorted({e[3] for e in entries if "::" in e[3]})
        label = code(name) + (" (%s)" % ", ".join(code(m) for m in members) if members else "")
        lines.append("| %s | %s | %s |" % (label, files_of(entries), headers_text))
    return lines


def tables(tree=SOURCE):
    definitions, declarations, includes, scanned = gather(tree)
    return {
        "floors": floors_table(tree, includes, scanned),
        "hooks": hooks_table(definitions, scanned),
        "entry-points": entry_points_table(definitions, declarations),
    }


def rewritten(document, made, name_of_document="the document"):
    """The document with each generated table replaced by its new text; made
    holds the tables the document must hold, each once."""
    out, name, seen = [], None, []
    for line in document.splitlines():
        begin = re.match(r"<!-- begin generated: ([\w-]+) -->$", line)
        end = re.match(r"<!-- end generated: ([\w-]+) -->$", line)
        if name is None:
            out.append(line)
            if begin:
                name = begin.group(1)
                if name not in made:
                    sys.exit("make_maintaining: %s holds no table named %s (its tables: %s)"
                             % (name_of_document, name, ", ".join(made) or "none"))
                if name in seen:
                    sys.exit("make_maintaining: %s holds the table %s twice" % (name_of_document, name))
                seen.append(name)
                out.extend(made[name])
        elif end and end.group(1) == name:
            out.append(line)
            name = None
    if name is not None:
        sys.exit("make_maintaining: the table %s of %s has no end marker" % (name, name_of_document))
    missing = [n for n in made if n not in seen]
    if missing:
        sys.exit("make_maintaining: %s lacks the table %s (its markers are gone)"
                 % (name_of_document, ", ".join(missing)))
    return "\n".join(out) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--check", action="store_true",
                        help="change nothing; exit 1 when a document is stale")
    check = parser.parse_args().check
    made = tables()
    placed = [name for _, names in DOCUMENTS for name in names]
    if sorted(placed) != sorted(made):
        sys.exit("make_maintaining: every table goes in one document: %s" % ", ".join(sorted(made)))
    stale = []
    for file_name, names in DOCUMENTS:
        path = os.path.join(HERE, file_name)
        shown = "docs/" + file_name
        with open(path, encoding="utf-8") as f:
            document = f.read()
        new = rewritten(document, {name: made[name] for name in names}, shown)
        if new == document:
            continue
        stale.append(shown)
        if check:
            diff = difflib.unified_diff(document.splitlines(), new.splitlines(), shown,
                                        "made from the sources", lineterm="")
            sys.stdout.write("\n".join(list(diff)[:80]) + "\n")
        else:
            with open(path, "w", encoding="utf-8") as f:
                f.write(new)
    if check and stale:
        for shown in stale:
            print("%s is stale: run docs/make_maintaining.py" % shown)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
