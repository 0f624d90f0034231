/*
 * Checks that records survive a trip through JSON text, that XML can be edited and written back,
 * and that MD5 gives known digests. Save and Tube list their members in Fields, which ToJson and
 * FromJson both walk, so one list serves writing and reading. Bad input has to end in a
 * FormatError whose message names the trouble, whether the parser or the later conversion finds
 * it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/storage/json_record.h"
#include "engine/storage/md5.h"
#include "engine/storage/xml.h"

namespace kk {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

enum class Mode { Calm, Timed };

struct Tube {
  std::vector<int> colours;

  void Fields(auto&& field) { field("colours", colours); }
};

struct Save {
  int coins = 100;
  float fill = 0;
  Mode mode = Mode::Calm;
  std::string name;
  std::vector<bool> owned;
  std::vector<Tube> tubes;
  std::optional<Tube> held;

  // The order of these calls is the order of members in the text, and the names are the keys, so
  // renaming or reordering one changes what is written.
  void Fields(auto&& field) {
    field("coins", coins);
    field("fill", fill);
    field("mode", mode);
    field("name", name);
    field("owned", owned);
    field("tubes", tubes);
    field("held", held);
  }
};

std::string Repeated(std::string_view text, int count) {
  std::string result;
  while (count-- > 0) result += text;
  return result;
}

TEST(Json, ARecordIsWrittenCompactlyInFieldOrderAndReadsBack) {
  // The enum is written as its number, the empty optional as null, and 0.1f as 0.1 rather than
  // with the digits a double would show.
  const Save save{7, 0.1f, Mode::Timed, "Zoë \"1\"", {true, false}, {{{1, 2}}, {}}, {}};
  const std::string text = ToJson(save).Dump();
  EXPECT_EQ(text, R"({"coins":7,"fill":0.1,"mode":1,"name":"Zoë \"1\"","owned":[true,false],)"
                  R"("tubes":[{"colours":[1,2]},{"colours":[]}],"held":null})");
  EXPECT_EQ(ToJson(FromJson<Save>(Json::Parse(text))).Dump(), text);
}

TEST(Json, MissingMembersKeepTheirDefaultsAndUnknownOnesAreIgnored) {
  // A whole number written as 1.0 is accepted for the enum, and a null for the name is no error.
  const auto save = FromJson<Save>(Json::Parse(R"({"fill":2,"mode":1.0,"name":null,"x":[]})"));
  EXPECT_EQ(save.coins, 100);
  EXPECT_EQ(save.fill, 2);
  EXPECT_EQ(save.mode, Mode::Timed);
}

TEST(Json, MembersAreReplacedInPlaceAndAbsentOnesReadAsNull) {
  Json json;
  // Setting "b" again changes its value but keeps its place before "a".
  json.Set("b", 1).Set("a", Json().Add("x").Add({})).Set("b", {});
  EXPECT_EQ(json.Dump(), R"({"b":null,"a":["x",null]})");
  EXPECT_TRUE(json.Has("b"));
  EXPECT_FALSE(json.Has("c"));
  EXPECT_TRUE(json["c"]["d"][3].IsNull());
}

TEST(Json, BadInputIsAnErrorThatSaysWhatIsWrong) {
  // Some cases fail in Parse and others, such as [1], in FromJson. 3000000000 fits 64 bits but not
  // an int; 18446744073709551615 does not fit a signed 64-bit number. Errors in nested fields name
  // the path from the inside out.
  const std::pair<std::string, const char*> cases[] = {
      {"", "line 1"},
      {"{\n\"coins\":}", "line 2"},
      {"[1]", "expected an object"},
      {R"({"coins":1.5})", "whole number"},
      {R"({"coins":3000000000})", "too large"},
      {R"({"coins":18446744073709551615})", "whole number"},
      {R"({"fill":1e999})", "overflow"},
      {R"({"tubes":[{"colours":["red"]}]})", R"(in "colours", in "tubes")"},
      {Repeated("[", 100000), "too deeply"},
  };
  for (const auto& [text, message] : cases) {
    EXPECT_THAT([&] { FromJson<Save>(Json::Parse(text)); }, ThrowsMessage<FormatError>(HasSubstr(message)));
  }
}

TEST(Json, ALargeObjectReadsWholeInItsOrderAndARepeatedKeyKeepsItsLastValue) {
  std::string text = R"({"k0":"first",)";
  // Together with k0 this makes 200,000 different keys, enough for a search through all earlier
  // members on each insert to be painfully slow. The repeated k0 replaces the value and stays
  // first.
  for (int i = 1; i < 200'000; ++i) text += fmt::format(R"("k{}":[{}],)", i, i);
  text += R"("k0":"last"})";
  const Json json = Json::Parse(text);
  ASSERT_EQ(json.members().size(), 200'000u);
  EXPECT_EQ(json.members().front().first, "k0");
  EXPECT_EQ(json["k0"].AsString(), "last");
  EXPECT_EQ(json.members().back().first, "k199999");
  EXPECT_EQ(json["k123456"][0].AsInt(), 123456);
  EXPECT_EQ(Json::Parse(json.Dump()), json);
}

TEST(Json, TextBeyondTheBoundsIsRefusedBeforeItIsRead) {
  // The first text is two bytes over the limit because of its brackets. The last is refused at a
  // depth of 100.
  const std::pair<std::string, std::string> cases[] = {
      {"[" + std::string(kMaxDocumentBytes, ' ') + "]", "over 8 MiB"},
      {"[" + Repeated("0,", kMaxDocumentValues) + "0]", "more than 1000000 values"},
      {Repeated("{\"a\":", 100) + "1" + Repeated("}", 100), "too deeply"},
  };
  for (const auto& [text, message] : cases) {
    EXPECT_THAT([&] { Json::Parse(text); }, ThrowsMessage<FormatError>(HasSubstr(message)));
  }
  // The array counts as a value too: the limit minus 2, plus the last 0, plus the array is exactly
  // the limit.
  EXPECT_NO_THROW(Json::Parse("[" + Repeated("0,", kMaxDocumentValues - 2) + "0]"));
}

TEST(Xml, AnEditedDocumentIsWrittenIndentedAndReadsBack) {
  // The declaration and the comment are dropped on reading, and the spaces around -4 do not
  // disturb the number.
  auto board = XmlElement::Parse("<?xml version='1.0'?><B><!-- c --><Score> -4 </Score><Bombs/></B>");
  EXPECT_EQ(board.Child("Score").AsInt(), -4);
  board.Child("Score").text = "1 < 2";
  // The second value for "row" replaces the first instead of adding another attribute.
  board.Child("Bombs").Add("Bomb").SetAttribute("row", "2").SetAttribute("row", "3");
  EXPECT_EQ(board.Dump(),
            "<B>\n  <Score>1 &lt; 2</Score>\n  <Bombs>\n    <Bomb row=\"3\" />\n  </Bombs>\n</B>");
  EXPECT_EQ(XmlElement::Parse(board.Dump()), board);
}

TEST(Xml, BadInputIsAnErrorThatSaysWhatIsWrong) {
  const std::pair<std::string, const char*> cases[] = {
      {"", "No document element"},
      {"<a><b></a>", "at byte"},
      {"<a/>", "<a> has no <b>"},
      {"<a><b/></a>", "no attribute n"},
      {"<a><b n=''/></a>", "not a whole number"},
      {"<a><b n='12x'/></a>", "not a whole number"},
      {"<!DOCTYPE a [<!ENTITY e '1'>]><a><b n='&e;'/></a>", "&e;"},
      {Repeated("<a>", 100000) + Repeated("</a>", 100000), "too deeply"},
  };
  for (const auto& [text, message] : cases) {
    // The cases fail at different links of this chain: parsing, finding the child, finding the
    // attribute or reading its number. The entity is not expanded, so its reference turns up in
    // the message.
    EXPECT_THAT([&] { XmlElement::Parse(text).Child("b").IntAttribute("n"); },
                ThrowsMessage<FormatError>(HasSubstr(message)));
  }
}

TEST(Md5, MatchesThePublishedDigests) {
  EXPECT_EQ(Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

}  // namespace
}  // namespace kk
