/*
 * Builds and saves an XML tree through libxml2, reads the configuration from one, and runs XSLT
 * style sheets over a saved XML file. XmlDocument holds the raw document pointer without a
 * destructor, so whoever calls create() or loadConfiguration() must also call free(); the nodes it
 * hands out belong to the tree and die with it. The configuration readers look only at direct
 * children of the root. applyTransforms works from files on disk, so a document has to be saved
 * before it is called.
 */
#include "reporting/xml_document.h"

#include <libxml/parser.h>
#include <libxml/xmlstring.h>
#include <libxslt/documents.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <cstdio>
#include <cstring>
#include <fstream>

#include "reporting/output_files.h"

namespace halv {

namespace {

const xmlChar* X(const char* s) { return reinterpret_cast<const xmlChar*>(s); }
const char* C(const xmlChar* s) { return reinterpret_cast<const char*>(s); }

bool isNameStart(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool isNameChar(unsigned char c) {
  return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// Text that XML 1.0 can carry: control characters other than tab, line feed
// and carriage return, and bytes of a text that is not valid UTF-8, become "?".
std::string xmlText(const char* text) {
  std::string out = text ? text : "";
  // Validity is judged for the whole text, not per character: one bad byte turns every byte from
  // 0x80 up into "?". A Latin-1 degree sign in "5 °C" gives "5 ?C", with the length unchanged.
  const bool utf8 = xmlCheckUTF8(X(out.c_str())) != 0;
  for (char& ch : out) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || (!utf8 && c >= 0x80)) ch = '?';
  }
  return out;
}

// The text and CDATA pieces among a node's own children; entity references
// are not expanded.
std::string characterData(xmlNodePtr first) {
  std::string value;
  for (xmlNodePtr n = first; n != nullptr; n = n->next) {
    // Comments and child elements are passed over as well, and the remaining pieces are joined
    // without a separator: "ab", a comment and "cd" give "abcd".
    if ((n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) && n->content != nullptr)
      value += C(n->content);
  }
  return value;
}

bool isElementNamed(xmlNodePtr n, const std::string& name) {
  return n->type == XML_ELEMENT_NODE && name == C(n->name);
}

void writeMalformedMessage(const std::string& fileName) {
  std::fputs("\n QuorvReports: configuration file (", stderr);
  std::fputs(fileName.c_str(), stderr);
  std::fputs(") does\n", stderr);
  std::fputs(" does not appear to be well-formed xml. Quorv report output\n", stderr);
  std::fputs(" will be disabled. Check for errors in your input file, \n", stderr);
  std::fputs(" or perhaps build a new one using the menu option. \n\n", stderr);
  std::fflush(stderr);
}

// Loader for style-sheet imports and document(): the safe options whatever
// libxslt asks for (it asks for entity substitution and DTD loading).
xmlDocPtr safeLoader(const xmlChar* uri, xmlDictPtr dict, int options, void*, xsltLoadType) {
  const int safe = (options & ~(XML_PARSE_NOENT | XML_PARSE_DTDLOAD | XML_PARSE_DTDATTR |
                                XML_PARSE_DTDVALID | XML_PARSE_XINCLUDE)) |
                   kSafeXmlParseOptions;
  xmlParserCtxtPtr parser = xmlNewParserCtxt();
  if (parser == nullptr) return nullptr;
  // The parser's own dictionary is swapped for the caller's because libxslt compares names by
  // pointer and needs them interned in one place. The added reference balances the one that
  // xmlFreeParserCtxt drops below.
  if (dict != nullptr) {
    if (parser->dict != nullptr) xmlDictFree(parser->dict);
    parser->dict = dict;
    xmlDictReference(dict);
  }
  xmlDocPtr doc = xmlCtxtReadFile(parser, C(uri), nullptr, safe);
  xmlFreeParserCtxt(parser);
  return doc;
}

// For the length of a transform run: the safe loader, and security
// preferences forbidding file writes, folder creation and the network, also
// for the imports read while a sheet is parsed.
class XsltSafety {
 public:
  // The default preferences and the loader are global to libxslt, so they affect every transform
  // in the process while this object lives. previous_ keeps the old default for the destructor.
  XsltSafety() : prefs_(xsltNewSecurityPrefs()), previous_(xsltGetDefaultSecurityPrefs()) {
    for (xsltSecurityOption option : {XSLT_SECPREF_WRITE_FILE, XSLT_SECPREF_CREATE_DIRECTORY,
                                      XSLT_SECPREF_READ_NETWORK, XSLT_SECPREF_WRITE_NETWORK})
      xsltSetSecurityPrefs(prefs_, option, xsltSecurityForbid);
    xsltSetDefaultSecurityPrefs(prefs_);
    xsltSetLoaderFunc(safeLoader);
  }
  ~XsltSafety() {
    // Null brings back libxslt's built-in loader, not the one set before, so one object must not
    // be created within the life of another. The default preferences are switched back before
    // prefs_ is freed, so that libxslt is not left with a pointer to freed memory.
    xsltSetLoaderFunc(nullptr);
    xsltSetDefaultSecurityPrefs(previous_);
    xsltFreeSecurityPrefs(prefs_);
  }
  XsltSafety(const XsltSafety&) = delete;
  XsltSafety& operator=(const XsltSafety&) = delete;
  xsltSecurityPrefsPtr prefs() const { return prefs_; }

