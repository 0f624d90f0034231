#include "services/saver/game_saver.h"

#include <stdexcept>

#include "engine/storage/data_files.h"
#include "services/saver/base64.h"
#include "services/saver/string_stream.h"

namespace kk {
namespace {

std::string FileName(std::string_view saveName) { return std::string(saveName) + ".save"; }

}  // namespace

void GameSaver::Write(std::string_view saveName, const Json& value) {
  const std::string file = FileName(saveName);
  if (files::Write(file, WriteStringStream(ToBase64(value.Dump())))) return;
  // A disk that does not take the file has warned, and the value is kept for the run: play goes on.
  // Only a name outside the data folder leaves nothing behind, and that is a bug.
  if (!files::Exists(file)) throw std::runtime_error("cannot save " + file);
}

Json GameSaver::Read(std::string_view saveName) {
  const auto bytes = files::Read(FileName(saveName));
  const auto base64 = bytes ? ReadStringStream(*bytes) : std::nullopt;
  const auto text = base64 ? FromBase64(*base64) : std::nullopt;
  return text ? Json::TryParse(*text).value_or(Json()) : Json();
}

}  // namespace kk
