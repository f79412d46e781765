#include "platform/navigation/nav_mesh_bake.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <string>
#include <thread>
#include <utility>

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace platform::nav {
namespace {

static_assert(sizeof(glm::vec3) == 3 * sizeof(float), "Recast reads vertices as packed floats");

// Keeps Recast's last error so a failed bake can say what went wrong.
class BakeContext : public rcContext {
 public:
  BakeContext() : rcContext(true) { enableTimer(false); }
  std::string lastError;

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category == RC_LOG_ERROR) lastError.assign(msg, static_cast<std::size_t>(len));
  }
};

struct HeightfieldDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Up to this many cells a world is baked as one tile, as it always was;
// beyond, in tiles of kDefaultTileSize cells a side (about 34 m with the
// usual cell size), which keeps each tile within Recast's 16-bit vertex
// coordinates and Detour's polygons per tile however large the world.
constexpr long long kSingleTileCells = 2048LL * 2048LL;
constexpr int kDefaultTileSize = 256;
constexpr float kCellSlack = 1e-3f;

NavMeshPtr Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return nullptr;
}

std::string CheckInput(const std::vector<glm::vec3>& vertices, const std::vector<int>& indices,
                       const BakeSettings& s) {
  if (indices.empty()) return "no triangles to bake";
  if (indices.size() % 3 != 0) return "index count " + std::to_string(indices.size()) +
                                      " is not a multiple of 3";
  for (std::size_t i = 0; i < indices.size(); ++i) {
    if (indices[i] < 0 || static_cast<std::size_t>(indices[i]) >= vertices.size()) {
      return "index " + std::to_string(i) + " (" + std::to_string(indices[i]) +
             ") is outside the " + std::to_string(vertices.size()) + " vertices";
    }
  }
  for (const glm::vec3& v : vertices) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
      return "a vertex is not a finite number";
    }
  }
  if (!(s.agentRadius >= 0.0f) || !(s.agentHeight > 0.0f) || !(s.agentClimb >= 0.0f)) {
    return "agent radius and climb must be >= 0 and height > 0";
  }
  if (!(s.agentSlope >= 0.0f && s.agentSlope < 90.0f)) return "agent slope must be in [0, 90)";
  if (!(s.cellSize >= 0.0f) || !(s.cellHeight > 0.0f)) {
    return "cell size must be >= 0 and cell height > 0";
  }
  return {};
}

// Recast's own marking (rcMarkWalkableTriangles) takes only one winding as
// up-facing. Colliders come from several sources with their own winding, so
// a triangle counts as floor when its normal is steep enough either way.
// A downward face inside a solid box gets no clearance above it and is
// filtered out later by the low-height filter, so it never becomes floor.
std::vector<unsigned char> MarkWalkable(const std::vector<glm::vec3>& v,
                                        const std::vector<int>& indices, float slopeDegrees) {
  const float minUp = std::cos(glm::radians(slopeDegrees));
  std::vector<unsigned char> areas(indices.size() / 3, RC_NULL_AREA);
  for (std::size_t t = 0; t < areas.size(); ++t) {
    const glm::vec3& a = v[indices[3 * t]];
    const glm::vec3 n = glm::cross(v[indices[3 * t + 1]] - a, v[indices[3 * t + 2]] - a);
    const float len = glm::length(n);
    if (len > 0.0f && std::abs(n.y) > minUp * len) areas[t] = RC_WALKABLE_AREA;
  }
  return areas;
}

// Everything a bake of one tile reads.
struct BakeInput {
  const std::vector<glm::vec3>& vertices;
  const BakeSettings& settings;
  rcConfig base;  // cell sizes and agent sizes in cells; bounds set per tile
};

struct TileData {
  unsigned char* data = nullptr;  // Detour's packed tile, or null when it has no floor
  int size = 0;
  std::string error;  // set when the tile failed
};

