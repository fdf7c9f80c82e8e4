"""The scan behind the tables of docs/maintaining.md and docs/entry_points.md,
on small sources written here, and the documents' markers."""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.environ.get("HALV_SOURCE_DIR",
                                               os.path.join(os.path.dirname(__file__), "..", "..")),
                                "docs"))

import make_maintaining as mm  # noqa: E402
import source_scan  # noqa: E402

SOURCE = r'''
#include "common/units.h"
#include "model/geometry_stores.h"  // "dialogue/x.h" in a comment is no include
#define TWICE(x) \
  void x##TWICE() {}

namespace halv {

namespace {
void HELPER(int a) { if (a) { a = 1; } }
const StoreReset reset_stores{[] { Store = {}; }};
const char* kText = "void FAKE() { ";
}  // namespace

/* void COMMENTED() { } */
// void ALSO_COMMENTED() {
void GEOREAD(int unit, std::string_view name,
             int& status) {
  status = 0;
}

int Reader::EGETW(int& pos) const { return pos; }

void DECLARED(int unit);
static void LOCAL_STATIC() {}
std::vector<int> MAKELIST(const std::vector<int>& in) { return in; }
inline constexpr auto kTable = make(1, 2);

}  // namespace halv
'''


class Scan(unittest.TestCase):
    def test_definitions_and_declarations(self):
        definitions, declarations, includes = source_scan.scan_text(SOURCE)
        found = {name: (line, local) for name, line, local in definitions}
        # name: (line of the body's brace, local to the file)
        self.assertEqual(found, {
            "HELPER": (10, True),
            "GEOREAD": (18, False),
            "Reader::EGETW": (22, False),
            "LOCAL_STATIC": (25, True),
            "MAKELIST": (26, False),
        })
        self.assertEqual([name for name, _, _ in declarations], ["DECLARED"])
        self.assertEqual(includes, [(2, "common/units.h"), (3, "model/geometry_stores.h")])

    def test_upper_case_names(self):
        cases = {"GEOREAD": True, "DOT3": True, "AGT_RD": True, "CLRMODEL": True,
                 "AIM2_reset": False, "open_unit": False, "X": False, "_A": False}
        for name, upper in cases.items():
            self.assertEqual(bool(mm.UPPER_NAME.match(name)), upper, name)


class Document(unittest.TestCase):
    def test_tables_replaced_between_markers_only(self):
        document = ("# Title\nhand text\n<!-- begin generated: hooks -->\nold row\n"
                    "<!-- end generated: hooks -->\nmore hand text\n")
        new = mm.rewritten(document, {"hooks": ["| a |", "| b |"]})
        self.assertEqual(new, "# Title\nhand text\n<!-- begin generated: hooks -->\n| a |\n"
                              "| b |\n<!-- end generated: hooks -->\nmore hand text\n")
        self.assertEqual(mm.rewritten(new, {"hooks": ["| a |", "| b |"]}), new)

    def test_broken_markers_refused(self):
        hooks = "<!-- begin generated: hooks -->\n<!-- end generated: hooks -->\n"
        for document in ("<!-- begin generated: hooks -->\nrow\n",
                         "<!-- begin generated: nothing -->\n<!-- end generated: nothing -->\n",
                         # a table of the other document, and one given twice
                         hooks + "<!-- begin generated: entry-points -->\n"
                                 "<!-- end generated: entry-points -->\n",
                         hooks + hooks,
                         # the document's table gone
                         "# Title\nhand text only\n"):
            with self.assertRaises(SystemExit, msg=document):
                mm.rewritten(document, {"hooks": []})


if __name__ == "__main__":
    unittest.main()
