#pragma once

#include <set>
#include <string>
#include <vector>

#include "snapshot/ColourTable.h"
#include "snapshot/Mesh.h"
#include "snapshot/Paint.h"
#include "snapshot/PartSource.h"
#include "snapshot/WorkBudget.h"

namespace kestrum::snapshot {

// The names a walk could not place, each once, as first written.
struct WalkNotes {
    std::vector<std::string> missingParts;   // found nowhere
    std::vector<std::string> circularParts;  // sub-files that place themselves
    std::set<std::string> missingSeen;
    std::set<std::string> circularSeen;
};

// Walks a file and everything it places, depth first, keeping its own stack instead of the
// call stack, so that a chain of any length of files each placing the next cannot overflow it.
// What becomes of each file reached is up to the walk's kind.
class FileWalk {
public:
    FileWalk(PartSource& source, const ColourTable& colours, WorkBudget& budget, WalkNotes& notes)
        : source_(source), colours_(colours), budget_(budget), notes_(notes) {}
    virtual ~FileWalk() = default;

    void Walk(const std::string& name, const PartGeometry& file, const Transform& placement, const Paint& paint);
    // Whether a file placed somewhere in the walk was found nowhere or placed itself.
    bool MetTrouble() const { return metTrouble_; }

protected:
    // A file reached under `name`: draws what it holds itself and says whether to walk on into the
    // files it places. `studAxis` is that of the stud the file is part of, or zero.
    virtual bool Reached(const std::string& name, const PartGeometry& file, const Transform& placement,
                         const Paint& paint, Winding winding, Vec3 studAxis) = 0;
    // A file placed here that is found nowhere.
    virtual void Missing(const Transform& placement, const Paint& paint) = 0;
    // Whether the walk drew a file placed here without reading it; by default it does not.
    virtual bool Substituted(const std::string&, const Transform&, const Paint&) { return false; }

    PartSource& source_;
    const ColourTable& colours_;
    WorkBudget& budget_;
    WalkNotes& notes_;

private:
    struct Frame {
        const PartGeometry* file;
        Transform placement;
        Paint paint;
        Winding winding;
        Vec3 studAxis;
        std::size_t nextReference = 0;
    };

    void Enter(const std::string& name, const PartGeometry& file, const Transform& placement, const Paint& paint,
               Winding winding, Vec3 studAxis);
    void Follow(const Reference& reference, const Frame& from);

    std::vector<Frame> stack_;
    std::set<const PartGeometry*> open_;  // the files on the stack, as a file inside itself never ends
    bool metTrouble_ = false;
};

}  // namespace kestrum::snapshot
