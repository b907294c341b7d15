#pragma once

#include <cstdint>

namespace kestrum::snapshot {

// How much work one picture may still take, in whatever unit its user counts. A small file can
// ask for billions of triangles or for a million faces that each cover the whole picture;
// past its budget the rest of the model is left out, and the picture shows what fitted.
class WorkBudget {
public:
    explicit WorkBudget(std::uint64_t units) : left_(units) {}

    // Takes `units` if that many are left. Once a request is refused the budget counts as spent,
    // so that nothing later slips into the picture out of order.
    bool Take(std::uint64_t units) {
        if (spent_ || units > left_) {
            spent_ = true;
            return false;
        }
        left_ -= units;
        return true;
    }
    bool Spent() const { return spent_; }
    std::uint64_t Left() const { return left_; }

private:
    std::uint64_t left_;
    bool spent_ = false;
};

}  // namespace kestrum::snapshot
