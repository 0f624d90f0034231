#pragma once

#include "shell/behaviours/knobs.h"

// The knobs, rotators and colour changers are shared with other toys; the boxes know them by these names.
namespace kk::clickers {

using shell::ColorChangePello;
using shell::ColorChangePelloMat;
using shell::ColorChangeScript;
using shell::DragKnob;
using shell::MaterialChanges;
using shell::MaterialChanges1;
using shell::RandomMaterialColor;
using shell::rotate_object2;
using shell::rotate_object3;
using shell::rotate_object4;
using shell::rotate_object5;
using shell::RotateAroundAxis;
using shell::rotatecamera;
using shell::Rotator;
using shell::Spin;

}  // namespace kk::clickers
