#pragma once

#include "catalogue/LDrawModel.h"

namespace kestrum {

// Orders models by strMPDFileName, by character code (upper case before lower
// case, digits not read as numbers); models with equal names keep their order.
void SortModelList(Models& models);

}  // namespace kestrum
