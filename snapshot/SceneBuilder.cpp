#include "snapshot/SceneBuilder.h"

#include <map>

#include "snapshot/FileWalk.h"
#include "snapshot/MeshNormals.h"
#include "snapshot/PlaceholderBox.h"

namespace kestrum::snapshot {

namespace {

// Parts and primitives are ".dat" files; models and their sub-models are not.
bool IsPart(const std::string& normalisedName) { return normalisedName.ends_with(".dat"); }

// The meshes of one scene, each made once however often it is placed: what a file draws
// itself, as parts are gathered from it, and what the scene places, smoothed.
class MeshStore {
public:
    MeshStore(Scene& scene, const ColourTable& colours) : scene_(scene), colours_(colours) {}

    const Mesh& Own(const PartGeometry& file) {
        if (auto it = own_.find(&file); it != own_.end()) return it->second;
        return own_.emplace(&file, OwnMesh(file, colours_)).first->second;
    }
    const Mesh* FindPlaced(const PartGeometry& file) const {
        const auto it = placed_.find(&file);
        return it == placed_.end() ? nullptr : it->second;
    }
    const Mesh& AddPlaced(const PartGeometry& file, Mesh mesh) {
        SmoothNormals(mesh);
        return *placed_.emplace(&file, &scene_.meshes.emplace_back(std::move(mesh))).first->second;
    }

private:
    Scene& scene_;
    const ColourTable& colours_;
    std::map<const PartGeometry*, Mesh> own_;
    std::map<const PartGeometry*, const Mesh*> placed_;
};

// Gathers a part and everything it places into one mesh in the part's own coordinates, its
// colours 16 and 24 left to each placement.
class PartGathering : public FileWalk {
public:
    PartGathering(PartSource& source, const ColourTable& colours, WorkBudget& budget, WalkNotes& notes,
                  MeshStore& store)
        : FileWalk(source, colours, budget, notes), store_(store) {}

    Mesh Gather(const std::string& name, const PartGeometry& part) {
        Walk(name, part, Transform{}, Paint{Paint::Source::Placed, {}});
        return std::move(mesh_);
    }

private:
    bool Reached(const std::string&, const PartGeometry& file, const Transform& placement,
                 const Paint& paint) override {
        return Add(store_.Own(file), placement, paint);
    }
    void Missing(const Transform& placement, const Paint& paint) override { Add(PlaceholderBox(), placement, paint); }

    bool Add(const Mesh& mesh, const Transform& placement, const Paint& paint) {
        if (!budget_.Take(mesh.Pieces())) return false;
        AppendMesh(mesh_, mesh, placement, paint);
        return true;
    }

    MeshStore& store_;
    Mesh mesh_;
};

// Walks the model and its sub-models, placing what each of them draws itself and each part
// they place as a whole.
class ModelWalk : public FileWalk {
public:
    ModelWalk(PartSource& source, const ColourTable& colours, WorkBudget& budget, WalkNotes& notes, MeshStore& store,
              Scene& scene)
        : FileWalk(source, colours, budget, notes), store_(store), scene_(scene) {}

private:
    bool Reached(const std::string& name, const PartGeometry& file, const Transform& placement,
                 const Paint& paint) override {
        const bool placed = Place(PlacedMesh(name, file), placement, paint);
        return placed && !IsPart(name);
    }
    void Missing(const Transform& placement, const Paint& paint) override { Place(PlaceholderBox(), placement, paint); }

    // A part with all it places, or what a model file draws itself.
    const Mesh& PlacedMesh(const std::string& name, const PartGeometry& file) {
        if (const Mesh* known = store_.FindPlaced(file)) return *known;
        if (!IsPart(name)) return store_.AddPlaced(file, store_.Own(file));
        PartGathering gathering(source_, colours_, budget_, notes_, store_);
        return store_.AddPlaced(file, gathering.Gather(name, file));
    }

    // A mesh without pieces is not worth an instance. The model's paint is always settled, as
    // the walk starts from the model's own colour.
    bool Place(const Mesh& mesh, const Transform& placement, const Paint& paint) {
        if (!budget_.Take(mesh.Pieces())) return false;
        if (mesh.Pieces() > 0) scene_.instances.push_back({&mesh, placement, paint.own});
        return true;
    }

    MeshStore& store_;
    Scene& scene_;
};

}  // namespace

BuiltScene BuildScene(PartSource& source, const ColourTable& colours, std::size_t pieces) {
    BuiltScene result;
    WalkNotes notes;
    WorkBudget budget(pieces);
    MeshStore store(result.scene, colours);
    ModelWalk walk(source, colours, budget, notes, store, result.scene);
    walk.Walk(source.MainName(), source.Main(), Transform{}, PaintOfCode(kModelColour, colours));
    result.missingParts = std::move(notes.missingParts);
    result.circularParts = std::move(notes.circularParts);
    result.cut = budget.Spent();
    return result;
}

}  // namespace kestrum::snapshot
