#include "gbxml/gbxml_elements.h"

#include <fcntl.h>
#include <libxml/xmlreader.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

#include "common/fixed_text.h"
#include "common/paths.h"

namespace halv {

namespace {

// Never the network, no DTD, no entity substitution; CDATA as plain text.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOCDATA;

// The reader's text in place (it stays valid until the reader moves on).
std::string_view text_of(const xmlChar* s) {
  return s == nullptr ? std::string_view() : std::string_view(reinterpret_cast<const char*>(s));
}

enum class NodeKind { Start, End, Text };

// The kind of the reader's node; none for comments, processing
// instructions, the document type and entity references, which are passed
// over.
std::optional<NodeKind> node_kind(xmlTextReaderPtr r) {
  switch (xmlTextReaderNodeType(r)) {
    case XML_READER_TYPE_ELEMENT:
      return NodeKind::Start;
    case XML_READER_TYPE_END_ELEMENT:
      return NodeKind::End;
    case XML_READER_TYPE_TEXT:
    case XML_READER_TYPE_CDATA:
    case XML_READER_TYPE_WHITESPACE:
    case XML_READER_TYPE_SIGNIFICANT_WHITESPACE:
      return NodeKind::Text;
    default:
      return std::nullopt;
  }
}

}  // namespace

std::string GbxmlElement::attribute(std::string_view name) const {
  for (const auto& [n, v] : attributes)
    if (n == name) return v;
  return {};
}

bool GbxmlElement::has_attribute(std::string_view name) const {
  for (const auto& a : attributes)
    if (a.first == name) return true;
  return false;
}

struct GbxmlElements::Node {
  NodeKind kind = NodeKind::Text;
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;
  std::string text;
  bool empty = false;
  int depth = 0;
  int line = 0;
};

struct GbxmlElements::Impl {
  xmlTextReaderPtr reader = nullptr;
  int fd = -1;
  Node node;  // the node read last, and the one after an element's start
  Node inner;
  std::string text;  // an element's text as it is gathered
  std::optional<Node> pending_node;
  std::optional<GbxmlElement> pending_element;
  std::string first_error;
  int first_error_line = 0;
  // The file's bytes read ahead in large blocks: the parser asks for a few
  // kilobytes at a time.
  std::unique_ptr<char[]> bytes;
  std::size_t at = 0;
  std::size_t held = 0;

  ~Impl() {
    if (reader != nullptr) xmlFreeTextReader(reader);
    if (fd >= 0) close(fd);
  }

  static constexpr std::size_t kReadBlock = 64 * 1024;

  // The parser's input: len bytes, fewer only at the end of the file (as a
  // read of a plain file gives them, so that the parser takes the file in
  // the same pieces); 0 at the end, -1 on a read error.
  static int on_read(void* self, char* out, int len) {
    auto* impl = static_cast<Impl*>(self);
    std::size_t done = 0;
    const auto wanted = static_cast<std::size_t>(std::max(len, 0));
    while (done < wanted) {
      if (impl->at == impl->held) {
        if (!impl->bytes) impl->bytes = std::make_unique_for_overwrite<char[]>(kReadBlock);
        ssize_t got = 0;
        do {
          got = ::read(impl->fd, impl->bytes.get(), kReadBlock);
        } while (got < 0 && errno == EINTR);
        if (got < 0) return done > 0 ? static_cast<int>(done) : -1;
        impl->at = 0;
        impl->held = static_cast<std::size_t>(got);
        if (got == 0) break;
      }
      const std::size_t n = std::min(impl->held - impl->at, wanted - done);
      std::memcpy(out + done, impl->bytes.get() + impl->at, n);
      impl->at += n;
      done += n;
    }
    return static_cast<int>(done);
  }

