/*
 * Holds the soap bars as plain data and turns one of them into a node template. A table row points
 * to a function that models the hidden toy and one that makes its material, and neither runs until
 * the template is built. The template then sets soap, toy and two empty parents side by side and
 * hands them to the Cutter.
 */
#include "activities/soap_cutting/bars.h"

#include <cstdint>

#include "activities/soap_cutting/cutter.h"
#include "engine/mesh/builders.h"
#include "engine/mesh/mesh_renderer.h"
#include "engine/mesh/outline.h"
#include "engine/physics3d/collider.h"
#include "kit/materials.h"

namespace kk::soap_cutting {
namespace {

const auto hex = [](std::uint32_t rgb) { return Color::Hex(rgb); };

// The things hidden in the bars, each built round its own middle.

MeshData Duck() {
  MeshData duck = mesh::Sphere(0.55f).Scale({1.15f, 0.8f, 1}).Paint(hex(0xffd33d));
  duck.Append(mesh::Sphere(0.34f).Move({0.42f, 0.5f, 0}).Paint(hex(0xffd33d)));
  duck.Append(mesh::Sphere(0.16f).Scale({1.6f, 0.55f, 1}).Move({0.8f, 0.45f, 0}).Paint(hex(0xff8a2a)));
  // The eye's centre is about 0.29 from the head's, so with a radius of 0.06 it stands out of the
  // 0.34 head by only 0.01. If the head moves, both eyes must move with it.
  duck.Append(mesh::Sphere(0.06f).Move({0.58f, 0.6f, -0.22f}).Paint(hex(0x2b2440)));
  duck.Append(mesh::Sphere(0.06f).Move({0.58f, 0.6f, 0.22f}).Paint(hex(0x2b2440)));
  return duck.Move({-0.15f, -0.15f, 0});
}

MeshData Star() {
  return mesh::Extrude(outline::Star(5, 0.8f, 0.38f), {.depth = 0.32f, .bevel = 0.1f}).Move({0, 0, -0.16f});
}

MeshData Heart() {
  return mesh::Extrude(outline::Heart(1.5f), {.depth = 0.4f, .bevel = 0.14f}).Move({0, 0, -0.2f});
}

MeshData Ring() {
  MeshData ring = mesh::Torus(0.5f, 0.12f).Rotate({90, 0, 0}).Paint(hex(0xffd76a));
  // The band reaches up to 0.5 + 0.12 = 0.62, so the stone, centred at 0.66, sits partly sunk in
  // it.
  ring.Append(mesh::Sphere(0.2f, 12).Facet().Move({0, 0.66f, 0}).Paint(hex(0x7fd3ff)));
  return ring;
}

MeshData Gem() { return mesh::Sphere(0.6f, 8).Scale({1, 1.2f, 1}).Facet(); }

MeshData Shell() {
  return mesh::Lathe({{0, -0.45f}, {0.55f, -0.35f}, {0.75f, 0}, {0.55f, 0.35f}, {0, 0.45f}}, 12)
      .Scale({1, 0.8f, 1})
      .Facet();
}

Material Gold(Color color) { return kit::Metal(color); }

}  // namespace

// Values follow the field order of Bar. The Rose Bar's 6, 3, 4 give three layers 0.8 high, each of
// 6 * 4 = 24 cells. Keep x times z above 11, or the Cutter would count the last layer as cleared
// at once.
std::vector<Bar> Bars() {
  return {
      {"Rose Bar",
       hex(0xf7a6c4),
       hex(0xffc9dc),
       {4.6f, 2.4f, 3.4f},
       6,
       3,
       4,
       Duck,
       kit::Plastic,
       kWhite,
       {0, -30, 0}},
      {"Sky Bar",
       hex(0x8fd0f5),
       hex(0xbde4fa),
       {4.8f, 2.2f, 3.2f},
       6,
       3,
       4,
       Star,
       Gold,
       hex(0xffd45e),
       {0, 0, 8}},
      {"Mint Bar",
       hex(0x9fe3c6),
       hex(0xc6f0dd),
       {4.4f, 2.6f, 3.4f},
       5,
       4,
       4,
       Heart,
       kit::Jelly,
       hex(0xff5a7a),
       {0, 15, 0}},
      {"Lilac Bar",
       hex(0xc5b0f5),
       hex(0xddd0fa),
       {4.8f, 2.4f, 3.6f},
       6,
       3,
       5,
       Gem,
       kit::Glass,
       hex(0x6fe0ff),
       {0, 20, 0}},
      {"Honey Bar",
       hex(0xffcf7a),
       hex(0xffe2ad),
       {4.6f, 2.4f, 3.4f},
       6,
       3,
       4,
       Ring,
       kit::Plastic,
       kWhite,
       {20, 0, 0}},
      {"Peach Bar",
       hex(0xffb59a),
       hex(0xffd2c1),
       {4.4f, 2.2f, 3.4f},
       5,
       3,
       4,
       Shell,
       kit::Plastic,
       hex(0xfff1e0),
       {0, 30, 0}},
  };
}

// The bar is captured by value, so the template does not depend on the caller's copy. The soap
// must stay a direct child of the root, because the Cutter looks for the SoapManager on the root's
// parent.
Template SoapTemplate(const Bar& bar) {
  return {bar.name, [bar](Node& root) {
            Node& soap = root.Add("Soap").At(0, bar.size.y / 2, 0);
            soap.With<MeshRenderer>(mesh::RoundedBox(bar.size, 0.32f), kit::Soap(bar.soap));
            soap.With<MeshCollider3D>();
            auto& cutter = soap.With<Cutter>();
            cutter.xSlices = bar.xSlices;
            cutter.ySlices = bar.ySlices;
            cutter.zSlices = bar.zSlices;
            cutter.crossSectionMat = kit::Soap(bar.inside);
            cutter.toDestroyParent = root.Add("Strips");
            cutter.finalPartsParent = root.Add("Cells");
            // A child of the root, not of the soap, so it stays when the soap's mesh is swapped or
            // hidden.
            Node& item = root.Add("Hidden").At(0, bar.size.y * 0.45f, 0).Turned(bar.itemTurn);
            item.With<MeshRenderer>(bar.item(), bar.finish(bar.itemColor));
            cutter.toReveal = item;
          }};
}

}  // namespace kk::soap_cutting
