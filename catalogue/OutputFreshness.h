#pragma once

#include <string>

#include "catalogue/LDrawModel.h"

namespace kestrum {

// How an output made from a model file (its page, its picture) stands against it.
enum class OutputState { Missing, Outdated, Current };

// An output is current when its last change, in whole seconds, is later than
// the model file's; one written in the same second counts as outdated. A file
// that cannot be looked up is missing, and a model date that cannot be read
// cannot show an output to be current.
OutputState StateOfOutput(const std::string& outputPath, const cls_LDrawModel& model);

}  // namespace kestrum