  static void on_error(void* self, xmlErrorPtr error) {
    auto* impl = static_cast<Impl*>(self);
    if (error == nullptr || error->level < XML_ERR_ERROR || !impl->first_error.empty()) return;
    impl->first_error = clean(error->message == nullptr ? "not well-formed" : error->message);
    impl->first_error_line = error->line;
  }
};

GbxmlElements::GbxmlElements() : impl_(std::make_unique<Impl>()) {}
GbxmlElements::~GbxmlElements() = default;

bool GbxmlElements::open(const std::string& path) {
  impl_ = std::make_unique<Impl>();
  error_.clear();
  error_line_ = 0;
  refusal_.clear();
  // The file is opened here and handed over as a descriptor, so that its
  // name is only ever a file name (never a URL or standard input); a link
  // on the way is followed as for every file the run opens.
  impl_->fd = open_walked(path, O_RDONLY, 0, refusal_);
  if (impl_->fd < 0) return false;
  impl_->reader =
      xmlReaderForIO(&Impl::on_read, nullptr, impl_.get(), nullptr, nullptr, kParseOptions);
  if (impl_->reader == nullptr) return false;
  xmlTextReaderSetStructuredErrorHandler(impl_->reader, &Impl::on_error, impl_.get());
  return true;
}

bool GbxmlElements::advance() {
  xmlTextReaderPtr r = impl_->reader;
  if (r == nullptr) return false;
  const int status = xmlTextReaderRead(r);
  if (status == 1) return true;
  if (status < 0 || !impl_->first_error.empty()) {
    error_ = impl_->first_error.empty() ? std::string("not well-formed") : impl_->first_error;
    error_line_ =
        impl_->first_error.empty() ? xmlTextReaderGetParserLineNumber(r) : impl_->first_error_line;
  }
  return false;
}

bool GbxmlElements::read_node(Node& node) {
  xmlTextReaderPtr r = impl_->reader;
  for (;;) {
    if (!advance()) return false;
    const std::optional<NodeKind> kind = node_kind(r);
    if (!kind) continue;
    // The node's buffers are kept for the next node read into it.
    node.kind = *kind;
    node.name.clear();
    node.attributes.clear();
    node.text.clear();
    node.empty = false;
    node.line = xmlTextReaderGetParserLineNumber(r);
    node.depth = xmlTextReaderDepth(r);
    switch (node.kind) {
      case NodeKind::Start:
        node.name.assign(text_of(xmlTextReaderConstLocalName(r)));
        node.empty = xmlTextReaderIsEmptyElement(r) == 1;
        while (xmlTextReaderMoveToNextAttribute(r) == 1)
          node.attributes.emplace_back(clean(text_of(xmlTextReaderConstName(r))),
                                       clean(text_of(xmlTextReaderConstValue(r))));
        xmlTextReaderMoveToElement(r);
        return true;
      case NodeKind::End:
        node.name.assign(text_of(xmlTextReaderConstLocalName(r)));
        return true;
      case NodeKind::Text:
        node.text.assign(text_of(xmlTextReaderConstValue(r)));
        return true;
    }
  }
}

bool GbxmlElements::next_node(Node& node) {
  if (impl_->pending_node) {
    node = std::move(*impl_->pending_node);
    impl_->pending_node.reset();
    return true;
  }
  return read_node(node);
}

bool GbxmlElements::next(GbxmlElement& element) {
  if (impl_->pending_element) {
    element = std::move(*impl_->pending_element);
    impl_->pending_element.reset();
    return true;
  }
  Node& node = impl_->node;
  do {
    if (!next_node(node)) return false;
  } while (node.kind == NodeKind::Text);

  element.attributes.clear();
  element.text.clear();
  element.leaf = true;
  element.line = node.line;
  element.depth = node.depth;
  if (node.kind == NodeKind::End) {
    element.tag.clear();
    element.tag.push_back('/');
    element.tag += node.name;
    return true;
  }
  element.tag = node.name;
  element.attributes.swap(node.attributes);
  if (node.empty) return true;
  std::string& text = impl_->text;
  text.clear();
  Node& inner = impl_->inner;
  while (next_node(inner)) {
    if (inner.kind == NodeKind::Text) {
      text += inner.text;
      continue;
    }
    // Its end: an element of text alone. Anything else is its first child.
    element.leaf = inner.kind == NodeKind::End;
    if (!element.leaf) impl_->pending_node = inner;
    element.text = clean(text);
    return true;
  }
  return false;
}

void GbxmlElements::skip_rest(const GbxmlElement& start) {
  if (start.leaf || start.tag.starts_with("/")) return;
  int depth = 1;
  if (impl_->pending_element) {
    GbxmlElement e;
    next(e);
    if (e.tag.starts_with("/")) {
      --depth;
    } else if (!e.leaf) {
      ++depth;
    }
  }
  // Only the nesting counts: an element that holds text alone opens and
  // closes again, an empty one never opens.
  if (depth > 0 && impl_->pending_node) {
    const Node& node = *impl_->pending_node;
    if (node.kind == NodeKind::Start && !node.empty) ++depth;
    if (node.kind == NodeKind::End) --depth;
    impl_->pending_node.reset();
  }
  while (depth > 0 && advance()) {
    const std::optional<NodeKind> kind = node_kind(impl_->reader);
    if (kind == NodeKind::Start && xmlTextReaderIsEmptyElement(impl_->reader) != 1) ++depth;
    if (kind == NodeKind::End) --depth;
  }
}

void GbxmlElements::put_back(GbxmlElement element) { impl_->pending_element = std::move(element); }

std::string GbxmlElements::clean(std::string_view text) {
  // Most texts hold nothing to take out: they are only trimmed.
  const auto plain = [](char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return c >= 0x20 && c != 0x7f && c != 0xc2;
  };
  if (std::all_of(text.begin(), text.end(), plain)) return std::string(trim(text));
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\t' || c == '\n' || c == '\r') {
      out.push_back(' ');
    } else if (c < 0x20 || c == 0x7f) {
      continue;
    } else if (c == 0xc2 && i + 1 < text.size() &&
               static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(text[i + 1]) <= 0x9f) {
      ++i;  // a C1 control character, two bytes in UTF-8
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  const std::string_view kept = trim(out);
  if (kept.size() == out.size()) return out;
  return std::string(kept);
}

}  // namespace halv
