#pragma once

#include "engine/core/Math.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Color.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Transform;
class World;
} // namespace engine

namespace content {

/// One piece of a toy model: a primitive mesh (or an empty pivot) on its own child object, so the pose
/// animator and game code can swing a tail or turn a head by finding the part by name.
struct ModelPart {
    std::string Name;
    std::string Parent;                        ///< an earlier part; empty = the model root
    std::optional<engine::PrimitiveMesh> Mesh; ///< none: a pivot that only carries children
    engine::Vector3 Position{0};               ///< local to the parent part
    engine::Vector3 Rotation{0};               ///< Euler degrees
    engine::Vector3 Size{1};                   ///< mesh scale
    engine::Vector3 Offset{0};                 ///< mesh centre from the pivot (legs swing at the hip)
    engine::Color Color{1, 1, 1, 1};
    std::string Role;            ///< non-empty: coloured by the template's palette
    float Shade = 1;             ///< the colour (or role colour) times this, each channel at most 1
    engine::Vector3 Emissive{0}; ///< glow added to the lit colour (a lamp's bulb, lava)
    std::optional<float> Alpha;  ///< below 1: drawn see-through (a painted mark on the road)
    float RingInner = 0.8f;
    bool Shadow = false;
    bool Unlit = false;
    /// Drawn on the object the model is built into (its Position is the mesh's offset there), with no
    /// object of its own: the tiles of a pad that is itself a named place.
    bool OnRoot = false;
    /// The builder's scale leaves its height and the height it stands at alone: a rim lying on a floor.
    bool KeepHeight = false;
    /// Walkers go round it: a solid box of the mesh's size (posts a gate or a sign stands on).
    bool Solid = false;
};

/// A model as authored in content/Shared/Models/<Name>.json.
struct Model {
    std::string Name;
    std::vector<ModelPart> Parts;
    const ModelPart* Find(const std::string& part) const;
};

/// Colours a template gives the "@Role" parts of a model (a worker's uniform, a shiny animal's coat).
using ModelRoles = std::map<std::string, engine::Color>;

/// Every model of content/Shared/Models, read and checked once per run.
///     {"Parts": [{"Name": "Body", "Mesh": "Capsule", "Position": [0, 0.5, 0], "Rotation": [90, 0, 0],
///                 "Size": [0.5, 0.4, 0.5], "Offset": [0, 0, 0], "Color": "#ff8a2a" | "@Role",
///                 "Parent": "Root", "Shadow": true, "Unlit": false, "RingInner": 0.8, "Shade": 0.85,
///                 "Alpha": 0.9, "Emissive": [0.6, 0.5, 0.3], "OnRoot": false, "KeepHeight": false,
///                 "Solid": false}, ...]}
class ModelLibrary {
public:
    /// Reads every *.json file of `dir` (the file name without .json is the model's name). On bad content
    /// returns false with one line in `error`: "content Shared/Models/FILE: FIELD: what is wrong".
    bool Load(const std::filesystem::path& contentDir, std::string* error);

    const Model* Find(const std::string& name) const;
    const std::map<std::string, Model>& All() const { return _models; }
    /// Adds or replaces a model (tests build small ones by hand).
    void Add(Model model);

private:
    std::map<std::string, Model> _models;
};

/// Builds the model as a child object "Model" of `parent` with one child object per part, and returns
/// the model root (what the pose animator moves). A role the palette lacks is drawn grey, with a warning.
engine::Transform& BuildModel(engine::World& world, engine::Transform& parent, const Model& model,
                              const ModelRoles& roles = {});

/// Where BuildParts puts a model's parts: a part without a parent stands at
/// Origin + Position * Mirror * Scale, a part with one at Position * Mirror * Scale; sizes and offsets grow
/// by Scale. The same pieces thus furnish a small and a large room, or face either way out of a wall.
struct PartPlacement {
    engine::Vector3 Origin{0};
    engine::Vector3 Mirror{1}; ///< -1 on an axis flips positions across it (sizes stay)
    float Scale = 1;
};

/// Builds the parts of `model` straight into `into` (no "Model" object between): park pieces whose
/// objects other code finds or switches, and props that are one object with their parts.
void BuildParts(engine::World& world, engine::Transform& into, const Model& model, const ModelRoles& roles,
                const PartPlacement& placement = {});

/// Checks a model a builder takes by name: it exists and colours its "@Role" parts only from `roles`.
/// Returns "" or one line: "content Shared/Models/NAME.json: FIELD: what is wrong (why it is needed)".
std::string CheckModelUse(const ModelLibrary& library, const std::string& name,
                          const std::vector<std::string>& roles, const std::string& usedFor);

} // namespace content
