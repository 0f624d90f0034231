/*
 * Makes textures from pictures, bitmaps and render targets, and gives access to their pixels.
 * Copies of a handle share one `TextureData`, whose kind decides how it behaves: a picture has its
 * size, pivot and borders read at once but is decoded later, a target has only a size, and an
 * editable one records what has changed.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/render/detail/texture_data.h"
#include "engine/storage/json.h"

namespace kk {
namespace {

using render::TextureData;

constexpr float kPlaceholderSize = 100;

template <int N>
Vec<N> ReadVector(const Json& items) {
  Vec<N> vector;
  for (int i = 0; i < N; ++i) vector[i] = items[static_cast<std::size_t>(i)].AsFloat();
  return vector;
}

std::shared_ptr<TextureData> Describe(std::string_view asset) {
  auto data = std::make_shared<TextureData>();
  data->kind = TextureData::Kind::Asset;
  data->name = asset;
  if (!assets::Exists(data->name + ".png")) {
    LogFault("missing picture \"{}\"", asset);
    // With pixels already in place, `pixels` does not try to decode a file that is not there.
    data->pixels = Bitmap(1, 1, render::kPlaceholderColor);
    data->designSize = Vec2(kPlaceholderSize);
    return data;
  }
  const Json meta = Json::Parse(assets::Read(data->name + ".meta"));
  data->designSize = ReadVector<2>(meta["size"]);
  data->pivot = ReadVector<2>(meta["pivot"]);
  data->slice = ReadVector<4>(meta["slice"]);
  return data;
}

std::shared_ptr<TextureData> MakeTarget(TextureData::Kind kind, int width, int height) {
  auto data = std::make_shared<TextureData>();
  data->kind = kind;
  // A target asked for at 0 by 0 is made 1 by 1.
  data->width = std::max(width, 1);
  data->height = std::max(height, 1);
  data->designSize = {data->width, data->height};
  return data;
}

// Lets `name` and `pixels` return a reference for an empty handle.
const TextureData kNoTexture;

}  // namespace

std::string TextureData::ReadFile() const { return assets::Read(name + ".png"); }

Texture::Texture(std::string_view asset)
    : data_(Use<AssetCache<TextureData>>().Get(asset, [&] { return Describe(asset); })) {}

Texture::Texture(Bitmap pixels, std::string name) : data_(std::make_shared<TextureData>()) {
  data_->name = std::move(name);
  data_->pixels = pixels.rect().empty() ? Bitmap(1, 1) : std::move(pixels);
  // Must follow the pixels, from which `width` and `height` are read here.
  data_->designSize = {width(), height()};
}

Texture Texture::Target(int width, int height) {
  return Texture(MakeTarget(TextureData::Kind::Target, width, height));
}

Texture Texture::DepthTarget(int width, int height) {
  return Texture(MakeTarget(TextureData::Kind::DepthTarget, width, height));
}

const std::string& Texture::name() const { return (data_ ? *data_ : kNoTexture).name; }

// For a picture this can decode the file, and so can throw.
int Texture::width() const { return data_ && data_->isTarget() ? data_->width : pixels().width(); }

int Texture::height() const { return data_ && data_->isTarget() ? data_->height : pixels().height(); }

const Bitmap& Texture::pixels() const {
  if (!data_) return kNoTexture.pixels;
  // Empty pixels mean not decoded yet. The result goes into the shared data, so other copies of
  // the handle find it there.
  if (data_->kind == TextureData::Kind::Asset && data_->pixels.rect().empty()) {
    auto decoded = Bitmap::Decode(data_->ReadFile());
    if (!decoded) throw std::runtime_error(fmt::format("The picture \"{}\" is damaged", name()));
    data_->pixels = std::move(*decoded);
  }
  return data_->pixels;
}

void Texture::Write(int x, int y, const Bitmap& patch) {
  Edit({x, y, patch.width(), patch.height()}).Paste(x, y, patch);
}

Bitmap& Texture::Edit(PixelRect area) {
  if (!data_ || data_->kind != TextureData::Kind::Editable) {
    throw std::logic_error("Only a texture made from a bitmap can be edited");
  }
  // Recorded before the caller changes anything, so `area` must cover every pixel that the caller
  // goes on to touch. Parts outside the bitmap are cut off, and the revision rises even if nothing
  // is left.
  data_->dirty = data_->dirty.Union(area.Intersection(data_->pixels.rect()));
  ++data_->revision;
  return data_->pixels;
}

}  // namespace kk
