/*
 * Holds the shared, non-template half of the codecs: number lists for vectors and colours, layer
 * masks, and the text used for object references and their errors. Readers return false with a
 * message in err when the input does not fit.
 */
#include "platform/core/codecs.h"

#include <cmath>

#include "platform/core/registry.h"

namespace platform {

bool ReadFloats(const Value& v, float* out, int minCount, int maxCount, std::string& err) {
  if (!v.IsArray() || static_cast<int>(v.AsArray().size()) < minCount ||
      static_cast<int>(v.AsArray().size()) > maxCount) {
    err = "expected a list of " + std::to_string(minCount) +
          (maxCount != minCount ? " to " + std::to_string(maxCount) : std::string()) + " numbers, got " +
          v.ToString();
    return false;
  }
  for (size_t i = 0; i < v.AsArray().size(); ++i) {
    if (!v.AsArray()[i].IsNumber()) {
      err = "expected numbers, got " + v.ToString();
      return false;
    }
    // Written as a negated <= so that NaN, which fails every comparison, is refused too. The limit
    // lies just below the largest float, which keeps the cast below defined.
    if (!(std::fabs(v.AsArray()[i].AsNumber()) <= 3.4e38)) {
      err = "number " + v.AsArray()[i].ToString() + " is out of range";
      return false;
    }
    // Items are stored as they pass, so a failure at item 2 leaves items 0 and 1 already written.
    out[i] = static_cast<float>(v.AsArray()[i].AsNumber());
  }
  return true;
}

Value WriteFloats(const float* in, int count) {
  Value::Array a;
  for (int i = 0; i < count; ++i) a.emplace_back(in[i]);
  return a;
}

bool Codec<LayerMask>::Read(const Value& v, const RefResolver&, LayerMask& out, std::string& err) {
  // Negative numbers are taken as 32-bit patterns: -1 becomes 0xFFFFFFFF, every layer.
  if (v.IsInt() && v.AsInt() >= -2147483648LL && v.AsInt() <= 0xFFFFFFFFLL) {
    out.value = static_cast<std::uint32_t>(v.AsInt());
    return true;
  }
  if (v.IsArray()) {
    LayerMask m;
    for (const auto& item : v.AsArray()) {
      int layer = item.IsString() ? LayerIndex(item.AsString()) : -1;
      if (layer < 0) {
        err = "unknown layer " + item.ToString();
        return false;
      }
      // ["Default", "Water"] gives bits 0 and 4, a mask of 17.
      m.value |= 1u << layer;
    }
    out = m;
    return true;
  }
  err = "expected a layer mask (a number or a list of layer names), got " + v.ToString();
  return false;
}

Value WriteObjectRef(const Entity* o) { return o && !IsDestroyed(o) ? Value(o->Path()) : Value(); }

std::string ComponentTypeLabel(const RefResolver& r, const std::type_info& t) {
  const TypeInfo* info = r.Types().Find(t);
  return info ? info->name : std::string("component of the wanted type");
}

}  // namespace platform
