// Feeds arbitrary bytes to the preset reader as the content of a preset file.
// The reader must never crash or write outside the store, a file it refuses
// must leave the store exactly as it was, and a file it accepts holds at least
// one parameter, each within 0..65535.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "params/parameter_model.h"
#include "presets/preset_file.h"

namespace {

bool SameStore(const params::ParameterModel& a, const params::ParameterModel& b) {
  for (int g = 0; g < params::GroupCount; ++g)
    for (int s = 0; s < params::StoreSlots; ++s)
      if (a.store(g, s) != b.store(g, s)) return false;
  return true;
}

params::ParameterModel Marked() {
  params::ParameterModel model;
  for (int g = 0; g < params::GroupCount; ++g)
    for (int s = 0; s < params::StoreSlots; ++s) model.setStore(g, s, 7 * g + s);
  return model;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const params::ParameterModel before = Marked();
  params::ParameterModel model = before;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const presets::PresetReadResult result = presets::ReadPresetBytes(model, bytes);
  if (!result.ok()) {
    if (!SameStore(model, before)) std::abort();  // a refused file changed the store
    return 0;
  }
  // The system group is never loaded from a file.
  for (int s = 0; s < params::StoreSlots; ++s)
    if (model.store(params::GroupSystem, s) != before.store(params::GroupSystem, s)) std::abort();
  // A good file holds at least one parameter, and every value fits the upload's 16 bits.
  if (result.stored == 0) std::abort();
  for (int g = 0; g < params::GroupCount; ++g)
    for (int s = 0; s < params::StoreSlots; ++s)
      if (model.store(g, s) < 0 || model.store(g, s) > 65535) std::abort();
  return 0;
}
