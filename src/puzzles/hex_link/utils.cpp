/*
 * Small helpers for time, random numbers, paths and files, and a ListView that shows a long list
 * with just enough row nodes to cover the view. Init measures a row and sets the scroll position,
 * ResetNum sizes the content and the pool of rows, and scrolling leads through OnScroll to Place,
 * which moves rows and has new ones filled.
 */
#include "puzzles/hex_link/utils.h"

#include <cmath>
#include <fstream>

#include "engine/core/calendar.h"
#include "engine/core/engine.h"
#include "engine/render/render.h"
#include "engine/ui/scroll_view.h"

namespace kk::hex_link {

std::int64_t utils::CurrentSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(calendar::Now().time_since_epoch()).count();
}

void utils::setRandomSeed(int send) {
  randomSend = send;
  nowRand.emplace(static_cast<std::uint64_t>(send));
  // Forgetting the used numbers lets the same seed give the same sequence again.
  alreadyUse.clear();
}

int utils::getRandomBySeed() {
  if (!nowRand) setRandomSeed(randomSend);
  int number = nowRand->Range(23, 16777215);
  while (alreadyUse.contains(number)) {
    // A repeated number reseeds the generator from its own next output. The argument is computed
    // before `emplace` destroys the old generator.
    nowRand.emplace(nowRand->Next() + 1);
    number = nowRand->Range(23, 16777215);
  }
  alreadyUse[number] = true;
  randomSend = number;
  return number;
}

// Turns an angle into a unit vector: 0 gives (1, 0) and 90 about (0, 1).
Vec2 utils::xAxleDTV(float degree) {
  const float radians = degree * 3.14159265f / 180;
  const Vec2 direction{std::cos(radians), std::sin(radians)};
  const float length = std::hypot(direction.x, direction.y);
  return length <= 0.00001f ? Vec2(0, 0) : direction / length;
}

std::filesystem::path utils::GetWritablePath(const std::string& abPath) {
#if defined(__ANDROID__)
  (void)abPath;
  return DataFolder();
#else
  // "/Shots" and "Shots" both name a folder inside the data folder, never the root of the disk.
  const std::string name = abPath.empty() ? std::string("/CacheData") : abPath;
  // Joining an absolute path would discard the data folder, so the leading root is dropped first.
  return DataFolder() / std::filesystem::path(name).relative_path();
#endif
}

Bitmap utils::CaptureScreenshot(PixelRect rect) { return render::Capture().Crop(rect); }

namespace {

bool Replace(const std::filesystem::path& filePath, const std::string& bytes) {
  std::ofstream file(filePath, std::ios::binary | std::ios::trunc);
  // If the file did not open, this writes nothing and the test below reports it.
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (file) return true;
  LogWarning("Could not write {}", filePath.string());
  return false;
}

}  // namespace

bool utils::SaveTexture(const std::filesystem::path& filePath, const Bitmap& tex) {
  return Replace(filePath, tex.EncodeJpeg());
}

bool utils::SaveTxt(const std::filesystem::path& filePath, const std::string& src) {
  return Replace(filePath, src);
}

void ListView::OnCreate() {
  sr = node().Get<ui::ScrollView>();
  sr->onScrolled.Add(*this, [this](Vec2) { OnScroll(); });
}

void ListView::Init(int start, int dataNum, OnItemShow onShow) {
  Clear();
  onItemShow = std::move(onShow);
  startIndex = std::max(start, 0);
  viewSize = ui::Box::Of(node()).size().y;
  if (childSize <= 0 && child) {
    // The row's own height, from one built to be measured.
    Node& probe = Spawn(child, sr->content().node());
    // Measured only while no size is known; later calls of Init reuse it.
    childSize = ui::Box::Of(probe).size().y;
    probe.DestroyNow();
  }
  ResetNum(dataNum);
  const float range = std::max(totalSize - viewSize, 0.0f);
  // Position 1 is the top. With 20 rows of 100 in a view of 450 the range is 1550, so starting at
  // row 5 gives 1 - 500 / 1550, about 0.68.
  if (range > 0) sr->SetNormalizedPosition({0, 1 - std::min(startIndex * childSize, range) / range});
  OnScroll();
}

void ListView::ResetNum(int num) {
  maxNum = std::max(num, 0);
  totalSize = childSize * maxNum;
  sr->content().SetLength(ui::Axis::Vertical, totalSize);
  // Enough rows to cover the view with one cut at each end.
  const int needed =
      childSize > 0 ? std::min(maxNum, static_cast<int>(std::ceil(viewSize / childSize)) + 1) : 0;
  while (static_cast<int>(childs.size()) < needed) childs.push_back(Spawn(child, sr->content().node()));
  while (static_cast<int>(childs.size()) > needed) {
    if (childs.back()) childs.back()->Destroy();
    childs.pop_back();
  }
  // An empty range makes Place treat every row as new. This is needed because another pool size
  // changes which node serves which index.
  minAllShowIndex = 0;
  maxAllShowIndex = -1;
  OnScroll();
}

float ListView::TopOffset() const {
  const ui::Box& content = sr->content();
  const float contentTop = content.node().localPosition().y + content.rect().max.y;
  const float viewTop = ui::Box::Of(node()).rect().max.y;
  return std::clamp(contentTop - viewTop, 0.0f, std::max(totalSize - viewSize, 0.0f));
}

void ListView::OnScroll() {
  if (childs.empty() || childSize <= 0) return;
  const int count = static_cast<int>(childs.size());
  // Capped so that the last row node never passes the end: with 20 items and 6 nodes, `first` is
  // at most 14.
  const int first = std::clamp(static_cast<int>(TopOffset() / childSize), 0, std::max(maxNum - count, 0));
  if (first == minAllShowIndex && maxAllShowIndex == first + count - 1) return;
  Place(first);
}

void ListView::Place(int first) {
  const int count = static_cast<int>(childs.size());
  const int oldFirst = minAllShowIndex, oldLast = maxAllShowIndex;
  minAllShowIndex = first;
  maxAllShowIndex = first + count - 1;
  const float top = sr->content().rect().max.y;
  // Each index keeps its row while it stays in view, so a row is asked for again only when it comes in.
  for (int index = first; index <= maxAllShowIndex; ++index) {
    // With 6 nodes, moving from 3..8 to 4..9 gives index 9 the node that index 3 just left, as
    // both leave remainder 3.
    Node& row = *childs[index % count];
    row.SetLocalPosition(Vec2(0, top - (index + 0.5f) * childSize));
    if ((index < oldFirst || index > oldLast) && onItemShow) onItemShow(row, index);
  }
}

// A negative index refills all rows in view; an index out of view does nothing, as its row is
// filled when it comes in.
void ListView::RefreshView(int index) {
  if (!onItemShow) return;
  const int count = static_cast<int>(childs.size());
  for (int shown = minAllShowIndex; shown <= maxAllShowIndex; ++shown)
    if (index < 0 || index == shown) onItemShow(*childs[shown % count], shown);
}

void ListView::Clear() {
  for (const Ref<Node>& row : childs)
    if (row) row->Destroy();
  childs.clear();
  minAllShowIndex = 0;
  maxAllShowIndex = -1;
}

}  // namespace kk::hex_link
