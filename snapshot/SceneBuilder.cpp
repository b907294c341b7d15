#include "snapshot/SceneBuilder.h"

#include <algorithm>
#include <set>

#include "snapshot/PlaceholderBox.h"

namespace kestrum::snapshot {

namespace {

// A code neither the colour table nor the direct-colour form knows.
constexpr ColourEntry kUnknownColour{{0x80, 0x80, 0x80}, {0x33, 0x33, 0x33}};

class SceneWalker {
public:
    SceneWalker(PartSource& source, const ColourTable& colours, BuiltScene& result)
        : source_(source), colours_(colours), result_(result) {}

    void Place(const PartGeometry& part, const Transform& placement, const ColourEntry& current) {
        Scene& scene = result_.scene;
        for (const Triangle& t : part.triangles)
            scene.triangles.push_back({placement.Apply(t.a), placement.Apply(t.b), placement.Apply(t.c),
                                       Settle(t.colour, current).face});
        for (const LineSegment& l : part.lines)
            scene.lines.push_back({placement.Apply(l.a), placement.Apply(l.b), Settle(l.colour, current).face});
        for (const OptionalLine& o : part.optionalLines)
            scene.optionalLines.push_back({placement.Apply(o.a), placement.Apply(o.b), placement.Apply(o.control1),
                                           placement.Apply(o.control2), Settle(o.colour, current).face});
        openParts_.push_back(&part);
        for (const Reference& reference : part.references) PlaceReference(reference, placement, current);
        openParts_.pop_back();
    }

private:
    void PlaceReference(const Reference& reference, const Transform& placement, const ColourEntry& current) {
        const Transform inner = placement.Then(reference.placement);
        const PartGeometry* part = source_.Find(reference.normalisedName);
        if (!part) {
            NoteOnce(result_.missingParts, missingSeen_, reference);
            AddPlaceholderBox(inner, result_.scene);
            return;
        }
        // A sub-file that places itself, directly or further down, would never end.
        if (std::find(openParts_.begin(), openParts_.end(), part) != openParts_.end()) {
            NoteOnce(result_.circularParts, circularSeen_, reference);
            return;
        }
        Place(*part, inner, Settle(reference.colour, current));
    }

    ColourEntry Settle(int code, const ColourEntry& current) const {
        if (code == kInheritedColour) return current;
        if (code == kEdgeColour) return {current.edge, current.edge};
        return colours_.Find(code).value_or(kUnknownColour);
    }

    static void NoteOnce(std::vector<std::string>& names, std::set<std::string>& seen, const Reference& reference) {
        if (seen.insert(reference.normalisedName).second) names.push_back(reference.writtenName);
    }

    PartSource& source_;
    const ColourTable& colours_;
    BuiltScene& result_;
    std::vector<const PartGeometry*> openParts_;
    std::set<std::string> missingSeen_;
    std::set<std::string> circularSeen_;
};

}  // namespace

BuiltScene BuildScene(PartSource& source, const ColourTable& colours) {
    BuiltScene result;
    SceneWalker walker(source, colours, result);
    walker.Place(source.Main(), Transform{}, colours.Find(kModelColour).value_or(kUnknownColour));
    return result;
}

}  // namespace kestrum::snapshot
