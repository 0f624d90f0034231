/*
 * Turns the loose edges along a cut into closed loops that a cap can fill. `SimplifyRim` goes
 * first in `Half::Build`: it merges edges across needless vertices and slides the triangles there
 * onto a neighbour by rewriting the index buffers in place. The vertices themselves stay in the
 * mesh, even when no triangle uses them any more. `RimLoops` only reads the mesh; it cancels
 * opposite edges and walks the rest from end to start.
 */
#include "engine/mesh/rim.h"

#include <algorithm>
#include <map>
#include <span>

#include "engine/mesh/weld.h"

namespace kk::mesh {
namespace {

using Corners = std::span<uint32_t, 3>;

/// What meets at a rim vertex.
struct Junction {
  std::vector<RimEdge*> in, out;
  // Views into the index buffers, so writing through one edits the mesh. The buffers must keep
  // their size while junctions are in use.
  std::vector<Corners> fan;
};

bool Collapsed(Corners t) { return t[0] == t[1] || t[1] == t[2] || t[2] == t[0]; }

/// Whether vertex `middle` adds nothing to the straight way from vertex a to vertex b.
bool LiesBetween(const MeshData& mesh, uint32_t a, uint32_t middle, uint32_t b) {
  const float length = glm::distance(mesh.vertices[a], mesh.vertices[b]);
  // With a and b in one place, as in a loop of two edges, t is infinite or not a number, so `t <
  // 1` refuses the merge.
  const float t = glm::distance(mesh.vertices[a], mesh.vertices[middle]) / length;
  const auto fits = [&](const auto& values, float tolerance) {
    return values.empty() || glm::distance(glm::mix(values[a], values[b], t), values[middle]) <= tolerance;
  };
  const auto& colors = mesh.colors;
  return t < 1 && fits(mesh.vertices, 1e-4f * length) && fits(mesh.normals, 0.02f) && fits(mesh.uvs, 1e-3f) &&
         (colors.empty() || (colors[a] == colors[middle] && colors[b] == colors[middle]));
}

/// Whether sliding `vertex` onto `target` leaves every surviving triangle of its fan facing as before.
bool CanSlide(const MeshData& mesh, const Junction& junction, uint32_t vertex, uint32_t target) {
  return std::ranges::all_of(junction.fan, [&](Corners triangle) {
    // A triangle that also holds the target shrinks to nothing in the slide, so its facing no
    // longer matters.
    if (Collapsed(triangle) || std::ranges::count(triangle, target) > 0) return true;
    const auto facing = [&](uint32_t standIn) {
      const auto at = [&](int i) { return mesh.vertices[triangle[i] == vertex ? standIn : triangle[i]]; };
      return glm::normalize(glm::cross(at(1) - at(0), at(2) - at(0)));
    };
    // Allows a tilt of about a quarter of a degree. A triangle flattened to zero area gives NaN,
    // which fails the comparison and refuses the slide.
    return glm::dot(facing(vertex), facing(target)) > 0.99999f;
  });
}

void RemoveCollapsed(std::vector<uint32_t>& indices) {
  size_t kept = 0;
  for (size_t i = 0; i < indices.size(); i += 3) {
    if (Collapsed(Corners(&indices[i], 3))) continue;
    for (size_t corner = i; corner < i + 3; ++corner) indices[kept++] = indices[corner];
  }
  indices.resize(kept);
}

}  // namespace

void SimplifyRim(MeshData& mesh, std::vector<RimEdge>& rim) {
  std::vector<Junction> junctions(mesh.vertices.size());
  for (RimEdge& edge : rim) {
    junctions[edge.from].out.push_back(&edge);
    junctions[edge.to].in.push_back(&edge);
  }
  for (auto& indices : mesh.submeshes) {
    for (size_t i = 0; i < indices.size(); ++i) {
      Junction& junction = junctions[indices[i]];
      if (!junction.in.empty()) junction.fan.emplace_back(&indices[i - i % 3], 3);
    }
  }

  for (uint32_t vertex = 0; vertex < junctions.size(); ++vertex) {
    Junction& junction = junctions[vertex];
    // A vertex on a seam or a hard edge has only one of the two.
    if (junction.in.size() != 1 || junction.out.size() != 1) continue;
    RimEdge &in = *junction.in[0], &out = *junction.out[0];
    if (!LiesBetween(mesh, in.from, vertex, out.to)) continue;
    const uint32_t target = CanSlide(mesh, junction, vertex, in.from) ? in.from : out.to;
    if (!CanSlide(mesh, junction, vertex, target)) continue;

    for (Corners triangle : junction.fan) {
      std::ranges::replace(triangle, vertex, target);
      junctions[target].fan.push_back(triangle);
    }
    // The merged edge lives on in `in`. The next junction must point to it, or a later merge there
    // would lengthen the dead `out`.
    std::ranges::replace(junctions[out.to].in, &out, &in);
    in.to = out.to;
    // Equal ends mark the edge for the erase below; erasing it here would shift the edges that the
    // junctions point to.
    out.to = out.from;
  }
  std::erase_if(rim, [](RimEdge edge) { return edge.from == edge.to; });
  for (auto& indices : mesh.submeshes) RemoveCollapsed(indices);
}

std::vector<std::vector<uint32_t>> RimLoops(const MeshData& mesh, const std::vector<RimEdge>& rim) {
  const std::vector<uint32_t> place = FirstInSamePlace(mesh.vertices);
  std::multimap<uint32_t, uint32_t> edges;
  for (RimEdge edge : rim) {
    const uint32_t from = place[edge.from], to = place[edge.to];
    if (from == to) continue;
    // An edge with a triangle on both sides is already closed.
    const auto [begin, end] = edges.equal_range(to);
    const auto back = std::find_if(begin, end, [&](auto other) { return other.second == from; });
    back != end ? edges.erase(back) : edges.emplace(from, to);
  }

  std::vector<std::vector<uint32_t>> loops;
  while (!edges.empty()) {
    std::vector<uint32_t> loop;
    for (auto edge = edges.begin(); edge != edges.end();) {
      const auto [from, to] = *edge;
      edges.erase(edge);
      loop.push_back(from);
      if (to == loop[0]) {
        loops.push_back(std::move(loop));
        break;
      }
      // Each step has taken its edge out, so the walk ends even if the chain never closes. Edges
      // 3→7, 7→9 and 9→3 give the loop {3, 7, 9}.
      edge = edges.find(to);
    }
  }
  return loops;
}

}  // namespace kk::mesh
