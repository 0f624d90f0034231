/*
 * Turns XML text into a tree of plain XmlElement values and back, leaving the syntax to pugixml.
 * Parse loads the text and Decode copies the nodes out; Dump builds a pugixml tree with Encode and
 * prints it. Lookups and number reads use only the copied tree.
 */
#include "engine/storage/xml.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <pugixml.hpp>
#include <sstream>

namespace kk {
namespace {

XmlElement Decode(pugi::xml_node node, int depth) {
  // The root has depth 0. The limit bounds the recursion, so deeply nested text ends in an error
  // and not in a stack overflow.
  if (depth > kMaxDocumentDepth) throw FormatError("XML: nested too deeply");
  XmlElement element{node.name()};
  for (pugi::xml_attribute attribute : node.attributes()) {
    element.attributes.emplace_back(attribute.name(), attribute.value());
  }
  for (pugi::xml_node child : node) {
    if (child.type() == pugi::node_element) {
      element.children.push_back(Decode(child, depth + 1));
    } else {
      // The pieces of text around child elements are joined: <a>x<b/>y</a> gives "xy", and Encode
      // writes it back ahead of the children.
      element.text += child.value();
    }
  }
  return element;
}

void Encode(const XmlElement& element, pugi::xml_node parent) {
  pugi::xml_node node = parent.append_child(element.name.c_str());
  for (const auto& [key, value] : element.attributes) {
    node.append_attribute(key.c_str()) = value.c_str();
  }
  if (!element.text.empty()) node.text() = element.text.c_str();
  for (const XmlElement& child : element.children) Encode(child, node);
}

int ParseInt(const std::string& text, std::string_view place) {
  constexpr const char* kBlanks = " \t\r\n";
  // Trims blanks at both ends: " 12 " leaves "12". For empty or blank text both searches find
  // nothing, `begin` lands on the end of the text and `max` keeps `end` from falling before it, so
  // the range is empty and the parse fails.
  const char* begin = text.data() + std::min(text.find_first_not_of(kBlanks), text.size());
  const char* end = std::max(begin, text.data() + (text.find_last_not_of(kBlanks) + 1));
  int number = 0;
  const auto [stop, error] = std::from_chars(begin, end, number);
  // `stop != end` refuses trailing characters, as in "12px". A number too large for an int sets
  // `error`, and so does a leading plus sign. The message quotes at most 40 characters of the
  // text.
  if (error != std::errc() || stop != end) {
    throw FormatError(fmt::format("XML: {} is \"{:.40}\", not a whole number", place, text));
  }
  return number;
}

}  // namespace

XmlElement XmlElement::Parse(std::string_view document) {
  pugi::xml_document tree;
  const auto result =
      tree.load_buffer(document.data(), document.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!result) {
    throw FormatError(fmt::format("XML: {} at byte {}", result.description(), result.offset));
  }
  return Decode(tree.document_element(), 0);
}

std::string XmlElement::Dump() const {
  pugi::xml_document tree;
  Encode(*this, tree);
  std::ostringstream out;
  tree.save(out, "  ", pugi::format_indent | pugi::format_no_declaration);
  std::string document = out.str();
  if (document.ends_with('\n')) document.pop_back();
  return document;
}

const XmlElement* XmlElement::FindChild(std::string_view childName) const {
  const auto child = std::ranges::find(children, childName, &XmlElement::name);
  return child == children.end() ? nullptr : &*child;
}

const XmlElement& XmlElement::Child(std::string_view childName) const {
  if (const XmlElement* child = FindChild(childName)) return *child;
  throw FormatError(fmt::format("XML: <{}> has no <{}>", name, childName));
}

XmlElement& XmlElement::Child(std::string_view childName) {
  // The cast removes only the const that `as_const` added, as this overload runs on an element
  // that is not const.
  return const_cast<XmlElement&>(std::as_const(*this).Child(childName));
}

XmlElement& XmlElement::Add(std::string childName, std::string childText) {
  return children.emplace_back(XmlElement{std::move(childName), std::move(childText)});
}

const std::string& XmlElement::Attribute(std::string_view key) const {
  for (const auto& [candidate, value] : attributes) {
    if (candidate == key) return value;
  }
  throw FormatError(fmt::format("XML: <{}> has no attribute {}", name, key));
}

XmlElement& XmlElement::SetAttribute(std::string_view key, std::string value) {
  // A present key keeps its place in the order; a new one goes to the end.
  const auto found = std::ranges::find_if(attributes, [&](auto& pair) { return pair.first == key; });
  (found == attributes.end() ? attributes.emplace_back(key, "") : *found).second = std::move(value);
  return *this;
}

int XmlElement::AsInt() const { return ParseInt(text, name); }

int XmlElement::IntAttribute(std::string_view key) const { return ParseInt(Attribute(key), key); }

}  // namespace kk
