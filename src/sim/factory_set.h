// The simulated processor's factory parameter set: every value inside the range
// its control shows, equalisers with a gentle, varied curve, volumes mid-way.
#pragma once

#include <array>

#include "params/groups.h"

namespace sim {

using ParameterSet = std::array<std::array<int, params::StoreSlots>, params::GroupCount>;

ParameterSet FactorySet();

}  // namespace sim
