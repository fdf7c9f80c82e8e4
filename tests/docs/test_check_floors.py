"""The floor check (docs/check_floors.py) on small trees written here."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.environ.get("HALV_SOURCE_DIR",
                                               os.path.join(os.path.dirname(__file__), "..", "..")),
                                "docs"))

import check_floors  # noqa: E402
import source_scan  # noqa: E402

FLOORS = """\
floor low
floor mid
floor left right lone
floor top
alone lone
allow lone low/wind_file.h
free tests
hooks low/hooks.h right/hooks.h
private mid/family.h
"""

# A clean tree: each folder includes its own and lower floors' headers, in
# every form of include; a provider on right's floor includes right's hooks
# header; only mid/ and the free folder include mid's private header; the
# link table matches.
CLEAN = {
    "low/hooks.h": "namespace halv {\nvoid LOWHOOK(int& status);\n}\n",
    "low/text.h": "#pragma once\n",
    "mid/reader.cpp": ('#include "mid/reader.h"\n#include "low/text.h"\n#include "family.h"\n'
                       '#include <sys/stat.h>\n#include "gtest/gtest.h"\n'),
    "mid/family.h": '#include "./reader.h"\n',
    "mid/reader.h": '#include "low/hooks.h"\n',
    "right/hooks.h": "namespace halv {\nvoid RIGHTHOOK(int n);\n}\n",
    "right/caller.cpp": '#include "hooks.h"\n#include <mid/reader.h>\n',
    "left/provider.cpp": ('#include "../right/hooks.h"\n#include "./../mid/reader.h"\n'
                          "namespace halv {\nvoid RIGHTHOOK(int n) { (void)n; }\n}\n"),
    "top/main.cpp": ('#include "left/x.h"  // a comment "right/y.h"\n'
                     '#include <vector>\nconst char* k = "#include \\"top/none.h\\"";\n'
                     "/*\n#include \"tests/no.h\"\n*/\n#include \"low/hooks.h\"\n"
                     "void LOWHOOK(int& s) { s = 0; }\n"),
    "low/wind_file.h": "#pragma once\n",
    "low/wind_file.cpp": '#include "low/wind_file.h"\n#include <cstdio>\n',
    "lone/main.cpp": '#include "lone/wind.h"\n#include "low/wind_file.h"\n',
    "top/driver.cpp": '#include "mid/reader.h"\n',
    "tests/anything.cpp": ('#include "top/main.h"\n#include "lone/wind.h"\n'
                           '#include "mid/family.h"\n'),
    "CMakeLists.txt": ("halv_uses(low)\nhalv_uses(mid low)\nhalv_uses(left mid right)\n"
                       "halv_uses(right mid)\nhalv_uses(top low mid left)\n"),
}


def faults(changes):
    with tempfile.TemporaryDirectory() as tree:
        files = dict(CLEAN, **changes)
        files["docs/floors.txt"] = FLOORS
        for path, text in files.items():
            if text is None:
                continue
            os.makedirs(os.path.dirname(os.path.join(tree, path)), exist_ok=True)
            with open(os.path.join(tree, path), "w") as f:
                f.write(text)
        return [text for text, _, _ in check_floors.faults(tree, source_scan.Floors(FLOORS))]


# A tree that builds: every header it names is there. Its objects' dependency
# files are what the compiler took in.
BUILT = {
    "low/text.h": "#pragma once\n",
    "low/text.cpp": '#include "low/text.h"\n',
    "mid/family.h": '#pragma once\n#include "low/text.h"\n',
    "mid/steps.h": '#pragma once\n#include "mid/family.h"\n',
    "mid/reader.h": "#pragma once\n",
    "mid/reader.cpp": '#include "mid/steps.h"\n',
    "right/hooks.h": "namespace halv {\nvoid RIGHTHOOK(int n);\n}\n",
    "right/caller.cpp": '#include "right/hooks.h"\n',
    "left/provider.cpp": ('#include "right/hooks.h"\n'
                          "namespace halv {\nvoid RIGHTHOOK(int n) { (void)n; }\n}\n"),
    "top/main.h": "#pragma once\n",
    "top/main.cpp": '#include "top/main.h"\n#include "mid/reader.h"\n',
    "CMakeLists.txt": ("halv_uses(low)\nhalv_uses(mid low)\nhalv_uses(left right)\n"
                       "halv_uses(right)\nhalv_uses(top mid)\n"),
}


def built_faults(changes, links=(), ninja=False):
    """The faults of BUILT with the changes, each .cpp preprocessed by g++
    with its dependency file as the build writes it (with ninja, by a Ninja
    build that keeps the dependencies in its log), each header taken in
    alone; links are (link, target) pairs made in the tree."""
    with tempfile.TemporaryDirectory() as top:
        tree, build = os.path.join(top, "tree"), os.path.join(top, "build")
        files = dict(BUILT, **changes)
        files["docs/floors.txt"] = FLOORS
        for path, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(tree, path)), exist_ok=True)
            with open(os.path.join(tree, path), "w") as f:
                f.write(text)
        for link, target in links:
            os.symlink(target, os.path.join(tree, link))
        os.makedirs(build)
        sources = [path for path in files if path.endswith(".cpp")]
        if ninja:
            with open(os.path.join(build, "build.ninja"), "w") as f:
                f.write("rule cxx\n  command = g++ -std=c++20 -I %s -E -MD -MF $out.d -o $out $in\n"
                        "  depfile = $out.d\n  deps = gcc\n" % tree)
                for path in sources:
                    f.write("build %s.o: cxx %s\n" % (path.replace("/", "_"),
                                                      os.path.join(tree, path)))
            done = subprocess.run(["ninja", "-C", build], capture_output=True, text=True)
            if done.returncode != 0:
                raise AssertionError(done.stdout + done.stderr)
            left = [name for name in os.listdir(build) if name.endswith(".d")]
            if left:
                raise AssertionError("Ninja left dependency files: %s" % left)
        for path in sources if not ninja else ():
            out = os.path.join(build, path.replace("/", "_"))
            done = subprocess.run(["g++", "-std=c++20", "-I", tree, "-E", "-MD", "-MT", out + ".o",
                                   "-MF", out + ".o.d", "-o", out + ".i",
                                   os.path.join(tree, path)], capture_output=True, text=True)
            if done.returncode != 0:
                raise AssertionError(done.stderr)
        found = check_floors.built_faults(tree, source_scan.Floors(FLOORS), build)
        if found is None:
            raise AssertionError("no dependency of a source found in the build")
        return [text for text, _, _ in found]


@unittest.skipUnless(shutil.which("g++"), "needs g++ to write the dependency files")
class WhatTheCompilerIncluded(unittest.TestCase):
    def test_built_tree_is_clean(self):
        self.assertEqual(built_faults({}), [])

    def test_every_way_of_taking_a_header_in_is_seen(self):
        upward = "low/ stands on floor 1, top/ on floor 4 above it"
        cases = {
            "./ from the top of the tree": (
                {"low/a.cpp": '#include "./top/main.h"\n'}, (),
                "low/a.cpp:1: includes top/main.h: " + upward),
            "a macro": (
                {"low/a.cpp": '#define HEADER "top/main.h"\n#include HEADER\n'}, (),
                "low/a.cpp:1: includes top/main.h: the compiler took it in, by no include line "
                "the text shows: " + upward),
            "a link to a folder": (
                {"low/a.cpp": '#include "link/main.h"\n'}, [("low/link", "../top")],
                "low/a.cpp:1: includes top/main.h: through low/link/main.h: " + upward),
            "a comment inside the include": (
                {"low/a.cpp": '#include /* the main one */ "top/main.h"\n'}, (),
                "low/a.cpp:1: includes top/main.h: " + upward),
            "#import": (
                {"low/a.cpp": '#import "top/main.h"\n'}, (),
                "low/a.cpp:1: includes top/main.h: " + upward),
            "a private header through another of its folder": (
                {"top/a.cpp": '\n#include "mid/steps.h"\n'}, (),
                "top/a.cpp:2: includes mid/family.h: through mid/steps.h: mid/family.h is "
                "private to mid/"),
        }
        for name, (changes, links, expected) in cases.items():
            with self.subTest(name):
                found = built_faults(changes, links)
                self.assertTrue(any(f.startswith(expected) for f in found), found)

    def test_a_header_no_object_compiles_is_held_to_its_floor(self):
        # Only a test includes it, or nothing does; a .hpp or .inc as much
        # as a .h.
        upward = "low/ stands on floor 1, top/ on floor 4 above it"
        cases = {
            "a .h only a test includes, by a macro": (
                {"low/only.h": '#pragma once\n#define HEADER "top/main.h"\n#include HEADER\n',
                 "tests/only.cpp": '#include "low/only.h"\n'},
                "low/only.h:1: includes top/main.h: the compiler took it in, by no include line "
                "the text shows: " + upward),
            "a .hpp through a link to a folder": (
                {"low/alone.hpp": '#include "link/main.h"\n'},
                "low/alone.hpp:1: includes top/main.h: through low/link/main.h: " + upward),
            "an .inc": ({"low/part.inc": '\n#include "top/main.h"\n'},
                        "low/part.inc:2: includes top/main.h: " + upward),
        }
        for name, (changes, expected) in cases.items():
            with self.subTest(name):
                found = built_faults(changes, [("low/link", "../top")])
                self.assertTrue(any(f.startswith(expected) for f in found), found)

    def test_a_header_the_compiler_cannot_take_in_alone(self):
        found = built_faults({"low/broken.h": '#error "never alone"\n'})
        self.assertTrue(any(f.startswith("low/broken.h: the compiler cannot take it in alone: ")
                            and "never alone" in f for f in found), found)

    def test_a_hook_provider_is_held_to_its_hooks_header(self):
        # Declared with another return type, by hand, it would build and link.
        why = ("defines RIGHTHOOK, a hook that right/hooks.h declares, without that header: "
               "include it, so that the compiler compares the definition with the declaration")
        cases = {
            "a declaration of its own": (
                "namespace halv {\nint RIGHTHOOK(int n);\nint RIGHTHOOK(int n) { return n; }\n}\n",
                "left/provider.cpp: declares RIGHTHOOK, a hook that right/hooks.h declares: "
                "include the header instead"),
            "a declaration made by a macro": (
                "#define DECLARE(name) int name(int n);\nnamespace halv {\nDECLARE(RIGHTHOOK)\n"
                "int RIGHTHOOK(int n) { return n; }\n}\n", "left/provider.cpp:4: " + why),
            "a declaration inside a routine": (
                "namespace halv {\nvoid helper() { int RIGHTHOOK(int); }\n"
                "int RIGHTHOOK(int n) { return n; }\n}\n", "left/provider.cpp:3: " + why),
        }
        for name, (provider, expected) in cases.items():
            with self.subTest(name):
                self.assertIn(expected, built_faults({"left/provider.cpp": provider}))

    @unittest.skipUnless(shutil.which("ninja"), "needs ninja")
    def test_a_ninja_build_is_read_from_its_dependency_log(self):
        self.assertEqual(built_faults({}, ninja=True), [])
        found = built_faults({"low/a.cpp": '#define HEADER "top/main.h"\n#include HEADER\n'},
                             ninja=True)
        self.assertIn("low/a.cpp:1: includes top/main.h: the compiler took it in, by no include "
                      "line the text shows: low/ stands on floor 1, top/ on floor 4 above it",
                      found)

    def test_ninja_dependency_log_read_as_ninja_lists_it(self):
        text = ("obj/a.o: #deps 3, deps mtime 1700000000 (VALID)\n    /src/low/a.cpp\n"
                "    /src/my dir/x.h\n    ../low/y.h\n\nobj/b.o: #deps 0, deps mtime 1 (STALE)\n\n"
                "obj/c.o: #deps 1, deps mtime 2 (VALID)\n    /src/c.cpp\n\n")
        self.assertEqual(check_floors.ninja_deps_paths(text),
                         [["/src/low/a.cpp", "/src/my dir/x.h", "../low/y.h"], ["/src/c.cpp"]])

    def test_dependency_files_read_as_make_writes_them(self):
        text = ("obj/a.cpp.o: /src/low/a.cpp /usr/include/stdio.h \\\n"
                " /src/my\\ dir/x.h\n")
        self.assertEqual(check_floors.depfile_paths(text),
                         ["/src/low/a.cpp", "/usr/include/stdio.h", "/src/my dir/x.h"])


class Floors(unittest.TestCase):
    def test_clean_tree(self):
        self.assertEqual(faults({}), [])

    def test_faults_named_with_file_line_and_floors(self):
        cases = {
            "upward": ({"mid/reader.cpp": '#include "mid/reader.h"\n\n#include "top/main.h"\n'},
                       "mid/reader.cpp:3: includes top/main.h: mid/ stands on floor 2, top/ on "
                       "floor 4 above it"),
            "across": ({"left/provider.cpp": '#include "right/caller.h"\n'},
                       "left/provider.cpp:1: includes right/caller.h: left/ and right/ both "
                       "stand on floor 3"),
            "hooks header, not its provider": (
                {"left/other.cpp": '#include "right/hooks.h"\n'},
                "left/other.cpp:1: includes right/hooks.h: left/ and right/ both stand on floor 3"),
            "alone": ({"lone/main.cpp": '#include "low/text.h"\n'},
                      "lone/main.cpp:1: includes low/text.h: lone/ includes no other folder"),
            "an allowed header that includes another": (
                {"low/wind_file.cpp": '#include "low/wind_file.h"\n#include "low/text.h"\n'},
                "low/wind_file.cpp:2: includes low/text.h: lone/ may include low/wind_file.h, "
                "which includes no header but low/wind_file.h"),
            "a free folder": ({"top/main.cpp": '#include "tests/helpers.h"\n'},
                              "top/main.cpp:1: includes tests/helpers.h: tests/ stands on no floor"),
            "unplaced folder": ({"extra/new.cpp": "int x;\n"},
                                "extra/: a folder of sources that docs/floors.txt places on no "
                                "floor"),
            "hook declared twice": ({"left/provider.h": "namespace halv {\nvoid RIGHTHOOK(int n);\n}\n"},
                                    "left/provider.h: declares RIGHTHOOK, a hook that "
                                    "right/hooks.h declares"),
            "link table": ({"CMakeLists.txt": CLEAN["CMakeLists.txt"].replace("(top low mid left)",
                                                                                "(top)")},
                           "CMakeLists.txt: halv_uses(top) but its sources include low mid left"),
            "upward by <folder/name.h>": (
                {"mid/reader.cpp": '#include <top/main.h>\n'},
                "mid/reader.cpp:1: includes top/main.h: mid/ stands on floor 2, top/ on floor 4"),
            "upward by a relative path": (
                {"low/text.cpp": '#include "low/text.h"\n#include "../top/main.h"\n'},
                "low/text.cpp:2: includes top/main.h: low/ stands on floor 1, top/ on floor 4"),
            "across by a relative path": (
                {"left/other.cpp": '#include "./../right/caller.h"\n'},
                "left/other.cpp:1: includes right/caller.h: left/ and right/ both stand on "
                "floor 3"),
            "a relative path out of the tree": (
                {"low/text.cpp": '#include "../../outside/x.h"\n'},
                'low/text.cpp:1: includes "../../outside/x.h": a relative path that leaves the '
                "tree"),
            "<../folder/name.h> out of the tree": (
                {"low/text.cpp": '#include <../low/text.h>\n'},
                "low/text.cpp:1: includes <../low/text.h>: a relative path that leaves the tree"),
            "<name.h> of a header beside the file": (
                {"mid/reader.cpp": '#include <reader.h>\n'},
                'mid/reader.cpp:1: includes <reader.h>: <reader.h> names mid/reader.h beside the '
                'file, where the build does not look for a <...> include: write "mid/reader.h"'),
            "a private header from another folder": (
                {"top/other.cpp": '#include "../mid/family.h"\n'},
                "top/other.cpp:1: includes mid/family.h: mid/family.h is private to mid/; other "
                "folders include its interface headers"),
        }
        for name, (changes, expected) in cases.items():
            with self.subTest(name):
                found = faults(changes)
                self.assertTrue(any(f.startswith(expected) for f in found), found)

    def test_includes_found_where_the_build_finds_them(self):
        # beside the file, in the tree's top, or outside the tree
        cases = {
            "a same-folder relative include": {
                "low/text.cpp": '#include "text.h"\n#include "./text.h"\n'},
            "a header of the tree named from above its folder": {
                "mid/other.cpp": '#include "../mid/reader.h"\n#include "../low/text.h"\n'},
            "headers of the system": {"low/text.cpp": ('#include <sys/stat.h>\n#include <vector>\n'
                                                     '#include "libxml/tree.h"\n')},
        }
        for name, changes in cases.items():
            with self.subTest(name):
                self.assertEqual(faults(changes), [])

    def test_folder_absent_from_tree_passed_over(self):
        # top's row and floor stay; its folder is gone
        changes = {path: None for path in CLEAN if path.startswith("top/")}
        changes["CMakeLists.txt"] = CLEAN["CMakeLists.txt"]
        self.assertEqual(faults(changes), [])

    def test_floors_file(self):
        floors = source_scan.Floors(FLOORS)
        self.assertEqual(floors.floor_of, {"low": 1, "mid": 2, "left": 3, "right": 3, "lone": 3,
                                           "top": 4})
        self.assertEqual(floors.hook_headers, ["low/hooks.h", "right/hooks.h"])
        self.assertEqual(floors.allowed, {"lone": {"low/wind_file.h"}})
        with self.assertRaises(ValueError):
            source_scan.Floors("floors low\n")


if __name__ == "__main__":
    unittest.main()
