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
    std::string Role; ///< non-empty: coloured by the template's palette
    float RingInner = 0.8f;
    bool Shadow = false;
    bool Unlit = false;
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
///                 "Parent": "Root", "Shadow": true, "Unlit": false, "RingInner": 0.8}, ...]}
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

} // namespace content
