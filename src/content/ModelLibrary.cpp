/*
 * Turns JSON descriptions of toy models into checked part lists, keeps them by name and builds
 * scene objects from them. Load runs ReadModel on each file and turns a failed check into one
 * error line. BuildParts leans on those checks: it looks up parents and dereferences root-drawn
 * meshes without testing them again. Role names stay unresolved until building, when PartColor
 * takes their colours from the caller's palette; CheckModelUse can test them before that.
 */
#include "content/ModelLibrary.h"

#include "content/Colliders.h"
#include "content/ContentFile.h"
#include "content/Parts.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <fmt/format.h>
#include <set>

namespace content {

namespace {

using nlohmann::json;

constexpr std::size_t kMaxParts = 256;  // a toy model is a few dozen primitives; more is a mistake
constexpr std::size_t kMaxModels = 512; // every look of both parks, with room to grow

std::optional<engine::PrimitiveMesh> MeshByName(const std::string& name) {
    static const std::map<std::string, engine::PrimitiveMesh> meshes{
        {"Box", engine::PrimitiveMesh::Box},         {"Sphere", engine::PrimitiveMesh::Sphere},
        {"Capsule", engine::PrimitiveMesh::Capsule}, {"Cylinder", engine::PrimitiveMesh::Cylinder},
        {"Cone", engine::PrimitiveMesh::Cone},       {"Plane", engine::PrimitiveMesh::Plane},
        {"Quad", engine::PrimitiveMesh::Quad},       {"Ring", engine::PrimitiveMesh::Ring},
    };
    auto it = meshes.find(name);
    if (it == meshes.end()) return std::nullopt;
    return it->second;
}

// `field` finds the value and `path` only names it in errors. One range covers all three
// components, and the fallback is returned unchecked.
engine::Vector3 Vec3Or(const ContentFile& file, const json& object, const char* field,
                       const std::string& path, engine::Vector3 fallback, float min, float max) {
    const json* v = file.Optional(object, field);
    if (!v) return fallback;
    if (!v->is_array() || v->size() != 3) file.Fail(path, "must be a list of three numbers [x, y, z]");
    return {file.Number((*v)[0], path, min, max), file.Number((*v)[1], path, min, max),
            file.Number((*v)[2], path, min, max)};
}

bool BoolOr(const ContentFile& file, const json& object, const char* field, const std::string& path,
            bool fallback) {
    const json* v = file.Optional(object, field);
    if (!v) return fallback;
    if (!v->is_boolean()) file.Fail(path, "must be true or false");
    return v->get<bool>();
}

// Reads the parts in one pass, so `names` holds only the current part and those before it. That
// turns the Parent check into an order check, which BuildParts depends on, and rules out parent
// cycles. A part keeps its index from the JSON list, which CheckModelUse uses in its message.
Model ReadModel(const std::filesystem::path& contentDir, const std::string& relative, std::string name) {
    ContentFile file(contentDir, relative);
    static const std::set<std::string> partFields{
        "Name",  "Parent",    "Mesh",  "Position", "Rotation", "Size",       "Offset", "Color", "Shadow",
        "Unlit", "RingInner", "Shade", "Emissive", "OnRoot",   "KeepHeight", "Alpha",  "Solid"};
    const json& parts = file.List(file.Root(), "Parts", "Parts");
    if (parts.empty()) file.Fail("Parts", "must hold at least one part");
    if (parts.size() > kMaxParts) file.Fail("Parts", fmt::format("must hold at most {} parts", kMaxParts));
    Model model;
    model.Name = std::move(name);
    std::set<std::string> names, onRoot;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string path = fmt::format("Parts[{}]", i);
        const json& p = parts[i];
        if (!p.is_object()) file.Fail(path, "must be an object");
        // Unknown keys are errors because optional fields fall back silently: a misspelt "Postion"
        // would otherwise leave the part at 0, 0, 0 with no message.
        for (const auto& [key, value] : p.items())
            if (!partFields.count(key)) file.Fail(path + "." + key, "is not a field of a model part");
        ModelPart part;
        part.Name = file.Text(p, "Name", path + ".Name");
        // "Root" is reserved because Parent uses it for the model root. The insert doubles as the
        // duplicate test.
        if (part.Name == "Root" || !names.insert(part.Name).second)
            file.Fail(path + ".Name", fmt::format("\"{}\" names another part already", part.Name));
        if (const json* parent = file.Optional(p, "Parent")) {
            if (!parent->is_string()) file.Fail(path + ".Parent", "must be the name of an earlier part");
            part.Parent = parent->get<std::string>();
            if (part.Parent == "Root") part.Parent.clear();
            // The part's own name is already in `names` by now, so a part naming itself as parent
            // needs its own test.
            if (!part.Parent.empty() && (!names.count(part.Parent) || part.Parent == part.Name))
                file.Fail(path + ".Parent",
                          fmt::format("{} is not an earlier part", ContentFile::Quote(part.Parent)));
            // A root-drawn part gets no entry in the `built` map of BuildParts, so a child naming
            // it would make the lookup there throw.
            if (onRoot.count(part.Parent))
                file.Fail(path + ".Parent", fmt::format("{} is drawn on the root and carries no parts",
                                                        ContentFile::Quote(part.Parent)));
        }
        if (const json* mesh = file.Optional(p, "Mesh")) {
            if (!mesh->is_string()) file.Fail(path + ".Mesh", "must be a mesh name");
            const std::string m = mesh->get<std::string>();
            if (m != "None") {
                part.Mesh = MeshByName(m);
                if (!part.Mesh)
                    file.Fail(
                        path + ".Mesh",
                        fmt::format("unknown mesh \"{}\" (expected Box, Sphere, Capsule, Cylinder, Cone, "
                                    "Plane, Quad, Ring or None)",
                                    m));
            }
        }
        part.Position = Vec3Or(file, p, "Position", path + ".Position", {0, 0, 0}, -50, 50);
        part.Rotation = Vec3Or(file, p, "Rotation", path + ".Rotation", {0, 0, 0}, -720, 720);
        part.Size = Vec3Or(file, p, "Size", path + ".Size", {1, 1, 1}, 0, 50);
        part.Offset = Vec3Or(file, p, "Offset", path + ".Offset", {0, 0, 0}, -50, 50);
        part.RingInner = file.NumberOr(p, "RingInner", path + ".RingInner", 0.8f, 0, 1);
        part.Shadow = BoolOr(file, p, "Shadow", path + ".Shadow", false);
        part.Unlit = BoolOr(file, p, "Unlit", path + ".Unlit", false);
        part.Shade = file.NumberOr(p, "Shade", path + ".Shade", 1.0f, 0, 4);
        // Alpha is set only when the file gives it. Storing the default of 1 would make PartColor
        // overwrite any transparency the colour itself carries.
        if (file.Optional(p, "Alpha")) part.Alpha = file.NumberOr(p, "Alpha", path + ".Alpha", 1.0f, 0, 1);
        part.Emissive = Vec3Or(file, p, "Emissive", path + ".Emissive", {0, 0, 0}, 0, 4);
        part.KeepHeight = BoolOr(file, p, "KeepHeight", path + ".KeepHeight", false);
        part.OnRoot = BoolOr(file, p, "OnRoot", path + ".OnRoot", false);
        part.Solid = BoolOr(file, p, "Solid", path + ".Solid", false);
        if (part.Solid && !part.Mesh) file.Fail(path + ".Solid", "needs a Mesh to take its size from");
        if (part.OnRoot) {
            // It has no object of its own: nothing to turn, hang from or hang on it.
            if (!part.Parent.empty()) file.Fail(path + ".OnRoot", "a part drawn on the root has no Parent");
            if (part.Rotation != engine::Vector3(0))
                file.Fail(path + ".OnRoot", "a part drawn on the root cannot turn (give it its own part)");
            // The root-drawn branch of BuildParts calls AddPartMesh without testing Mesh, and
            // AddPartMesh dereferences it.
            if (!file.Optional(p, "Mesh") || !part.Mesh) file.Fail(path + ".OnRoot", "needs a Mesh");
            onRoot.insert(part.Name);
        }
        // Color is required once there is a mesh; on a pivot it is accepted but not read. "@Coat"
        // stores the role "Coat" and leaves Color white, while a lone "@" fails the length test
        // and goes to the plain colour parser.
        if (part.Mesh) {
            const json& colour = file.Field(p, "Color", path + ".Color");
            if (colour.is_string() && colour.get<std::string>().size() > 1 &&
                colour.get<std::string>()[0] == '@')
                part.Role = colour.get<std::string>().substr(1);
            else
                part.Color = file.Color(colour, path + ".Color");
        }
        model.Parts.push_back(std::move(part));
    }
    return model;
}

} // namespace

