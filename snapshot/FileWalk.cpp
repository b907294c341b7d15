#include "snapshot/FileWalk.h"

namespace kestrum::snapshot {

namespace {

// LDraw's studs are the primitives stud.dat, stud2.dat, stud4a.dat and their like; the circles,
// cylinders and discs they place are part of them.
bool IsStud(const std::string& normalisedName) {
    const std::size_t slash = normalisedName.find_last_of('/');
    return normalisedName.compare(slash == std::string::npos ? 0 : slash + 1, 4, "stud") == 0;
}

void NoteOnce(std::vector<std::string>& names, std::set<std::string>& seen, const Reference& reference) {
    if (seen.insert(reference.normalisedName).second) names.push_back(reference.writtenName);
}

}  // namespace

void FileWalk::Walk(const std::string& name, const PartGeometry& file, const Transform& placement, const Paint& paint) {
    Enter(name, file, placement, paint, {file.certified, false}, {});
    while (!stack_.empty() && !budget_.Spent()) {
        Frame& top = stack_.back();
        if (top.nextReference == top.file->references.size()) {
            open_.erase(top.file);
            stack_.pop_back();
            continue;
        }
        const Reference& reference = top.file->references[top.nextReference++];
        Follow(reference, top);
    }
    stack_.clear();
    open_.clear();
}

void FileWalk::Enter(const std::string& name, const PartGeometry& file, const Transform& placement, const Paint& paint,
                     Winding winding, Vec3 studAxis) {
    if (!budget_.Take(1)) return;
    // A stud stands on its foot at the origin, its top towards -y.
    if (IsZero(studAxis) && IsStud(name)) studAxis = placement.linear * Vec3{0, -1, 0};
    if (Reached(name, file, placement, paint, winding, studAxis)) {
        stack_.push_back({&file, placement, paint, winding, studAxis});
        open_.insert(&file);
    }
}

void FileWalk::Follow(const Reference& reference, const Frame& from) {
    // `from` lies on the stack, which Enter may grow: take what is needed before.
    const Transform placement = from.placement.Then(reference.placement);
    const Paint paint = Within(from.paint, PaintOfCode(reference.colour, colours_));
    const Winding outer = from.winding;
    const Vec3 studAxis = from.studAxis;
    if (Substituted(reference.normalisedName, placement, paint)) return;
    const PartGeometry* file = source_.Find(reference.normalisedName);
    if (!file) {
        metTrouble_ = true;
        NoteOnce(notes_.missingParts, notes_.missingSeen, reference);
        if (budget_.Take(1)) Missing(placement, paint);
    } else if (open_.contains(file)) {
        metTrouble_ = true;
        NoteOnce(notes_.circularParts, notes_.circularSeen, reference);
    } else {
        Enter(reference.normalisedName, *file, placement, paint,
              {outer.certified && file->certified, outer.inverted != reference.inverted}, studAxis);
    }
}

}  // namespace kestrum::snapshot
