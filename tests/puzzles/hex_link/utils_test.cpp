/*
 * Checks the hex_link file helpers and its scrolling list against a running engine. The file test
 * saves a text and a picture under a temporary data folder and compares what it reads back. The
 * list test uses a fixture with a scroll view of recycled rows: the callback given to Init notes
 * which index a row node last received, and Shown orders those notes by the rows' positions.
 */
#include <fstream>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "playtest/process.h"
#include "puzzles/hex_link/utils.h"
#include "support/engine_test.h"

namespace kk::hex_link {
namespace {

using testing::ElementsAre;

// Binary mode keeps line ends as stored. A file that cannot be opened gives an empty string, the
// same as an empty file.
std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

using HexFiles = EngineTest;

TEST_F(HexFiles, TextsAndPicturesReplaceTheirFilesInTheWritableFolder) {
  const playtest::TemporaryFolder data;
  Restart(data.path());
  EXPECT_EQ(utils::GetWritablePath(), DataFolder() / "CacheData");
  EXPECT_EQ(utils::GetWritablePath("Shots"), DataFolder() / "Shots");
  EXPECT_EQ(utils::GetWritablePath("/Shots"), DataFolder() / "Shots") << "never the root of the disk";
  const std::filesystem::path folder = utils::GetWritablePath();
  std::filesystem::create_directories(folder);

  ASSERT_TRUE(utils::SaveTxt(folder / "note.txt", "a longer text than the next"));
  // The second text is shorter, so a tail left over from the first would show in the comparison.
  ASSERT_TRUE(utils::SaveTxt(folder / "note.txt", "short"));
  EXPECT_EQ(ReadBytes(folder / "note.txt"), "short");

  Bitmap picture(8, 4, {200, 40, 40, 255});
  ASSERT_TRUE(utils::SaveTexture(folder / "shot.jpg", picture));
  const auto read = Bitmap::Decode(ReadBytes(folder / "shot.jpg"));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->width(), 8);
  EXPECT_NEAR(read->At(3, 2).r, 200, 12) << "a JPEG keeps the colour near enough";

  // A missing parent folder makes the save return false with one warning, not a fault.
  EXPECT_FALSE(utils::SaveTxt(folder / "no such folder" / "note.txt", "x"));
  EXPECT_EQ(TakeFaults().size(), 0u);
  EXPECT_EQ(Logged("warning").size(), 1u);
}

class HexListView : public EngineTest {
 protected:
  HexListView() {
    auto& canvas = ui::AddCanvas(scene());
    auto& view = ui::AddScrollView(canvas, "List").Size(600, 500);
    list = view.node().With<ListView>(Template{"Row", [](Node& row) {
                                                 ui::Box::Of(row).SetSize({600, 100});
                                                 ui::AddText(row, "Label", "", 40);
                                               }});
    Step();
  }

  /// The index that each row shows, top to bottom.
  std::vector<int> Shown() const {
    // Heights are negated because y grows upwards, so an ascending sort puts the top row first.
    std::vector<std::pair<float, int>> rows;
    for (const Ref<Node>& row : list->childs)
      rows.push_back({-row->localPosition().y, shownBy.at(row->id())});
    std::ranges::sort(rows);
    std::vector<int> indices;
    for (const auto& [y, index] : rows) indices.push_back(index);
    return indices;
  }

  Ref<ListView> list;
  // Keyed by node id; a reused row overwrites its entry with the new index.
  std::map<std::uint64_t, int> shownBy;
  int asked = 0;
};

TEST_F(HexListView, KeepsOnlyTheRowsInViewAndAsksForEachThatComesIn) {
  list->Init(0, 100, [this](Node& row, int index) {
    shownBy[row.id()] = index;
    ++asked;
  });
  EXPECT_EQ(list->childs.size(), 6u) << "five fit, and one more for the cut ends";
  EXPECT_THAT(Shown(), ElementsAre(0, 1, 2, 3, 4, 5));
  EXPECT_EQ(asked, 6);

  // Two and a half rows down: two rows go out at the top and come in below.
  list->sr->SetNormalizedPosition({0, 1 - 250.0f / (100 * 100 - 500)});
  Step();
  // The rows are 10000 high and the view 500, so the scroll range is 9500 and the view now spans
  // 250 to 750, which touches rows 2 to 7.
  EXPECT_THAT(Shown(), ElementsAre(2, 3, 4, 5, 6, 7));
  EXPECT_EQ(asked, 8) << "rows that stay in view are not asked for again";

  list->sr->SetNormalizedPosition({0, 0});
  Step();
  EXPECT_THAT(Shown(), ElementsAre(94, 95, 96, 97, 98, 99));

  list->RefreshView(97);
  // The jump to the end shares no row with 2 to 7, so six calls bring 8 to 14, and refreshing one
  // row makes 15.
  EXPECT_EQ(asked, 15);
  list->ResetNum(3);
  EXPECT_EQ(list->childs.size(), 3u);
  EXPECT_THAT(Shown(), ElementsAre(0, 1, 2));

  list->Init(40, 100, [this](Node& row, int index) { shownBy[row.id()] = index; });
  EXPECT_THAT(Shown(), ElementsAre(40, 41, 42, 43, 44, 45)) << "a list may start further down";
}

}  // namespace
}  // namespace kk::hex_link
