#pragma once

#include <string_view>

namespace kk::detail {

/// Warns that progress is not being saved, once a run.
void WarnUnwritable(std::string_view reason);

/// Writes at once the files that wait for their moment. The store calls it before it saves, so that its keys
/// are never on the disk ahead of the files written before them.
void WriteWaitingFiles();

}  // namespace kk::detail
