#include "platform/navigation/nav_mesh_bake.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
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

// Recast's grid would not fit the 16-bit vertex coordinates of its polygon
// mesh beyond this, and memory grows with the square long before that.
constexpr long long kMaxGridCells = 4096LL * 4096LL;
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

}  // namespace

NavMeshPtr BakeNavMesh(const std::vector<glm::vec3>& vertices, const std::vector<int>& indices,
                       const BakeSettings& s, std::string* error) {
  if (std::string problem = CheckInput(vertices, indices, s); !problem.empty()) {
    return Fail(error, problem);
  }
  BakeContext ctx;
  const float* verts = &vertices[0].x;
  const int nverts = static_cast<int>(vertices.size());
  const int ntris = static_cast<int>(indices.size() / 3);

  rcConfig cfg{};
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
  rcCalcBounds(verts, nverts, cfg.bmin, cfg.bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  if (static_cast<long long>(cfg.width) * cfg.height > kMaxGridCells) {
    return Fail(error, "world of " + std::to_string(cfg.width) + " x " +
                           std::to_string(cfg.height) + " cells is too large for cell size " +
                           std::to_string(cfg.cs));
  }
  cfg.width = std::max(cfg.width, 1);
  cfg.height = std::max(cfg.height, 1);

  std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                     cfg.cs, cfg.ch)) {
    return Fail(error, "could not allocate the heightfield: " + ctx.lastError);
  }
  const std::vector<unsigned char> areas = MarkWalkable(vertices, indices, cfg.walkableSlopeAngle);
  if (!rcRasterizeTriangles(&ctx, verts, nverts, indices.data(), areas.data(), ntris, *solid,
                            cfg.walkableClimb)) {
    return Fail(error, "could not rasterize the triangles: " + ctx.lastError);
  }
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid,
                                         *chf)) {
    return Fail(error, "could not build the compact heightfield: " + ctx.lastError);
  }
  solid.reset();
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) ||
      !rcBuildDistanceField(&ctx, *chf) ||
      !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
    return Fail(error, "could not build regions: " + ctx.lastError);
  }

  std::unique_ptr<rcContourSet, ContourDeleter> contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen,
                                    *contours)) {
    return Fail(error, "could not trace contours: " + ctx.lastError);
  }
  std::unique_ptr<rcPolyMesh, PolyMeshDeleter> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh)) {
    return Fail(error, "could not build polygons: " + ctx.lastError);
  }
  if (pmesh->npolys == 0) return Fail(error, "no walkable surface in the geometry");
  std::unique_ptr<rcPolyMeshDetail, DetailDeleter> dmesh(rcAllocPolyMeshDetail());
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist,
                                       cfg.detailSampleMaxError, *dmesh)) {
    return Fail(error, "could not build the height detail: " + ctx.lastError);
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

  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
    return Fail(error, "could not pack the navigation mesh (" +
                           std::to_string(pmesh->npolys) + " polygons)");
  }
  NavMeshPtr mesh(dtAllocNavMesh());
  if (!mesh) {
    dtFree(data);
    return Fail(error, "out of memory for the navigation mesh");
  }
  if (dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
    dtFree(data);  // the mesh takes ownership only when it succeeds
    return Fail(error, "could not load the navigation mesh");
  }
  return mesh;
}

}  // namespace platform::nav