 private:
  xsltSecurityPrefsPtr prefs_;
  xsltSecurityPrefsPtr previous_;
};

// One transform; true when the destination was written.
bool runTransform(const char* xmlFileName, const std::string& sheet, const std::string& destination,
                  const XsltSafety& safety) {
  // Parsed anew for each sheet, since a transform may alter its source tree, for example by
  // stripping whitespace.
  xmlDocPtr doc = xmlReadFile(xmlFileName, nullptr, kSafeXmlParseOptions);
  if (doc == nullptr) return false;
  ReplacingFile out(destination);
  if (out.stream() == nullptr) {
    xmlFreeDoc(doc);
    return false;
  }
  xmlDocPtr sheetDoc =
      xmlReadFile(sheet.c_str(), nullptr, kSafeXmlParseOptions | XML_PARSE_NOCDATA);
  // On success the style sheet takes over sheetDoc and xsltFreeStylesheet frees it; on failure it
  // stays with the caller, hence the separate release below.
  xsltStylesheetPtr style = sheetDoc ? xsltParseStylesheetDoc(sheetDoc) : nullptr;
  if (style == nullptr) {
    if (sheetDoc != nullptr) xmlFreeDoc(sheetDoc);
    xmlFreeDoc(doc);
    return false;
  }
  bool written = false;
  xsltTransformContextPtr context = xsltNewTransformContext(style, doc);
  if (context != nullptr && xsltSetCtxtSecurityPrefs(safety.prefs(), context) == 0) {
    xmlDocPtr result = xsltApplyStylesheetUser(style, doc, nullptr, nullptr, nullptr, context);
    // A result tree alone does not prove success: after an error or a terminating xsl:message the
    // state is no longer XSLT_STATE_OK. Without commit() the destination keeps its earlier
    // content.
    if (result != nullptr && context->state == XSLT_STATE_OK)
      written = xsltSaveResultToFile(out.stream(), result, style) >= 0 && out.commit();
    if (result != nullptr) xmlFreeDoc(result);
  }
  if (context != nullptr) xsltFreeTransformContext(context);
  xsltFreeStylesheet(style);
  xmlFreeDoc(doc);
  return written;
}

}  // namespace

std::string xmlElementName(std::string_view text) {
  std::string name;
  // "2nd floor" becomes "2nd_floor" and then "_2nd_floor"; an empty text becomes "_". Replacement
  // goes byte by byte, so a two-byte UTF-8 letter gives "__", and different texts can end up with
  // the same name.
  for (char ch : text) name += isNameChar(static_cast<unsigned char>(ch)) ? ch : '_';
  if (name.empty() || !isNameStart(static_cast<unsigned char>(name.front()))) name.insert(0, "_");
  return name;
}

void XmlDocument::create() {
  document = xmlNewDoc(X("1.0"));
  if (document == nullptr) {
    std::fputs("Document not created.\n", stderr);
    std::fflush(stderr);
  }
}

xmlNodePtr XmlDocument::addNode(xmlNodePtr parent, const char* name, const char* text) {
  if (document == nullptr) return nullptr;
  const std::string elementName = xmlElementName(name ? name : "");
  if (parent == nullptr) {
    xmlNodePtr root = xmlNewDocNode(document, nullptr, X(elementName.c_str()), nullptr);
    // xmlDocSetRootElement returns the root it replaced, or null the first time. Freeing it
    // invalidates node pointers taken from the old tree.
    if (root != nullptr) xmlFreeNode(xmlDocSetRootElement(document, root));
    return root;
  }
  const std::string content = xmlText(text);
  // xmlNewTextChild takes the content literally, so "a & b" survives, whereas xmlNewChild would
  // look for entity references in it. Null content makes an element without a text node.
  return xmlNewTextChild(parent, nullptr, X(elementName.c_str()),
                         content.empty() ? nullptr : X(content.c_str()));
}

void XmlDocument::setProperty(xmlNodePtr node, const char* name, const char* value) {
  if (node == nullptr) return;
  xmlNewProp(node, X(xmlElementName(name ? name : "").c_str()), X(xmlText(value).c_str()));
}

xmlNodePtr XmlDocument::rootElement() const {
  return document == nullptr ? nullptr : xmlDocGetRootElement(document);
}

std::vector<xmlNodePtr> XmlDocument::childrenNamed(xmlNodePtr node, const char* name) const {
  std::vector<xmlNodePtr> found;
  if (node == nullptr) return found;
  const bool every = name == nullptr || *name == '\0';
  for (xmlNodePtr child = node->children; child != nullptr; child = child->next) {
    // libxml2 names text and comment nodes "text" and "comment", so even a search by name can
    // return nodes that are not elements. Callers that need elements must check the type.
    if (every || (child->name != nullptr && std::strcmp(C(child->name), name) == 0))
      found.push_back(child);
  }
  return found;
}

void XmlDocument::save(const char* fileName) {
  if (document == nullptr || fileName == nullptr) return;
  ReplacingFile file(fileName);
  // libxml2 writes by file name, so the stream on the scratch file is closed first. Each early
  // return skips commit().
  if (!file.closeStream()) return;
  if (xmlSaveFormatFileEnc(file.scratchName().c_str(), document, "UTF-8", 1) < 0) return;
  file.commit();
}

void XmlDocument::free() {
  if (document != nullptr) xmlFreeDoc(document);
  document = nullptr;
}

void XmlDocument::addStyleSheetLink(const std::string& reference) {
  xmlNodePtr root = rootElement();
  if (root == nullptr) return;
  const std::string text = "type=\"text/xsl\" href=\"" + xmlText(reference.c_str()) + "\"";
  xmlNodePtr instruction = xmlNewDocPI(document, X("xml-stylesheet"), X(text.c_str()));
  if (instruction != nullptr) xmlAddPrevSibling(root, instruction);
}

void XmlDocument::printTopLevel() {
  cursor = rootElement();
  if (cursor == nullptr) return;
  std::printf("%s\n", C(cursor->name));
  std::fflush(stdout);
  for (cursor = cursor->children; cursor != nullptr; cursor = cursor->next) {
    std::printf("%s\n", C(cursor->name));
    std::fflush(stdout);
  }
}

void XmlDocument::loadConfiguration(const std::string& fileName) {
  // The old pointer is dropped, not freed, so call free() first when a document is still held.
  document = nullptr;
  {
    // A file that cannot be opened returns silently with document null; only one that opens but
    // does not parse gets the malformed message.
    std::ifstream probe(fileName);
    if (!probe) return;
    probe.close();
    if (probe.fail()) return;
  }
  document = xmlReadFile(fileName.c_str(), nullptr, kSafeXmlParseOptions);
  if (document == nullptr) {
    writeMalformedMessage(fileName);
    return;
  }
  xmlNodePtr root = rootElement();
  if (root == nullptr || std::strcmp(C(root->name), "configuration") != 0) {
    std::fputs("input.xml document of the wrong type, root node != configuration", stderr);
    std::fflush(stderr);
    free();
  }
}

std::string XmlDocument::childText(const std::string& name) const {
  xmlNodePtr root = rootElement();
  if (root == nullptr) return "";
  for (xmlNodePtr n = root->children; n != nullptr; n = n->next) {
    if (!isElementNamed(n, name)) continue;
    std::string value = characterData(n->children);
    // An element without character data does not end the search: an empty element followed by one
    // holding "x" gives "x".
    if (!value.empty()) return value;
  }
  return "";
}

void XmlDocument::childTexts(const std::string& name, std::vector<std::string>& values) const {
  xmlNodePtr root = rootElement();
  if (root == nullptr) return;
  for (xmlNodePtr n = root->children; n != nullptr; n = n->next) {
    if (!isElementNamed(n, name)) continue;
    std::string value = characterData(n->children);
    if (!value.empty()) values.push_back(std::move(value));
  }
}

void XmlDocument::childTextSet(const std::string& name, std::set<std::string>& values) const {
  std::vector<std::string> list;
  childTexts(name, list);
  values.insert(list.begin(), list.end());
}

std::string XmlDocument::childAttribute(const char* element, const char* attribute) const {
  xmlNodePtr root = rootElement();
  if (root == nullptr) return "";
  for (xmlNodePtr n = root->children; n != nullptr; n = n->next) {
    if (!isElementNamed(n, element)) continue;
    for (xmlAttrPtr a = n->properties; a != nullptr; a = a->next) {
      if (std::strcmp(C(a->name), attribute) == 0) return characterData(a->children);
    }
    // The search ends at the first element of that name, even when a later one has the attribute;
    // childText, by contrast, moves on.
    return "";
  }
  return "";
}

void applyTransforms(const char* xmlFileName, std::map<std::string, std::string> transforms,
                     std::vector<std::string> readFiles) {
  // The list is complete before the first transform runs, including sheets whose destination is
  // "none", so an early transform cannot overwrite a sheet that a later one still needs.
  readFiles.push_back(xmlFileName);
  for (const auto& entry : transforms) readFiles.push_back(entry.first);
  XsltSafety safety;
  for (const auto& [sheet, destination] : transforms) {
    if (destination == "none") continue;
    if (!staysInWorkingFolder(destination)) {
      refusePath("transform destination", destination);
      continue;
    }
    if (isOneOf(destination, readFiles)) {
      refuseReadFile("transform destination", destination);
      continue;
    }
    if (!runTransform(xmlFileName, sheet, destination, safety)) {
      std::fprintf(stderr,
                   "Reporting: style sheet %s could not be applied; %s is left as it was.\n",
                   sheet.c_str(), destination.c_str());
      std::fflush(stderr);
    }
  }
}

}  // namespace halv