// Voxelises the given triangles inside cfg's bounds and packs the walkable
// polygons for Detour. A tile with no floor gives no data and no error.
TileData BuildTile(const BakeInput& in, const rcConfig& cfg, const std::vector<int>& tris,
                   const std::vector<unsigned char>& areas, int tileX, int tileY) {
  TileData out;
  auto fail = [&out](std::string message) {
    out.error = std::move(message);
    return std::move(out);
  };
  const BakeSettings& s = in.settings;
  BakeContext ctx;
  const float* verts = &in.vertices[0].x;
  const int nverts = static_cast<int>(in.vertices.size());
  const int ntris = static_cast<int>(tris.size() / 3);

  std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                     cfg.cs, cfg.ch)) {
    return fail("could not allocate the heightfield: " + ctx.lastError);
  }
  if (ntris > 0 && !rcRasterizeTriangles(&ctx, verts, nverts, tris.data(), areas.data(), ntris, *solid,
                                         cfg.walkableClimb)) {
    return fail("could not rasterize the triangles: " + ctx.lastError);
  }
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid,
                                         *chf)) {
    return fail("could not build the compact heightfield: " + ctx.lastError);
  }
  solid.reset();
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) ||
      !rcBuildDistanceField(&ctx, *chf) ||
      !rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
    return fail("could not build regions: " + ctx.lastError);
  }

  std::unique_ptr<rcContourSet, ContourDeleter> contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen,
                                    *contours)) {
    return fail("could not trace contours: " + ctx.lastError);
  }
  std::unique_ptr<rcPolyMesh, PolyMeshDeleter> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh)) {
    return fail("could not build polygons: " + ctx.lastError);
  }
  if (pmesh->npolys == 0) return out;
  std::unique_ptr<rcPolyMeshDetail, DetailDeleter> dmesh(rcAllocPolyMeshDetail());
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist,
                                       cfg.detailSampleMaxError, *dmesh)) {
    return fail("could not build the height detail: " + ctx.lastError);
  }

  for (int i = 0; i < pmesh->npolys; ++i) {
    pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
  }

  dtNavMeshCreateParams params{};
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentClimb;
  params.tileX = tileX;
  params.tileY = tileY;
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  // Voxel tops lie up to a cell above the surface they stand for; lowering
  // the mesh by half a cell centres that error on the real floor.
  const float lower = cfg.ch * 0.5f;
  params.bmin[1] -= lower;
  params.bmax[1] -= lower;
  for (int i = 0; i < dmesh->nverts; ++i) dmesh->verts[i * 3 + 1] -= lower;
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;

  if (!dtCreateNavMeshData(&params, &out.data, &out.size)) {
    return fail("could not pack the navigation mesh (" + std::to_string(pmesh->npolys) + " polygons)");
  }
  return out;
}

NavMeshPtr BakeSingleTile(const BakeInput& in, const std::vector<int>& indices,
                          const std::vector<unsigned char>& areas, std::string* error) {
  TileData tile = BuildTile(in, in.base, indices, areas, 0, 0);
  if (!tile.error.empty()) return Fail(error, tile.error);
  if (!tile.data) return Fail(error, "no walkable surface in the geometry");
  NavMeshPtr mesh(dtAllocNavMesh());
  if (!mesh) {
    dtFree(tile.data);
    return Fail(error, "out of memory for the navigation mesh");
  }
  if (dtStatusFailed(mesh->init(tile.data, tile.size, DT_TILE_FREE_DATA))) {
    dtFree(tile.data);  // the mesh takes ownership only when it succeeds
    return Fail(error, "could not load the navigation mesh");
  }
  return mesh;
}

unsigned NextPowerOfTwo(unsigned v) {
  unsigned p = 1;
  while (p < v) p <<= 1;
  return p;
}

