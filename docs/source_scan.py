"""The floors of docs/floors.txt and the scan of the source folders, which
docs/make_maintaining.py (the tables of docs/maintaining.md) and
docs/check_floors.py (the floor check) both read.

The sources are read by a plain scan, not a compiler: comments, string
literals and preprocessor lines are taken out, then every brace at namespace
scope whose statement ends in a parenthesised argument list is a function's
body. That is enough for the way the code is written (one definition per
head, bodies in braces); a routine defined through a macro would be missed.
"""

import os
import re


class Floors:
    """The floors of docs/floors.txt: floors (lists of folders, lowest
    first), alone (folders that include no other), allowed (for a folder,
    the headers of other folders it may include all the same), free (folders
    on no floor that may include any), hook_headers (in the file's order),
    private (headers that only their own folder includes)."""

    def __init__(self, text):
        self.floors, self.alone, self.free, self.hook_headers = [], set(), set(), []
        self.allowed, self.private = {}, set()
        for number, line in enumerate(text.splitlines(), 1):
            words = line.split("#")[0].split()
            if not words:
                continue
            kind, names = words[0], words[1:]
            if kind == "floor" and names:
                self.floors.append(names)
            elif kind == "alone":
                self.alone.update(names)
            elif kind == "allow" and len(names) > 1:
                self.allowed.setdefault(names[0], set()).update(names[1:])
            elif kind == "free":
                self.free.update(names)
            elif kind == "hooks":
                self.hook_headers.extend(names)
            elif kind == "private":
                self.private.update(names)
            else:
                raise ValueError("floors.txt:%d: a line is floor, alone, allow (a folder and "
                                 "headers), free, hooks or private and names something" % number)
        self.folders = [folder for floor in self.floors for folder in floor]
        self.floor_of = {folder: i + 1 for i, floor in enumerate(self.floors) for folder in floor}

    def ordered(self, folders):
        """The folders by floor, lowest first, then by name; a folder on no
        floor comes last."""
        return sorted(folders, key=lambda f: (self.floor_of.get(f, 99), f))


def read_floors(path):
    with open(path, encoding="utf-8") as f:
        return Floors(f.read())


NAMESPACE_HEAD = re.compile(r"(?:^|[;\s])(?:inline\s+)?namespace(\s+[\w:]+)?\s*$")
EXTERN_C_HEAD = re.compile(r"(?:^|\s)extern\s*\"\"\s*$")
TYPE_HEAD = re.compile(r"(?:^|[\s>])(class|struct|union|enum)\b")
# What may follow a function's argument list before its body or its ';'.
TAIL = r"(?:\s|const\b|noexcept\b|override\b|final\b|->\s*[\w:<>,\s\*&]+|=\s*(?:default|delete)\b)*"
# An include among the directives, in either form: "name" or <name>, by any
# directive that takes a header in.
INCLUDE = re.compile(r'#[ \t]*(?:include|include_next|import)[ \t]*(?:"([^"]*)"|<([^>]*)>)')


# The C++ files of the tree by their endings: the sources the build
# compiles, and the headers they take in (a .hpp or .inc as much as a .h).
SOURCE_ENDINGS = (".cpp",)
HEADER_ENDINGS = (".h", ".hpp", ".hh", ".hxx", ".inc", ".ipp")


def is_source(path):
    return path.endswith(SOURCE_ENDINGS)


def is_header(path):
    return path.endswith(HEADER_ENDINGS)


def files_in(tree, folder):
    """Every source and header of a folder of the tree, in a steady order,
    as paths relative to the tree."""
    paths = []
    for root, dirs, names in os.walk(os.path.join(tree, folder)):
        dirs.sort()
        paths.extend(os.path.relpath(os.path.join(root, n), tree)
                     for n in sorted(names) if is_source(n) or is_header(n))
    return paths


def read(tree, path):
    with open(os.path.join(tree, path), encoding="utf-8", errors="replace") as f:
        return f.read()


def cleaned(text, directives=None):
    """The text with comments, string and character literals and preprocessor
    lines blanked out; newlines are kept so that line numbers hold. Each
    preprocessor line's words go to the list directives, if given, as
    (line, words)."""
    out = []
    i, n = 0, len(text)
    line_start = True
    line = 1  # of the text made so far
    while i < n:
        c = text[i]
        if line_start and c in " \t":
            out.append(c)
            i += 1
            continue
        if line_start and c == "#":
            # a preprocessor line, with its continuations
            start = i
            while i < n and text[i] != "\n":
                i += 2 if text.startswith("\\\n", i) else 1
            breaks = text.count("\n", start, i)
            if directives is not None:
                # a comment inside the directive is a blank; one to its end ends it
                words = re.sub(r"/\*.*?\*/", " ", text[start:i].replace("\\\n", ""))
                words = re.split(r"//|/\*", words)[0]
                directives.append((line, words))
            out.append("\n" * breaks)
            line += breaks
            continue
        line_start = False
        if text.startswith("//", i):
            while i < n and text[i] != "\n":
                i += 1
            continue
        if text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            breaks = text.count("\n", i, end)
            out.append("\n" * breaks)
            line += breaks
            i = end
            continue
        raw = c == "R" and re.match(r'R"([^(\s]*)\(', text[i:i + 20])
        if raw and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            close = text.find(")" + raw.group(1) + '"', i)
            end = n if close < 0 else close + len(raw.group(1)) + 2
            breaks = text.count("\n", i, end)
            out.append('""' + "\n" * breaks)
            line += breaks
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
            line += 1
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


