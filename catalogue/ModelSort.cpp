#include "catalogue/ModelSort.h"

#include <algorithm>

namespace kestrum {

void SortModelList(Models& models) {
    // std::string compares its bytes as unsigned values, and UTF-8 byte order is code point order.
    std::stable_sort(models.begin(), models.end(),
                     [](const ModelPtr& a, const ModelPtr& b) { return a->strMPDFileName < b->strMPDFileName; });
}

}  // namespace kestrum
