#!/usr/bin/python3
"""Writes the generated tables of docs/maintaining.md from the sources.

    docs/make_maintaining.py           rewrites the tables in place
    docs/make_maintaining.py --check   changes nothing; exits 1 when a table
                                       differs from what the sources give

The tables stand between marker lines in the document:

    <!-- begin generated: NAME -->
    ...
    <!-- end generated: NAME -->

NAME is one of "floors" (the floors, and the folders each folder includes),
"hooks" (each routine a hooks header declares, and the file that defines it)
and "entry-points" (every routine whose name is all upper-case letters and
digits, the file that defines it and the header that declares it). The text
outside the markers is written by hand and left as it is.

The sources are read by a plain scan, not a compiler: comments, string
literals and preprocessor lines are taken out, then every brace at namespace
scope whose statement ends in a parenthesised argument list is a function's
body. That is enough for the way the code is written (one definition per
head, bodies in braces); a routine defined through a macro would be missed.
"""

import argparse
import difflib
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(HERE)
DOCUMENT = os.path.join(HERE, "maintaining.md")

# The floors, lowest first: a folder includes only folders on lower floors.
FLOORS = [
    ["common"],
    ["model"],
    ["x11", "reporting", "windcp"],
    ["dialogue"],
    ["geometry"],
    ["constructions"],
    ["operations", "control", "networks", "sidefiles"],
    ["config"],
    ["gbxml", "dxf"],
    ["convert"],
]
FOLDERS = [folder for floor in FLOORS for folder in floor]
FLOOR_OF = {folder: i + 1 for i, floor in enumerate(FLOORS) for folder in floor}

# Headers that declare routines a higher folder (or one on the same floor)
# defines.
HOOK_HEADERS = ["common/hooks.h", "common/file_questions.h", "common/window_messages.h",
                "dialogue/hooks.h", "geometry/hooks.h", "constructions/hooks.h",
                "networks/hooks.h", "sidefiles/hooks.h", "dxf/hooks.h"]

UPPER_NAME = re.compile(r"^[A-Z][A-Z0-9_]*[A-Z0-9]$")
NAMESPACE_HEAD = re.compile(r"(?:^|[;\s])(?:inline\s+)?namespace(\s+[\w:]+)?\s*$")
EXTERN_C_HEAD = re.compile(r"(?:^|\s)extern\s*\"\"\s*$")
TYPE_HEAD = re.compile(r"(?:^|[\s>])(class|struct|union|enum)\b")
# What may follow a function's argument list before its body or its ';'.
TAIL = r"(?:\s|const\b|noexcept\b|override\b|final\b|->\s*[\w:<>,\s\*&]+|=\s*(?:default|delete)\b)*"
INCLUDE = re.compile(r'^\s*#\s*include\s*"([a-z0-9_]+)/', re.M)


def source_files():
    """Every .cpp and .h of the source folders, as paths relative to the
    repository."""
    paths = []
    for folder in FOLDERS:
        top = os.path.join(SOURCE, folder)
        if not os.path.isdir(top):
            continue
        for root, dirs, names in os.walk(top):
            dirs.sort()
            for name in sorted(names):
                if name.endswith((".cpp", ".h")):
                    paths.append(os.path.relpath(os.path.join(root, name), SOURCE))
    return paths


def cleaned(text):
    """The text with comments, string and character literals and preprocessor
    lines blanked out; newlines are kept so that line numbers hold."""
    out = []
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c in " \t":
            out.append(c)
            i += 1
            continue
        if line_start and c == "#":
            # a preprocessor line, with its continuations
            while i < n and text[i] != "\n":
                if text[i] == "\\" and i + 1 < n and text[i + 1] == "\n":
                    out.append("\n")
                    i += 2
                    continue
                i += 1
            continue
        line_start = False
        if text.startswith("//", i):
            while i < n and text[i] != "\n":
                i += 1
            continue
        if text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append("\n" * text.count("\n", i, end))
            i = end
            continue
        raw = re.match(r'R"([^(\s]*)\(', text[i:i + 20])
        if raw and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            close = text.find(")" + raw.group(1) + '"', i)
            end = n if close < 0 else close + len(raw.group(1)) + 2
            out.append('""' + "\n" * text.count("\n", i, end))
            i = end
            continue
        if c in "\"'":
            if c == "'" and i > 0 and text[i - 1].isalnum():
                out.append(c)  # a digit separator
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(c + c)
            i = j + 1
            continue
        if c == "\n":
            line_start = True
        out.append(c)
        i += 1
    return "".join(out)


def head_name(head):
    """The name of the function whose head this is (the text before a '{' or
    ';'), with its qualification, or None when the head is no function."""
    if TYPE_HEAD.search(head) and not re.search(r"\)\s*" + TAIL + r"$", head):
        return None
    match = re.search(r"\)" + TAIL + r"$", head)
    if not match:
        return None
    # the '(' that opens the last argument list
    depth, i = 0, match.start()
    while i >= 0:
        if head[i] == ")":
            depth += 1
        elif head[i] == "(":
            depth -= 1
            if depth == 0:
                break
        i -= 1
    if i < 0:
        return None
    before = head[:i].rstrip()
    name = re.search(r"((?:\w+\s*::\s*)*~?\w+)$", before)
    if not name:
        return None
    rest = re.sub(r"<[^<>]*>", "", before[:name.start()]).strip()
    # an initialisation (x = f(y)) is no head; a head's return type ends in
    # a word, '>', '*' or '&' (none before a constructor)
    if "=" in rest or (rest and not re.search(r"[\w>\*&]$", rest)):
        return None
    if name.group(1).split("::")[-1].strip() in ("if", "while", "for", "switch", "return",
                                                 "sizeof", "decltype", "requires"):
        return None
    return re.sub(r"\s+", "", name.group(1))


