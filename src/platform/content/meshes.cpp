/*
 * Builds the named unit meshes out of two generators, one for flat rectangles and one for surfaces
 * turned around the Y axis. Both wind their triangles the same way relative to the normals, so
 * shapes made by either can be joined or drawn alike. The finished meshes sit in one static table
 * that BuiltinMesh searches.
 */
#include "platform/content/meshes.h"

#include <cmath>
#include <map>
#include <string>

namespace platform {

namespace {

constexpr float kPi = 3.14159265358979f;

// Appends one rectangle with four vertices of its own, so neighbouring faces share no normals and
// edges stay sharp. With u = +X and v = +Y, cross(v, u) is -Z.
void Quad(MeshData& m, vec3 origin, vec3 u, vec3 v) {
  unsigned base = static_cast<unsigned>(m.positions.size());
  vec3 n = glm::normalize(glm::cross(v, u));  // left-handed: u right, v up faces toward -n... see below
  const vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const vec3 corners[4] = {origin, origin + u, origin + u + v, origin + v};
  for (int i = 0; i < 4; ++i) {
    m.positions.push_back(corners[i]);
    m.normals.push_back(n);
    m.uvs.push_back(uv[i]);
  }
  for (unsigned i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

MeshData Box() {
  MeshData m;
  // Each face as (origin, u, v) with u x v pointing inward, so the normal
  // cross(v, u) points out.
  Quad(m, {-0.5f, -0.5f, -0.5f}, {1, 0, 0}, {0, 1, 0});  // front (-Z)
  Quad(m, {0.5f, -0.5f, 0.5f}, {-1, 0, 0}, {0, 1, 0});   // back (+Z)
  Quad(m, {-0.5f, -0.5f, 0.5f}, {0, 0, -1}, {0, 1, 0});  // left (-X)
  Quad(m, {0.5f, -0.5f, -0.5f}, {0, 0, 1}, {0, 1, 0});   // right (+X)
  Quad(m, {-0.5f, 0.5f, -0.5f}, {1, 0, 0}, {0, 0, 1});   // top (+Y)
  Quad(m, {-0.5f, -0.5f, 0.5f}, {1, 0, 0}, {0, 0, -1});  // bottom (-Y)
  return m;
}

// A surface of revolution around Y from a profile of (radius, y) points.
MeshData Lathe(const std::vector<vec2>& profile, const std::vector<vec2>& normals, int segments) {
  // `profile` and `normals` must have equal length, and at least two points, as v is divided by
  // the point count less one. Column `segments` repeats column 0 so that the texture's u can run
  // from 0 to 1 without wrapping back.
  MeshData m;
  for (size_t i = 0; i < profile.size(); ++i) {
    for (int s = 0; s <= segments; ++s) {
      float a = 2 * kPi * s / segments;
      float c = std::cos(a), sn = std::sin(a);
      m.positions.push_back({profile[i].x * sn, profile[i].y, profile[i].x * c});
      // The tiny offset keeps normalize from dividing by zero when a normal is zero.
      m.normals.push_back(glm::normalize(vec3(normals[i].x * sn, normals[i].y, normals[i].x * c) + vec3(1e-9f)));
      m.uvs.push_back({float(s) / segments, float(i) / (profile.size() - 1)});
    }
  }
  unsigned row = static_cast<unsigned>(segments + 1);
  for (unsigned i = 0; i + 1 < profile.size(); ++i)
    for (unsigned s = 0; s < static_cast<unsigned>(segments); ++s) {
      // With 24 segments a row has 25 vertices, so the first cell has a = 0, b = 1, c = 25, d = 26
      // and gives triangles 0, 25, 1 and 1, 25, 26.
      unsigned a = i * row + s, b = a + 1, c = a + row, d = c + 1;
      for (unsigned k : {a, c, b, b, c, d}) m.indices.push_back(k);
    }
  return m;
}

MeshData Sphere(float halfHeight) {
  // Two hemispheres of radius 0.5 pushed apart by halfHeight (0 = sphere).
  std::vector<vec2> p, n;
  const int rings = 12;
  for (int i = 0; i <= rings; ++i) {
    float a = -kPi / 2 + kPi * i / rings;
    float y = 0.5f * std::sin(a) + (i < rings / 2 ? -halfHeight : i > rings / 2 ? halfHeight : 0);
    p.push_back({0.5f * std::cos(a), y});
    n.push_back({std::cos(a), std::sin(a)});
    // The equator is doubled here: a halfHeight of 0.5 puts rows at y = -0.5 and 0.5, for 14 rows
    // in place of 13.
    if (i == rings / 2 && halfHeight > 0) {  // the straight middle of a capsule
      p.back().y = -halfHeight;
      p.push_back({0.5f, halfHeight});
      n.push_back({1, 0});
    }
  }
  return Lathe(p, n, 24);
}

MeshData Cylinder() {
  MeshData side = Lathe({{0.5f, -0.5f}, {0.5f, 0.5f}}, {{1, 0}, {1, 0}}, 24);
  // The bottom runs from centre to rim and the top from rim to centre; swapping either order would
  // turn that cap's triangles over.
  MeshData caps = Lathe({{0, -0.5f}, {0.5f, -0.5f}}, {{0, -1}, {0, -1}}, 24);
  MeshData top = Lathe({{0.5f, 0.5f}, {0, 0.5f}}, {{0, 1}, {0, 1}}, 24);
  for (MeshData* part : {&caps, &top}) {
    // Each part's indices start at 0, so they are shifted by the vertices already there: 50 for
    // the bottom cap, 100 for the top.
    unsigned base = static_cast<unsigned>(side.positions.size());
    side.positions.insert(side.positions.end(), part->positions.begin(), part->positions.end());
    side.normals.insert(side.normals.end(), part->normals.begin(), part->normals.end());
    side.uvs.insert(side.uvs.end(), part->uvs.begin(), part->uvs.end());
    for (unsigned i : part->indices) side.indices.push_back(base + i);
  }
  return side;
}

MeshData Plane() {
  MeshData m;
  Quad(m, {-0.5f, 0, -0.5f}, {1, 0, 0}, {0, 0, 1});
  return m;
}

MeshData QuadMesh() {
  MeshData m;
  Quad(m, {-0.5f, -0.5f, 0}, {1, 0, 0}, {0, 1, 0});
  return m;
}

}  // namespace

const MeshData* BuiltinMesh(std::string_view name) {
  // Map nodes do not move and the table is never changed, so returned pointers stay good until the
  // program exits. std::less<> lets the string_view be looked up without making a string.
  static const std::map<std::string, MeshData, std::less<>> meshes = {
      {"box", Box()},         {"sphere", Sphere(0)}, {"capsule", Sphere(0.5f)},
      {"cylinder", Cylinder()}, {"plane", Plane()},  {"quad", QuadMesh()}};
  auto it = meshes.find(name);
  return it == meshes.end() ? nullptr : &it->second;
}

}  // namespace platform
