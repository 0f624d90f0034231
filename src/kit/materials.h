#pragma once

#include "engine/render/lit/lit_material.h"

/// What 3D toys are made of. Each call makes a new material: share one between the parts that look
/// alike, and tint them with `MeshRenderer::SetColor`. For anything else, fill in a `Finish`.
namespace kk::kit {

Material Plastic(Color color);
/// Matte silicone: pop-its, squishies, tyres.
Material Rubber(Color color);
Material Metal(Color color = Color::Hex(0xdfe3ea));
Material Glass(Color tint = Color::Hex(0xa6e4f7));
/// The grain runs along the mesh's x axis.
Material Wood(Color color = Color::Hex(0xe8b878));
/// Wet and glowing: slime, gummies, fruit.
Material Jelly(Color color);
Material Soap(Color color);
Material Sand(Color color);

}  // namespace kk::kit