const ModelPart* Model::Find(const std::string& part) const {
    auto it = std::find_if(Parts.begin(), Parts.end(), [&](const ModelPart& p) { return p.Name == part; });
    return it == Parts.end() ? nullptr : &*it;
}

// Stops at the first bad file. Models read before it stay in the library, so a false result can
// leave it partly filled. `error` may be null.
bool ModelLibrary::Load(const std::filesystem::path& contentDir, std::string* error) {
    const std::filesystem::path dir = contentDir / "Shared" / "Models";
    try {
        std::error_code ec;
        if (!std::filesystem::is_directory(dir, ec)) return true; // a tree without models has none to check
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
            if (entry.path().extension() == ".json") files.push_back(entry.path());
        // If the directory cannot be opened, the iterator equals the end at once, so the loop
        // above adds nothing and the failure shows up only here.
        if (ec) throw ContentError(fmt::format("content Shared/Models: cannot be listed ({})", ec.message()));
        if (files.size() > kMaxModels)
            throw ContentError(fmt::format("content Shared/Models: holds {} models, at most {} are allowed",
                                           files.size(), kMaxModels));
        std::sort(files.begin(), files.end()); // the same order on every machine
        for (const auto& path : files) {
            const std::string name = path.stem().string();
            _models[name] = ReadModel(contentDir, "Shared/Models/" + path.filename().string(), name);
        }
        return true;
    } catch (const ContentError& e) {
        if (error) *error = e.what();
        return false;
    }
}

