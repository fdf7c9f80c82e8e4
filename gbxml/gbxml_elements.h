// A gbXML file as a stream of elements, one at a time, in document order,
// read with libxml2's streaming reader. The network is never used, no DTD is
// loaded and no entity is substituted beyond the predefined ones and
// character references; the file may be in any encoding libxml2 detects
// (UTF-8, UTF-16 with or without a byte-order mark, ...) and laid out in any
// way: what counts is the elements, not the lines.
//
// An element whose content holds no element is one item with its text (as a
// pretty-printed line "<Name>Room A</Name>" is); any other element gives its
// start and, later, its end ("/Space"). Names are taken without a namespace
// prefix. Every text and attribute value comes with its control characters
// taken out (tabs and line ends become blanks) and its surrounding blanks
// trimmed, so that nothing from the file can act on the terminal.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace halv {

struct GbxmlElement {
  std::string tag;  // the element's name; "/" and the name for an end
  std::vector<std::pair<std::string, std::string>> attributes;  // in the order written
  std::string text;                                             // the element's own text
  bool leaf = true;  // no end item follows (the element holds no element)
  int depth = 0;     // 0 for the document's root element, 1 for its children, ...
  int line = 0;      // where it starts in the file

  // The value of the attribute of that name; empty when there is none.
  std::string attribute(std::string_view name) const;
  bool has_attribute(std::string_view name) const;
};

class GbxmlElements {
 public:
  GbxmlElements();
  ~GbxmlElements();
  GbxmlElements(const GbxmlElements&) = delete;
  GbxmlElements& operator=(const GbxmlElements&) = delete;

  // Opens the file; false when it cannot be read (refusal() then names a
  // link on the way that is not followed, where one is why).
  bool open(const std::string& path);
  const std::string& refusal() const { return refusal_; }
  // The next element; false at the end of the document or at an error.
  bool next(GbxmlElement& element);
  // Gives the element back, to be returned by the next call of next().
  void put_back(GbxmlElement element);
  // Passes over the rest of the element whose start was given last, up to
  // and with its end (nothing for a leaf or an end).
  void skip_rest(const GbxmlElement& start);
  // After next() gave false: the parser's message (empty at a normal end)
  // and the line it names.
  const std::string& error() const { return error_; }
  int error_line() const { return error_line_; }

  // The text with control characters removed (tabs, carriage returns and
  // line feeds become blanks) and surrounding blanks trimmed.
  static std::string clean(std::string_view text);

 private:
  struct Node;
  bool advance();  // the reader's next node; false at the end or an error
  bool read_node(Node& node);
  bool next_node(Node& node);

  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string error_;
  int error_line_ = 0;
  std::string refusal_;
};

}  // namespace halv
