#pragma once

#include "shell/behaviours/shatter.h"

// The shatter is shared with other toys; the blocks know it by this name.
namespace kk::hammers {

using shell::ExplodeOnClick;

}  // namespace kk::hammers