// std::map keeps its nodes in place, so the pointer survives later additions. Adding the same name
// again changes the model it points to.
const Model* ModelLibrary::Find(const std::string& name) const {
    auto it = _models.find(name);
    return it == _models.end() ? nullptr : &it->second;
}

// Runs none of ReadModel's checks, so the caller has to keep its rules: unique names, parents
// before children, a mesh on every OnRoot part.
void ModelLibrary::Add(Model model) {
    std::string name = model.Name;
    _models[name] = std::move(model);
}

namespace {

// The order matters: the role picks the base colour, Shade scales it, and Alpha comes last so that
// it replaces whatever opacity is there. The grey used for a missing role goes through the same
// two steps.
engine::Color PartColor(const Model& model, const ModelPart& part, const ModelRoles& roles) {
    engine::Color c = part.Color;
    if (!part.Role.empty()) {
        auto it = roles.find(part.Role);
        if (it != roles.end()) {
            c = it->second;
        } else {
            c = engine::Rgb(0x9a9a9a);
            engine::Log::Warning(
                fmt::format("model {}: part {} wants colour role \"{}\", which this template does not give",
                            model.Name, part.Name, part.Role));
        }
    }
    if (part.Shade != 1.0f) c = Shaded(c, part.Shade);
    if (part.Alpha) c.w = *part.Alpha;
    return c;
}

// Needs part.Mesh to be set. Offset and size arrive already scaled, so the part's own values are
// not read here. Several OnRoot parts end up as several renderers on one object.
engine::MeshRenderer& AddPartMesh(engine::SceneObject& obj, const Model& model, const ModelPart& part,
                                  const ModelRoles& roles, const engine::Vector3& offset,
                                  const engine::Vector3& size) {
    auto& r = obj.AddComponent<engine::MeshRenderer>();
    r.Mesh = *part.Mesh;
    r.Size = size;
    r.Offset = offset;
    r.RingInner = part.RingInner;
    r.CastShadow = part.Shadow;
    r.SetColor(PartColor(model, part, roles));
    r.GetMaterial().Unlit = part.Unlit;
    if (part.Emissive != engine::Vector3(0)) r.GetMaterial().Emissive = part.Emissive;
    return r;
}

} // namespace

