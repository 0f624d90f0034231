#pragma once

#include <vector>

#include "engine/core.h"
#include "engine/mesh/mesh_data.h"
#include "engine/render/material.h"

namespace kk::soap_cutting {

/// A bar of soap: its colours and size, the cells it is cut into, and the toy hidden in it.
struct Bar {
  const char* name;
  Color soap;
  Color inside;
  Vec3 size;
  int xSlices, ySlices, zSlices;
  MeshData (*item)();
  Material (*finish)(Color);
  Color itemColor;
  Vec3 itemTurn;
};

/// The bars, in the order they come.
std::vector<Bar> Bars();

/// A bar on the table with its cutter, and its toy inside it.
Template SoapTemplate(const Bar& bar);

}  // namespace kk::soap_cutting
