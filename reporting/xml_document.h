// The reporting facility's handle on one libxml2 document, and the
// style-sheet transforms of out.xml.
//
// Every document is parsed without network access, without entity
// substitution and without loading a DTD; style sheets run with security
// preferences that forbid writing files, creating folders and the network.
#pragma once

#include <libxml/tree.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace halv {

// libxml2 options for every document the facility reads.
constexpr int kSafeXmlParseOptions = XML_PARSE_NONET;

// A valid XML element name for a text: characters other than letters,
// digits, "_", "-" and "." become "_", and a name that then does not begin
// with a letter or "_" gets a leading "_".
std::string xmlElementName(std::string_view text);

struct XmlDocument {
  xmlDocPtr document = nullptr;
  xmlNodePtr cursor = nullptr;

  // A new document of XML version 1.0; "Document not created." on standard
  // error when libxml2 gives none.
  void create();
  // Without a parent: the root element (text ignored). With one: a last child
  // holding the text, escaped as plain text; an empty text gives an empty
  // element. Names are made valid (xmlElementName).
  xmlNodePtr addNode(xmlNodePtr parent, const char* name, const char* text);
  void setProperty(xmlNodePtr node, const char* name, const char* value);
  xmlNodePtr rootElement() const;
  // The node's children whose name is the given one; every child for "".
  std::vector<xmlNodePtr> childrenNamed(xmlNodePtr node, const char* name) const;
  // Indented UTF-8 with an XML declaration, written beside the file and
  // renamed over it when complete.
  void save(const char* fileName);
  void free();
  // A leading xml-stylesheet processing instruction; needs a root element.
  void addStyleSheetLink(const std::string& reference);
  // Debug aid: the names of the root and of its children on standard output.
  void printTopLevel();

  // Configuration reading.
  void loadConfiguration(const std::string& fileName);
  // Character data of the first root child of that name that has any.
  std::string childText(const std::string& name) const;
  void childTexts(const std::string& name, std::vector<std::string>& values) const;
  void childTextSet(const std::string& name, std::set<std::string>& values) const;
  // The attribute of the first root child of that name; "" when absent.
  std::string childAttribute(const char* element, const char* attribute) const;
};

// Applies each style sheet of the table (sheet -> destination, "none" for no
// destination) to a fresh parse of the saved XML file, in the table's order.
// A destination is written beside itself and renamed when the transform has
// succeeded; a failed transform leaves the earlier file and says so on
// standard error. A destination that is a file the run reads (the XML file,
// a style sheet of the table or one of readFiles) is refused.
void applyTransforms(const char* xmlFileName, std::map<std::string, std::string> transforms,
                     std::vector<std::string> readFiles);

}  // namespace halv