class Scan(tuple):
    """One file's scan. It unpacks as its definitions, declarations and
    includes (see scan_text); include_faults holds the includes that name a
    header of the tree in a way the floors cannot place, as (line, the
    include as written, why)."""

    def __new__(cls, definitions, declarations, includes, include_faults=()):
        made = super().__new__(cls, (definitions, declarations, includes))
        made.include_faults = list(include_faults)
        return made


def scan(path, tree):
    """Definitions, declarations and includes of one source file of the tree
    (see scan_text), with each include found where the build finds it."""
    return scan_text(read(tree, path), path, tree)


def inside(path):
    """The path (relative to the tree) normalised, or None when it leaves
    the tree."""
    path = os.path.normpath(path)
    return None if path == ".." or path.startswith("../") else path


def folder_header(tree, path):
    """True when the path (relative to the tree) lies in a folder of the
    tree (without a tree, in a folder named as the sources name them)."""
    folder = path.split("/")[0]
    if "/" not in path or folder.startswith("."):
        return False
    return os.path.isdir(os.path.join(tree, folder)) if tree else re.match(r"[a-z0-9_]+$", folder)


def written_include(name, angle):
    return "<%s>" % name if angle else '"%s"' % name


def resolve_include(name, angle, path=None, tree=None):
    """Where the build finds the header that the file path (relative to the
    tree) includes as "name", or as <name> with angle: the include folder of
    every library is the tree's top, and a "name" is looked for beside the
    including file first. Gives (the header's path relative to the tree,
    None) for a header of a folder of the tree, (None, None) for a header
    from outside it (the system's, or one the build does not find), and
    (None, why) for an include that leaves the tree or names a header of
    the tree that the build would not find by it. Without a path, the
    include is taken as written from the tree's top; an absolute path is
    taken as outside the tree."""
    here = os.path.dirname(path) if path else ""
    if os.path.isabs(name):
        return None, None
    if not angle:
        beside = inside(os.path.join(here, name))
        if beside is None:
            return None, "a relative path that leaves the tree"
        top = inside(name)
        found_beside = bool(tree) and os.path.isfile(os.path.join(tree, beside))
        found_on_top = bool(tree) and top is not None and os.path.isfile(os.path.join(tree, top))
        # beside the file first, then from the top; a header found in neither
        # place is taken where a relative path leads
        if found_beside or (not found_on_top and name.startswith(("./", "../"))):
            return (beside, None) if folder_header(tree, beside) else (None, None)
    top = inside(name)
    if top is None:
        return None, "a relative path that leaves the tree"
    if folder_header(tree, top):
        return top, None
    beside = inside(os.path.join(here, name))
    if angle and tree and beside and os.path.isfile(os.path.join(tree, beside)):
        return None, ("%s names %s beside the file, where the build does not look for a <...> "
                      'include: write "%s"' % (written_include(name, angle), beside, beside))
    return None, None


def scan_text(source, path=None, tree=None):
    """Definitions and declarations at namespace scope of a file's text,
    lists of (name, line, file_local), and its includes of the folders'
    headers, as (line, "folder/name.h"), found where the build finds them
    for the file path of the tree (see resolve_include)."""
    directives = []
    text = cleaned(source, directives)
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
    includes, include_faults = [], []
    for line, words in directives:
        include = INCLUDE.match(words)
        if not include:
            continue
        angle = include.group(1) is None
        name = include.group(2) if angle else include.group(1)
        found, why = resolve_include(name, angle, path, tree)
        if found:
            includes.append((line, found))
        elif why:
            include_faults.append((line, written_include(name, angle), why))
    return Scan(definitions, declarations, includes, include_faults)


def header_names(scanned, with_inline):
    """The routines a header's scan declares at namespace scope (and, with
    with_inline, those it defines there), leaving out the file's own, in the
    order found."""
    definitions, declarations, _ = scanned
    found = declarations + ([d for d in definitions if "::" not in d[0]] if with_inline else [])
    names = []
    for name, _, local in found:
        if not local and name not in names:
            names.append(name)
    return names
