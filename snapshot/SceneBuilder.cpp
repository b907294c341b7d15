#include "snapshot/SceneBuilder.h"

#include <map>
#include <optional>
#include <set>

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
    // Parts by name, whether gathered in this run or kept from an earlier one.
    const Mesh* FindPart(const std::string& name) const {
        const auto it = parts_.find(name);
        return it == parts_.end() ? nullptr : it->second;
    }
    const Mesh& AddPart(const std::string& name, const PartGeometry& file, Mesh mesh) {
        return *parts_.emplace(name, &AddPlaced(file, std::move(mesh))).first->second;
    }
    const Mesh& AddKeptPart(const std::string& name, Mesh smoothed, const MeshBounds& bounds) {
        const Mesh& mesh = scene_.meshes.emplace_back(std::move(smoothed));
        scene_.knownBounds.emplace(&mesh, bounds);
        return *parts_.emplace(name, &mesh).first->second;
    }
    // Bounds found before drawing, which drawing then need not find again.
    void KnowBounds(const Mesh& mesh, const MeshBounds& bounds) { scene_.knownBounds.emplace(&mesh, bounds); }

private:
    Scene& scene_;
    const ColourTable& colours_;
    std::map<const PartGeometry*, Mesh> own_;
    std::map<const PartGeometry*, const Mesh*> placed_;
    std::map<std::string, const Mesh*> parts_;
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
    // The names of the files gathered, each once, the part's own first.
    const std::vector<std::string>& Files() const { return files_; }

private:
    bool Reached(const std::string& name, const PartGeometry& file, const Transform& placement, const Paint& paint,
                 Winding winding, Vec3 studAxis) override {
        if (seen_.insert(name).second) files_.push_back(name);
        return Add(store_.Own(file), placement, paint, winding, studAxis);
    }
    void Missing(const Transform& placement, const Paint& paint) override {
        Add(PlaceholderBox(), placement, paint, {}, {});
    }

    bool Add(const Mesh& mesh, const Transform& placement, const Paint& paint, Winding winding, Vec3 studAxis) {
        if (!budget_.Take(mesh.Pieces())) return false;
        AppendMesh(mesh_, mesh, placement, paint, winding, studAxis);
        return true;
    }

    MeshStore& store_;
    Mesh mesh_;
    std::vector<std::string> files_;
    std::set<std::string> seen_;
};

// Walks the model and its sub-models, placing what each of them draws itself and each part
// they place as a whole.
class ModelWalk : public FileWalk {
public:
    ModelWalk(PartSource& source, const ColourTable& colours, WorkBudget& budget, WalkNotes& notes, MeshStore& store,
              Scene& scene, PartCache* cache)
        : FileWalk(source, colours, budget, notes), store_(store), scene_(scene), cache_(cache) {}

private:
    // A part's faces are placed as it was gathered, inside out or not as its own files say.
    bool Reached(const std::string& name, const PartGeometry& file, const Transform& placement, const Paint& paint,
                 Winding, Vec3) override {
        const bool placed = Place(PlacedMesh(name, file), placement, paint);
        return placed && !IsPart(name);
    }
    void Missing(const Transform& placement, const Paint& paint) override { Place(PlaceholderBox(), placement, paint); }

    // A part met before, or kept in the cache, is placed without reading its file again. Taking it
    // from the cache costs the budget what gathering it did, so that the budget runs out where it
    // would have without the cache.
    bool Substituted(const std::string& name, const Transform& placement, const Paint& paint) override {
        if (!IsPart(name)) return false;
        const Mesh* mesh = store_.FindPart(name);
        std::uint64_t units = 0;
        if (!mesh) {
            if (!cache_) return false;
            std::optional<CachedPart> kept =
                cache_->Load(name, [this](const std::string& file) { return source_.Stamp(file); });
            if (!kept) return false;
            units = kept->units;
            mesh = &store_.AddKeptPart(name, std::move(kept->mesh), kept->bounds);
        }
        if (budget_.Take(1) && budget_.Take(units)) Place(*mesh, placement, paint);
        return true;
    }

    // A part with all it places, or what a model file draws itself.
    const Mesh& PlacedMesh(const std::string& name, const PartGeometry& file) {
        if (const Mesh* known = store_.FindPlaced(file)) return *known;
        if (!IsPart(name)) return store_.AddPlaced(file, store_.Own(file));
        PartGathering gathering(source_, colours_, budget_, notes_, store_);
        const std::uint64_t before = budget_.Left();
        const Mesh& mesh = store_.AddPart(name, file, gathering.Gather(name, file));
        if (cache_ && !gathering.MetTrouble() && !budget_.Spent()) Keep(name, mesh, before - budget_.Left(), gathering);
        return mesh;
    }

    // Only a part gathered whole, nothing in it missing, is kept, and with it its bounds.
    void Keep(const std::string& name, const Mesh& mesh, std::uint64_t units, const PartGathering& gathering) {
        CachedPartRecord record;
        record.units = units;
        for (const std::string& file : gathering.Files()) {
            std::optional<FileStamp> stamp = source_.Stamp(file);
            if (!stamp) return;
            record.files.push_back({file, std::move(*stamp)});
        }
        const MeshBounds bounds = BoundsOf(mesh);
        store_.KnowBounds(mesh, bounds);
        cache_->Store(name, std::move(record), mesh, bounds,
                      [this](const std::string& file) { return source_.Stamp(file); });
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
    PartCache* cache_;
};

}  // namespace

BuiltScene BuildScene(PartSource& source, const ColourTable& colours, std::size_t pieces, PartCache* cache) {
    BuiltScene result;
    WalkNotes notes;
    WorkBudget budget(pieces);
    MeshStore store(result.scene, colours);
    ModelWalk walk(source, colours, budget, notes, store, result.scene, cache);
    walk.Walk(source.MainName(), source.Main(), Transform{}, PaintOfCode(kModelColour, colours));
    result.missingParts = std::move(notes.missingParts);
    result.circularParts = std::move(notes.circularParts);
    result.cut = budget.Spent();
    return result;
}

}  // namespace kestrum::snapshot