// A large world in square tiles, each voxelised with a border of its
// neighbours' geometry so polygons meet at the seams. Tiles are built on
// several threads; the mesh is put together in tile order, so the result
// does not depend on how many there were.
NavMeshPtr BakeTiles(const BakeInput& in, const std::vector<int>& indices,
                     const std::vector<unsigned char>& areas, int tileSize, std::string* error) {
  const rcConfig& base = in.base;
  const int tilesX = (base.width + tileSize - 1) / tileSize;
  const int tilesY = (base.height + tileSize - 1) / tileSize;
  const float tileWorld = static_cast<float>(tileSize) * base.cs;
  const unsigned tileCount = static_cast<unsigned>(tilesX) * static_cast<unsigned>(tilesY);
  // Detour's polygon references hold the tile and polygon numbers in 22 bits.
  int tileBits = 0;
  while ((1u << tileBits) < NextPowerOfTwo(tileCount)) ++tileBits;
  if (tileBits > 14) {
    return Fail(error, "world of " + std::to_string(base.width) + " x " + std::to_string(base.height) +
                           " cells needs more than 16384 tiles");
  }
  const int polyBits = 22 - tileBits;

  // Each tile's triangles: those whose bounds reach into the tile or its border.
  const int border = base.borderSize;
  std::vector<std::vector<int>> tileTris(tileCount);
  std::vector<std::vector<unsigned char>> tileAreas(tileCount);
  const float reach = static_cast<float>(border) * base.cs;
  for (std::size_t t = 0; t < areas.size(); ++t) {
    const glm::vec3& a = in.vertices[indices[3 * t]];
    const glm::vec3& b = in.vertices[indices[3 * t + 1]];
    const glm::vec3& c = in.vertices[indices[3 * t + 2]];
    const float minX = std::min({a.x, b.x, c.x}) - base.bmin[0] - reach;
    const float maxX = std::max({a.x, b.x, c.x}) - base.bmin[0] + reach;
    const float minZ = std::min({a.z, b.z, c.z}) - base.bmin[2] - reach;
    const float maxZ = std::max({a.z, b.z, c.z}) - base.bmin[2] + reach;
    const int x0 = std::clamp(static_cast<int>(std::floor(minX / tileWorld)), 0, tilesX - 1);
    const int x1 = std::clamp(static_cast<int>(std::floor(maxX / tileWorld)), 0, tilesX - 1);
    const int z0 = std::clamp(static_cast<int>(std::floor(minZ / tileWorld)), 0, tilesY - 1);
    const int z1 = std::clamp(static_cast<int>(std::floor(maxZ / tileWorld)), 0, tilesY - 1);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) {
        const std::size_t k = static_cast<std::size_t>(z) * tilesX + x;
        tileTris[k].insert(tileTris[k].end(), {indices[3 * t], indices[3 * t + 1], indices[3 * t + 2]});
        tileAreas[k].push_back(areas[t]);
      }
  }

  std::vector<TileData> built(tileCount);
  std::atomic<unsigned> next{0};
  auto work = [&] {
    for (unsigned k = next++; k < tileCount; k = next++) {
      if (tileTris[k].empty()) continue;
      const int x = static_cast<int>(k % tilesX), z = static_cast<int>(k / tilesX);
      rcConfig cfg = base;
      cfg.width = cfg.height = tileSize + 2 * border;
      cfg.bmin[0] = base.bmin[0] + static_cast<float>(x) * tileWorld - reach;
      cfg.bmin[2] = base.bmin[2] + static_cast<float>(z) * tileWorld - reach;
      cfg.bmax[0] = base.bmin[0] + static_cast<float>(x + 1) * tileWorld + reach;
      cfg.bmax[2] = base.bmin[2] + static_cast<float>(z + 1) * tileWorld + reach;
      built[k] = BuildTile(in, cfg, tileTris[k], tileAreas[k], x, z);
      std::vector<int>().swap(tileTris[k]);
    }
  };
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  std::vector<std::thread> pool;
  for (unsigned i = 1; i < threads; ++i) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();

  auto freeAll = [&built] {
    for (TileData& t : built) dtFree(t.data);
  };
  for (const TileData& t : built) {
    if (!t.error.empty()) {
      const std::string message = t.error;
      freeAll();
      return Fail(error, message);
    }
  }
  dtNavMeshParams params{};
  rcVcopy(params.orig, base.bmin);
  params.tileWidth = params.tileHeight = tileWorld;
  params.maxTiles = 1 << tileBits;
  params.maxPolys = 1 << polyBits;
  NavMeshPtr mesh(dtAllocNavMesh());
  if (!mesh || dtStatusFailed(mesh->init(&params))) {
    freeAll();
    return Fail(error, "out of memory for the navigation mesh");
  }
  bool any = false;
  for (TileData& t : built) {
    if (!t.data) continue;
    if (dtStatusFailed(mesh->addTile(t.data, t.size, DT_TILE_FREE_DATA, 0, nullptr))) {
      freeAll();
      return Fail(error, "could not load a tile of the navigation mesh");
    }
    t.data = nullptr;  // the mesh owns it now
    any = true;
  }
  if (!any) return Fail(error, "no walkable surface in the geometry");
  return mesh;
}

}  // namespace

NavMeshPtr BakeNavMesh(const std::vector<glm::vec3>& vertices, const std::vector<int>& indices,
                       const BakeSettings& s, std::string* error) {
  if (std::string problem = CheckInput(vertices, indices, s); !problem.empty()) {
    return Fail(error, problem);
  }
  const int nverts = static_cast<int>(vertices.size());

  BakeInput in{vertices, s, {}};
  rcConfig& cfg = in.base;
  // A third of the radius per cell is Recast's usual advice: doorways and
  // wall clearance come out within a few centimetres.
  cfg.cs = s.cellSize > 0.0f ? s.cellSize : std::max(s.agentRadius / 3.0f, 0.05f);
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentSlope;
  // Sizes in cells; the slack keeps 0.5 / (0.5 / 3) from rounding to 4.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch - kCellSlack));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch + kCellSlack));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs - kCellSlack));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.detailSampleDist = cfg.cs * 6.0f;
  cfg.detailSampleMaxError = cfg.ch;
  rcCalcBounds(&vertices[0].x, nverts, cfg.bmin, cfg.bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  cfg.width = std::max(cfg.width, 1);
  cfg.height = std::max(cfg.height, 1);
  const std::vector<unsigned char> areas = MarkWalkable(vertices, indices, cfg.walkableSlopeAngle);

  const long long cells = static_cast<long long>(cfg.width) * cfg.height;
  const int tileSize = s.tileSize > 0 ? s.tileSize : cells > kSingleTileCells ? kDefaultTileSize : 0;
  if (tileSize == 0) return BakeSingleTile(in, indices, areas, error);
  // Tiles see this far into their neighbours: the erosion by the agent's
  // radius and a few cells for the region and contour passes.
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.tileSize = tileSize;
  return BakeTiles(in, indices, areas, tileSize, error);
}

}  // namespace platform::nav
