/*
 * Compares an output's last change with the model file's recorded date, both in whole seconds, to
 * tell whether the output is missing, outdated or current.
 */
#include "catalogue/OutputFreshness.h"

#include "catalogue/FileDate.h"
#include "platform/FileSystem.h"

namespace kestrum {

OutputState StateOfOutput(const std::string& outputPath, const cls_LDrawModel& model) {
    const auto outputTime = LastModifiedSeconds(outputPath);
    if (!outputTime) return OutputState::Missing;
    const auto modelTime = ParseFileDate(model.strMPDFileDate);
    return modelTime && *modelTime < *outputTime ? OutputState::Current : OutputState::Outdated;
}

}  // namespace kestrum