engine::Transform& BuildModel(engine::World& world, engine::Transform& parent, const Model& model,
                              const ModelRoles& roles) {
    engine::SceneObject& root = world.CreateObject("Model", &parent);
    BuildParts(world, root.GetTransform(), model, roles);
    return root.GetTransform();
}

void BuildParts(engine::World& world, engine::Transform& into, const Model& model, const ModelRoles& roles,
                const PartPlacement& placement) {
    std::map<std::string, engine::Transform*> built;
    const float s = placement.Scale;
    for (const ModelPart& part : model.Parts) {
        // Scale is worked into each part's numbers and not set on a transform, so a nested part is
        // not scaled twice. KeepHeight covers only the part's own y values: such a child still
        // rises when its parent's height is scaled.
        const engine::Vector3 keep = part.KeepHeight ? engine::Vector3(s, 1, s) : engine::Vector3(s);
        // With Scale 2, Mirror (-1, 1, 1) and Origin (0, 0, 3), a parentless part at (1, 0.5, 0)
        // lands at (-2, 1, 3), or at (-2, 0.5, 3) with KeepHeight. Mirror does not touch Offset or
        // Rotation.
        engine::Vector3 position = part.Position * placement.Mirror * keep;
        if (part.Parent.empty() && placement.Origin != engine::Vector3(0))
            position = placement.Origin + position;
        const engine::Vector3 size = part.Size * keep;
        if (part.OnRoot) {
            // Without an object there is no pivot, so the position is folded into the mesh offset.
            // The solid box takes the same offset and size to match what is drawn.
            const engine::Vector3 offset = position + part.Offset * keep;
            AddPartMesh(into.Owner(), model, part, roles, offset, size);
            if (part.Solid) Colliders::SolidBox(into.Owner(), offset, size);
            continue;
        }
        engine::Transform* at = &into;
        // A checked model has its parents built earlier in this loop; for a hand-made one that
        // breaks the order, at() throws std::out_of_range.
        if (!part.Parent.empty()) at = built.at(part.Parent);
        engine::SceneObject& obj = world.CreateObject(part.Name, at);
        engine::Transform& t = obj.GetTransform();
        t.SetLocalPosition(position);
        if (part.Rotation != engine::Vector3(0)) t.SetLocalRotation(engine::EulerToQuaternion(part.Rotation));
        built[part.Name] = &t;
        if (part.Mesh) AddPartMesh(obj, model, part, roles, part.Offset * keep, size);
        if (part.Solid) Colliders::SolidBox(obj, part.Offset * keep, size);
    }
}

// Reports only the first mismatch. If part 2 wants "@Coat" and `roles` holds Hat and Belt, the
// line names Parts[2].Color and ends in "(it gives Hat, Belt)". Left unchecked, the same mismatch
// shows up as a grey part and a warning while building.
std::string CheckModelUse(const ModelLibrary& library, const std::string& name,
                          const std::vector<std::string>& roles, const std::string& usedFor) {
    const Model* model = library.Find(name);
    const std::string file = "content Shared/Models/" + name + ".json";
    if (!model) return fmt::format("{}: is missing ({})", file, usedFor);
    for (std::size_t i = 0; i < model->Parts.size(); ++i) {
        const std::string& role = model->Parts[i].Role;
        if (role.empty() || std::find(roles.begin(), roles.end(), role) != roles.end()) continue;
        std::string known;
        for (const std::string& r : roles)
            known += (known.empty() ? "" : ", ") + r;
        return fmt::format("{}: Parts[{}].Color: \"@{}\" is not a colour role of {} (it gives {})", file, i,
                           role, usedFor, known.empty() ? "none" : known);
    }
    return {};
}

} // namespace content
