#pragma once

#include <list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/storage/format_error.h"

namespace kk {

/// An XML element with its attributes, text and child elements. Comments are dropped, and no
/// entity but XML's own is ever expanded.
///
///     XmlElement board = XmlElement::Parse(assets::Read("blocks/board.xml"));
///     board.Child("Score").text = "120";
///     board.Child("Bombs").Add("Bomb").SetAttribute("row", "3");
///     store::SetString("Board", board.Dump());
struct XmlElement {
  std::string name;
  std::string text = {};
  std::vector<std::pair<std::string, std::string>> attributes = {};
  /// A list, so that adding a child leaves references to the others good.
  std::list<XmlElement> children = {};

  /// The document's root. Throws `FormatError`, saying where the text goes wrong.
  static XmlElement Parse(std::string_view document);
  /// Indented text, with no XML declaration.
  std::string Dump() const;

  /// The first child of that name, or null.
  const XmlElement* FindChild(std::string_view childName) const;
  /// The first child of that name. Throws `FormatError` when there is none.
  const XmlElement& Child(std::string_view childName) const;
  XmlElement& Child(std::string_view childName);
  /// Appends a child and returns it.
  XmlElement& Add(std::string childName, std::string childText = {});

  /// Throws `FormatError` when there is none.
  const std::string& Attribute(std::string_view key) const;
  XmlElement& SetAttribute(std::string_view key, std::string value);

  /// The text, or an attribute, as a decimal whole number. Throws `FormatError` when it is not.
  int AsInt() const;
  int IntAttribute(std::string_view key) const;

  bool operator==(const XmlElement&) const = default;
};

}  // namespace kk
