/*
 * Stores a material's colours and floats by property name and builds materials from JSON. The
 * asset loader and Parse each fill a DataFile and hand it to FromFile, which does all checking, so
 * a file on disk and a text in memory obey the same rules. The main colour lives in its own field,
 * and the accessors route its property name there. Errors gather in the DataFile and are copied
 * out once, with a null result.
 */
#include "engine/render/Material.h"

#include <filesystem>

#include "engine/core/TypeRegistry.h"
#include "engine/core/Assets.h"
#include "engine/core/Value.h"
#include "engine/core/ValueReader.h"
#include "engine/core/DataFile.h"

namespace engine {

namespace {

std::shared_ptr<Material> FromFile(DataFile& data, std::string& error);

std::shared_ptr<Material> LoadMaterialFile(const std::string& name, const std::string& assetsDir,
                                           std::string& error) {
    DataFile data;
    // A name may come with or without its folder: "glass" and "materials/glass" both lead to
    // materials/glass.json. A failed load is not tested here, since FromFile begins by looking for
    // an error.
    data.Load(assetsDir + "/" + (name.rfind("materials/", 0) == 0 ? name : "materials/" + name) + ".json");
    return FromFile(data, error);
}

} // namespace

CATGAME_REGISTER_SETUP() {
    Assets::RegisterLoader<Material>("materials", &LoadMaterialFile);
}

Material::Material(std::string name_) : name(std::move(name_)) {}

Color Material::GetColor(std::string_view property) const {
    // The main colour is answered from its field and is never put in the map, so GetColors() does
    // not list it.
    if (property == kMainColor) {
        return color;
    }
    const auto it = colors.find(property);
    return it == colors.end() ? Color::Black() : it->second;
}

void Material::SetColor(std::string_view property, Color value) {
    if (property == kMainColor) {
        color = value;
        return;
    }
    // The map's transparent comparison finds a string_view without building a string; a key is
    // allocated only when the property is new.
    const auto it = colors.find(property);
    if (it == colors.end()) {
        colors.emplace(std::string(property), value);
    } else {
        it->second = value;
    }
}

float Material::GetFloat(std::string_view property) const {
    const auto it = floats.find(property);
    return it == floats.end() ? 0.0f : it->second;
}

void Material::SetFloat(std::string_view property, float value) {
    const auto it = floats.find(property);
    if (it == floats.end()) {
        floats.emplace(std::string(property), value);
    } else {
        it->second = value;
    }
}

bool Material::HasProperty(std::string_view property) const {
    // The main colour counts as present even when nothing has set it.
    return property == kMainColor || colors.count(property) != 0 || floats.count(property) != 0;
}

std::shared_ptr<Material> Material::CreateInstance() const {
    // The copy constructor duplicates both maps, so later changes to the copy leave the shared
    // material alone. The shared_from_this link is not copied; make_shared gives the copy its own.
    auto copy = std::make_shared<Material>(*this);
    copy->name = name + " (Instance)";
    return copy;
}

std::shared_ptr<Material> Material::Parse(const std::string& text, const std::string& file,
                                          std::string& error) {
    DataFile data;
    data.Parse(text, file);
    return FromFile(data, error);
}

namespace {

std::shared_ptr<Material> FromFile(DataFile& data, std::string& error) {
    // Clears what an earlier call left, so that a non-empty error belongs to this material.
    error.clear();
    const Value& root = data.GetRoot();
    // The keys are checked only after a clean parse, so a syntax error is reported rather than a
    // complaint about its remains.
    if (data.HasError() ||
        !data.CheckKeys(root, {"name", "shader", "color", "colors", "floats"}, "a material")) {
        error = data.GetError();
        return nullptr;
    }
    // The file's stem is the default name, glass for materials/glass.json; a "name" key replaces
    // it.
    auto material = std::make_shared<Material>(std::filesystem::path(data.GetPath()).stem().string());
    // Values read with the engine's readers, which name the place as the field: colours as
    // [r, g, b], [r, g, b, a] or "#RRGGBB", like everywhere else.
    ReadContext& ctx = data.GetContext();
    // Sets the place for the duration of one read and clears it again, so a bad entry is reported
    // under a name such as colors._EmissionColor and the next read does not inherit it.
    const auto read = [&](const Value& v, const std::string& place, auto& out) {
        ctx.SetFieldName(place);
        const bool ok = ReadValue(v, out, ctx);
        ctx.SetFieldName("");
        return ok;
    };
    for (const auto& [key, value] : root.Members()) {
        if (key == "name" || key == "shader") {
            std::string text;
            if (!read(value, key, text)) {
                break;
            }
            if (text.empty()) {
                data.Fail(value, key + " must not be empty");
                break;
            }
            key == "name" ? material->SetName(text) : material->SetShader(text);
        } else if (key == "color") {
            Color c;
            if (!read(value, key, c)) {
                break;
            }
            material->SetColor(c);
        } else {
            // The accepted keys leave only "colors" and "floats" for this branch, which treats
            // them alike except for the value's type.
            if (!value.IsObject()) {
                data.Fail(value, key + ": expected an object of named properties, found " + value.KindName());
                break;
            }
            for (const auto& [property, v] : value.Members()) {
                Color c;
                float f = 0.0f;
                if (key == "colors" ? !read(v, key + "." + property, c) : !read(v, key + "." + property, f)) {
                    break;
                }
                // A "_Color" entry under "colors" goes through SetColor and so sets the main
                // colour.
                key == "colors" ? material->SetColor(property, c) : material->SetFloat(property, f);
            }
        }
        // The break in the property loop leaves only that loop; this test ends the outer one as
        // well.
        if (data.HasError()) {
            break;
        }
    }
    if (data.HasError()) {
        error = data.GetError();
        return nullptr;
    }
    return material;
}

} // namespace

} // namespace engine
