// Bringing a level record of an earlier form up to the current edge encoding.
//
// Three forms exist: the earliest (no `version`, a list `rows` of rows of tiles,
// each tile's `colors` one code per ring from the outside in, no `cells`); version 1
// (`cells`, but every code above 100 stands 1520 below its current value); and
// version 2, the current one.
#pragma once

#include "platform/data_value.h"

namespace vt {

// Upgrades `state` in place. A version-2 record, and a record without `version`
// that has `cells` or has no `rows`, is left as it is.
void convert_level(data_value& state);

}  // namespace vt
