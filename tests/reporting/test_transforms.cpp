/*
 * Runs XSLT style sheets over a small XML file in a temporary folder and checks which destinations
 * appear, what they hold and what goes to stderr. sheet() builds sheets that write a label and the
 * root's name, so a result tells which sheet wrote it. Some tests hand applyTransforms the pairs
 * directly; others configure a run and let rep_write_outputs produce the XML and apply the sheets.
 * The last test checks the XmlDocument helpers alone.
 */
#include "reporting/xml_document.h"
#include "reporting_test.h"

namespace halv::test {
namespace {

using Transforms = ReportingTest;

// A sheet that writes the root's name, preceded by a label.
std::string sheet(const std::string& label, const std::string& extra = "") {
  // extra stands ahead of the label inside the template. With a root named system, sheet("b:")
  // gives b:system; the text output method keeps out an XML declaration.
  return "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
         "<xsl:output method=\"text\"/>"
         "<xsl:template match=\"/\">" +
         extra + label +
         "<xsl:value-of select=\"name(/*)\"/>"
         "</xsl:template></xsl:stylesheet>\n";
}

TEST_F(Transforms, EachSheetWritesItsDestinationInNameOrder) {
  write_file(tmp.file("out.xml"), "<system/>");
  write_file(tmp.file("b.xsl"), sheet("b:"));
  write_file(tmp.file("a.xsl"), sheet("a:"));
  write_file(tmp.file("n.xsl"), "not a style sheet");
  write_file(tmp.file("keep.txt"), "earlier result");
  testing::internal::CaptureStderr();
  // The list names b.xsl first, yet a.xsl runs first and b.xsl then replaces its a:system in
  // same.txt. Running in list order would leave a:system.
  applyTransforms(
      "out.xml",
      {{"b.xsl", "same.txt"}, {"a.xsl", "same.txt"}, {"n.xsl", "keep.txt"}, {"x.xsl", "none"}}, {});
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(read("same.txt"), "b:system");  // b.xsl runs after a.xsl
  EXPECT_EQ(read("keep.txt"), "earlier result");
  EXPECT_NE(
      err.find("Reporting: style sheet n.xsl could not be applied; keep.txt is left as it was.\n"),
      std::string::npos);
  // x.xsl was never created: a sheet that does not exist is passed over without a message, unlike
  // n.xsl, which exists but cannot be parsed.
  EXPECT_EQ(err.find("x.xsl"), std::string::npos);
  for (const auto& entry : std::filesystem::directory_iterator(tmp.path()))
    EXPECT_EQ(entry.path().filename().string().find(".txt."), std::string::npos);
}

TEST_F(Transforms, SheetsMayNotWriteFilesOrFoldersNorReachOutside) {
  write_file(tmp.file("out.xml"), "<system/>");
  write_file(tmp.file("secret.txt"), "secret");
  // The extra output file makes the whole sheet fail, so its own destination w.txt is not created
  // either.
  write_file(tmp.file("writes.xsl"),
             sheet("x", "<xsl:document href=\"written.txt\" method=\"text\">w</xsl:document>"));
  write_file(tmp.file("folder.xsl"),
             sheet("x", "<xsl:document href=\"made/inner.txt\" method=\"text\">w</xsl:document>"));
  // The label is the entity reference itself. Substituted, it would give secretsystem; left alone
  // it adds nothing, and the sheet still applies.
  write_file(tmp.file("entity.xsl"),
             "<!DOCTYPE xsl:stylesheet [<!ENTITY e SYSTEM \"secret.txt\">]>\n" + sheet("&e;"));
  write_file(tmp.file("net.xsl"),
             sheet("", "<xsl:value-of select=\"document('http://127.0.0.1:9/x.xml')\"/>"));
  std::string imports = sheet("");
  // XSLT wants imports ahead of the stylesheet's other children, so this one is inserted before
  // xsl:output.
  imports.insert(imports.find("<xsl:output"), "<xsl:import href=\"http://127.0.0.1:9/a.xsl\"/>");
  write_file(tmp.file("import.xsl"), imports);
  testing::internal::CaptureStderr();
  applyTransforms("out.xml",
                  {{"writes.xsl", "w.txt"},
                   {"folder.xsl", "f.txt"},
                   {"entity.xsl", "e.txt"},
                   {"net.xsl", "n.txt"},
                   {"import.xsl", "i.txt"}},
                  {});
  applyTransforms("out.xml", {{"writes.xsl", "/tmp/outside.txt"}, {"folder.xsl", "../up.txt"}}, {});
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(exists("written.txt"));
  EXPECT_FALSE(exists("made"));
  EXPECT_FALSE(exists("w.txt"));
  EXPECT_FALSE(exists("f.txt"));
  EXPECT_FALSE(exists("n.txt"));
  EXPECT_FALSE(exists("i.txt"));
  EXPECT_EQ(read("e.txt"), "system");  // the entity is not substituted
  EXPECT_FALSE(std::filesystem::exists(tmp.path().parent_path() / "up.txt"));
  // entity.xsl is not in this list because it does apply.
  for (const char* name : {"writes.xsl", "folder.xsl", "net.xsl", "import.xsl"})
    EXPECT_NE(err.find(std::string("style sheet ") + name + " could not be applied"),
              std::string::npos)
        << name;
  EXPECT_NE(err.find("Reporting: transform destination /tmp/outside.txt is outside the working "
                     "folder and is not written.\n"),
            std::string::npos);
  EXPECT_NE(err.find("transform destination ../up.txt is outside"), std::string::npos);
}

TEST_F(Transforms, TheOutputRunAppliesTheConfiguredSheets) {
  configure(
      "<apply_style_sheet>true</apply_style_sheet><style_sheet>a.xsl</style_sheet>"
      "<style_sheet>missing.xsl</style_sheet>"
      "<transform_destination_file>a.txt</transform_destination_file>");
  write_file(tmp.file("a.xsl"), sheet("a:"));
  rep_write_outputs(nullptr);
  EXPECT_EQ(read("a.txt"), "a:system");
}

// No destination may overwrite a file the run reads, however it is spelt:
// the configuration, the XML file the sheets read, or a style sheet.
TEST_F(Transforms, DestinationsThatTheRunReadsAreRefused) {
  // Sheets and destinations pair up by position: a.xsl with input.xml, b.xsl with ./input.xml,
  // c.xsl with alias.xml, d.xsl with a.xsl and e.xsl with e.txt. The first four must be refused.
  const std::string config =
      "<?xml version=\"1.0\"?>\n<configuration><apply_style_sheet>true</apply_style_sheet>"
      "<style_sheet>a.xsl</style_sheet><style_sheet>b.xsl</style_sheet>"
      "<style_sheet>c.xsl</style_sheet><style_sheet>d.xsl</style_sheet>"
      "<style_sheet>e.xsl</style_sheet>"
      "<transform_destination_file>input.xml</transform_destination_file>"
      "<transform_destination_file>./input.xml</transform_destination_file>"
      "<transform_destination_file>alias.xml</transform_destination_file>"
      "<transform_destination_file>a.xsl</transform_destination_file>"
      "<transform_destination_file>e.txt</transform_destination_file>"
      "</configuration>\n";
  write_file(tmp.file("input.xml"), config);
  // A hard link is the same file under a second name, which a comparison of path texts would not
  // notice.
  std::filesystem::create_hard_link(tmp.file("input.xml"), tmp.file("alias.xml"));
  for (const char* name : {"a.xsl", "b.xsl", "c.xsl", "d.xsl", "e.xsl"})
    write_file(tmp.file(name), sheet(name));
  testing::internal::CaptureStderr();
  rep_write_outputs(nullptr);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(read("input.xml"), config);
  EXPECT_EQ(read("a.xsl"), sheet("a.xsl"));
  EXPECT_EQ(read("e.txt"), "e.xslsystem");  // the others still run
  for (const char* name : {"input.xml", "./input.xml", "alias.xml", "a.xsl"})
    EXPECT_NE(err.find(std::string("Reporting: transform destination ") + name +
                       " is a file this run reads and is not written.\n"),
              std::string::npos)
        << name << err;
  // out.xml was left by the run above. Here it is both the XML read and the destination; finding
  // its root element afterwards shows that e.xslsystem did not replace it.
  applyTransforms("out.xml", {{"e.xsl", "out.xml"}}, {});
  EXPECT_NE(read("out.xml").find("<system"), std::string::npos);
}

TEST_F(Transforms, DocumentHelpers) {
  XmlDocument doc;
  EXPECT_EQ(doc.rootElement(), nullptr);
  doc.create();
  // A node added without a parent becomes the root, and its text does not reach the saved file.
  xmlNodePtr root = doc.addNode(nullptr, "r", "ignored");
  doc.addNode(root, "a", "");
  doc.addNode(root, "b", "x");
  doc.addNode(root, "a", "y");
  EXPECT_EQ(doc.childrenNamed(root, "a").size(), 2u);
  // An empty name selects children of any name, here a, b and a.
  EXPECT_EQ(doc.childrenNamed(root, "").size(), 3u);
  EXPECT_TRUE(doc.childrenNamed(root, "c").empty());
  doc.addStyleSheetLink("s.xsl");
  testing::internal::CaptureStdout();
  doc.printTopLevel();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "r\na\nb\na\n");
  doc.save(tmp.file("d.xml").c_str());
  doc.free();
  EXPECT_EQ(read("d.xml"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<?xml-stylesheet type=\"text/xsl\" href=\"s.xsl\"?>\n"
            "<r>\n  <a/>\n  <b>x</b>\n  <a>y</a>\n</r>\n");
}

}  // namespace
}  // namespace halv::test
