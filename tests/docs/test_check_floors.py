"""The floor check (docs/check_floors.py) on small trees written here."""

import os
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
                     "/*\n#include \"tests/no.h\"\n*/\nvoid LOWHOOK(int& s) { s = 0; }\n"),
    "low/wind_file.h": "#pragma once\n",
    "low/wind_file.cpp": '#include "low/wind_file.h"\n#include <cstdio>\n',
    "lone/main.cpp": '#include "lone/wind.h"\n#include "low/wind_file.h"\n',
    "top/driver.cpp": '#include "mid/reader.h"\n',
    "tests/anything.cpp": ('#include "top/main.h"\n#include "lone/wind.h"\n'
                           '#include "mid/family.h"\n'),
    "CMakeLists.txt": ("halv_uses(low)\nhalv_uses(mid low)\nhalv_uses(left mid right)\n"
                       "halv_uses(right mid)\nhalv_uses(top mid left)\n"),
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
            "link table": ({"CMakeLists.txt": CLEAN["CMakeLists.txt"].replace("(top mid left)",
                                                                                "(top)")},
                           "CMakeLists.txt: halv_uses(top ) but its sources include mid left"),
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