def scan(path):
    """Definitions, declarations and included folders of one source file."""
    with open(os.path.join(SOURCE, path), encoding="utf-8", errors="replace") as f:
        return scan_text(f.read())


def scan_text(source):
    """Definitions and declarations at namespace scope of a file's text,
    lists of (name, line, file_local), and the folders it includes."""
    text = cleaned(source)
    definitions, declarations = [], []
    stack = []  # one entry per open brace: "ns", "anon" or "other"
    head_start = 0
    for i, c in enumerate(text):
        if c not in "{};":
            continue
        at_namespace = all(kind != "other" for kind in stack)
        head = text[head_start:i].strip()
        if c == "{":
            kind = "other"
            ns = NAMESPACE_HEAD.search(head) if at_namespace else None
            if ns:
                kind = "ns" if ns.group(1) else "anon"
            elif at_namespace and EXTERN_C_HEAD.search(head):
                kind = "ns"
            elif at_namespace:
                name = head_name(head)
                if name:
                    local = "anon" in stack or re.match(r"(?:static|\[\[[^\]]*\]\]\s*static)\b",
                                                        head) is not None
                    definitions.append((name, text.count("\n", 0, i) + 1, local))
            stack.append(kind)
        elif c == "}":
            if stack:
                stack.pop()
        elif at_namespace and head:
            name = head_name(head)
            if name and "::" not in name:
                declarations.append((name, text.count("\n", 0, i) + 1, "anon" in stack))
        head_start = i + 1
    # the includes, from the text without its comments
    uncommented = re.sub(r"//[^\n]*", "", re.sub(r"/\*.*?\*/", "", source, flags=re.S))
    return definitions, declarations, INCLUDE.findall(uncommented)


def gather():
    """What the scan found: definitions {name: [(file, line, local)]},
    declarations {name: [file]} of the headers, includes {folder: set}."""
    definitions, declarations, includes = {}, {}, {}
    for path in source_files():
        found, declared, included = scan(path)
        for name, line, local in found:
            definitions.setdefault(name.split("::")[-1], []).append((path, line, local, name))
        if path.endswith(".h"):
            # a header declares what it defines inline, too
            for name, _, local in declared + [(n, l, loc) for n, l, loc in found if "::" not in n]:
                if not local:
                    declarations.setdefault(name, [])
                    if path not in declarations[name]:
                        declarations[name].append(path)
        folder = path.split("/")[0]
        includes.setdefault(folder, set()).update(f for f in included if f != folder)
    return definitions, declarations, includes


def code(text):
    return "`%s`" % text


def files_of(entries):
    seen = []
    for path, _, _, _ in entries:
        if path not in seen:
            seen.append(path)
    return ", ".join(code(p) for p in seen)


def floors_table(includes):
    lines = ["| Floor | Folder | Includes (found in its sources) |", "|---|---|---|"]
    against = []
    for folder in FOLDERS:
        found = sorted(includes.get(folder, set()), key=lambda f: (FLOOR_OF.get(f, 99), f))
        lines.append("| %d | %s | %s |" % (FLOOR_OF[folder], code(folder + "/"),
                                           ", ".join(code(f + "/") for f in found) or "-"))
        for f in found:
            if FLOOR_OF.get(f, 99) >= FLOOR_OF[folder]:
                against.append("%s includes %s" % (code(folder + "/"), code(f + "/")))
    lines.append("")
    lines.append("Includes against the floors: %s." % ("; ".join(against) or "none"))
    return lines


def hooks_table(definitions, declarations):
    lines = ["| Declared in | Routine | Defined in |", "|---|---|---|"]
    for header in HOOK_HEADERS:
        path = os.path.join(SOURCE, header)
        if not os.path.isfile(path):
            continue
        _, declared, _ = scan(header)
        names = []
        for name, _, local in declared:
            if not local and name not in names:
                names.append(name)
        for name in names:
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


def tables():
    definitions, declarations, includes = gather()
    return {
        "floors": floors_table(includes),
        "hooks": hooks_table(definitions, declarations),
        "entry-points": entry_points_table(definitions, declarations),
    }


def rewritten(document, made):
    """The document with each generated table replaced by its new text."""
    out, name = [], None
    for line in document.splitlines():
        begin = re.match(r"<!-- begin generated: ([\w-]+) -->$", line)
        end = re.match(r"<!-- end generated: ([\w-]+) -->$", line)
        if name is None:
            out.append(line)
            if begin:
                name = begin.group(1)
                if name not in made:
                    sys.exit("make_maintaining: no table named %s" % name)
                out.extend(made[name])
        elif end and end.group(1) == name:
            out.append(line)
            name = None
    if name is not None:
        sys.exit("make_maintaining: the table %s has no end marker" % name)
    return "\n".join(out) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--check", action="store_true",
                        help="change nothing; exit 1 when the document is stale")
    check = parser.parse_args().check
    with open(DOCUMENT, encoding="utf-8") as f:
        document = f.read()
    new = rewritten(document, tables())
    if new == document:
        return 0
    if check:
        diff = difflib.unified_diff(document.splitlines(), new.splitlines(),
                                    "docs/maintaining.md", "made from the sources", lineterm="")
        sys.stdout.write("\n".join(list(diff)[:80]) + "\n")
        print("docs/maintaining.md is stale: run docs/make_maintaining.py")
        return 1
    with open(DOCUMENT, "w", encoding="utf-8") as f:
        f.write(new)
    return 0


if __name__ == "__main__":
    sys.exit(main())
