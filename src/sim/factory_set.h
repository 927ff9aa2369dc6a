// The simulated processor's factory parameter set: every value inside the range
// its control shows, equalisers with a gentle, varied curve, volumes mid-way.
#pragma once

#include <array>

#include "params/groups.h"

namespace zs {

using ParameterSet = std::array<std::array<int, zp::StoreSlots>, zp::GroupCount>;

ParameterSet FactorySet();

}  // namespace zs
